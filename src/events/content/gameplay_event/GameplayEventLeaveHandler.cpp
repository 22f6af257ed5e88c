/*
 * Finishes a gameplay event run in a fixed order: check the run info, report the run, show the
 * loading screen, write the result into the event's data, then ask for the start screen. The
 * result lives in the event's IGameplayChallengeEventData, where CompletedLevels counts reward
 * tiles as well as level tiles; the quest handler turns that count back into levels. Services not
 * passed in are looked up when needed, and a missing one is logged and its step left out while the
 * others still run.
 */
#include "events/content/gameplay_event/GameplayEventLeaveHandler.h"

#include <algorithm>
#include <string>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/gameplay_event/GameplayEventCooldownController.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/shell/StateServices.h"
#include "player/ports/season_pass/QuestActions.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace {

constexpr const char* kGameplayEventLeaveHandlerWinAction = "WinHatAdventureLevel";

}  // namespace

GameplayRunQuestHandler::GameplayRunQuestHandler(
    std::shared_ptr<SeasonPass::IQuestActionProcessor> questActionProcessor)
    : m_questActionProcessor(std::move(questActionProcessor)) {}

// The shared pointers are taken by value so that the coroutine keeps event and data alive while it
// is suspended.
Runtime::Task<void> GameplayRunQuestHandler::UpdateGameplayEventQuests(
    std::shared_ptr<const GameplayEventRecord> event, std::shared_ptr<IGameplayChallengeEventData> data) {
    if (event->Type != GameServer::Common::Models::Events::EventType::GameplayTOFEvolutionEvent) co_return;
    auto processor = m_questActionProcessor ? m_questActionProcessor
                                            : ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    if (processor == nullptr) {
        Engine::Debug::LogError(
            "There is no quest action processor; a hat adventure win is not counted for the quests.");
        co_return;
    }
    // Read after ProgressToNextLevel has run, so the number includes the level just won.
    const int32_t levels = GetCompletedHatAdventureLevels(*event, data->CompletedLevels());
    auto processed = processor->ProcessAsync(kGameplayEventLeaveHandlerWinAction, std::to_string(levels), 1,
                                             Runtime::CancellationToken::None());
    co_await processed;
}

int32_t GameplayRunQuestHandler::GetCompletedHatAdventureLevels(const GameplayEventRecord& event,
                                                                int32_t completedTiles) {
    // Must come before the cast below: -1 as size_t would be huge and, once clamped, count the
    // whole board.
    if (completedTiles < 1) return 0;
    const auto& tiles = event.Configuration()->TilesOrEmpty();
    // On a board of level, reward, level, reward, 2 completed tiles give 1 level and 3 give 2. A
    // count past the end of the board is cut to its size.
    const size_t count = std::min(static_cast<size_t>(completedTiles), tiles.size());
    int32_t levels = 0;
    for (size_t i = 0; i < count; ++i)
        if (!tiles[i].Reward.has_value()) ++levels;
    return levels;
}

// Members are initialised in the order the class declares them. m_startDate reads the member
// m_serverTime, as the parameter has been moved from, so it must stay declared after it.
GameplayEventLeaveHandler::GameplayEventLeaveHandler(
    std::shared_ptr<EventController> eventController, std::shared_ptr<GameplayRunQuestHandler> runQuestHandler,
    std::shared_ptr<const GameplayEventRecord> event,
    std::shared_ptr<GameplayEventCooldownController> cooldownController,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, Services services)
    : m_eventController(std::move(eventController)),
      m_event(std::move(event)),
      m_runQuestHandler(std::move(runQuestHandler)),
      m_cooldownController(std::move(cooldownController)),
      m_serverTime(std::move(serverTime)),
      m_services(std::move(services)),
      m_startDate(m_serverTime->Now()) {}

std::optional<Runtime::Task<void>> GameplayEventLeaveHandler::OnLeaveAsync(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // A null pointer fails this cast too and ends in the exception. As this method is no
    // coroutine, the exception reaches the caller at the call, before anything is reported or
    // changed; the casts in Leave rely on these checks.
    auto* info = dynamic_cast<GameStates::StartEventRunInfo*>(startRunInfo.get());
    if (info == nullptr || dynamic_cast<GameStates::DefaultRunOutcome*>(info->RunOutcome.get()) == nullptr)
        throw Runtime::ArgumentException("A gameplay event run is left with the event run's info and its outcome.",
                                         "startRunInfo");
    return Leave(std::move(startRunInfo));
}

void GameplayEventLeaveHandler::ProgressToNextLevel(const GameplayEventRecord& event,
                                                    IGameplayChallengeEventData& data) {
    const auto& tiles = event.Configuration()->TilesOrEmpty();
    const auto count = static_cast<int64_t>(tiles.size());
    // On a board of level, reward, reward, level with 0 completed, the count goes to 3 and stops
    // before the second level. A count that is negative or already at the end is left unchanged.
    int64_t index = data.CompletedLevels();
    // The loop ends at the end of the board too, so a board whose last tile is a level or a
    // reward is completed by winning its last level.
    while (index >= 0 && index < count) {
        ++data.CompletedLevels();
        ++index;
        // Has to precede the tile lookup below, which would read past the end after the last tile.
        if (index >= count) break;
        if (!tiles[static_cast<size_t>(index)].Reward.has_value()) break;
    }
}

// Members are read again after each suspension, so the handler must stay alive until the task has
// ended.
Runtime::Task<void> GameplayEventLeaveHandler::Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    auto info = std::static_pointer_cast<GameStates::StartEventRunInfo>(startRunInfo);
    const bool victory = dynamic_cast<const GameStates::DefaultRunOutcome&>(*info->RunOutcome).Victory;

    auto analytics = m_services.Analytics ? m_services.Analytics : ::ServiceLocator<ILiveEventAnalytics>::Service();
    if (analytics != nullptr)
        GameStates::EventDefinitionHelpers::SendLiveEventEndAnalytics(*analytics, *m_event, *info, m_startDate);
    else Engine::Debug::LogError("There are no live-event analytics; the end of a gameplay event run is not reported.");

    auto uiCore = m_services.UICore ? m_services.UICore : ::ServiceLocator<UI::IUICore>::Service();
    if (uiCore != nullptr) {
        auto loading = uiCore->ShowLoadingScreenAsync(info->ChapterSettings, false);
        co_await loading;
    } else {
        Engine::Debug::LogError("There is no UI core; a gameplay event run is left without the loading screen.");
    }

    // The event's data is fetched and changed after the loading screen task has ended, not before.
    auto data = m_eventController->GetEventDataComponent<IGameplayChallengeEventData>(*m_event);
    if (victory) {
        // Progress comes before the quest report, which counts the won levels from
        // CompletedLevels.
        ProgressToNextLevel(*m_event, *data);
        auto quests = m_runQuestHandler->UpdateGameplayEventQuests(m_event, data);
        co_await quests;
        if (const auto& notifications = m_eventController->Notifications()) {
            notifications->ClearAllNotifications(m_event->Id());
            // The badge lights up while tiles remain unclaimed: with 7 tiles, 5 claimed trigger it
            // and 7 leave it cleared. Without the max, a negative count would turn into a huge
            // size_t and suppress it.
            if (static_cast<size_t>(std::max(data->ClaimedLevels(), 0)) <
                m_event->Configuration()->TilesOrEmpty().size())
                notifications->TriggerNotification(m_event->Id());
        }
        // The earliest possible date lies before any server time, so no cooldown is left running
        // after a win.
        data->PlayCooldown() = Runtime::DateTime::MinValue();
    } else {
        // A loss leaves the board as it was; the controller also replaces the notifications, so
        // nothing is done about them here.
        m_cooldownController->SetPlayCooldownForEvent(*m_event, *data);
    }

    auto eventManager =
        m_services.EventManager ? m_services.EventManager : ::ServiceLocator<GameStates::IEventManager>::Service();
    // Progress, quests and cooldown are already dealt with here, so only the change of screen is
    // left out.
    if (eventManager == nullptr) {
        Engine::Debug::LogError("There is no event bus; the start screen is not asked for after a gameplay event run.");
        co_return;
    }
    // Sent last, so the start screen is asked for once the event's data holds the outcome of this
    // run.
    eventManager->Send(GameStateChangeEventArgs(
        ::Code::System::GameState::StartScreen,
        std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::ReturnFromEventRun,
                                                            victory, 0, true, m_event->Id(), false)));
}

}  // namespace Brask::Tezra::Events::GameplayEvent
