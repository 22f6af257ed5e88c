/*
 * Takes the player from the popup into a golden pig run and, once it ends, back to the start
 * screen. Both directions are coroutines that await the loading screen before going on. The start
 * side puts a leave handler into the run information; the leave side reads the event id and the
 * outcome from such an object and sends them on as a state change. Services can be injected, and
 * missing ones are looked up at the time of use.
 */
#include "events/content/golden_pig_event/GoldenPigRun.h"

#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/content/gameplay_event/GameplayStartEventRunInfoGenerator.h"
#include "events/core/daily_challenge/BonusEventManager.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/entry/RunEntryPoint.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::GoldenPigEvent {

GoldenPigRunLeaveHandler::GoldenPigRunLeaveHandler(std::shared_ptr<UI::IUICore> uiCore,
                                                   std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_uiCore(std::move(uiCore)), m_eventManager(std::move(eventManager)) {}

// Returns a task in every case; a run of the wrong kind shows up as a failed task, not as a throw
// from this call.
std::optional<Runtime::Task<void>> GoldenPigRunLeaveHandler::OnLeaveAsync(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    return Leave(std::move(startRunInfo));
}

Runtime::Task<void> GoldenPigRunLeaveHandler::Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // The run's kind, its outcome and its event id are checked before the first await, so a run
    // that cannot be left this way fails without putting up the loading screen.
    auto info = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(startRunInfo);
    if (!info) throw Runtime::ArgumentException("A golden pig run is left with the start of an event run.");
    auto outcome = std::dynamic_pointer_cast<GameStates::DefaultRunOutcome>(info->RunOutcome);
    if (!outcome) throw Runtime::ArgumentException("A golden pig run has no default outcome.");
    Runtime::Guid eventId;
    if (!Runtime::Guid::TryParse(info->EventId, eventId))
        throw Runtime::ArgumentException("A golden pig run names no event: '" + info->EventId + "'.");
    const bool victory = outcome->Victory;

    auto uiCore = m_uiCore ? m_uiCore : ::ServiceLocator<UI::IUICore>::Service();
    if (uiCore) {
        auto loading = uiCore->ShowLoadingScreenAsync(info->ChapterSettings, false);
        co_await loading;
    } else {
        Engine::Debug::LogError("There is no UI core; a golden pig run is left without the loading screen.");
    }

    // The member is read after the await, so the handler must outlive its task.
    auto eventManager = m_eventManager ? m_eventManager : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!eventManager) {
        Engine::Debug::LogError("There is no event bus; the start screen is not asked for after a golden pig run.");
        co_return;
    }
    // The tests read these values back by name: a won run sends CompletedLevel true, LevelNumber
    // 0, SkipCloudSync true, the event's id and SkipSessionRefresh false.
    // ActionCompletedGoldenPigEvent finds the event again by that id.
    eventManager->Send(GameStateChangeEventArgs(
        ::Code::System::GameState::StartScreen,
        std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::ReturnFromEventRun,
                                                            victory, 0, true, eventId, false)));
}

GoldenPigRunStarter::Services GoldenPigRunStarter::Services::FromServiceLocator() {
    Services services;
    services.UICore = ::ServiceLocator<UI::IUICore>::Service();
    services.BonusEvents = ::ServiceLocator<BonusEventManager>::Service();
    // The lookup happens when the function is called, which in Start is behind the loading screen,
    // so a missing description fails that start and not the gathering of the services.
    services.PrepareRun = [](const GoldenPigGameplayEvent& event,
                             int32_t tileIndex) -> std::shared_ptr<GameStates::StartEventRunInfo> {
        auto run = ::ServiceLocator<Content::Gameplay::GameplayEventHubRunServices>::Service();
        if (!run) throw Runtime::InvalidOperationException("The gameplay event's runs are not described here.");
        // A copy, so filling in the analytics leaves the registered services unchanged.
        GameplayEvent::GameplayStartEventRunInfoGenerator::Services generator = run->Run;
        if (!generator.Analytics) generator.Analytics = ::ServiceLocator<ILiveEventAnalytics>::Service();
        return GameplayEvent::GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(event, tileIndex, generator);
    };
    services.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlayEventRun(std::move(run));
    };
    return services;
}

GoldenPigRunStarter::GoldenPigRunStarter(Services services) : m_services(std::move(services)) {}

Runtime::Task<void> GoldenPigRunStarter::Start(GoldenPigGameplayEvent event) {
    // Located services go into this local copy and not into m_services, so the next start looks
    // them up again. MakeLeaveHandler does not trigger a lookup, because it may stay empty.
    Services services = m_services;
    if (!services.UICore || !services.BonusEvents || !services.PrepareRun || !services.PlayEventRun) {
        Services located = Services::FromServiceLocator();
        if (!services.UICore) services.UICore = located.UICore;
        if (!services.BonusEvents) services.BonusEvents = located.BonusEvents;
        if (!services.PrepareRun) services.PrepareRun = located.PrepareRun;
        if (!services.PlayEventRun) services.PlayEventRun = located.PlayEventRun;
    }
    if (!services.UICore) throw Runtime::InvalidOperationException("A golden pig run needs the UI core.");

    auto loading = services.UICore->ShowLoadingScreenAsync(nullptr, false);
    co_await loading;

    // The flag is set before the run is prepared and played, so code called from PlayEventRun
    // already sees it.
    if (services.BonusEvents) services.BonusEvents->HasPlayedGoldenPigChallenge = true;
    else Engine::Debug::LogError("There are no bonus events; the golden pig challenge is not marked as played.");

    std::shared_ptr<GameStates::StartEventRunInfo> run = services.PrepareRun(event, TileIndex);
    if (!run) throw Runtime::InvalidOperationException("The golden pig run could not be prepared.");
    // The handler has to be in place before the run is moved into PlayEventRun on the next line.
    run->RunLeaveHandler =
        services.MakeLeaveHandler ? services.MakeLeaveHandler() : std::make_shared<GoldenPigRunLeaveHandler>();
    services.PlayEventRun(std::move(run));
}

}  // namespace Brask::Tezra::Events::GoldenPigEvent
