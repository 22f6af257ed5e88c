#pragma once
// Events of the start-screen flow on the event bus: those the UI hears, and
// the card audio cue that the bird screens below the start screen send as it
// does. A stand-in until the start screen and app shell subsystem sends them
// from its own declarations.

#include <cstdint>

namespace Brask::Tezra::StartScreen {

// The main-menu vignette is to animate.
struct GUIAnimateMainMenuVignetteEventArgs {
    bool SetHidden = false;
    bool Animate = false;
};

// The audio cue of one card shown on a bird screen, by the card's index.
struct StartScreenCardAudioEventArgs {
    int32_t Card = 0;
};

}  // namespace Brask::Tezra::StartScreen
