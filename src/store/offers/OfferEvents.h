#pragma once
// Messages of the offers that other features hear.

#include <string>

namespace Brask::Tezra::Offers {

// An offer's screen was shown.
struct OfferWasShownEventArgs {
    std::string OfferId;
};

// An offer became available to the player.
struct OfferUnlockedEventArgs {
    std::string OfferId;
    // The kind of level whose play unlocked it.
    std::string LevelType;
};

}  // namespace Brask::Tezra::Offers
