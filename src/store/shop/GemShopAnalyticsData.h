#pragma once
// The data the gem shop hands to analytics: the products a shop screen shows, a currency
// purchase's kind and source, and the feature a gem-shop tab reports.

#include <cstdint>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Enum.h"
#include "store/shop/ShopEvents.h"

namespace Brask::Tezra::Store {
class PaymentProduct;
}

namespace Brask::Tezra::Shop {

struct ProductAnalyticsDataFactory {
    // Each product's id and store-formatted price, in order.
    static std::vector<ProductAnalyticsData> Create(const std::vector<Store::PaymentProduct>& paymentProducts);
};

enum class ShopPurchaseSource : int32_t { StartPage = 0, AllOffersPage = 1, ClaimOnStartup = 2, Donation = 3 };
TEZRA_ENUM(ShopPurchaseSource, StartPage, AllOffersPage, ClaimOnStartup, Donation)

class CurrencyPurchaseAnalyticsData {
public:
    CurrencyPurchaseAnalyticsData(Player::InventoryChangeType changeType, ShopPurchaseSource source)
        : m_inventoryChangeType(changeType), m_purchaseSource(source) {}

    Player::InventoryChangeType InventoryChangeType() const { return m_inventoryChangeType; }
    ShopPurchaseSource PurchaseSource() const { return m_purchaseSource; }

private:
    Player::InventoryChangeType m_inventoryChangeType;
    ShopPurchaseSource m_purchaseSource;
};

struct GemShopTabAnalyticsExtensions {
    // Shop, ShopBonus, ShopDailyDeals; ArgumentOutOfRangeException (parameter "tabType") for any
    // other value.
    static Analytics::FeatureType ToAnalyticsFeatureType(GemShopTabType tabType);
};

}  // namespace Brask::Tezra::Shop
