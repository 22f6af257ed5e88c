#pragma once
// Leaving a run of a gameplay event (adventure): the run's end is reported, the loading screen
// covers the screen, a win advances the board past the tile just won and every reward tile
// behind it and clears the cooldown, a loss restarts the cooldown from the moment of leaving, and
// the start screen is asked for with the event's id so that it reopens the event's popup.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::SeasonPass {
class IQuestActionProcessor;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class EventController;
class IGameplayChallengeEventData;
class ILiveEventAnalytics;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent {

class GameplayEventCooldownController;

using GameplayEventRecord =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

// The season-pass quest progress of hat adventure wins.
class GameplayRunQuestHandler {
public:
    // `questActionProcessor` null: the service locator's at each report (none: nothing reported).
    explicit GameplayRunQuestHandler(std::shared_ptr<SeasonPass::IQuestActionProcessor> questActionProcessor = nullptr);

    // Reports "WinHatAdventureLevel" with the number of levels won so far, for hat adventures only.
    Runtime::Task<void> UpdateGameplayEventQuests(std::shared_ptr<const GameplayEventRecord> event,
                                                  std::shared_ptr<IGameplayChallengeEventData> data);
    // The level tiles (tiles without a reward) among the first `completedTiles` tiles.
    static int32_t GetCompletedHatAdventureLevels(const GameplayEventRecord& event, int32_t completedTiles);

private:
    std::shared_ptr<SeasonPass::IQuestActionProcessor> m_questActionProcessor;
};

class GameplayEventLeaveHandler final : public GameStates::IRunLeaveHandler {
public:
    struct Services {
        // Null: the service locator's at leave time (none: no report, no loading screen, no
        // state change, each logged).
        std::shared_ptr<ILiveEventAnalytics> Analytics;
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<GameStates::IEventManager> EventManager;
    };

    // The start date is the server time now, the moment the run starts.
    GameplayEventLeaveHandler(std::shared_ptr<EventController> eventController,
                              std::shared_ptr<GameplayRunQuestHandler> runQuestHandler,
                              std::shared_ptr<const GameplayEventRecord> event,
                              std::shared_ptr<GameplayEventCooldownController> cooldownController,
                              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, Services services = {});

    // `startRunInfo` must be the event run's StartEventRunInfo with a DefaultRunOutcome
    // (ArgumentException otherwise).
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

    // Counts the tile at CompletedLevels and every reward tile directly behind it as completed;
    // stops at the next level tile or at the end of the board.
    static void ProgressToNextLevel(const GameplayEventRecord& event, IGameplayChallengeEventData& data);

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo);

    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<const GameplayEventRecord> m_event;
    std::shared_ptr<GameplayRunQuestHandler> m_runQuestHandler;
    std::shared_ptr<GameplayEventCooldownController> m_cooldownController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    Services m_services;
    Runtime::DateTime m_startDate;
};

}  // namespace Brask::Tezra::Events::GameplayEvent
