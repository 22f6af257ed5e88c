#pragma once
// Events of the game states that the UI framework hears on the event bus. Sent
// by the game states and run orchestration (subsystem 9), which replaces this
// stand-in with its own declarations.

namespace Brask::Tezra::GameStates {

// Once per release of the device's back key.
struct AndroidBackButtonPressedEventArgs {};

// A game state has ended.
struct GameStateEndedEventArgs {};

}  // namespace Brask::Tezra::GameStates
