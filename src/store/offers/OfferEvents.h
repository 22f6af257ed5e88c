#pragma once
// Messages of the offers that other features hear.

#include <string>

#include "player/sections/store/offers/config/OfferDataConfiguration.h"

namespace Brask::Tezra::Offers {

// An offer's screen was shown.
struct OfferWasShownEventArgs {
    std::string OfferId;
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
