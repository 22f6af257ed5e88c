/*
 * Checks two parts of the shop against fakes that record what they are asked. The container
 * factory is given shop items one by one, and the recorded request shows which container each
 * reward led to. The purchase adapter is given one hat with a price, while the tests change the
 * held balance or make the client fail. Both get shared fakes that the tests keep hold of, so a
 * change made to a fake between calls affects the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"
#include "costumes/costume_chest/shop/CostumeChestShopPurchaseAdapter.h"
#include "costumes/costume_chest/tests/CostumeChestShopTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::CostumeChest {
namespace {

using Rewards::RewardContainerType;
using ShopTesting::CostumeEvolutionTier;
using ShopTesting::RewardType;

// The fake notes "<plain>" when it is called through the overload without a label. An expected
// label of "" therefore also proves that the factory used the overload that takes one.
TEST(CostumeChestRewardContainerFactoryTest, HatsAndEvolutionsShowTheWhiteNumberOtherRewardsTheirAmount) {
    ShopTesting::ShopTestItems items;
    auto containers = std::make_shared<ShopTesting::ShopTestContainers>();
    CostumeChestRewardContainerFactory factory(containers, items.mapper);

    struct Case {
        Shop::ShopItem item;
        RewardContainerType type;
        std::string label;
    };
    // The two currency rows sit on either side of a boundary: an amount of 1 gets a container
    // without a number, an amount of 2 gets the small side number.
    const Case cases[] = {
        {items.Hat("Pirate", "Red"), RewardContainerType::WithArtAndTopLeftSideNumberWhiteText, "SetName-Pirate"},
        {items.Evolution("Pirate", "Red", CostumeEvolutionTier::Upgraded),
         RewardContainerType::WithArtAndTopLeftSideNumberWhiteText, ""},
        {items.Plain(RewardType::HardCurrency, 1), RewardContainerType::WithArtNoCollider, ""},
        {items.Plain(RewardType::HardCurrency, 2), RewardContainerType::WithArtAndSmallSideNumber, ""},
    };
    for (const Case& c : cases) {
        // The fake is shared by all the cases and keeps appending, so without this the second case
        // would find two requests and stop at the size check.
        containers->asked.clear();
        factory.Create(c.item);
        ASSERT_EQ(containers->asked.size(), 1u);
        const auto& asked = containers->asked.front();
        EXPECT_EQ(asked.type, c.type) << c.label;
        EXPECT_EQ(asked.label, c.label);
        EXPECT_EQ(asked.size, Rewards::Size::Medium);
        EXPECT_FALSE(asked.usePrefix);
        EXPECT_EQ(asked.renderQueue, 0);
    }
}

class CostumeChestShopPurchaseAdapterTest : public ::testing::Test {
protected:
    CostumeChestShopPurchaseAdapterTest()
        : client(std::make_shared<ShopTesting::ShopTestPurchaseClient>()),
          balances(std::make_shared<ShopTesting::ShopTestBalances>()),
          adapter(client, balances),
          item(items.Hat("Pirate", "Red", 100)) {}

    // Members are built in this order, whatever the initializer list says. The adapter needs the
    // client and balances first, and `item` is made by `items`.
    ShopTesting::ShopTestItems items;
    std::shared_ptr<ShopTesting::ShopTestPurchaseClient> client;
    std::shared_ptr<ShopTesting::ShopTestBalances> balances;
    CostumeChestShopPurchaseAdapter adapter;
    Shop::ShopItem item;
};

TEST_F(CostumeChestShopPurchaseAdapterTest, AffordsThePriceFromTheHeldBalanceOfThePriceResource) {
    // No balance of the price currency at all.
    EXPECT_FALSE(adapter.CanAffordAsync(item).Result());
    // The hat costs 100, so 99 falls one short and 100 just suffices. Hold replaces the earlier
    // amount, so the second call leaves 100, not 199.
    balances->Hold("DuplicateCostumeCoins", 99);
    EXPECT_FALSE(adapter.CanAffordAsync(item).Result());
    balances->Hold("DuplicateCostumeCoins", 100);
    EXPECT_TRUE(adapter.CanAffordAsync(item).Result());
    // Other currencies do not pay.
    item.PriceResourceQuantity->ResourceId = "Gems";
    // The 100 coins are still held, but nothing is held under the new id, so the lookup finds no
    // balance.
    EXPECT_FALSE(adapter.CanAffordAsync(item).Result());
}

TEST_F(CostumeChestShopPurchaseAdapterTest, AFailedPurchaseCallIsLoggedAndReportedAsAFailure) {
    client->response.Amount = 1;
    auto answered = adapter.TryPurchaseItemAsync(item).Result();
    EXPECT_TRUE(answered.first);
    ASSERT_TRUE(answered.second.has_value());
    EXPECT_EQ(answered.second->Amount, 1);
    EXPECT_EQ(client->purchased.size(), 1u);

    // A time-out after the server took the coins is still a failure: nothing is handed out.
    client->failure = std::make_exception_ptr(Runtime::TimeoutException("the server did not answer"));
    TestSupport::ExpectLoggedErrors expected;
    auto failed = adapter.TryPurchaseItemAsync(item).Result();
    EXPECT_FALSE(failed.first);
    EXPECT_FALSE(failed.second.has_value());
    EXPECT_GE(expected.Count(), 1u);
    // The plain form lets the failure through.
    auto plain = adapter.PurchaseItemAsync(item);
    // Rethrowing needs a real exception, so the test stops here if the task did not fault.
    ASSERT_TRUE(plain.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(plain.Exception()), Runtime::Exception);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest
