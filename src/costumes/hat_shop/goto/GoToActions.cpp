/*
 * Carries out the go-to actions: closing popups, sending events to the event manager, or starting
 * a launcher. Execute returns nothing, so actions with asynchronous work hand their task to
 * AsyncHelper::Forget and the caller cannot wait for the result. Some actions get their services
 * through the constructor and check them there; others look them up in the ServiceLocator when
 * executed and log an error if one is absent. The coroutines are free functions that take shared
 * pointers by value, so work still in progress does not depend on the action object staying alive.
 */
#include "costumes/hat_shop/goto/GoToActions.h"

#include <optional>
#include <string>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "costumes/ports/events/EventShopViewLauncher.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "engine/Debug.h"
#include "game/orchestration/root/Game.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::GoTo::Actions {

namespace {

namespace Models = ::Brask::Tezra::GameServer::Common::Models::Events;

// Every popup of the core's full-screen stack closing at once; the wait ends when all have.
Runtime::Task<void> GoToActionsCloseAllPopups(std::shared_ptr<UI::IUICore> uiCore) {
    // The stack is a plain pointer obtained from the core; `uiCore` is a by-value parameter, so
    // the coroutine frame keeps the core alive across the wait.
    UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack();
    // Without a stack there is nothing to close and the task simply completes, so a caller such as
    // the gacha opening carries on with its next step.
    if (stack == nullptr) co_return;
    Runtime::Task<void> closing = stack->BackAllAfterTweenAsync();
    co_await closing;
}

Runtime::Task<void> GoToActionsOpenGacha(std::shared_ptr<GameStates::IEventManager> eventManager,
                                         std::shared_ptr<UI::IUICore> uiCore) {
    // The request is sent only after the wait, so the gacha shop is not asked for while the old
    // popups are still closing. The core is moved because it is not needed afterwards, while
    // `eventManager` stays in the frame for the send.
    Runtime::Task<void> closing = GoToActionsCloseAllPopups(std::move(uiCore));
    co_await closing;
    eventManager->Send(::Brask::Tezra::Gacha::UI::RequestGachaShopOpenEventArgs{});
}

Runtime::Task<void> GoToActionsLaunchAqb(std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> launcher) {
    Runtime::Task<void> launched = launcher->GoToDailyScoreChallengeAsync(nullptr);
    co_await launched;
}

}  // namespace

GoToArena::GoToArena(std::shared_ptr<UI::IUICore> uiCore, bool shouldOpenShop, bool coinRushEvent)
    : m_uiCore(std::move(uiCore)), m_shouldOpenShop(shouldOpenShop), m_coinRushEvent(coinRushEvent) {
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

void GoToArena::Execute() { Utility::Async::AsyncHelper::Forget(ExecuteAsync()); }

// Not a coroutine itself: it copies the member into the helper's parameter and returns the
// helper's task, so `this` is not used once the call has returned.
Runtime::Task<void> GoToArena::ExecuteAsync() { return GoToActionsCloseAllPopups(m_uiCore); }

GoToEventShop::GoToEventShop(std::shared_ptr<Events::IEventController> eventController,
                             std::shared_ptr<Events::IEventShopViewLauncher> eventShopLauncher)
    : m_eventController(std::move(eventController)), m_eventShopLauncher(std::move(eventShopLauncher)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_eventShopLauncher) throw Runtime::ArgumentNullException("eventShopViewLauncher");
}

// Looks up the running events at the moment of the click, so an event that ended after the action
// was built is not opened. Events in their grace period are left out.
void GoToEventShop::Execute() {
    std::vector<Events::LiveEventPtr> running =
        m_eventController->GetRunningEventsNotInGracePeriod<Models::CurrencyEventConfiguration>();
    // No running event means a silent return, which also keeps front() from being called on an
    // empty vector. With several running, the first in the controller's order is opened.
    if (running.empty()) return;
    m_eventShopLauncher->Open(running.front());
}

GoToGachaPopup::GoToGachaPopup(std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<UI::IUICore> uiCore)
    : m_eventManager(std::move(eventManager)), m_uiCore(std::move(uiCore)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

// Forgotten through the logging helper like the other asynchronous actions, so that a failure
// is written to the log instead of being dropped with the task.
void GoToGachaPopup::Execute() { Utility::Async::AsyncHelper::Forget(OpenGacha()); }

Runtime::Task<void> GoToGachaPopup::OpenGacha() { return GoToActionsOpenGacha(m_eventManager, m_uiCore); }

GoToLogError::GoToLogError(std::shared_ptr<Commons::Logging::IDebugLogger> logger) : m_logger(std::move(logger)) {
    if (!m_logger) throw Runtime::ArgumentNullException("debugLogger");
}

void GoToLogError::Execute() { m_logger->LogError(NoValidLocationMessage); }

GoToAqbPopup::GoToAqbPopup(std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> launcher)
    : m_launcher(std::move(launcher)) {
    if (!m_launcher) throw Runtime::ArgumentNullException("dailyScoreChallengeLauncher");
}

void GoToAqbPopup::Execute() { Utility::Async::AsyncHelper::Forget(ExecuteAsync()); }

Runtime::Task<void> GoToAqbPopup::ExecuteAsync() { return GoToActionsLaunchAqb(m_launcher); }

// Takes no injected services: each one is resolved on execution, and each missing piece ends the
// call with a log entry before any popup is created.
void GoToPowerGrind::Execute() {
    auto events = ::ServiceLocator<Events::IRunningEventsWithPopup>::Service();
    // A missing service and a missing event both end up as null, so the one check below covers the
    // two cases with the same message.
    Events::LiveEventPtr event =
        events ? events->GetFirstOrDefaultRunningEventWithPopup(Models::EventType::PowerGrind) : nullptr;
    if (event == nullptr) {
        Engine::Debug::LogError(PowerGrindNotRunningMessage);
        return;
    }
    std::shared_ptr<Models::PowerGrindEventConfiguration> configuration;
    // Needs both a true result and a non-null pointer, so a lookup that succeeds but yields
    // nothing is treated as a missing configuration too. The typed copy below is made only once
    // this has passed.
    if (!event->TryGetConfiguration(*event, configuration) || configuration == nullptr) {
        Engine::Debug::LogError("The PowerGrind event " + event->Id().ToString() + " has no PowerGrind configuration.");
        return;
    }
    auto typed = std::make_shared<const Models::TypedEvent<Models::PowerGrindEventConfiguration>>(
        event->ToEvent<Models::PowerGrindEventConfiguration>());
    auto factory = ::ServiceLocator<PowerGrind::IPowerGrindPopupFactory>::Service();
    auto launcher = ::ServiceLocator<PowerGrind::IPowerGrindEventStartScreenLauncher>::Service();
    // Both services are checked before CreatePopup, so no presenter is created that could not be
    // launched.
    if (!factory || !launcher) {
        Engine::Debug::LogError("Can't open the PowerGrind event: its popup factory or launcher is not registered.");
        return;
    }
    std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter> presenter =
        factory->CreatePopup(PowerGrind::PowerGrindViewContext{}, std::move(typed));
    Utility::Async::AsyncHelper::Forget(launcher->LaunchAsync(std::move(presenter)));
}

GoToSagaMap::GoToSagaMap(std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<UI::IUICore> uiCore)
    : m_eventManager(std::move(eventManager)), m_uiCore(std::move(uiCore)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

void GoToSagaMap::Execute() {
    // The lambda captures this local copy instead of `this`, so the event manager stays valid when
    // the callback runs, even if the action has been destroyed by then.
    std::shared_ptr<GameStates::IEventManager> eventManager = m_eventManager;
    // The change to the menu state is sent from the loading screen's callback, not directly, so
    // the loading screen controls when it happens.
    m_uiCore->ShowLoadingScreen(
        nullptr,
        [eventManager] {
            auto info = std::make_shared<GameStates::MenuStateInfo>(GameStates::ChapterScreenEntryAction::None, false,
                                                                    0, false, false);
            eventManager->Send(GameStateChangeEventArgs(Code::System::GameState::Menu, std::move(info)));
        },
        false, true);
}

void GoToTofAction::Execute() {
    auto tower = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    if (!tower) {
        Engine::Debug::LogError("Can't open the Tower of Fortune: it is not registered.");
        return;
    }
    // Filled by IsFeaturePlayable and used only on the path where the tower is not playable, as
    // the advisor's text or inside the log message.
    std::string reason;
    if (tower->IsFeaturePlayable(reason)) {
        auto launcher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
        if (!launcher) {
            Engine::Debug::LogError("Can't open the Tower of Fortune: its launcher is not registered.");
            return;
        }
        // Both outcomes of the launcher lookup return inside this block, so the advisor below
        // never appears for a playable tower.
        Utility::Async::AsyncHelper::Forget(launcher->LaunchAsync(std::make_shared<UI::AsyncOperation>(), nullptr));
        return;
    }
    auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
    // An absent factory and a factory that creates nothing both give null here; the reason then
    // goes to the log, so it is not lost.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor = advisors ? advisors->Create() : nullptr;
    if (!advisor) {
        Engine::Debug::LogError("The Tower of Fortune is not playable (" + reason + ") and no advisor can say so.");
        return;
    }
    advisor->Show(reason, TowerOfFortuneAdvisorSeconds, StartScreen::AdvisorSide::Left, TowerOfFortuneAdvisorCharacter,
                  std::nullopt);
}

// Null is accepted here, unlike in the other constructors that take an event manager: the
// registered one is used instead. The condition is evaluated before the move, so testing and
// moving the same parameter is well defined. The hat card factory passes a manager it has already
// checked, so the fallback does not apply there.
GoToToFPopupFromCostumeBrowser::GoToToFPopupFromCostumeBrowser(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(eventManager ? std::move(eventManager) : ::ServiceLocator<GameStates::IEventManager>::Service()) {}

}  // namespace Brask::Tezra::GoTo::Actions
