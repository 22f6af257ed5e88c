#pragma once
// The shared records of a run's life cycle on the event bus: a run has ended,
// and a room was loaded, activated, completed or asked to reload.

#include <cstdint>
#include <memory>
#include <utility>

#include "bootstrap/ports/run/RunServices.h"
#include "game/orchestration/runs/Metadata.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {
class IRoom;
class RunProgress;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameStates {

enum class RunFinishedEventType : int32_t {
    RunCompleted = 0,
    RunFailed = 1,
    CleanUpRun = 2,
    ArenaCompleted = 3,
    ClanBattleCompleted = 4,
    ScoreEventCompleted = 5,
    BracketTournamentCompleted = 6,
};
TEZRA_ENUM(RunFinishedEventType, RunCompleted, RunFailed, CleanUpRun, ArenaCompleted, ClanBattleCompleted,
           ScoreEventCompleted, BracketTournamentCompleted)

struct RunFinishedEventArgs {
    explicit RunFinishedEventArgs(RunFinishedEventType eventType) : EventType(eventType) {}
    RunFinishedEventArgs(RunFinishedEventType eventType, std::shared_ptr<Run::StartRunInfo> runInfo,
                         std::shared_ptr<const Run::RunConfig> config, bool lifeWasDeducted, int32_t starsGained,
                         std::shared_ptr<Run::RunProgress> runProgress, GameStates::Metadata runMetaData,
                         float arenaScoreRatio)
        : EventType(eventType),
          RunInfo(std::move(runInfo)),
          Config(std::move(config)),
          LifeWasDeducted(lifeWasDeducted),
          StarsGained(starsGained),
          RunProgress(std::move(runProgress)),
          RunMetaData(std::move(runMetaData)),
          ArenaScoreRatio(arenaScoreRatio) {}

    RunFinishedEventType EventType;
    // For event runs a StartEventRunInfo.
    std::shared_ptr<Run::StartRunInfo> RunInfo;
    std::shared_ptr<const Run::RunConfig> Config;
    bool LifeWasDeducted = false;
    int32_t StarsGained = 0;
    std::shared_ptr<Run::RunProgress> RunProgress;
    // For event runs, the event run's Metadata.
    GameStates::Metadata RunMetaData;
    // 0 outside the arena.
    float ArenaScoreRatio = 0.0f;
};

enum class GameRoomEventType : int32_t {
    RoomFundamentalsLoaded = 0,
    RoomActivated = 1,
    RoomCompleted = 2,
    RoomReloadRequested = 3,
};

struct GameRoomEventArgs {
    GameRoomEventArgs(GameRoomEventType eventType, Run::IRoom* room, std::shared_ptr<Run::StartRunInfo> startRunInfo)
        : EventType(eventType), Room(room), StartRunInfo(std::move(startRunInfo)) {}

    GameRoomEventType EventType;
    // The room concerned; owned by its scene.
    Run::IRoom* Room;
    std::shared_ptr<Run::StartRunInfo> StartRunInfo;
};

}  // namespace Brask::Tezra::GameStates
