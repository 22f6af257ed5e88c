#pragma once
// The in-run screens' reload-room action has finished (the request is
// GameStates::ReloadRoomRequestedEventArgs).

namespace Brask::Tezra::GameStates {

struct ReloadRoomFinishedEventArgs {};

}  // namespace Brask::Tezra::GameStates
