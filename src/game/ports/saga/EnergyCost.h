#pragma once
// What the quit-level confirmation reads of the saga energy (which itself uses the
// run): whether saga energy is on and what a level costs. Declared here in the owner's
// namespace; the owner implements it.

#include <cstdint>

namespace Brask::Tezra::Saga {

class ISagaEnergyCost {
public:
    virtual ~ISagaEnergyCost() = default;
    virtual bool IsSagaEnergyEnabled() = 0;
    // The energy the level of that total level number costs.
    virtual int32_t GetEnergyCostForLevel(int32_t totalLevelNumber) = 0;
};

}  // namespace Brask::Tezra::Saga
