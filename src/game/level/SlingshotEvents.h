#pragma once
// What the slingshot announces on the event bus: aiming begins, and a bird is launched. Stand-in
// of the level construction subsystem (11): only what the run orchestration and the run action
// recorder read so far.

#include <string>

#include "engine/math/Vector.h"

namespace Brask::Tezra::Run {

struct CardTemplate {
    std::string Identifier;
};

// A bird was placed in the slingshot and aiming begins.
struct ActivateSlingshotEventArgs {};

struct FireSlingshotEventArgs {
    CardTemplate Card;
    // World units per second at release.
    Engine::Vector2 LaunchVelocity;
    // 0 (no pull) to 1 (full pull).
    float PullFactor = 0.0f;
};

}  // namespace Brask::Tezra::Run
