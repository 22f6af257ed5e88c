/*
 * Checks the mock shop item's defaults and JSON parsing, and how the editor's shop model works out
 * its closing time and serves its items and currency key.
 */
#include "events/currency/shop/EventShopMockData.h"

#include <gtest/gtest.h>

#include "runtime/json/JsonException.h"

namespace {

using Brask::Tezra::Events::Currency::Shop::EditorEventShopDataModel;
using Brask::Tezra::Events::Currency::Shop::MockEventShopItem;

TEST(EventShopMockData, TheDefaultItemCostsFifteenHundredForTenRainbowFeathersAndABadTextIsRefused) {
    MockEventShopItem item;
    EXPECT_EQ(item.Id(), 1);
    EXPECT_EQ(item.Prices(), std::vector<int32_t>({1500}));
    EXPECT_EQ(item.PurchaseLimit(), 0);
    ASSERT_FALSE(item.RewardConfiguration().empty());

    // This text has no reward, and the result is empty although a default item has one: the
    // defaults do not fill gaps in a given text.
    MockEventShopItem limited(R"({"Id": 4, "Prices": [10, 20], "PurchaseLimit": 2})");
    EXPECT_EQ(limited.Id(), 4);
    EXPECT_EQ(limited.Prices(), std::vector<int32_t>({10, 20}));
    EXPECT_EQ(limited.PurchaseLimit(), 2);
    EXPECT_TRUE(limited.RewardConfiguration().empty());

    EXPECT_THROW(MockEventShopItem("{\"Id\": "), Runtime::Json::JsonException);
}

TEST(EventShopMockData, TheShopClosesTheSpanAfterItIsAskedUnlessAClosingTimeIsSet) {
    EditorEventShopDataModel model;
    model.TimeUntilClosing = Runtime::TimeSpan::FromHours(2);
    // The model reads the clock during the call, so the result is bracketed by two readings, each
    // plus two hours, instead of being compared exactly.
    const Runtime::DateTime before = Runtime::DateTime::UtcNow();
    const Runtime::DateTime closing = model.ShopClosingTime();
    const Runtime::DateTime after = Runtime::DateTime::UtcNow();
    EXPECT_GE(closing, before + Runtime::TimeSpan::FromHours(2));
    EXPECT_LE(closing, after + Runtime::TimeSpan::FromHours(2));

    // An hour in the past, yet returned unchanged: the override wins over TimeUntilClosing, which
    // is still two hours.
    const Runtime::DateTime fixed = before + Runtime::TimeSpan::FromHours(-1);
    model.ClosingTimeOverride = fixed;
    EXPECT_EQ(model.ShopClosingTime(), fixed);

    model.CurrencyKey = "Currency-Name";
    model.Items.push_back(std::make_shared<MockEventShopItem>());
    Brask::Tezra::Events::Currency::Shop::IEventShopAssetProvider& assets = model;
    EXPECT_EQ(assets.CurrencyLocalizationKey(), "Currency-Name");
    EXPECT_EQ(model.ShopItemConfigurations().size(), 1U);
}

}  // namespace
