#pragma once
// Sent on the event bus when the launch initializer begins its work and when
// it ends. Carry nothing.

namespace Brask::Tezra::GameStates {

struct LaunchInitializerBeginEventArgs {};
struct LaunchInitializerEndEventArgs {};

}  // namespace Brask::Tezra::GameStates
