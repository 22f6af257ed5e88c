#pragma once
// Messages of the offers that other features hear.

#include <string>

namespace Brask::Tezra::Offers {

// An offer's screen was shown.
struct OfferWasShownEventArgs {
    std::string OfferId;
};

// The product of an offer as its claim reports it: the offer product's id and the store
// product it sells.
struct OfferProduct {
    std::string Id;
    std::string ProductId;
};

// The player claimed an offer.
struct OfferClaimedEventArgs {
    Offers::OfferProduct OfferProduct;
};

// An offer became available to the player.
struct OfferUnlockedEventArgs {
    std::string OfferId;
    // The kind of level whose play unlocked it.
    std::string LevelType;
};

}  // namespace Brask::Tezra::Offers
