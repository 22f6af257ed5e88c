#pragma once
// What the offers ask of the costume collection beyond single parts: whether some hat set of a
// tier lacks exactly one part. The costumes implement it (they build on the store); without it the
// one-hat-left offers do not start.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Offers {

class IOfferCostumeTiers {
public:
    virtual ~IOfferCostumeTiers() = default;
    // `costumeTier` is a costume tier number (2 rare, 3 magical).
    virtual bool AllButOnePartOwned(int32_t costumeTier) = 0;
};

}  // namespace Brask::Tezra::Offers
