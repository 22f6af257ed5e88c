/*
 * Builds the mock item from JSON through the server's item record, and computes the mock closing
 * time.
 */
#include "events/currency/shop/EventShopMockData.h"

#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events::Currency::Shop {

MockEventShopItem::MockEventShopItem(const std::string& json)
    : m_item(Runtime::Json::Deserialize<GameServer::Common::Models::Events::CurrencyShopItemConfiguration>(json)) {}

// Without an override, calls a minute apart give times a minute apart.
Runtime::DateTime EditorEventShopDataModel::ShopClosingTime() const {
    return ClosingTimeOverride ? *ClosingTimeOverride : Runtime::DateTime::UtcNow() + TimeUntilClosing;
}

}  // namespace Brask::Tezra::Events::Currency::Shop
