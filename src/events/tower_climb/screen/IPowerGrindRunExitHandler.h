#pragma once
// How the tower-climb screen leaves a floor run's game state when it was opened on the way back
// from that run: the run's leave handler prepares the exit (pause off, run left, loading screen,
// game world back), and the exit to the start screen follows. The run glue implements it.
//
// Main thread only.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::PowerGrind {

class IPowerGrindRunExitHandler {
public:
    virtual ~IPowerGrindRunExitHandler() = default;
    virtual Runtime::Task<void> PrepareExitAsync() = 0;
    // Asks the game-state machine for the start screen.
    virtual void ExitToStartScreen() = 0;
};

}  // namespace Brask::Tezra::PowerGrind
