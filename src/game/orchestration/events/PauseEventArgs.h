#pragma once
// The game was paused (IsPaused true) or resumed; sent on the event bus by the run's pause flow.

namespace Brask::Tezra::GameStates {

struct PauseEventArgs {
    bool IsPaused = false;
};

}  // namespace Brask::Tezra::GameStates
