#pragma once
// The player's energy as features read and refill it; the player controller
// implements it.
//
// Main thread only.

#include <cstdint>

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Player {

class IPlayerEnergyController {
public:
    virtual ~IPlayerEnergyController() = default;
    virtual int32_t GetCurrentAmountOfEnergy() = 0;
    // Fills the energy to its maximum.
    virtual void RefillEnergy() = 0;
};

// What the lives-energy timer reads: the maximum and the time to the next point (zero when due).
class IPlayerEnergyTimer {
public:
    virtual ~IPlayerEnergyTimer() = default;
    virtual int32_t GetMaxAmountOfEnergy() = 0;
    virtual Runtime::TimeSpan GetTimeUntilNextEnergyGain() = 0;
};

}  // namespace Brask::Tezra::Player
