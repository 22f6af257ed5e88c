/*
 * Works out what the screen shows and does from plain values, in free functions that keep no state
 * of their own. Only the free claim changes anything: it marks the product claimed in the given
 * set and runs the caller's steps in a fixed order.
 */
#include "store/offers/screens/MultiOfferScreenRules.h"

#include <algorithm>

#include "player/sections/store/offers/ActiveOffers.h"

namespace Brask::Tezra::Offers {

std::optional<int32_t> MultiOfferDiscountBadge(const OfferProduct& product) {
    if (product.ValueAmount > 1) return product.ValueAmount;
    return std::nullopt;
}

std::vector<bool> MultiOfferDisabledItems(const OfferSet& offerSet) {
    const size_t count = offerSet.Products().size();
    std::vector<bool> claimed = offerSet.Claimed();
    // Brings the flags to one per product, a missing one counting as unclaimed, so the loop below
    // can index both lists. Three products with flags {true} give {true, false, false}, and then
    // disabled {false, true, true}.
    claimed.resize(count, false);
    std::vector<bool> disabled(count, false);
    // Without the test for a first claim, a fresh choice set would come out wholly disabled.
    if (!offerSet.IsChoiceOffer() || std::none_of(claimed.begin(), claimed.end(), [](bool c) { return c; }))
        return disabled;
    for (size_t i = 0; i < count; ++i) disabled[i] = !claimed[i];
    return disabled;
}

std::vector<std::optional<bool>> MultiOfferSelectionHighlights(bool isChoiceOffer, size_t items, size_t chosen) {
    std::vector<std::optional<bool>> highlights(items);
    if (!isChoiceOffer || chosen >= items) return highlights;
    for (size_t i = 0; i < items; ++i) {
        if (i == chosen) continue;
        highlights[i] = false;
        // Set inside the loop, so a lone item stays at none; 3 items with index 1 chosen give
        // {false, true, false}.
        highlights[chosen] = true;
    }
    return highlights;
}

MultiOfferPrizeLook MultiOfferPrizeLookFor(bool isHat, int32_t rewardAmount,
                                           const std::function<std::string()>& hatName,
                                           const std::function<std::string(int32_t)>& shortAmount) {
    MultiOfferPrizeLook look;
    look.CostumeLook = isHat;
    if (isHat) {
        if (hatName) look.CostumeName = hatName();
    } else {
        look.AmountText = shortAmount ? shortAmount(rewardAmount) : std::to_string(rewardAmount);
    }
    return look;
}

MultiOfferBuyAction ChooseMultiOfferBuyAction(bool interactionAllowed, const OfferProduct& product,
                                              bool hasStoreProduct) {
    if (!interactionAllowed) return MultiOfferBuyAction::None;
    // Tested before the store product, so a product with both gets the ad grant.
    if (product.AllowPaymentWithAds) return MultiOfferBuyAction::AdGrant;
    return hasStoreProduct ? MultiOfferBuyAction::Purchase : MultiOfferBuyAction::FreeClaim;
}

bool ClaimFreeMultiOfferProduct(OfferSet& offerSet, const OfferProduct& product, int32_t gems,
                                const MultiOfferFreeClaimSteps& steps) {
    if (!offerSet.CanClaim(product.Id)) return false;
    if (steps.SetInteractionAllowed) steps.SetInteractionAllowed(false);
    if (steps.AddFreeGems) steps.AddFreeGems(gems);
    if (steps.ShowRewards) steps.ShowRewards();
    // Claimed before Save runs, so that the saved data can include the claim.
    offerSet.Claim(product.Id);
    if (steps.Save) steps.Save();
    if (steps.Close) steps.Close();
    return true;
}

}  // namespace Brask::Tezra::Offers
