#pragma once
// Whether the hat-shop tutorial is still due: the hat shop's configuration switches it on
// (`FtueEnabled`) and the player has not been through the hat-equip tutorial. The hat shop's badge
// asks it. Both are read at every call.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Costumes {
struct HatShopConfiguration;
}

namespace Brask::Tezra::HatShop::Ftue {

class IHatShopFtueRepository;

class FtueAvailabilityProvider {
public:
    using Configuration = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        ::Brask::Tezra::Costumes::HatShopConfiguration>;

    // ArgumentNullException for either missing.
    FtueAvailabilityProvider(std::shared_ptr<Configuration> configuration,
                             std::shared_ptr<IHatShopFtueRepository> repository);

    // `FtueEnabled` and not `HasSeenNew()`; the flag is not read when the tutorial is switched off.
    bool IsAvailable();

private:
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<IHatShopFtueRepository> m_repository;
};

class FtueAvailabilityProviderFactory {
public:
    // Over the service locator's game data provider and Director; InvalidOperationException when
    // either is not registered.
    static std::shared_ptr<FtueAvailabilityProvider> Create();
};

}  // namespace Brask::Tezra::HatShop::Ftue
