#pragma once
// What the flock-power texts, the pet's boost panel and the reward model's pet adapter use of the
// hatchling pet beyond the flock's score multiplier port: whether the player has a pet, its last
// gain and flock size and the hatchling fever. Declared here, in the lowest module that uses them,
// in the owner's namespace; the pet subsystem implements them.
//
// Main thread only.

#include <cstdint>

#include "flock/ports/pet/HatchlingScoreMultiplier.h"

namespace Brask::Tezra::Hatchlings {

// What the flock-power texts, the pet's boost panel and the pet adapter read of the hatchling pet.
class IHatchlingController {
public:
    virtual ~IHatchlingController() = default;
    // Whether the player has a living pet.
    virtual bool HasHatchling() = 0;
    // The pet's score multiplier with the hatchling fever of the running events; 0 without a pet.
    virtual int32_t HatchlingScoreMultiplier() = 0;
    // What the pet's score multiplier gained over its previous level.
    virtual int32_t GetScoreMultiplierDelta() = 0;
    // The number of flock cards the pet's multiplier counts for.
    virtual int32_t GetFlockSize() = 0;
    virtual bool IsGettingFeverMultiplier() = 0;
};

// The hatchling-fever multiplier of the running events (1 while none runs).
class IHatchlingFeverEvents {
public:
    virtual ~IHatchlingFeverEvents() = default;
    virtual int32_t HatchlingFeverMultiplier() = 0;
};

}  // namespace Brask::Tezra::Hatchlings
