#pragma once
// The analytics of one shop screen: the names it reports under, and the events it sends (the
// screen entered, the items' status, a click on an item, a purchase's currency change, the
// feature accessed on entry and exit). Every event carries the player-state fields, then the
// session fields.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Shop {

struct AnalyticsValues {
    // "screen_entered_name" of the screen-entered event.
    std::string ScreenEnteredName;
    // "context" of an item's status event.
    std::string ShopItemStatusContext;
    Analytics::CurrencyChangeEventArgs CurrencyChangeEventArgs;
    // The name of the shop status event.
    std::string ShopStatus;
    Analytics::FeatureType FeatureType;
    std::optional<Analytics::FeatureType> ExitToFeatureType;
};

class IShopAnalytics {
public:
    virtual ~IShopAnalytics() = default;
    virtual const AnalyticsValues& Values() const = 0;
    // The shop was opened: the screen entered and the feature accessed.
    virtual void SendShopEntered() = 0;
    // `statusString` is the shop's item status string.
    virtual void SendShopStatus(const std::string& statusString) = 0;
    // A click on an item: `statusString` is the item's status entry, `quantity` its price.
    virtual void SendShopItemStatus(const std::string& statusString, int32_t quantity) = 0;
    // A purchase's price: `change` is minus the price, `id` the bought item's.
    virtual void SendCurrencyChange(const ::Runtime::Guid& id, const std::string& resourceId, int32_t change) = 0;
    // The shop was closed: the exit feature accessed, when the values name one.
    virtual void SendShopClosed() = 0;
};

// Makes the analytics of one shop; each shop has its own.
class IShopAnalyticsFactory {
public:
    virtual ~IShopAnalyticsFactory() = default;
    virtual std::shared_ptr<IShopAnalytics> Create() = 0;
};

class ShopAnalytics final : public IShopAnalytics {
public:
    // ArgumentNullException for a missing collaborator.
    ShopAnalytics(AnalyticsValues values, std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                  std::shared_ptr<Analytics::ISessionAnalytics> session,
                  std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                  std::shared_ptr<Analytics::CurrencyChangeEvent> currencyChangeEvent,
                  std::shared_ptr<Analytics::IFeatureAccessTrackingService> featureAccessTracking);

    const AnalyticsValues& Values() const override { return m_values; }
    // "screen_entered" with "screen_entered_name"; the feature type accessed.
    void SendShopEntered() override;
    // The event named by the values' ShopStatus, with "items_status".
    void SendShopStatus(const std::string& statusString) override;
    // "shop_item_status" with "context", "details" and "value".
    void SendShopItemStatus(const std::string& statusString, int32_t quantity) override;
    // "currency_change" of the shop's currency change event, without a delta-gems context.
    void SendCurrencyChange(const ::Runtime::Guid& id, const std::string& resourceId, int32_t change) override;
    void SendShopClosed() override;

private:
    void Log(const std::string& eventName, Analytics::AnalyticsFields fields);

    AnalyticsValues m_values;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<Analytics::CurrencyChangeEvent> m_currencyChangeEvent;
    std::shared_ptr<Analytics::IFeatureAccessTrackingService> m_featureAccessTracking;
};

}  // namespace Brask::Tezra::Shop
