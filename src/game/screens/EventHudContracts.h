#pragma once
// What the setup HUDs of event runs ask of the run's HUD beyond the standard set-up: the bracket
// tournament's opponent display, the battle layout with the high score and the eagle bootcamp's room
// reward HUD, the restart and shuffle allowance. The least contract, until the in-run screens subsystem brings the HUD,
// which implements it beside IRunHud.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Run {

class IEventRunHud {
public:
    virtual ~IEventRunHud() = default;
    // Shows the opponent and the opponent's score.
    virtual void DisplayBracketTournamentHud() = 0;
    virtual void UseBattleEventLayout(int32_t highscore, bool useAlternativeTutorialLabel) = 0;
    virtual void InitializeAQBRoomRewardHud() = 0;
    virtual void SetShuffleAndRestartAllowanceState(bool restartAllowed, bool shuffleAllowed) = 0;
};

}  // namespace Brask::Tezra::Run
