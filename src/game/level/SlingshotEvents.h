#pragma once
// What the slingshot announces on the event bus: aiming begins, and a bird is launched. Stand-in
// of the level construction subsystem (11): only what the run orchestration and the run action
// recorder read so far.

#include <cstdint>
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
    // The shot does not count among the run's shots.
    bool ExemptFromShootablesFiredCount = false;
    // The run's counters when the slingshot fired.
    int32_t NumberOfBirdsUsed = 0;
    int32_t NumberOfSpellsUsed = 0;

    // Not exempt, and fired before any bird or spell was used.
    bool IsFirstShot() const {
        return !ExemptFromShootablesFiredCount && NumberOfBirdsUsed == 0 && NumberOfSpellsUsed == 0;
    }
};

}  // namespace Brask::Tezra::Run
