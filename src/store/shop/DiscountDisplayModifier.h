#pragma once
// The percentage form of a discount, shared by the shop cards, the act's confirmation popup and
// the currency shops: the badge text, the original price under it and where the labels move.
// No state; callers make one for each use.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace Brask::Tezra::Shops::UI::DiscountLabel {

class DiscountDisplayModifier {
public:
    static constexpr const char* NO_STRIKE_THROUGH_LAYER = "GUIOutOfBirdsPopup";

    // "{0}% OFF" with 100 minus the whole quotient of 100 by the multiplier (2 gives 50, 3 gives
    // 67); a multiplier below 1 counts as no discount (0).
    std::string GetDiscountLabelText(int32_t valueMultiplier) const;
    Engine::Vector3 DiscountLabelPositionOffset() const { return {0.0f, -4.0f, 0.0f}; }
    // The single-precision product of multiplier and reference price in its shortest round-trip
    // text, a blank and the currency code.
    std::string GetOriginalPrice(float refPrice, const std::string& currencyCode, int32_t valueMultiplier) const;
    // No strike-through line over the original price on the out-of-birds popup.
    bool ActivateStrikeThrough(const std::string& uiLayerName) const { return uiLayerName != NO_STRIKE_THROUGH_LAYER; }
    Engine::Vector3 PriceLabelPositionOffset() const { return {0.0f, 13.0f, 0.0f}; }
    Engine::Vector3 PriceLabelScaleOffset() const { return {0.1f, 0.1f, 0.1f}; }
};

}  // namespace Brask::Tezra::Shops::UI::DiscountLabel
