#pragma once
// What bird power, the flock power analytics and the flock-power texts use of the hatchling pet,
// which builds on the flock: the pet's score multiplier (0 without a pet, the hatchling fever
// included), whether a fever raises it and the fever's bonus multiplier. Declared here in the
// owner's namespace; the pet subsystem implements it.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Hatchlings {

class IHatchlingScoreMultiplierProvider {
public:
    virtual ~IHatchlingScoreMultiplierProvider() = default;
    virtual int32_t HatchlingScoreMultiplier() = 0;
    virtual bool IsGettingFeverMultiplier() = 0;
    // The hatchling fever's multiplier (1 while none runs).
    virtual int32_t GetBonusScoreMultiplier() = 0;
};

}  // namespace Brask::Tezra::Hatchlings
