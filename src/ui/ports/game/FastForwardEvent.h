#pragma once
// Sent on the event bus when fast-forward of a run starts or stops. Declared
// here for the UI's fast-forward icon; the run orchestration, above the
// UI, sends it.

namespace Brask::Tezra::GameStates {

struct FastForwardEventArgs {
    bool Active = false;
    float TimeScale = 1.0f;
};

}  // namespace Brask::Tezra::GameStates
