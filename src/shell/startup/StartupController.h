#pragma once
// The start screen's start-up queue: turns the start-up table into three lists of start-up actions
// and runs a list as one routine, the actions one after another, each to its end, while the queue's
// own interaction layer ("StartupActions") is pushed so that only the actions' popups take input.
//
// The start screen calls Initialize with its parameters and AddListeners before it runs the lists,
// RemoveListeners when it ends; the map runs ExecuteActionsAfterMenu alone. While a list is built,
// only entries whose Id is "ActionClaimCoreBirdUnlock", "ActionClaimUnclaimedRewards" or the
// delayed purchases' delivery (ActionConsumeDelayedPurchases) are admitted, and the readiness rule of the actions is
// not consulted. Every run records the actions with a cadence (server time, before they run) and takes its layer off on
// every exit, also when an action throws or the routine is dropped.
//
// One container singleton; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/routines/Routine.h"
#include "runtime/Event.h"
#include "runtime/di/IObjectResolver.h"

class GameStateChangeEventArgs;

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}

namespace Brask::Tezra::StartScreen {

struct StartupConfiguration;

// The start-up action classes by full type name (exact case). A class is built by the container
// when the container knows it, else by its parameterless constructor; a name that is not
// registered names no action.
class StartupActionRegistry {
public:
    using Factory = std::function<std::shared_ptr<StartupAction>(Runtime::DI::IObjectResolver*)>;

    template <class T>
    void Register(std::string fullName);
    void Register(std::string fullName, Factory factory);

    // Null for an unregistered name or a factory that builds nothing.
    std::shared_ptr<StartupAction> Create(const std::string& fullName, Runtime::DI::IObjectResolver* resolver) const;
    bool Contains(const std::string& fullName) const { return m_factories.contains(fullName); }

    // Every start-up action class this client has.
    static std::shared_ptr<StartupActionRegistry> BuiltIn();

private:
    std::unordered_map<std::string, Factory> m_factories;
};

class StartupController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<StartupConfiguration>;
    using PersistentDataProvider = Commons::Persistence::IPersistentDataProvider<Player::StartupData>;

    static constexpr const char* InteractionLayerName = "StartupActions";

    // Every service may be null: without the persistent data or the clock no entry is admitted,
    // without the configuration the lists stay empty, without the UI core no layer is pushed, and
    // without the resolver every action comes from its constructor.
    StartupController(std::shared_ptr<ConfigurationProvider> configurationProvider,
                      std::shared_ptr<PersistentDataProvider> persistentDataProvider,
                      std::shared_ptr<Commons::ServerTime::IServerTime> time,
                      std::shared_ptr<Player::IPlayerDocumentProvider> playerDataProvider,
                      std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<UI::IUICore> uiCore,
                      Runtime::DI::IObjectResolver* objectResolver,
                      std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
                      std::shared_ptr<const StartupActionRegistry> registry);
    ~StartupController();
    StartupController(const StartupController&) = delete;
    StartupController& operator=(const StartupController&) = delete;

    std::vector<std::shared_ptr<StartupAction>> ActionsBeforeMenuShown;
    std::vector<std::shared_ptr<StartupAction>> ActionsAfterMenuShown;
    std::vector<std::shared_ptr<StartupAction>> ActionsLast;

    // The player's last unlocked saga level; 0 without a progress.
    int32_t LastLevelUnlocked() const;
    bool IsInteractionLocked() const noexcept { return m_isInteractionLocked; }

    // Keeps the parameters (may be null), clears the broken-flow and switched-state flags and
    // rebuilds the three lists: before-menu, after-menu, then the forced last list. An exception of
    // an action's construction or condition ends the building and reaches the caller.
    void Initialize(std::shared_ptr<StartupParams> startupParams);
    void AddListeners();
    void RemoveListeners();

    Engine::Routine ExecuteActionsBeforeMenu();
    // On its first step re-initialises without parameters, then runs the after-menu list.
    Engine::Routine ExecuteActionsAfterMenu();
    Engine::Routine ExecuteActionsLast();
    // Runs the list's actions from the front, removing each as its turn comes; the rest stays in
    // the list when an action sets ShouldExitFlow or a state change stops the run.
    // `actions` is one of the three lists of this controller.
    Engine::Routine ExecuteActions(std::vector<std::shared_ptr<StartupAction>>* actions);

    void CreateActions(const std::vector<StartupActionConfig>& configs,
                       std::vector<std::shared_ptr<StartupAction>>& actions, bool isForced);

private:
    struct LayerGuard;

    std::shared_ptr<StartupAction> CreateAction(const std::string& type) const;
    void RecordRun(StartupAction& action);
    void PushLayer();
    void RemoveLayer();
    void OnGameStateChanged(const GameStateChangeEventArgs& args);
    void OnSwitchState();

    bool m_flowBroken = false;
    bool m_hasSwitchedState = false;
    bool m_isInteractionLocked = false;
    std::shared_ptr<StartupParams> m_params;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<PersistentDataProvider> m_persistentDataProvider;
    std::shared_ptr<Player::IPlayerDocumentProvider> m_playerDataProvider;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<UI::IUICore> m_uiCore;
    Runtime::DI::IObjectResolver* m_objectResolver;
    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    // Held, not consulted.
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<const StartupActionRegistry> m_registry;

    GameStates::EventHandlerKey m_stateChangeHandler = 0;
    bool m_listening = false;
    Runtime::Connection m_switchStateConnection;
};

template <class T>
void StartupActionRegistry::Register(std::string fullName) {
    Register(std::move(fullName), [](Runtime::DI::IObjectResolver* resolver) -> std::shared_ptr<StartupAction> {
        std::shared_ptr<T> action;
        if (resolver != nullptr && resolver->TryResolve(action)) return action;
        if constexpr (std::is_default_constructible_v<T>) return std::make_shared<T>();
        return nullptr;
    });
}

}  // namespace Brask::Tezra::StartScreen
