#pragma once
// What bird power uses of the hatchling pet (33), which builds on the game module: the pet's score
// multiplier (0 without a pet) and whether a fever raises it. Declared here in the owner's
// namespace; the pet subsystem implements it.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Hatchlings {

class IHatchlingScoreMultiplierProvider {
public:
    virtual ~IHatchlingScoreMultiplierProvider() = default;
    virtual int32_t HatchlingScoreMultiplier() = 0;
    virtual bool IsGettingFeverMultiplier() = 0;
};

}  // namespace Brask::Tezra::Hatchlings
