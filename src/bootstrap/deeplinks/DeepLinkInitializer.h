#pragma once
// Start-up of deep links, early: the service starts listening and takes the
// launch link.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Bootstrap {

class DeepLinkService;

class DeepLinkInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<DeepLinkService>>;

    static void DescribeType(Runtime::TypeDescription<DeepLinkInitializer>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }

    // ArgumentNullException for a null service.
    explicit DeepLinkInitializer(std::shared_ptr<DeepLinkService> deepLinkService);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<DeepLinkService> m_deepLinkService;
};

}  // namespace Brask::Tezra::Bootstrap
