#pragma once
// What the offer screens' widgets show, apart from the scene objects that show it: the rows of the
// reward grid, the value badge of an offer icon and the price text of an offer's buy item.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Offers {

enum class OfferGridStyle : int32_t { SingleOfferScreen = 0, KeyOfferScreen = 1 };
TEZRA_ENUM(OfferGridStyle, SingleOfferScreen, KeyOfferScreen)

// The rewards per row, one entry per row in use, for `count` rewards on a grid template with
// `templateRows` rows (rewards beyond the last row stay in it). No rewards: no rows.
std::vector<int32_t> OfferGridRows(int32_t count, OfferGridStyle style, int32_t maxItemsPerRow, int32_t templateRows);

// The value badge's text; none hides the badge. For a value above 0 the extra value in percent
// ("150%" for 0.4), else "%".
std::optional<std::string> OfferValueBadgeText(std::optional<float> valueMultiplier);

// The buy item's price text: the pending text while the purchase is pending, else the price, or
// the free text for an empty price. `localize` gives the text of a key.
std::string OfferPriceText(const std::string& price, bool isPendingPurchase,
                           const std::function<std::string(const std::string&)>& localize);

// Whether the offer countdown's text changes from `oldTimeLeft` to `newTimeLeft`: compared in days
// while a day is left, else in hours, else in minutes and seconds, else in seconds; nothing once
// no whole second was left.
bool OfferCountdownNeedsRewrite(Runtime::TimeSpan oldTimeLeft, Runtime::TimeSpan newTimeLeft);

}  // namespace Brask::Tezra::Offers
