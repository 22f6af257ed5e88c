/*
 * Checks whether a costume chest shop item is offered or hidden, using items built around fake
 * rewards. The fixture wires fake ownership, cards and configuration into one evaluator, and the
 * tests then change those fakes between calls, so each evaluation has to read their current state.
 * A hat depends on its ownership, its purchase cap and, if configured, the bird's card. An
 * evolution depends on the tier already owned, and the other rewards tried here are hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "costumes/costume_chest/shop/CostumeChestProductAvailability.h"
#include "costumes/costume_chest/tests/CostumeChestShopTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {
namespace {

using Shop::ShopProductAvailability;
using ShopTesting::CostumeEvolutionTier;

class CostumeChestProductAvailabilityTest : public ::testing::Test {
protected:
    CostumeChestProductAvailabilityTest() {
        hats = std::make_shared<Testing::FakeHats>();
        cards = std::make_shared<ShopTesting::ShopTestCards>();
        configuration = std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
            Costumes::CostumeChestConfiguration>>();
        // The same fake serves as costume and evolution source, so one Own() call settles both
        // whether a hat is owned and at which tier.
        CostumeChestProductAvailabilityServices services;
        services.Configuration = configuration;
        services.RewardMapper = items.mapper;
        services.Costumes = hats;
        services.Evolutions = hats;
        services.Cards = cards;
        // The evaluator is created from an empty item, because the item to judge is passed to each
        // Evaluate() call. One evaluator can therefore serve a whole test.
        evaluator = CostumeChestProductAvailabilityEvaluatorFactory(services).CreateEvaluator(Shop::ShopItem{});
    }

    ShopProductAvailability Evaluate(const Shop::ShopItem& item) { return evaluator->Evaluate(item); }

    ShopTesting::ShopTestItems items;
    std::shared_ptr<Testing::FakeHats> hats;
    std::shared_ptr<ShopTesting::ShopTestCards> cards;
    std::shared_ptr<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
        Costumes::CostumeChestConfiguration>>
        configuration;
    std::shared_ptr<Shop::IShopProductAvailabilityEvaluator> evaluator;
};

TEST_F(CostumeChestProductAvailabilityTest, OffersEachMissingHatUntilItIsOwnedOrBoughtUpToItsCap) {
    Shop::ShopItem hat = items.Hat("Pirate", "Red");
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Available);
    // The reward is mapped under the costume chest.
    EXPECT_EQ(items.handler->sources.back(), ShopTesting::RewardSource::CostumeChest);

    // Without a cap the count never hides it.
    hat.PurchaseCount = 50;
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Available);

    // At its cap it is hidden although the hat is still missing.
    hat.Cap = 1;
    hat.PurchaseCount = 1;
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Hidden);
    // Back at 0 of 1 the hat is on sale again, so the earlier Hidden was worked out from the item
    // and not remembered.
    hat.PurchaseCount = 0;
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Available);

    // The count is still below the cap here, so ownership alone hides the hat.
    hats->Own("Pirate", "Red", CostumeEvolutionTier::Basic);
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Hidden);
}

TEST_F(CostumeChestProductAvailabilityTest, HatsOfBirdsWithoutACardAreOfferedUnlessTheConfigurationLocksThem) {
    const Shop::ShopItem hat = items.Hat("Pirate", "Chuck");
    // Guards the premise: with a card for the bird, the next check would pass without showing
    // anything about birds that lack one.
    ASSERT_TRUE(cards->birds.empty());
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Available);

    // The flag changes after the evaluator was created, so it has to be read at evaluation and not
    // copied at construction.
    configuration->value.DisableLockedBirdCostumeSale = true;
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Hidden);
    cards->birds.insert("Chuck");
    EXPECT_EQ(Evaluate(hat), ShopProductAvailability::Available);
}

TEST_F(CostumeChestProductAvailabilityTest, OffersExactlyTheNextEvolutionOfAnOwnedHat) {
    struct Case {
        std::optional<CostumeEvolutionTier> owned;  // none: the hat is not owned
        CostumeEvolutionTier target;
        ShopProductAvailability expected;
    };
    // The target must be exactly one step above the owned tier. Basic to Upgraded is offered,
    // while Basic to Final skips a step and Upgraded to Upgraded repeats one, so both are hidden.
    const Case cases[] = {
        {std::nullopt, CostumeEvolutionTier::Upgraded, ShopProductAvailability::Hidden},
        {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded, ShopProductAvailability::Available},
        {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Final, ShopProductAvailability::Hidden},
        {CostumeEvolutionTier::Upgraded, CostumeEvolutionTier::Upgraded, ShopProductAvailability::Hidden},
        {CostumeEvolutionTier::Upgraded, CostumeEvolutionTier::Final, ShopProductAvailability::Available},
        {CostumeEvolutionTier::Final, CostumeEvolutionTier::Final, ShopProductAvailability::Hidden},
    };
    for (const Case& c : cases) {
        // Drops the previous case's tier, so that the hat has the one tier named by this case, or
        // none.
        hats->owned.clear();
        if (c.owned) hats->Own("Viking", "Blue", *c.owned);
        EXPECT_EQ(Evaluate(items.Evolution("Viking", "Blue", c.target)), c.expected)
            << "owned " << (c.owned ? static_cast<int>(*c.owned) : -1) << ", target " << static_cast<int>(c.target);
    }
}

TEST_F(CostumeChestProductAvailabilityTest, OtherRewardsAreHiddenAndAnOwnedTierThatIsNoTierIsAnError) {
    EXPECT_EQ(Evaluate(items.Plain(ShopTesting::RewardType::HardCurrency, 5)), ShopProductAvailability::Hidden);
    // A reward the client cannot make hides the item and leaves the rest of the shop.
    EXPECT_EQ(Evaluate(items.Unknown()), ShopProductAvailability::Hidden);

    // 7 lies outside the named tiers. The evaluation throws instead of answering Hidden, so broken
    // ownership data is not mistaken for an item that is merely not on sale.
    hats->Own("Viking", "Blue", static_cast<CostumeEvolutionTier>(7));
    EXPECT_THROW(Evaluate(items.Evolution("Viking", "Blue", CostumeEvolutionTier::Final)),
                 Runtime::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest
