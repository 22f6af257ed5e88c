#pragma once
// Whether the pet grants its fever score multiplier now. The pet's controller implements it.
//
// Main thread only.

namespace Brask::Tezra::Hatchlings {

class IHatchlingFeverQuery {
public:
    virtual ~IHatchlingFeverQuery() = default;
    virtual bool IsGettingFeverMultiplier() = 0;
};

}  // namespace Brask::Tezra::Hatchlings
