#pragma once
// How the game behaves without a connection.
//
// OfflineModeConfigurationProvider: offline mode is always enabled (whatever
// the configuration's OfflineModeEnabled says); the configuration comes from
// the master configuration once it is loaded, before that from the app
// configuration's member "OfflineModeConfiguration" (the local copy is loaded
// when nothing is cached), else its defaults. A broken text is logged and
// gives the defaults. A time-out of 0 or less is refused where it is read: it
// takes its default (30 s long, 5 s short), with one error line.
//
// GUIOfflinePopupFactory: the offline popup, either with its retry button
// (the task completes when the player retries) or unrecoverable (no button
// leaves it; the task never completes).
//
// Threads: main thread.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "backend/vantor/IAppConfigProvider.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::Commons::Stagebind {
class IGameDataProviderInitializationStateProvider;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Commons::Vantor {

using ::Brask::Tezra::Backend::Vantor::IAppConfigProvider;

class OfflineModeConfigurationProvider final : public IOfflineModeConfigurationProvider {
public:
    static constexpr const char* AppConfigMember = "OfflineModeConfiguration";

    using Interfaces = std::tuple<IOfflineModeConfigurationProvider>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    // The app configuration provider from the container; the master
    // configuration's state and section when registered.
    explicit OfflineModeConfigurationProvider(Runtime::DI::IObjectResolver& resolver);
    OfflineModeConfigurationProvider(
        std::shared_ptr<IAppConfigProvider> appConfigProvider,
        std::shared_ptr<Stagebind::IGameDataProviderInitializationStateProvider> gameDataState,
        std::shared_ptr<Configuration::IConfigurationDataProvider<OfflineModeConfiguration>> masterConfiguration);

    bool IsOfflineModeEnabled() override { return true; }
    OfflineModeConfiguration Get() override;

    // Time-outs of 0 or less (or not numbers) take their defaults; one error line names them.
    static OfflineModeConfiguration Validated(OfflineModeConfiguration configuration);

private:
    OfflineModeConfiguration Read();

    std::shared_ptr<IAppConfigProvider> m_appConfigProvider;
    std::shared_ptr<Stagebind::IGameDataProviderInitializationStateProvider> m_gameDataState;
    std::shared_ptr<Configuration::IConfigurationDataProvider<OfflineModeConfiguration>> m_masterConfiguration;
};

// What the factory needs of the UI core's full-screen popup stack (the UI
// framework implements it).
struct OfflinePopupContext {
    bool HideBackButton = false;
    bool HideRetryButton = false;
};

class IOfflinePopupStack {
public:
    virtual ~IOfflinePopupStack() = default;
    // Shows the offline popup; completes when it has closed.
    virtual Runtime::Task<void> ShowOfflinePopup(OfflinePopupContext context) = 0;
};

class GUIOfflinePopupFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<IOfflinePopupStack>>;

    explicit GUIOfflinePopupFactory(std::shared_ptr<IOfflinePopupStack> popupStack);

    // Faults with "Should not be able to close the Unrecoverable Offline Popup" should it ever close.
    Runtime::Task<void> ShowUnrecoverableOfflinePopupAsync();
    // The back key does nothing: the popup closes, and the task completes, on retry.
    Runtime::Task<void> ShowOfflinePopupWithRetryAsync();

private:
    std::shared_ptr<IOfflinePopupStack> m_popupStack;
};

}  // namespace Brask::Tezra::Commons::Vantor
