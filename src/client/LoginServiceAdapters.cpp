/*
 * Lets the login and connection code reach player and UI services through narrow ports. Each
 * adapter holds a shared pointer to the service behind it and asks that service at the time of the
 * call, keeping no copy of its answers. Install registers a factory for each adapter, which looks
 * up the service when the container builds the adapter. Only the force-update popup accepts a
 * missing service; the other adapters use theirs without a null check.
 */
#include "client/LoginServiceAdapters.h"

#include "backend/ports/player/AppConfigSource.h"
#include "backend/ports/ui/ForceUpdatePopup.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/config/TezraServerConfiguration.h"
#include "player/config/TezraUrlConfiguration.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/status/ServerEnvironmentProvider.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/ports/player/UrlEnvironment.h"
#include "server/ports/ui/UserInputSwitch.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/InputActivation.h"
#include "ui/popups/SystemPopups.h"

namespace Brask::Tezra::Wirework {

namespace {

// All three calls go to the same synchronizer, so a fetch and the later questions about the cached
// configuration reach one object.
class AppConfigSource final : public Player::IAppConfigSource {
public:
    explicit AppConfigSource(std::shared_ptr<Player::IGameMasterDataSynchronizer> synchronizer)
        : m_synchronizer(std::move(synchronizer)) {}
    Runtime::Task<bool> FetchAppConfigDataAsync(bool forceFetchData) override {
        return m_synchronizer->FetchAppConfigDataAsync(forceFetchData);
    }
    bool HasCachedAppConfiguration() override { return m_synchronizer->HasCachedAppConfiguration(); }
    std::string CachedAppConfiguration() override { return m_synchronizer->CachedAppConfiguration(); }

private:
    std::shared_ptr<Player::IGameMasterDataSynchronizer> m_synchronizer;
};

// Shows the force-update popup on the full-screen stack; it never closes, so the task never ends.
class ForceUpdatePopup final : public UI::IForceUpdatePopup {
public:
    explicit ForceUpdatePopup(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}
    Runtime::Task<void> ShowAsync() override {
        // The UI core may be null, and so may its stack; both cases end in the error entry below.
        UI::IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
        if (stack) {
            stack->Show<UI::GUIForceUpdate>();
        } else {
            Engine::Debug::LogError("This client version is switched off, and there is no popup stack to say so.");
        }
        // Nothing in this class completes m_closed, so a caller that awaits the task does not get
        // past it, whether the popup was shown or only the error was logged.
        return m_closed.Task();
    }

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    Runtime::TaskCompletionSource<void> m_closed;
};

// The disposable is handed on unchanged: the caller owns it, and the adapter keeps no record of
// who has switched input off.
class UserInputSwitch final : public UI::IUserInputSwitch {
public:
    explicit UserInputSwitch(std::shared_ptr<UI::IUIInteractionProvider> interaction)
        : m_interaction(std::move(interaction)) {}
    std::unique_ptr<Runtime::IDisposable> DisableUserInput() override { return m_interaction->DisableUserInput(); }

private:
    std::shared_ptr<UI::IUIInteractionProvider> m_interaction;
};

class UrlEnvironmentSource final : public Player::IUrlEnvironmentSource {
public:
    explicit UrlEnvironmentSource(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    std::string GetUrlEnvironment() override {
        // Read at each call, since this adapter is registered as a singleton and may be built
        // before the settings are there.
        auto settings = m_gameData->TezraUrlSettings();
        // Absent settings raise an exception instead of giving an empty name, so the caller cannot
        // mistake them for a real environment.
        if (!settings) throw Runtime::InvalidOperationException("The URL settings are not available.");
        return settings->GetEnvironment();
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// Asks the configuration section at each call, so the answer follows whatever configuration the
// section gives at that moment.
class BlueprintPreloadSetting final : public Player::IBlueprintPreloadSetting {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>;
    explicit BlueprintPreloadSetting(std::shared_ptr<Section> section) : m_section(std::move(section)) {}
    bool PreloadBlueprints() override { return m_section->GetConfiguration().PreloadBlueprints; }

private:
    std::shared_ptr<Section> m_section;
};

// Looks up a service that may be absent. TryResolve's own answer is ignored: the pointer starts
// out null and stays so unless it is filled, and the caller must check it.
template <class T>
std::shared_ptr<T> LoginServiceAdaptersOptional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

// The factories capture nothing and take the resolver they are run with, so the services they name
// need not be registered before this installer runs. A lookup takes place when an adapter is
// built, not here.
void LoginServiceAdaptersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<Player::IAppConfigSource>(
        [](IObjectResolver& resolver) {
            return std::make_shared<AppConfigSource>(resolver.Resolve<Player::IGameMasterDataSynchronizer>());
        },
        Lifetime::Transient);
    // The optional lookup lets the adapter be built without a UI core; the lack then shows as an
    // error entry when the popup is asked for. Being transient, each resolved adapter has its own
    // completion source and so its own unending task.
    builder.Register<UI::IForceUpdatePopup>(
        [](IObjectResolver& resolver) {
            return std::make_shared<ForceUpdatePopup>(LoginServiceAdaptersOptional<UI::IUICore>(resolver));
        },
        Lifetime::Transient);
    // One shared instance is enough, as the adapter has no state besides the pointer to its
    // service.
    builder.Register<UI::IUserInputSwitch>(
        [](IObjectResolver& resolver) {
            return std::make_shared<UserInputSwitch>(resolver.Resolve<UI::IUIInteractionProvider>());
        },
        Lifetime::Singleton);
    builder.Register<Player::IUrlEnvironmentSource>(
        [](IObjectResolver& resolver) {
            return std::make_shared<UrlEnvironmentSource>(resolver.Resolve<Player::IGameDataProvider>());
        },
        Lifetime::Singleton);
    // The section is looked up by its full provider type, so the container must have a
    // configuration provider registered for TezraServerConfiguration.
    builder.Register<Player::IBlueprintPreloadSetting>(
        [](IObjectResolver& resolver) {
            return std::make_shared<BlueprintPreloadSetting>(resolver.Resolve<BlueprintPreloadSetting::Section>());
        },
        Lifetime::Singleton);
    // Registered without a factory, so the container constructs it itself, and it is found through
    // the interfaces it implements.
    builder.Register<Online::ServerEnvironmentProvider>(Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Wirework
