#pragma once
// Whether the pet grants its fever score multiplier now. A narrow stand-in
// until the pet subsystem implements it.
//
// Main thread only.

namespace Brask::Tezra::Hatchlings {

class IHatchlingFeverQuery {
public:
    virtual ~IHatchlingFeverQuery() = default;
    virtual bool IsGettingFeverMultiplier() = 0;
};

}  // namespace Brask::Tezra::Hatchlings
