#pragma once
// The rules of the multi-offer screen, which shows every product of a set side by side: each
// item's discount badge, which items a choice set disables or highlights, the completion prize
// area's look, and the free claim.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::Offers {

class OfferSet;
struct OfferProduct;

// The discount badge of a product's item: its ValueAmount when above 1, else none.
std::optional<int32_t> MultiOfferDiscountBadge(const OfferProduct& product);

// One flag per product: the items to disable. Only a choice set with a product claimed disables,
// and then every product not claimed.
std::vector<bool> MultiOfferDisabledItems(const OfferSet& offerSet);

// One entry per item after `chosen` is selected: true highlights, false removes the highlight,
// none leaves the item as it is. Only a choice set with another item changes anything.
std::vector<std::optional<bool>> MultiOfferSelectionHighlights(bool isChoiceOffer, size_t items, size_t chosen);

// The completion prize area. An empty text hides its label; with the hat look the hat parent and
// its info button show and the hero image hides.
struct MultiOfferPrizeLook {
    std::string AmountText;
    std::string CostumeName;
    bool CostumeLook = false;
};

// A hat prize shows its name; any other its reward's amount in short form.
MultiOfferPrizeLook MultiOfferPrizeLookFor(bool isHat, int32_t rewardAmount,
                                           const std::function<std::string()>& hatName,
                                           const std::function<std::string(int32_t)>& shortAmount);

enum class MultiOfferBuyAction : int32_t { None = 0, AdGrant = 1, Purchase = 2, FreeClaim = 3 };

// What a buy press does: nothing while busy; the ad grant (no video) for a product that may be
// paid with ads; the store purchase when the item has a store product; else the free claim (a
// product whose store product is unknown counts as free, as on the chained screen).
MultiOfferBuyAction ChooseMultiOfferBuyAction(bool interactionAllowed, const OfferProduct& product,
                                              bool hasStoreProduct);

struct MultiOfferFreeClaimSteps {
    std::function<void(bool allowed)> SetInteractionAllowed;
    // The store product's gems, with the free-bundle inventory source.
    std::function<void(int32_t gems)> AddFreeGems;
    std::function<void()> ShowRewards;
    // Keeps the player's offer data on disk; a set saves a claim itself only when it completes.
    std::function<void()> Save;
    std::function<void()> Close;
};

// A free product: busy, its gems, its handout, then it is claimed in the set and saved so that
// it cannot be taken again, and the screen closes. False, with nothing done, when the set
// cannot claim it (already claimed, or not its product).
bool ClaimFreeMultiOfferProduct(OfferSet& offerSet, const OfferProduct& product, int32_t gems,
                                const MultiOfferFreeClaimSteps& steps);

}  // namespace Brask::Tezra::Offers
