/*
 * Turns reward counts, prices and time spans into the row sizes and texts of the offer widgets, as
 * free functions that keep no state and touch no scene object. The views in OfferWidgets.cpp use
 * the badge, price and countdown functions, and their reward grid works out its rows with the same
 * arithmetic as OfferGridRows.
 */
#include "store/offers/screens/OfferWidgetLayout.h"

#include <algorithm>
#include <cmath>

namespace Brask::Tezra::Offers {

std::vector<int32_t> OfferGridRows(int32_t count, OfferGridStyle style, int32_t maxItemsPerRow, int32_t templateRows) {
    if (count <= 0 || templateRows <= 0) return {};
    int32_t rows = 0;
    if (style == OfferGridStyle::SingleOfferScreen)
        rows = static_cast<int32_t>(std::floor(std::sqrt(static_cast<double>(count))));
    else rows = (maxItemsPerRow < 1 || maxItemsPerRow >= count) ? count : (count + maxItemsPerRow - 1) / maxItemsPerRow;
    if (rows <= 0) return {};
    // Rounded up so that the rows hold every reward: 7 rewards on a single-offer screen give
    // floor(sqrt(7)) = 2 rows of up to 4, so {4, 3}. With templateRows 1 the clamp below gives
    // {7}.
    const int32_t perRow = (count + rows - 1) / rows;
    std::vector<int32_t> filled;
    for (int32_t placed = 0; placed < count; ++placed) {
        const int32_t row = std::min(placed / perRow, templateRows - 1);
        if (static_cast<int32_t>(filled.size()) <= row) filled.resize(row + 1, 0);
        ++filled[row];
    }
    return filled;
}

std::optional<std::string> OfferValueBadgeText(std::optional<float> valueMultiplier) {
    if (!valueMultiplier) return std::nullopt;
    if (*valueMultiplier <= 0.0f) return std::string("%");
    const float ratio = 100.0f / *valueMultiplier;
    // Halves go to the even neighbour.
    const long percent = std::lrint(ratio);
    return std::to_string(percent - 100) + "%";
}

std::string OfferPriceText(const std::string& price, bool isPendingPurchase,
                           const std::function<std::string(const std::string&)>& localize) {
    if (isPendingPurchase) return localize("Shop-Item-Purchase-Pending");
    if (price.empty()) return localize("Button-Free-For-Now");
    return price;
}

// The old time picks the unit: 1 day to 23 hours compares days 1 and 0 and gives true, while 2 h
// 05 min to 2 h 04 min compares hours 2 and 2 and gives false.
bool OfferCountdownNeedsRewrite(Runtime::TimeSpan oldTimeLeft, Runtime::TimeSpan newTimeLeft) {
    if (oldTimeLeft.Days() >= 1) return oldTimeLeft.Days() != newTimeLeft.Days();
    if (oldTimeLeft.Hours() >= 1) return oldTimeLeft.Hours() != newTimeLeft.Hours();
    if (oldTimeLeft.Minutes() >= 1) {
        return oldTimeLeft.Minutes() != newTimeLeft.Minutes() || oldTimeLeft.Seconds() != newTimeLeft.Seconds();
    }
    if (oldTimeLeft.Seconds() < 1) return false;
    return oldTimeLeft.Seconds() != newTimeLeft.Seconds();
}

}  // namespace Brask::Tezra::Offers
