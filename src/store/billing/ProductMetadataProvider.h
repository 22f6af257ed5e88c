#pragma once
// A product's configured metadata, looked up over every product filter of the tuning.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
struct ProductMetaData;
}  // namespace Brask::Tezra::Configuration

namespace Code::System::Payment {

class IProductMetadataProvider {
public:
    virtual ~IProductMetadataProvider() = default;
    // The first record of that id, filters and their records in order; none when there is none.
    virtual std::optional<::Brask::Tezra::Configuration::ProductMetaData> Get(const std::string& productId) = 0;
};

class ProductMetadataProvider final : public IProductMetadataProvider {
public:
    using TweakDataProvider = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        ::Brask::Tezra::Configuration::TweakDataConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<TweakDataProvider>>;

    explicit ProductMetadataProvider(std::shared_ptr<TweakDataProvider> configProvider);

    std::optional<::Brask::Tezra::Configuration::ProductMetaData> Get(const std::string& productId) override;

private:
    std::shared_ptr<TweakDataProvider> m_configProvider;
};

}  // namespace Code::System::Payment
