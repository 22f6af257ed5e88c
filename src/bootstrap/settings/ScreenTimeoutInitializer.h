#pragma once
// Once start-up reaches its late group (the master configuration is loaded),
// the screen sleeps as the configuration's ScreenTimeout says. A value that
// is no timeout (0, or below -2) is logged as an error and the device's
// setting (-2) is used.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/player/ApplicationConfiguration.h"

namespace Brask::Tezra::Bootstrap {

class ScreenTimeoutInitializer final : public IAsyncInitializable {
public:
    using ConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Configuration::ApplicationConfiguration>;
    using Interfaces = std::tuple<IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>>;

    static void DescribeType(Runtime::TypeDescription<ScreenTimeoutInitializer>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::LateInitialization));
    }

    // ArgumentNullException for a null provider.
    explicit ScreenTimeoutInitializer(std::shared_ptr<ConfigurationProvider> configurationProvider);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::Bootstrap
