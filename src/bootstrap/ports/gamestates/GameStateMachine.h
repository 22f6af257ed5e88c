#pragma once
// The game-state machine as start-up uses it: one current state, moves that
// end the current state and begin the next. The machine itself (states filed
// by key, the move rules) is the game states' GameStateMachine.

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

class IGameStateMachine {
public:
    virtual ~IGameStateMachine() = default;

    // Ends the current state and begins the one filed under the key, with
    // the request (null for a move without one); answers the key current
    // afterwards. An unknown key raises InvalidOperationException and changes
    // nothing.
    virtual ::Code::System::GameState MoveTo(::Code::System::GameState targetStateKey,
                                             const GameStateChangeEventArgs* eventArgs = nullptr) = 0;
    virtual bool HasCurrentState() const noexcept = 0;
    // InvalidOperationException before the first move.
    virtual ::Code::System::GameState CurrentState() const = 0;
    // The state before the current one. InvalidOperationException before a move that had a
    // current state, and from a machine that keeps no history.
    virtual ::Code::System::GameState PreviousState() const {
        throw Runtime::InvalidOperationException("The state machine has no previous state.");
    }
};

}  // namespace Brask::Tezra::GameStates
