/*
 * Checks how the wheel's controller fills its slots from the configured reward sets, picks the
 * slot to land on, and spreads like slots apart. A scripted integer source steers each draw, and
 * the ranges it was asked for show how many draws were made and in what order. The tests change
 * the configuration through the provider after the controller has been built, so they depend on
 * the controller reading it at call time. Slots built by hand stand in for generated ones where
 * just the selection or the order is under test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/currency/wheels/WheelOfFortuneController.h"
#include "player/sections/events/currency/config/WheelOfFortuneConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// Integer draws come from the script while it lasts, then from a seeded generator; every
// requested range is kept.
class WheelOfFortuneControllerTestsRandom final : public Commons::Stagebind::IRandom {
public:
    // Scripted values are returned without a check against the requested range. Once they run out,
    // the seeded generator takes over, so a test has to script just the draws it cares about.
    std::deque<int32_t> script;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::mt19937 generator{7};

    int32_t Range(int32_t min, int32_t max) override {
        ranges.emplace_back(min, max);
        if (!script.empty()) {
            const int32_t next = script.front();
            script.pop_front();
            return next;
        }
        if (max <= min) return min;
        // The upper bound is exclusive, as the callers' ranges expect: (0, 100) gives 0 to 99. The
        // line above keeps an empty range from reaching the distribution, which requires its low
        // bound not to exceed its high one.
        return std::uniform_int_distribution<int32_t>(min, max - 1)(generator);
    }
    float Range(float min, float) override { return min; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class WheelOfFortuneControllerTestsFactories final : public Rewards::IRewardFactoryProvider {
public:
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        ScreenTesting::RecordingRewardFactory();
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
};

// Call sites pass nested braces; the JSON library reads a list of pairs that each start with a
// string as an object, so every pair becomes one key of the row.
Configuration::RewardDictionary WheelOfFortuneControllerTestsRow(const nlohmann::ordered_json& json) {
    Configuration::RewardDictionary row;
    for (const auto& [key, value] : json.items()) row.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return row;
}

// The row data stays empty and the amount is 1 in each slot; just type, tier and the jackpot mark
// vary, which is what selection and ordering are tested on.
RewardWithTier WheelOfFortuneControllerTestsSlot(RewardType type, int32_t tier, bool jackpot = false) {
    return RewardWithTier(std::make_shared<Rewards::BaseReward>(type, 1, "name", "description", "art"), {}, tier,
                          jackpot);
}

class WheelOfFortuneControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeConfigurationDataProvider<WheelOfFortuneConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<WheelOfFortuneConfiguration>>();
    std::shared_ptr<WheelOfFortuneControllerTestsFactories> factories =
        std::make_shared<WheelOfFortuneControllerTestsFactories>();
    std::shared_ptr<WheelOfFortuneControllerTestsRandom> random =
        std::make_shared<WheelOfFortuneControllerTestsRandom>();
    // Declared last because its initializer uses the three members above, and members are
    // initialized in order of declaration.
    WheelOfFortuneController controller{configuration, factories, random};
};

TEST_F(WheelOfFortuneControllerTest, TheDefaultWheelHasTenSlotsAndOneGemJackpotAtTierTen) {
    // Nothing is scripted, so the seeded generator draws twenty different wheels while the run
    // stays repeatable.
    for (int wheel = 0; wheel < 20; ++wheel) {
        const std::vector<RewardWithTier> rewards = controller.GenerateRewards();
        ASSERT_EQ(rewards.size(), 10u);
        int jackpots = 0;
        for (const RewardWithTier& slot : rewards) {
            ASSERT_NE(slot.Reward, nullptr);
            EXPECT_TRUE(slot.RewardData.contains("RewardType")) << "the slot keeps the row it came from";
            // Ordinary slots carry tier 0, so the tier of 10 sets the jackpot apart from its
            // neighbours as well.
            if (!slot.IsJackpot) {
                EXPECT_EQ(slot.Tier, 0);
                continue;
            }
            ++jackpots;
            EXPECT_EQ(slot.Tier, 10);
            EXPECT_EQ(slot.Reward->RewardType(), RewardType::HardCurrency);
            EXPECT_TRUE(std::set<int32_t>({20, 30, 40, 50}).contains(slot.Reward->Amount()));
        }
        EXPECT_EQ(jackpots, 1);
    }
    // The factory has recorded the calls of all twenty wheels by now.
    for (const auto& call : factories->factory->calls) {
        EXPECT_EQ(call.source, ScreenTesting::FakeRewardSource::WheelOfFortune);
    }
    EXPECT_EQ(controller.JackpotChancePercent(), 5);
}

// Selection first rolls 0 to 99, and a roll below the chance lands on the jackpot. Otherwise a
// second draw from 1 to 9 picks among the nine other slots, with the jackpot's index standing for
// slot 0. With the jackpot at 4, the draws 1, 2, 3 and 5 to 9 mean themselves and 4 means 0, so
// each ordinary slot has exactly one draw.
TEST_F(WheelOfFortuneControllerTest, SelectingASlot) {
    struct Case {
        const char* name;
        int32_t chance;
        int32_t count;
        int32_t jackpot;  // -1: none
        std::deque<int32_t> draws;
        int32_t expected;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    };
    const std::vector<Case> cases = {
        {"chance 0 never lands on the jackpot", 0, 10, 3, {0, 5}, 5, {{0, 100}, {1, 10}}},
        {"chance 100 always does", 100, 10, 3, {99}, 3, {{0, 100}}},
        {"a roll at the chance misses it", 5, 10, 3, {5, 7}, 7, {{0, 100}, {1, 10}}},
        {"the draw of the jackpot's index goes to slot 0", 5, 10, 4, {50, 4}, 0, {{0, 100}, {1, 10}}},
        {"with the jackpot at 0 the draw starts past it", 5, 10, 0, {50, 1}, 1, {{0, 100}, {1, 10}}},
        {"no jackpot: a draw over every slot", 5, 10, -1, {0}, 0, {{0, 10}}},
        {"the jackpot alone is the only slot to land on", 0, 1, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configuration->value.JackpotChancePercent = c.chance;
        std::vector<RewardWithTier> rewards;
        for (int32_t i = 0; i < c.count; ++i) {
            rewards.push_back(WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0, i == c.jackpot));
        }
        random->script = c.draws;
        random->ranges.clear();
        EXPECT_EQ(controller.SelectReward(rewards), c.expected);
        // Comparing the ranges also fixes the number of draws: a jackpot hit makes no second draw,
        // a list without a jackpot skips the roll, and a lone jackpot needs no draw.
        EXPECT_EQ(random->ranges, c.ranges);
    }
    // An empty list has no index to return, so it is refused with an exception.
    EXPECT_THROW(controller.SelectReward({}), Runtime::ArgumentException);
}

TEST_F(WheelOfFortuneControllerTest, TheRollNamesTheSetByRunningSum) {
    // The first row of each default set tells the sets apart.
    const std::vector<std::pair<std::vector<int32_t>, int32_t>> rollsToFirstRowAmount = {
        {{0, 84}, 500}, {{85, 94}, 1}, {{95, 98}, 5500}, {{99}, 12500}};
    for (const auto& [rolls, amount] : rollsToFirstRowAmount) {
        for (int32_t roll : rolls) {
            SCOPED_TRACE(roll);
            // The first draw is the roll that names the set, the second the row within it; row 0
            // is the one whose amount is listed.
            random->script = {roll, 0};
            const RewardWithTier slot = controller.GenerateReward();
            EXPECT_EQ(Rewards::Unbox<int32_t>(slot.RewardData.at("Amount")), amount);
            EXPECT_FALSE(slot.IsJackpot);
        }
    }
}

TEST_F(WheelOfFortuneControllerTest, FaultsOfTheSetsAreLoggedAndGenerationGoesOn) {
    WheelOfFortuneConfiguration& value = configuration->value;
    value.NumberOfItems = 3;
    // The rates add up to 99, one of the three faults. The empty set has the span of a single
    // roll, 98, which the scripted rolls of 10 stay clear of.
    value.DropRates = {{98, "Uncommon"}, {1, "Empty"}};
    value.RewardSets["Empty"] = {};
    // The unknown type is appended at the end of the set, so the scripted row 0 does not draw it.
    // An undrawn bad row is logged; a drawn one stops the generation, as the next test shows.
    value.RewardSets["Uncommon"].RewardsData.push_back(
        WheelOfFortuneControllerTestsRow({{"RewardType", "Bogus"}, {"Amount", 1}}));
    ::TestSupport::ExpectLoggedErrors expected("WheelOfFortuneController: ");
    // Further draws, such as those for ordering the slots, come from the seeded generator.
    random->script = {0, 10, 0, 10, 0};  // jackpot row 0; two ordinary slots (roll, row), rolls below 98
    const std::vector<RewardWithTier> rewards = controller.GenerateRewards();
    EXPECT_EQ(rewards.size(), 3u);
    EXPECT_EQ(expected.Count(), 3u) << "empty set, unknown type, rates summing to 99";
}

TEST_F(WheelOfFortuneControllerTest, GenerationFailures) {
    struct Case {
        const char* name;
        std::function<void(WheelOfFortuneConfiguration&)> change;
        std::deque<int32_t> draws;
        std::string message;  // empty: any failure
    };
    const std::vector<Case> cases = {
        {"a drop rate names no set",
         [](WheelOfFortuneConfiguration& c) {
             // The rate of 0 could not be rolled, yet the unknown set name still stops the
             // generation, before any scripted draw is needed.
             c.DropRates.push_back({0, "Nope"});
         },
         {},
         "WheelOfFortuneController: Reward set Nope not defined"},
        {"the jackpot set is missing",
         [](WheelOfFortuneConfiguration& c) { c.JackpotSet = "Gone"; },
         {},
         "WheelOfFortuneController: Reward set Gone not defined"},
        {"a roll past rates summing to less than 100",
         [](WheelOfFortuneConfiguration& c) {
             // Roll 60 lies past the only running sum, 50, so no set matches it. The 0 before it
             // in the script is the jackpot's row.
             c.DropRates = {{50, "Uncommon"}};
         },
         {0, 60},
         "WheelOfFortuneController: Reward set  not defined"},
        {"a drawn row's amount is not a 32-bit integer",
         [](WheelOfFortuneConfiguration& c) {
             // The set is replaced by this single row, so draw 0 must take it. The amount of
             // 5000000000 exceeds the 32-bit maximum of 2147483647.
             c.RewardSets["Jackpot"].RewardsData = {
                 WheelOfFortuneControllerTestsRow({{"RewardType", "HardCurrency"}, {"Amount", 5000000000LL}})};
         },
         {0},
         ""},
        {"a drawn row's type names no reward type",
         [](WheelOfFortuneConfiguration& c) {
             c.RewardSets["Jackpot"].RewardsData = {
                 WheelOfFortuneControllerTestsRow({{"RewardType", "Nothing"}, {"Amount", 5}})};
         },
         {0},
         "WheelOfFortuneController: Invalid reward type Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults again, so a change made by one does not reach the
        // next.
        configuration->value = WheelOfFortuneConfiguration();
        c.change(configuration->value);
        random->script = c.draws;
        ::TestSupport::ExpectLoggedErrors logged;  // the validation's own lines
        try {
            controller.GenerateRewards();
            ADD_FAILURE() << "generation went through";
        } catch (const std::exception& error) {
            // Where no message is given, any std::exception passes; the test does not tie itself
            // to the wording of a failed conversion.
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
    }
}

TEST_F(WheelOfFortuneControllerTest, AWheelOfOneSlotIsTheJackpotAndSpinsOntoIt) {
    // The jackpot takes its slot first, which leaves no room for an ordinary one. Selection then
    // returns 0 although the default jackpot chance is just 5 percent, since there is no other
    // slot to land on.
    configuration->value.NumberOfItems = 1;
    const std::vector<RewardWithTier> rewards = controller.GenerateRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0].IsJackpot);
    EXPECT_EQ(controller.SelectReward(rewards), 0);
}

// Each slot is compared with the next, and the last with the first; a shared type adds 1 and a
// shared tier adds 1. Two slots are neighbours on both sides, so two alike ones score 2 * (1 + 1)
// = 4, and two that share just the tier score 2.
TEST(WheelOfFortuneOrderTest, EvaluateOrderCountsLikeNeighboursAroundTheWheel) {
    struct Case {
        const char* name;
        std::vector<RewardWithTier> slots;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"two alike slots count the pair twice",
         {WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
          WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0)},
         4},
        {"same tier, other type",
         {WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
          WheelOfFortuneControllerTestsSlot(RewardType::Spell, 0)},
         2},
        {"the last slot neighbours the first",
         {WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
          WheelOfFortuneControllerTestsSlot(RewardType::Spell, 1),
          WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 2)},
         1},
        {"nothing alike",
         {WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
          WheelOfFortuneControllerTestsSlot(RewardType::Spell, 1),
          WheelOfFortuneControllerTestsSlot(RewardType::BlackPearl, 2)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WheelOfFortuneController::EvaluateOrder(c.slots), c.expected);
    }
}

TEST_F(WheelOfFortuneControllerTest, AdjustingTheOrderKeepsTheFirstLowestScore) {
    // A and B alike, C and D alike: ABCD scores 4, ACBD scores 0.
    std::vector<RewardWithTier> slots = {WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
                                         WheelOfFortuneControllerTestsSlot(RewardType::Feathers, 0),
                                         WheelOfFortuneControllerTestsSlot(RewardType::HardCurrency, 1),
                                         WheelOfFortuneControllerTestsSlot(RewardType::HardCurrency, 1)};
    // The reward pointers serve as identity, since A and B, or C and D, cannot be told apart by
    // type and tier.
    const std::vector<Rewards::RewardPtr> original = {slots[0].Reward, slots[1].Reward, slots[2].Reward,
                                                      slots[3].Reward};
    // Position i is swapped with the i-th draw: 0 with 0, 1 with 2, 2 with 2, 3 with 3, which
    // turns ABCD into ACBD. No order can score below 0, so a later one that also reaches 0 must
    // not replace it.
    random->script = {0, 2, 2, 3};  // the first shuffle swaps B and C
    const std::vector<RewardWithTier> best = controller.AdjustRewardOrder(slots);
    ASSERT_EQ(best.size(), 4u);
    EXPECT_EQ(best[0].Reward, original[0]);
    EXPECT_EQ(best[1].Reward, original[2]);
    EXPECT_EQ(best[2].Reward, original[1]);
    EXPECT_EQ(best[3].Reward, original[3]);
    EXPECT_EQ(random->ranges.size(), 50u * 4u) << "every one of the 50 orders is shuffled after scoring";
    EXPECT_EQ(random->ranges.front(), std::make_pair(0, 4)) << "each swap draws from the whole list";
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
