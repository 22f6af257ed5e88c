#pragma once
// What the store's delayed-purchase delivery needs of an offer set's claim state: whether one of
// the set's products can be claimed, claiming it, which of its products are claimed and whether
// its completion prize was taken. Declared here, in the store, until the offers take it over and
// implement it; until then nothing binds it and a delayed offer-set purchase leaves its set as it
// is.
//
// Main thread only.

#include <string>
#include <vector>

#include "saga/ports/store/Offers.h"

namespace Brask::Tezra::Offers {

class IOfferSetClaims {
public:
    virtual ~IOfferSetClaims() = default;
    // `offerProductId` is the id of one of the set's template products (OfferProduct::Id).
    virtual bool CanClaim(const OfferSet& offerSet, const std::string& offerProductId) = 0;
    virtual void Claim(OfferSet& offerSet, const std::string& offerProductId) = 0;
    // One entry per template product, in the set's order.
    virtual std::vector<bool> Claimed(const OfferSet& offerSet) = 0;
    virtual bool IsPrizeClaimed(const OfferSet& offerSet) = 0;
};

}  // namespace Brask::Tezra::Offers
