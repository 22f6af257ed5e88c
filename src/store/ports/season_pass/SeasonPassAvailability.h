#pragma once
// Whether the current season's premium pass can be bought now (its resource exists and the
// player holds none of it). The season pass subsystem implements it; the composition root binds
// it. Without a binding the gem shop treats the pass as not for sale.
//
// Main thread only.

namespace Brask::Tezra::Store::SeasonPass {

class ISeasonPassPurchaseAvailability {
public:
    virtual ~ISeasonPassPurchaseAvailability() = default;
    virtual bool Get() = 0;
};

}  // namespace Brask::Tezra::Store::SeasonPass
