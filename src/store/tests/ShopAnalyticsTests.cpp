/*
 * Checks which analytics events the shop code sends, with their exact names and fields, and how
 * the last shop entry point is remembered. One logger object serves as event sink, session source
 * and player-state source, so the fields it adds show up in the very events it records. Feature
 * accesses go to a separate fake, because they are reported to a tracking service and not as
 * logged events. The entry-point controller is driven by messages on a test bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/FeatureType.h"
#include "backend/tests/EventBusTestSupport.h"
#include "runtime/Exception.h"
#include "store/shop/GemShopAnalyticsData.h"
#include "store/shop/IAPLastEntryPointController.h"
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
    // A fixed value, so comparing whole field maps also proves that the session data was added to
    // the event.
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session", "s"); }
    int SessionCount() const override { return 1; }
    void SetPlayerState(Analytics::AnalyticsFields& fields) override { fields.Add("level", "12"); }

    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

// Keeps full feature accesses by name. Sub-feature accesses and exits leave no trace, so the tests
// make no statement about them.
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
    // Built on the same logger, so that a currency change lands in the same list as the shop's own
    // events and their order can be checked by index.
    auto currencyChange =
        std::make_shared<Analytics::CurrencyChangeEvent>(logger, logger, logger, values.CurrencyChangeEventArgs);
    ShopAnalytics analytics(values, logger, logger, logger, currencyChange, features);

    analytics.SendShopEntered();
    analytics.SendShopStatus("1_a_Available;2_b_OutOfStock");
    const ::Runtime::Guid item = ::Runtime::Guid::NewGuid();
    // The sign decides the change type: -30 is reported as "Spend", and the amount keeps its minus
    // sign. The field is called "delta_gems" although the currency here is ArenaCoins.
    analytics.SendCurrencyChange(item, "ArenaCoins", -30);

    // Three calls give three events; entering the shop also reports a feature access, which is not
    // counted here because it goes to the other fake.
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
                                                                    {"currency_type", "ArenaCoins"},
                                                                    {"change_type", "Spend"},
                                                                    {"delta_gems", "-30"},
                                                                    {"details", item.ToString()}}));
}

TEST(ShopAnalyticsTest, AClickReportsTheItemAndClosingTheExitFeature) {
    auto logger = std::make_shared<ShopAnalyticsTestsLogger>();
    auto features = std::make_shared<ShopAnalyticsTestsFeatures>();
    AnalyticsValues values;
    values.ShopItemStatusContext = "CostumeCoinShop";
    values.FeatureType = Analytics::FeatureType{"CostumeCoinShop"};
    auto currencyChange =
        std::make_shared<Analytics::CurrencyChangeEvent>(logger, logger, logger, values.CurrencyChangeEventArgs);
    ShopAnalytics withoutExit(values, logger, logger, logger, currencyChange, features);

    // The number 250 arrives as the text "250" under "value", while the context comes from
    // ShopItemStatusContext.
    withoutExit.SendShopItemStatus("2_hat.7_Available", 250);
    ASSERT_EQ(logger->events.size(), 1u);
    EXPECT_EQ(logger->events[0].first, "shop_item_status");
    EXPECT_EQ(logger->events[0].second, (Analytics::AnalyticsFields{{"level", "12"},
                                                                    {"session", "s"},
                                                                    {"context", "CostumeCoinShop"},
                                                                    {"details", "2_hat.7_Available"},
                                                                    {"value", "250"}}));
    // No exit feature is set, so closing reports nothing: no feature access and still the one
    // event from the click above.
    withoutExit.SendShopClosed();
    EXPECT_TRUE(features->accessed.empty());
    EXPECT_EQ(logger->events.size(), 1u);

    values.ExitToFeatureType = Analytics::FeatureType::Home;
    // A second object is built once the exit feature is set. It shares the logger, so the count of
    // 1 below is still the earlier click; closing reports a feature and logs no event.
    ShopAnalytics withExit(values, logger, logger, logger, currencyChange, features);
    withExit.SendShopClosed();
    EXPECT_EQ(features->accessed, std::vector<std::string>{"Home"});
    EXPECT_EQ(logger->events.size(), 1u);
}

TEST(GemShopAnalyticsDataTest, TabsMapToTheirFeaturesAndAnUnknownTabIsRefused) {
    EXPECT_EQ(GemShopTabAnalyticsExtensions::ToAnalyticsFeatureType(GemShopTabType::Shop),
              Analytics::FeatureType::Shop);
    EXPECT_EQ(GemShopTabAnalyticsExtensions::ToAnalyticsFeatureType(GemShopTabType::Bonus),
              Analytics::FeatureType::ShopBonus);
    EXPECT_EQ(GemShopTabAnalyticsExtensions::ToAnalyticsFeatureType(GemShopTabType::DailyDeals),
              Analytics::FeatureType::ShopDailyDeals);
    // Written as try and catch because the test also checks which parameter the exception names.
    // Without the explicit failure, a tab that was mapped quietly would let the test pass.
    try {
        GemShopTabAnalyticsExtensions::ToAnalyticsFeatureType(static_cast<GemShopTabType>(3));
        ADD_FAILURE() << "tab 3 was mapped";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "tabType");
    }
    // Pins one entry's text form and another's number; renaming the first or renumbering the
    // second breaks these checks.
    EXPECT_EQ(Runtime::EnumToString(IAPScreenEntryPointType::OutOfBirdsDeal), "OutOfBirdsDeal");
    EXPECT_EQ(static_cast<int32_t>(IAPScreenEntryPointType::SeasonPassScreen), 34);
}

TEST(IAPLastEntryPointControllerTest, RemembersTheLastShopScreenMessageOpeningOrClosing) {
    auto bus = std::make_shared<BackendTests::TestEventManager>();
    {
        // The controller lives in an inner scope so that it is destroyed before the bus is asked
        // for its handlers at the end.
        IAPLastEntryPointController controller(bus);
        EXPECT_EQ(controller.Get(), IAPScreenEntryPointType::None);
        ShopScreenLifecycleEventArgs opened;
        opened.EntryPoint = IAPScreenEntryPointType::OutOfEnergyPopup;
        bus->Send(opened);
        EXPECT_EQ(controller.Get(), IAPScreenEntryPointType::OutOfEnergyPopup);
        ShopScreenLifecycleEventArgs closed;
        // A closing message carries an entry point too and replaces the one from the opening
        // message; closing does not reset it to None.
        closed.Exiting = true;
        closed.EntryPoint = IAPScreenEntryPointType::SeasonPassScreen;
        bus->Send(closed);
        EXPECT_EQ(controller.Get(), IAPScreenEntryPointType::SeasonPassScreen);
        // A value set directly replaces the one heard from the bus.
        controller.Set(IAPScreenEntryPointType::Saga);
        EXPECT_EQ(controller.Get(), IAPScreenEntryPointType::Saga);
    }
    // The destructor must take the controller's handler off the bus, or a later message would
    // reach a destroyed object.
    EXPECT_EQ(bus->HandlerCount(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra::Shop
