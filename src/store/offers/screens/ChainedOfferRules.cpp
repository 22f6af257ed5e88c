/*
 * Works out how a chain of offer steps looks and behaves: each step's state, the row to scroll to,
 * when the countdown text changes, and what a press on buy does. The offer set's CanClaim is the
 * shared gate, asked for the state, the press and again before a free claim. After a step is
 * bought, a coroutine plays the move to the next one through optional callbacks.
 */
#include "store/offers/screens/ChainedOfferRules.h"

#include <algorithm>

#include "player/sections/store/offers/ActiveOffers.h"

namespace Brask::Tezra::Offers {

ChainedOfferStepState ChainedOfferStepStateOf(const OfferSet& offerSet, size_t index) {
    const std::vector<OfferProduct>& products = offerSet.Products();
    if (index >= products.size()) return ChainedOfferStepState::Locked;
    // CanClaim is asked first, so a claimable step is Active whatever its claimed flag says.
    if (offerSet.CanClaim(products[index].Id)) return ChainedOfferStepState::Active;
    const std::vector<bool> claimed = offerSet.Claimed();
    // The flag list may be shorter than the products; a step without a flag counts as Locked.
    if (index < claimed.size() && claimed[index]) return ChainedOfferStepState::Bought;
    return ChainedOfferStepState::Locked;
}

// Stops at the first unclaimed step: true, true, false, true gives 2, and an empty list gives 0.
size_t LeadingClaimedCount(const std::vector<bool>& claimed) {
    return static_cast<size_t>(std::find(claimed.begin(), claimed.end(), false) - claimed.begin());
}

size_t ChainedOfferFocusTarget(size_t products, size_t leadingClaimed, size_t visible) {
    // Without this cap the unsigned subtraction below would wrap around.
    leadingClaimed = std::min(leadingClaimed, products);
    // min(v, n - c) + c - v, which would be negative for fewer than v steps: then the first step.
    const size_t shown = std::min(visible, products - leadingClaimed) + leadingClaimed;
    // With 6 products and 3 visible, 1 claimed gives row 1, while 4 claimed gives row 3, so the
    // last rows still fill the view.
    return shown > visible ? shown - visible : 0;
}

bool ChainedOfferCountdownNeedsRewrite(Runtime::TimeSpan oldTimeLeft, Runtime::TimeSpan newTimeLeft) {
    // The old time picks the unit to compare; going from 1 day 0 hours to 23 hours changes the
    // hours and so rewrites.
    if (oldTimeLeft.Days() >= 1) return oldTimeLeft.Hours() != newTimeLeft.Hours();
    if (oldTimeLeft.Hours() >= 1) return oldTimeLeft.Minutes() != newTimeLeft.Minutes();
    if (oldTimeLeft.Minutes() >= 1 || oldTimeLeft.Seconds() >= 1) return oldTimeLeft.Seconds() != newTimeLeft.Seconds();
    return false;
}

ChainedOfferBuyAction ChooseChainedOfferBuyAction(const OfferSet& offerSet, const OfferProduct& product,
                                                  bool interactionAllowed, bool hasStoreProduct) {
    // Comes before the interaction check, so a stale button is refreshed even while input is
    // blocked.
    if (!offerSet.CanClaim(product.Id)) return ChainedOfferBuyAction::RefreshLook;
    if (!interactionAllowed) return ChainedOfferBuyAction::None;
    return hasStoreProduct ? ChainedOfferBuyAction::Purchase : ChainedOfferBuyAction::FreeClaim;
}

bool ClaimFreeChainedOfferStep(OfferSet& offerSet, const OfferProduct& product,
                               const ChainedOfferFreeClaimSteps& steps) {
    if (!offerSet.CanClaim(product.Id)) return false;
    if (steps.SetInteractionAllowed) steps.SetInteractionAllowed(false);
    if (product.PrimaryGemAmount > 0 && steps.AddGems)
        steps.AddGems(product.PrimaryGemAmount, Player::InventoryChangeType::ChainOffer);
    if (steps.ShowRewards) steps.ShowRewards();
    // Claimed before Save runs, so the save can include the claim.
    offerSet.Claim(product.Id);
    if (steps.Save) steps.Save();
    return true;
}

// The callbacks are taken by value so they outlive the suspensions.
Runtime::Task<void> RunChainedOfferUnlock(size_t boughtStep, size_t steps, ChainedOfferUnlockSteps ports,
                                          Runtime::CancellationToken token) {
    if (ports.ShowBought) ports.ShowBought(boughtStep);
    if (ports.Delay) {
        Runtime::Task<void> focusDelay = ports.Delay(ChainedOfferTiming::FOCUS_DELAY_SECONDS, token);
        co_await focusDelay;
    }
    if (ports.FocusRow) ports.FocusRow();
    if (ports.Delay) {
        Runtime::Task<void> unlockDelay = ports.Delay(ChainedOfferTiming::UNLOCK_DELAY_SECONDS, token);
        co_await unlockDelay;
    }
    // The last step has no successor: with 5 steps, buying index 4 unlocks nothing.
    if (boughtStep + 1 < steps && ports.Unlock) ports.Unlock(boughtStep + 1);
}

}  // namespace Brask::Tezra::Offers
