#pragma once
// Events of the game states that the UI framework hears on the event bus. Sent
// by the game states (game/orchestration/states/GameStateBase).

#include "bootstrap/commons/system/GameState.h"

namespace Brask::Tezra::GameStates {

// Once per release of the device's back key.
struct AndroidBackButtonPressedEventArgs {};

// A game state has ended.
struct GameStateEndedEventArgs {
    ::Code::System::GameState GameState = ::Code::System::GameState::Launch;
};

}  // namespace Brask::Tezra::GameStates
