#pragma once
// What the start screen's offer button decides apart from its scene objects: the offers it shows,
// the offer whose countdown it shows, and where its roll-out bar slides in from.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "player/sections/store/offers/ActiveOffers.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Offers {

enum class OfferButtonSlideDirection : int32_t { Left = 0, Right = 1, Up = 2 };
TEZRA_ENUM(OfferButtonSlideDirection, Left, Right, Up)

struct OfferButtonPosition {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const OfferButtonPosition&) const = default;
};

// The active offers in the controller's order, without the promoted offer when it is excluded.
std::vector<std::shared_ptr<OfferBase>> OfferButtonOffers(const std::vector<std::shared_ptr<OfferBase>>& activeOffers,
                                                          const std::shared_ptr<OfferBase>& excludedPromotedOffer);

// The offer that ends first; the first of them on a tie; none for no offers.
std::shared_ptr<OfferBase> OfferButtonFocusedOffer(const std::vector<std::shared_ptr<OfferBase>>& offers);

// Where the bar starts for `offerCount` offers: one cell beyond the last offer, against the
// slide direction.
OfferButtonPosition OfferButtonRollOutStart(OfferButtonSlideDirection direction, int32_t offerCount, float cellWidth,
                                            float cellHeight);

}  // namespace Brask::Tezra::Offers
