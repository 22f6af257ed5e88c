#pragma once
// The player's energy as features read and refill it; the player controller
// implements it.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Player {

class IPlayerEnergyController {
public:
    virtual ~IPlayerEnergyController() = default;
    virtual int32_t GetCurrentAmountOfEnergy() = 0;
    // Fills the energy to its maximum.
    virtual void RefillEnergy() = 0;
};

}  // namespace Brask::Tezra::Player
