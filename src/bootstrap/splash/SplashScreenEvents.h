#pragma once
// Sent on the event bus by the game states to destroy, hide or show the
// splash screen. Carry nothing.

namespace Brask::Tezra::Splash {

struct DestroySplashScreenEvent {};
struct DisableSplashScreenEvent {};
struct EnableSplashScreenEvent {};

}  // namespace Brask::Tezra::Splash
