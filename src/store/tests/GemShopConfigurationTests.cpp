/*
 * Reads game master JSON and checks the gem shop section that comes out of it. An empty object
 * must still yield a section filled with the built-in values, and the first test pins those
 * defaults as literals. The second test gives a section with a few keys and checks that they
 * replace the defaults whole, while keys left out keep theirs. Changing a built-in value therefore
 * means changing the literal here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/config/GameMasterData.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Shop {
namespace {

using GemShopConfigurationTestsStrings = std::vector<std::string>;

TEST(GemShopConfigurationTest, AMasterConfigurationWithoutTheSectionGivesTheBuiltInDefaults) {
    const auto document = Player::GameMasterData::FromJson("{}");
    // The section is reached through the document, so the document stays in a local for as long as
    // c is read.
    const GemShopConfiguration& c = *document->GemShopConfiguration;
    EXPECT_EQ(c.Bundles, (GemShopConfigurationTestsStrings{"com.brask.quon.shoppack.299", "com.brask.quon.shoppack.699",
                                                           "com.brask.quon.pack.1399", "com.brask.quon.shoppack.2099",
                                                           "pack.3999", "com.brask.quon.shoppack.10999"}));
    EXPECT_EQ(c.BundleAmount, 1);
    EXPECT_EQ(c.ProductsToHideForBuyers, GemShopConfigurationTestsStrings{"com.brask.quon.shoppack.299"});
    EXPECT_EQ(c.ProductsToHideWhenNotInFullscreen,
              GemShopConfigurationTestsStrings{"com.brask.quon.featherletter.999"});
    EXPECT_EQ(c.LayoutResetTimeout, 7);
    EXPECT_EQ(c.DaysToTrackShopBundlePurchase, 7);
    EXPECT_EQ(c.BundleHandler, BundleHandler::SlowDownshiftingHandler);
    EXPECT_EQ(c.GemPacks, (GemShopConfigurationTestsStrings{"gems.size.1", "gems.size.7", "gems.size.4", "gems.size.8",
                                                            "gems.size.9", "gems.size.6", "gems.size.10"}));
    // Handler sets are bit sets, so 5 is two flags together (4 + 1). Comparing the number checks
    // the whole combination at once.
    EXPECT_EQ(static_cast<int32_t>(c.GemPackHandler), 5);
    ASSERT_EQ(c.Subscriptions.size(), 2u);
    // The first entry is checked by position and not only by key, so the order in which the
    // container iterates is part of what is expected.
    EXPECT_EQ(c.Subscriptions.begin()->first, "com.brask.quon.gemletter.999");
    EXPECT_EQ(c.Subscriptions.at("com.brask.quon.gemletter.999"), 30);
    EXPECT_EQ(c.Subscriptions.at("com.brask.quon.featherletter.999"), 30);
    EXPECT_FALSE(c.ShowDiscountAsPercentage);
    EXPECT_EQ(c.AppendedBundles, GemShopConfigurationTestsStrings{"com.brask.quon.shoppack.10999"});
    EXPECT_EQ(c.FeatherLetterConfiguration.ProductId, "com.brask.quon.featherletter.999");
    EXPECT_TRUE(c.FeatherLetterConfiguration.HideSubscription);
    EXPECT_EQ(c.GemLetterConfiguration.ProductId, "com.brask.quon.gemletter.999");
    EXPECT_FALSE(c.GemLetterConfiguration.HideSubscription);
    EXPECT_FLOAT_EQ(c.SlowDownshiftPriceTrigger, 20.99f);
    EXPECT_EQ(c.SlowDownshiftLadder, GemShopConfigurationTestsStrings{"com.brask.quon.shoppack.2099"});
    EXPECT_TRUE(c.IsInstantUpshiftActive);
    EXPECT_EQ(c.IsolatedBundle, "");
    EXPECT_EQ(c.FallbackBundles,
              (GemShopConfigurationTestsStrings{"com.brask.quon.pack.1399", "com.brask.quon.shoppack.2099"}));
    EXPECT_FALSE(c.ForceRemoveBundlesForUnderagePlayers);
    EXPECT_FALSE(c.PutSeasonPassBundleAfterFocusedProduct);
    // A new letter record is empty.
    EXPECT_FALSE(LetterConfiguration().ProductId.has_value());
    EXPECT_FALSE(LetterConfiguration().HideSubscription);
}

TEST(GemShopConfigurationTest, APartialSectionReplacesWhatItGivesAndKeepsTheRest) {
    const auto document = Player::GameMasterData::FromJson(R"({"GemShopConfiguration": {
        "Bundles": ["b"], "BundleHandler": "BasedOnMostExpensivePurchase", "GemPackHandler": "None",
        "GemLetterConfiguration": {"HideSubscription": true}, "Subscriptions": {"x": 7}}})");
    const GemShopConfiguration& c = *document->GemShopConfiguration;
    EXPECT_EQ(c.Bundles, GemShopConfigurationTestsStrings{"b"});
    EXPECT_EQ(c.BundleHandler, BundleHandler::BasedOnMostExpensivePurchase);
    EXPECT_EQ(c.GemPackHandler, GemPackHandler::None);
    // One entry and not three: the map given takes the place of the two built-in subscriptions and
    // is not merged with them.
    ASSERT_EQ(c.Subscriptions.size(), 1u);
    EXPECT_EQ(c.Subscriptions.at("x"), 7);
    // A letter given replaces the built-in one: what it leaves out is a new letter's (no product).
    EXPECT_TRUE(c.GemLetterConfiguration.HideSubscription);
    EXPECT_FALSE(c.GemLetterConfiguration.ProductId.has_value());
    // From here on the checks are on keys the JSON leaves out, so they show the built-in values,
    // such as the seven gem packs listed in the first test.
    EXPECT_EQ(c.FeatherLetterConfiguration.ProductId, "com.brask.quon.featherletter.999");
    EXPECT_EQ(c.GemPacks.size(), 7u);
    EXPECT_EQ(c.LayoutResetTimeout, 7);
    EXPECT_TRUE(c.IsInstantUpshiftActive);

    // The handler sets read as bit sets: names joined, or a number.
    const auto numbers = Player::GameMasterData::FromJson(R"({"GemShopConfiguration": {"GemPackHandler": 10}})");
    // 10 is 8 + 2, so the number has to read as exactly these two flags joined, with no other bit
    // set.
    EXPECT_EQ(numbers->GemShopConfiguration->GemPackHandler,
              GemPackHandler::FocusOnFirstGemPackForNonSpenders | GemPackHandler::BasedOnBundleGemReward);
}

}  // namespace
}  // namespace Brask::Tezra::Shop
