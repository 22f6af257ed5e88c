#pragma once
// Where the older offer screens find their offer services when none were set before Init: the
// popup stack creates and initialises a popup in one step, so the screens the opener makes on it
// read this from the service locator. The offers' installer sets it.
//
// Main thread only.

#include <functional>

#include "store/offers/screens/ChainedOffersScreen.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/MultiOfferScreen.h"

namespace Brask::Tezra::Offers {

struct OlderOfferScreenServices {
    std::function<GUIOfferScreen::OfferServices()> SingleOffer;
    std::function<GUIOfferSetScreen::OfferServices()> OfferSet;
    std::function<MultiOfferScreenServices()> MultiOffer;
    std::function<ChainedOffersScreenServices()> ChainedOffer;
    // The shop base's services; without it the base takes its own from the service locator.
    std::function<Shop::GUIShopBase::Services()> Shop;
};

}  // namespace Brask::Tezra::Offers
