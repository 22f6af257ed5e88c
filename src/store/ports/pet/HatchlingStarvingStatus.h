#pragma once
// What the offers ask of the hatchling: whether the starving-pet offer may be shown now. The pet
// implements it (it builds on the store); without it no starving offer starts.
//
// Main thread only.

namespace Brask::Tezra::Offers {

class IHatchlingStarvingStatus {
public:
    virtual ~IHatchlingStarvingStatus() = default;
    // The hatchling's status is known, starving offers are switched on, the food the player holds
    // cannot feed it, and it is sad or dying.
    virtual bool IsHatchlingStarving() = 0;
};

}  // namespace Brask::Tezra::Offers
