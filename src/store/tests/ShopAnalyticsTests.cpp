#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/FeatureType.h"
#include "store/shop/ShopAnalytics.h"

namespace Brask::Tezra::Shop {
namespace {

// Player-state field "level", session field "session"; records every event.
class ShopAnalyticsTestsLogger final : public Analytics::IAnalyticsLogger,
                                       public Analytics::ISessionAnalytics,
                                       public Analytics::IPlayerStateAnalytics {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session", "s"); }
    int SessionCount() const override { return 1; }
    void SetPlayerState(Analytics::AnalyticsFields& fields) override { fields.Add("level", "12"); }

    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

class ShopAnalyticsTestsFeatures final : public Analytics::IFeatureAccessTrackingService {
public:
    void SubFeatureAccessed(const Analytics::FeatureType&) override {}
    void FeatureAccessed(const Analytics::FeatureType& feature) override { accessed.push_back(feature.ToString()); }
    void FeatureExited() override {}
    std::vector<std::string> accessed;
};

TEST(ShopAnalyticsTest, SendsTheShopsEventsUnderTheirNamesAndFields) {
    auto logger = std::make_shared<ShopAnalyticsTestsLogger>();
    auto features = std::make_shared<ShopAnalyticsTestsFeatures>();
    AnalyticsValues values;
    values.ScreenEnteredName = "CoinShop";
    values.ShopItemStatusContext = "CoinShopItems";
    values.CurrencyChangeEventArgs = Analytics::CurrencyChangeEventArgs{"CoinContext", "CoinCategory"};
    values.ShopStatus = "coin_shop_status";
    values.FeatureType = Analytics::FeatureType{"CoinFeature"};
    auto currencyChange =
        std::make_shared<Analytics::CurrencyChangeEvent>(logger, logger, logger, values.CurrencyChangeEventArgs);
    ShopAnalytics analytics(values, logger, logger, logger, currencyChange, features);

    analytics.SendShopEntered();
    analytics.SendShopStatus("1_a_Available;2_b_OutOfStock");
    const ::Runtime::Guid item = ::Runtime::Guid::NewGuid();
    analytics.SendCurrencyChange(item, "Coins", -30);

    ASSERT_EQ(logger->events.size(), 3u);
    EXPECT_EQ(logger->events[0].first, "screen_entered");
    EXPECT_EQ(logger->events[0].second,
              (Analytics::AnalyticsFields{{"level", "12"}, {"session", "s"}, {"screen_entered_name", "CoinShop"}}));
    EXPECT_EQ(features->accessed, std::vector<std::string>{"CoinFeature"});
    // The status event goes under the shop's own name; "items_status" is its field.
    EXPECT_EQ(logger->events[1].first, "coin_shop_status");
    EXPECT_EQ(logger->events[1].second,
              (Analytics::AnalyticsFields{
                  {"level", "12"}, {"session", "s"}, {"items_status", "1_a_Available;2_b_OutOfStock"}}));
    EXPECT_EQ(logger->events[2].first, "currency_change");
    EXPECT_EQ(logger->events[2].second, (Analytics::AnalyticsFields{{"level", "12"},
                                                                    {"session", "s"},
                                                                    {"context", "CoinContext"},
                                                                    {"category", "CoinCategory"},
                                                                    {"currency_type", "Coins"},
                                                                    {"change_type", "Spend"},
                                                                    {"delta_gems", "-30"},
                                                                    {"details", item.ToString()}}));
}

}  // namespace
}  // namespace Brask::Tezra::Shop
