// Resource identifiers of rewards, and rewards, shop items and quantities
// made from resources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/resources/commons/rewards/ResourceRewardFactory.h"
#include "rewards/resources/tests/ResourceTestSupport.h"

namespace ResourceTesting {
namespace {

using namespace ::Brask::Tezra::Resources::Commons::Rewards;
using ::Brask::Tezra::GameServer::Common::Validation::ValidationResult;
using ::testing::ElementsAre;

// An empty data list and a list with one empty element are different rewards: the first gives an
// identifier without a delimiter, the second one that ends in it.
Reward Make(RewardType type, std::vector<std::string> data, int32_t quantity = 1) {
    Reward reward;
    reward.Type = type;
    reward.Quantity = quantity;
    reward.RewardData = std::move(data);
    return reward;
}

TEST(ResourceRewardFactoryTest, IdentifierIsTheTypeNameAndItsData) {
    ResourceRewardFactory factory;
    struct Case {
        Reward reward;
        const char* expected;
    };
    // The type name and each data element are joined by "-", so Spell with Blizzard and Chili
    // gives "Spell-Blizzard-Chili". A type value without a name, such as 99, is written as its
    // number.
    const Case cases[] = {
        {Make(RewardType::HardCurrency, {}), "HardCurrency"},
        {Make(RewardType::Spell, {"Blizzard"}), "Spell-Blizzard"},
        {Make(RewardType::Spell, {"Blizzard", "Chili"}), "Spell-Blizzard-Chili"},
        {Make(RewardType::ArenaCoins, {""}), "ArenaCoins-"},
        {Make(static_cast<RewardType>(99), {}), "99"},
    };
    for (const Case& c : cases) EXPECT_EQ(factory.CreateResourceId(c.reward), c.expected);
    // The form that takes a type alone gives the bare name, as for a reward without data.
    EXPECT_EQ(factory.CreateResourceId(RewardType::BlackPearl), "BlackPearl");
    EXPECT_EQ(factory.CreateResourceQuantity(Make(RewardType::Spell, {"Chili"}, 4)),
              (ResourceQuantity{"Spell-Chili", 4}));
}

TEST(ResourceRewardFactoryTest, IdentifiersConvertBackSplitAtEveryDelimiter) {
    ResourceRewardFactory factory;
    struct Case {
        const char* resourceId;
        RewardType type;
        std::vector<std::string> data;
    };
    // The part before the first "-" is the type and each later part is one data element, so in
    // "Spell-Spell-Blizzard" the second "Spell" is data. "Spell-" gives one empty element, not an
    // empty list, and a number such as 12 is accepted in place of the name Spell.
    const Case cases[] = {
        {"Spell-Blizzard", RewardType::Spell, {"Blizzard"}},
        {"HardCurrency", RewardType::HardCurrency, {}},
        {"Spell-", RewardType::Spell, {""}},
        {"Spell-Spell-Blizzard", RewardType::Spell, {"Spell", "Blizzard"}},
        {"12-Chili", RewardType::Spell, {"Chili"}},
    };
    for (const Case& c : cases) {
        const Reward reward = factory.CreateReward(ResourceQuantity{c.resourceId, 3});
        EXPECT_EQ(reward.Type, c.type) << c.resourceId;
        EXPECT_EQ(reward.Quantity, 3) << c.resourceId;
        EXPECT_EQ(reward.RewardData, c.data) << c.resourceId;
    }

    // Only a name exactly as the type spells it, or a number: no padding and
    // no list of names, which would make a reward of a type that is no member.
    for (const char* unknown : {"hardcurrency", "RainbowFeather", "", " HardCurrency", "HardCurrency\t",
                                "HardCurrency,Spell-Blizzard", "Spell, HardCurrency"}) {
        // Starts out filled, so that the check below proves a failed call clears the caller's
        // value and does not just leave it alone.
        std::optional<Reward> reward = Make(RewardType::Feathers, {});
        EXPECT_FALSE(factory.TryCreateReward(ResourceQuantity{unknown, 1}, reward)) << unknown;
        EXPECT_FALSE(reward) << unknown;
        EXPECT_FALSE(factory.TryCreateReward(ResourceQuantity{unknown, 1})) << unknown;
        EXPECT_FALSE(factory.TryCreateRewardItem(ResourceQuantity{unknown, 1})) << unknown;
        // The same input that makes the Try forms answer empty or false makes this form throw.
        EXPECT_THROW(factory.CreateReward(ResourceQuantity{unknown, 1}), Runtime::ArgumentException) << unknown;
    }
}

TEST(ResourceRewardFactoryTest, BalancesAndShopItems) {
    ResourceRewardFactory factory;
    PlayerResource balance;
    balance.SetResourceId("HardCurrency");
    balance.SetAmount(4294967301);  // 2^32 + 5
    // Only the low 32 bits of the amount reach the quantity: 4294967301 - 4294967296 = 5. No error
    // is raised.
    EXPECT_EQ(factory.CreateReward(balance).Quantity, 5);
    // An amount beyond 32 bits is no reason for the Try form to refuse; it answers the same
    // shortened quantity.
    ASSERT_TRUE(factory.TryCreateReward(balance));
    EXPECT_EQ(factory.TryCreateReward(balance)->Quantity, 5);

    const auto item = factory.CreateRewardItem(ResourceQuantity{"Spell-MagicDuck", 2});
    EXPECT_EQ(item.Type, RewardType::Spell);
    EXPECT_EQ(item.Quantity, 2);
    EXPECT_THAT(item.RewardData, ElementsAre("MagicDuck"));
    // A ResourceQuantity carries only an identifier and an amount, so the price stays at 0.
    EXPECT_EQ(item.Price, 0);
    EXPECT_EQ(item.Name, "");
    std::optional<ShopItem> out;
    EXPECT_TRUE(factory.TryCreateRewardItem("EagleCoin", 9, out));
    EXPECT_EQ(out->Type, RewardType::EagleCoin);
}

// Rejects negative quantities and records each call, so that tests can count how often the factory
// asks and see which tag it passes.
class Rejecting final : public ::Brask::Tezra::Rewards::IRewardsValidator {
public:
    ValidationResult Validate(const Reward& reward, ValidationResult result, const std::string& tag) override {
        ++Calls;
        Tags.push_back(tag);
        if (reward.Quantity < 0) {
            // Two errors for one reward, so that the joining and the order of the message can be
            // checked.
            result.AddError("Quantity", "negative");
            result.AddError("Type", "odd");
        }
        return result;
    }
    int Calls = 0;
    std::vector<std::string> Tags;
};

TEST(ResourceRewardFactoryTest, ValidatorRejectionsFailOrAnswerFalseByForm) {
    auto validator = std::make_shared<Rejecting>();
    ResourceRewardFactory factory(validator);
    const Reward bad = Make(RewardType::HardCurrency, {}, -1);

    try {
        // Despite its name this form throws when the validator rejects the reward; the form with
        // an output argument answers false instead.
        factory.TryCreateResourceQuantity(bad);
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        // Each error is written as "field : message", in the order it was added, and the errors
        // are joined by a comma without a space.
        EXPECT_EQ(error.Message(), "Invalid Reward! Quantity : negative,Type : odd");
    }
    // Filled beforehand, to show that a rejection empties the output.
    std::optional<ResourceQuantity> quantity = ResourceQuantity{"x", 1};
    EXPECT_FALSE(factory.TryCreateResourceQuantity(bad, quantity));
    EXPECT_FALSE(quantity);
    EXPECT_THROW(factory.TryCreateResourceId(bad), Runtime::InvalidOperationException);
    // The identifier itself is valid here; it is the reward made from it, with quantity -1, that
    // the validator rejects. In this direction the form without an output argument answers empty
    // and does not throw.
    EXPECT_FALSE(factory.TryCreateReward(ResourceQuantity{"HardCurrency", -1}));

    // The calls above have already been counted, so the counter is reset to measure the next call
    // alone.
    validator->Calls = 0;
    EXPECT_EQ(factory.CreateResourceQuantity(Make(RewardType::HardCurrency, {}, 2)).ResourceId, "HardCurrency");
    // Once for the quantity, once more for its identifier.
    EXPECT_EQ(validator->Calls, 2);
    // Tags is not reset together with Calls, so this covers the rejected calls above as well.
    EXPECT_THAT(validator->Tags, ::testing::Each(""));
    // Without a validator nothing is checked.
    EXPECT_EQ(ResourceRewardFactory().CreateResourceQuantity(bad).Quantity, -1);
    // Checking with no validator to ask is refused at construction.
    EXPECT_THROW(ResourceRewardFactory(std::shared_ptr<Rejecting>()), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace ResourceTesting
