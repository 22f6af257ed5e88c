#pragma once
// What the flock-power texts and the pet's boost panel use of the hatchling pet beyond the flock's
// score multiplier port: its last gain and flock size and the hatchling fever. Declared here in the
// owner's namespace; the pet subsystem implements them.
//
// Main thread only.

#include <cstdint>

#include "flock/ports/pet/HatchlingScoreMultiplier.h"

namespace Brask::Tezra::Hatchlings {

// What the flock-power texts and the pet's boost panel read of the hatchling pet.
class IHatchlingController {
public:
    virtual ~IHatchlingController() = default;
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
