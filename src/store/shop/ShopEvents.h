#pragma once
// Messages of the shop screens that other features hear.

#include <cstdint>

namespace Brask::Tezra::Shop {

enum class GemShopTabType : int32_t { Shop = 0, Bonus = 1, DailyDeals = 2 };

// The gem shop screen's tabs; the Loyalty tab is the message's Bonus tab.
enum class ShopTab : int32_t { Shop = 0, Loyalty = 1, DailyDeals = 2 };

// The gem shop switched to another tab.
struct GemShopTabChangeEventArgs {
    GemShopTabType ShopScreenTabType = GemShopTabType::Shop;
};

// The daily deals were loaded into the shop.
struct DailyDealsLoadedEventArgs {};

}  // namespace Brask::Tezra::Shop
