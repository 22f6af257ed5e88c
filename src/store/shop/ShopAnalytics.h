#pragma once
// The analytics of one shop screen: the names it reports under, and the events it sends (the
// screen entered, the items' status, a purchase's currency change).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Shop {

struct ShopItem;

struct AnalyticsValues {
    std::string ScreenEnteredName;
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
    virtual void SendScreenEntered() = 0;
    // `status` is the shop's item status string.
    virtual void SendShopStatus(const std::string& status) = 0;
    // A bought item's price left the wallet.
    virtual void SendPurchase(const ShopItem& shopItem) = 0;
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
    // "screen_entered" with "screen_name"; the feature type accessed.
    void SendScreenEntered() override;
    // The status event with "context" and "shop_status".
    void SendShopStatus(const std::string& status) override;
    // A currency change of minus the price, under the item's id.
    void SendPurchase(const ShopItem& shopItem) override;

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
