#pragma once
// Events of the start-screen flow the UI hears on the event bus. A stand-in
// until the start screen and app shell subsystem sends them from its own
// declarations.

namespace Brask::Tezra::StartScreen {

// The main-menu vignette is to animate.
struct GUIAnimateMainMenuVignetteEventArgs {
    bool SetHidden = false;
    bool Animate = false;
};

}  // namespace Brask::Tezra::StartScreen
