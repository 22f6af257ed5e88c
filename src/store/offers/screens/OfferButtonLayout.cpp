/*
 * Filters the active offers down to those the button shows, finds the one with the least time left
 * and computes the bar's start offset. The functions hold no state and work only on their
 * arguments.
 */
#include "store/offers/screens/OfferButtonLayout.h"

namespace Brask::Tezra::Offers {

std::vector<std::shared_ptr<OfferBase>> OfferButtonOffers(const std::vector<std::shared_ptr<OfferBase>>& activeOffers,
                                                          const std::shared_ptr<OfferBase>& excludedPromotedOffer) {
    std::vector<std::shared_ptr<OfferBase>> shown;
    for (const auto& offer : activeOffers) {
        if (!offer) continue;
        // Matched by id, so a different object for the same offer is left out too.
        if (excludedPromotedOffer && offer->Id() == excludedPromotedOffer->Id()) continue;
        shown.push_back(offer);
    }
    return shown;
}

std::shared_ptr<OfferBase> OfferButtonFocusedOffer(const std::vector<std::shared_ptr<OfferBase>>& offers) {
    std::shared_ptr<OfferBase> focused;
    for (const auto& offer : offers)
        if (offer && (!focused || offer->TimeLeft() < focused->TimeLeft())) focused = offer;
    return focused;
}

OfferButtonPosition OfferButtonRollOutStart(OfferButtonSlideDirection direction, int32_t offerCount, float cellWidth,
                                            float cellHeight) {
    // With 3 offers and cells 100 wide, n is 4: the bar starts at x = 400 for Left and -400 for
    // Right.
    const float n = static_cast<float>(offerCount) + 1.0f;
    switch (direction) {
        case OfferButtonSlideDirection::Left:
            return {n * cellWidth, 0.0f};
        case OfferButtonSlideDirection::Right:
            return {-n * cellWidth, 0.0f};
        case OfferButtonSlideDirection::Up:
            return {0.0f, -n * cellHeight};
    }
    return {};
}

}  // namespace Brask::Tezra::Offers
