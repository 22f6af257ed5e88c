#pragma once
// The keys of the game-state machine: the application's screens and modes.
// A feature asks for a change of state with GameStateChangeEventArgs.

#include <cstdint>

#include "runtime/Enum.h"

namespace Code::System {

enum class GameState : int32_t {
    Launch = 0,
    Splash = 1,
    Menu = 2,
    Run = 3,
    FTUETraining = 4,
    ArenaLobby = 5,
    Arena = 6,
    StartScreen = 7,
    ClanLobby = 8,
    Test = 9,
    StrippedRun = 10,
    BrandedRun = 11,
    DailyRun = 12,
    FirstTimeFTUE = 13,
    EventRun = 14,
    DailyScoreChallengeLobby = 15,
    Null = 16,
    Restart = 17,
    CustomRun = 18,
    SeasonPass = 19,
};
TEZRA_ENUM(GameState, Launch, Splash, Menu, Run, FTUETraining, ArenaLobby, Arena, StartScreen, ClanLobby, Test,
           StrippedRun, BrandedRun, DailyRun, FirstTimeFTUE, EventRun, DailyScoreChallengeLobby, Null, Restart,
           CustomRun, SeasonPass)

}  // namespace Code::System
