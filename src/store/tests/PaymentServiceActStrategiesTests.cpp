/*
 * Runs the gem pack, bundle and gem letter confirmation strategies against a recording view and
 * checks what they put on it. The fixture holds the fakes: a test builds a product, hands it to a
 * strategy together with those fakes, calls Run, then reads the layout, icons, price and rewards
 * that the view recorded. Shown() flattens the recorded rewards to pairs of type and amount, so
 * the comparisons cover order as well as content. The last test needs no fixture and checks which
 * product types the factories accept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PaymentServiceActStrategies.h"
#include "store/tests/RecordingConfirmationView.h"
#include "store/tests/StoreScreenFakes.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::StoreTesting;
using Configuration::TEZRAIAPType;
using Purchasing::PaymentProduct;

// Each call makes its own metadata. RewardsData on the product is shared with that metadata, so a
// test can push into it without touching another test's product.
PaymentProduct PaymentServiceActStrategiesTestsProduct(TEZRAIAPType type, std::string price = "$4.99") {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = "com.brask.quon.pack";
    info.Price = std::move(price);
    PaymentProduct product(std::make_shared<Configuration::ProductMetaData>(), info);
    product.Type = type;
    product.ArtId = Configuration::ProductArtId::PileOfGems;
    return product;
}

struct StrategyTest : ::testing::Test {
    // Initialize hands over the view, so it has to come before ExecuteAsync. The task must already
    // be complete when it is returned: nothing here waits, and a strategy that suspended would
    // leave the view half filled. A failed ASSERT leaves only Run, and the calling test goes on to
    // its own checks.
    void Run(Purchasing::IConfirmationStrategy& strategy) {
        strategy.Initialize(view);
        Runtime::Task<void> filling = strategy.ExecuteAsync();
        ASSERT_TRUE(filling.IsCompletedSuccessfully());
    }
    // Tests that call this also check that the rewards went into the grid in the expected
    // container. The checks are EXPECT because ASSERT returns without a value, which does not
    // compile in a function that returns a vector.
    std::vector<std::pair<RewardType, int32_t>> Shown() const {
        std::vector<std::pair<RewardType, int32_t>> shown;
        for (const auto& added : view->rewards) {
            EXPECT_TRUE(added.inGrid);
            EXPECT_EQ(added.containerType, Rewards::RewardContainerType::WithArtAndSideNumberThick);
            shown.emplace_back(added.reward->RewardType(), added.reward->Amount());
        }
        return shown;
    }
    std::shared_ptr<RecordingConfirmationView> view = std::make_shared<RecordingConfirmationView>();
    std::shared_ptr<PresetRewardFactory> rewards = std::make_shared<PresetRewardFactory>();
    std::shared_ptr<BracketLocalization> localization = std::make_shared<BracketLocalization>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tuning = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
};

TEST_F(StrategyTest, AGemPackShowsItsGemsFromTheGachaShopSourceInLayoutZero) {
    PaymentProduct product = PaymentServiceActStrategiesTestsProduct(TEZRAIAPType::GemsPurchase);
    product.Gems = 500;
    Purchasing::GemPackStrategy strategy(product, rewards, localization);
    Run(strategy);
    EXPECT_EQ(view->layout, 0);
    EXPECT_EQ(Shown(), (std::vector<std::pair<RewardType, int32_t>>{{RewardType::HardCurrency, 500}}));
    // Comparing the whole vector makes an extra recorded source fail the test, not only a wrong
    // one.
    EXPECT_EQ(rewards->sources, std::vector<RewardSource>{RewardSource::GachaShop});
    EXPECT_EQ(view->icons, (std::vector<std::pair<Purchasing::ProductArtId, int32_t>>{{product.ArtId, 0}}));
    EXPECT_EQ(view->price, "$4.99");
}

TEST_F(StrategyTest, ABundleMergesItsGemsIntoItsFirstGemRewardAndShowsThemFirst) {
    struct Case {
        int32_t gems;
        Rewards::RewardList listed;
        std::vector<std::pair<RewardType, int32_t>> shown;
    };
    auto reward = [](RewardType type, int32_t amount) { return std::make_shared<PlainReward>(type, amount); };
    // In the first case the product's 50 gems join the first gem reward, 100 + 50 = 150, and that
    // reward moves ahead of the pearls; the second gem reward stays separate at 7. In the second
    // case there is no gem reward to join, so one of 50 is added in front.
    const std::vector<Case> cases = {
        {50,
         {reward(RewardType::BlackPearl, 3), reward(RewardType::HardCurrency, 100),
          reward(RewardType::HardCurrency, 7)},
         {{RewardType::HardCurrency, 150}, {RewardType::BlackPearl, 3}, {RewardType::HardCurrency, 7}}},
        {50, {reward(RewardType::BlackPearl, 3)}, {{RewardType::HardCurrency, 50}, {RewardType::BlackPearl, 3}}},
        // No gems of its own: the rewards' gems stay where they are.
        {0,
         {reward(RewardType::BlackPearl, 3), reward(RewardType::HardCurrency, 100)},
         {{RewardType::BlackPearl, 3}, {RewardType::HardCurrency, 100}}},
    };
    for (const Case& c : cases) {
        // A new view keeps the rewards recorded in one case out of the next. The reward factory
        // lives through all the cases, which is why the batch check looks at the last entry.
        view = std::make_shared<RecordingConfirmationView>();
        rewards->listed = c.listed;
        PaymentProduct product = PaymentServiceActStrategiesTestsProduct(TEZRAIAPType::Bundle);
        product.Gems = c.gems;
        product.UITag = "Bundle-Title";
        // The dictionary can be empty because it is only counted: the rewards shown come from
        // `listed`, and a last batch of size 1 shows that the product's own RewardsData reached
        // the factory.
        product.RewardsData->push_back({});
        Purchasing::BundleStrategy strategy(product, rewards, localization, tuning);
        Run(strategy);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(view->layout, 1);
        ASSERT_FALSE(rewards->batches.empty());
        EXPECT_EQ(rewards->batches.back().data.size(), 1u);
        EXPECT_EQ(view->icons.at(0).second, 1);
        EXPECT_FALSE(view->discount.has_value());
    }
}

TEST_F(StrategyTest, ABundleListedInTheMultipliersShowsItsDiscount) {
    // The key has to equal the ProductId set by the product helper; the bundle test above leaves
    // the multipliers alone and expects no discount.
    tuning->value.ProductIdValueMultiplier.insert_or_assign("com.brask.quon.pack", 2);
    Purchasing::BundleStrategy strategy(PaymentServiceActStrategiesTestsProduct(TEZRAIAPType::Bundle), rewards,
                                        localization, tuning);
    Run(strategy);
    EXPECT_EQ(view->discount, 2);
}

TEST_F(StrategyTest, AGemLetterJoinsTheAmountAndThePeriodInThatOrder) {
    auto subscriptions = std::make_shared<SettableSubscriptions>();
    subscriptions->length = 30;
    localization->texts["Letter-Period"] = "{0} days";
    localization->texts["Gems-Key"] = "{0} gems";
    PaymentProduct product = PaymentServiceActStrategiesTestsProduct(TEZRAIAPType::Subscription);
    product.UITag = "Letter-Period";
    product.GemCurrencyLocalizationKey = "Gems-Key";
    product.SubscriptionRewardData = std::make_shared<Configuration::RewardDictionary>();
    // Amount and RewardType are the keys from which PaymentProduct reads its subscription reward.
    product.SubscriptionRewardData->insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(80)));
    product.SubscriptionRewardData->insert_or_assign("RewardType",
                                                     Runtime::Json::JsonValue(nlohmann::ordered_json("HardCurrency")));
    Purchasing::GemLetterStrategy strategy(product, subscriptions, localization, std::make_shared<DigitsLocale>());
    Run(strategy);
    EXPECT_EQ(view->layout, 3);
    // The amount 80 is rendered as "#80" and fills "{0} gems"; the length 30 fills "{0} days" as
    // plain digits. The two texts are then joined with a comma, amount first.
    EXPECT_EQ(view->info, "#80 gems, 30 days");
    EXPECT_EQ(view->subscriptionLength, 30);
    EXPECT_EQ(view->subscriptionProduct, "com.brask.quon.pack");
    EXPECT_EQ(view->price, "$4.99");
}

TEST(ConfirmationStrategyFactories, EachAcceptsItsOwnKindOnly) {
    Purchasing::ConfirmationGemPackStrategyFactory pack;
    // Null dependencies are enough because only CanCreate is called, never the creation itself.
    Purchasing::ConfirmationGemLetterStrategyFactory letter(nullptr, nullptr);
    Purchasing::ConfirmationBundleStrategyFactory bundle(nullptr);
    // The last two types belong to none of the three factories, so all of them must refuse.
    for (TEZRAIAPType type : {TEZRAIAPType::GemsPurchase, TEZRAIAPType::Subscription, TEZRAIAPType::Bundle,
                              TEZRAIAPType::SeasonPass, TEZRAIAPType::FoodPurchase}) {
        SCOPED_TRACE(Configuration::ToString(type));
        EXPECT_EQ(pack.CanCreate(type), type == TEZRAIAPType::GemsPurchase);
        EXPECT_EQ(letter.CanCreate(type), type == TEZRAIAPType::Subscription);
        EXPECT_EQ(bundle.CanCreate(type), type == TEZRAIAPType::Bundle);
    }
}

}  // namespace
