/*
 * Checks what the tower asks of the reward system, mostly by reading what the fakes recorded. A
 * fixture puts fakes for the owned cards, the reward factory and the resource handler behind a
 * real TowerRewardFactory and a real ResourceMapper. A test sets up configuration, owned cards and
 * scripted draws, makes its call, and then reads the recorded calls and draw ranges. The
 * replacement tests put the pearl provider on top of the same factory, so its pearls land in the
 * same record. Table rows build a new fixture each, which keeps the record of one row out of the
 * next.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/mapping/ResourceMapper.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// A missing key gives no value while an empty text gives an empty value, and the tests rely on the
// difference: a Feathers definition must hold an empty Identifier, a RainbowFeathers one must hold
// none.
std::optional<std::string> TextAt(const RewardData& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end()) return std::nullopt;
    return Rewards::Unbox<std::string>(found->second);
}

// Keeps the iteration order of the data, so comparing the result with a list checks the order of
// the keys as well as their presence.
std::vector<std::string> KeysOf(const RewardData& data) {
    std::vector<std::string> keys;
    for (const auto& entry : data) keys.push_back(entry.first);
    return keys;
}

// Answers a plain reward of the type and amount (gems for the data form); the other forms are not
// used.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> TowerRewardFactoryTestsRecordingFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    factory->build = [](const Fake::Call& call) -> RewardPtr {
        // The data form answers gems whatever RewardType the data names, so the type has to be
        // checked on the recorded call and not on the reward returned. The amount is unboxed as
        // int32_t, the type the definition must store it in.
        if (call.entry == Fake::Entry::Data)
            return std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency,
                                                         Rewards::Unbox<int32_t>(call.data.at("Amount")), "", "", "");
        // A call through any entry but the data and typed ones throws, so a reward made by another
        // route fails the test instead of passing with a plausible reward.
        if (call.entry != Fake::Entry::Typed) throw Runtime::NotSupportedException();
        return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "", "", "");
    };
    factory->buildList = [](const std::vector<RewardData>&, RewardSource) -> Rewards::RewardList {
        throw Runtime::NotSupportedException();
    };
    factory->merge = [](const RewardPtr&, const RewardPtr&) -> RewardPtr { throw Runtime::NotSupportedException(); };
    factory->subtract = [](const RewardPtr&, int32_t) -> RewardPtr { throw Runtime::NotSupportedException(); };
    return factory;
}

// Answers by membership alone, so the sorted order of the set cannot leak into the order in which
// the factory lists the owned spells.
class OwnedCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    std::set<std::string> owned;
    bool HasCard(const std::string& cardIdentifier) override { return owned.contains(cardIdentifier); }
};

// Answers scripted draws and records the ranges asked for.
class TowerRewardFactoryTestsScriptedRandom final : public Tezra::Commons::System::IRandom {
public:
    // Taken from the front, one per draw. An answer is not checked against the range asked for, so
    // a test must script values that fit it.
    std::deque<int32_t> answers;
    std::vector<std::pair<int32_t, int32_t>> ranges;

    double NextDouble() override { throw Runtime::NotSupportedException(); }
    // Recorded as a draw from 0, so both integer forms look the same in the ranges: Next(2) is
    // kept as {0, 2}.
    int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        // The range is recorded before the script is checked, so a draw too many both leaves its
        // range behind and throws.
        ranges.emplace_back(minValue, maxValue);
        if (answers.empty()) throw Runtime::InvalidOperationException("No scripted draw left.");
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

// Answers every resource with a reward of the amount asked and records the source.
class AnyResource final : public Rewards::Mapping::IResourceHandler {
public:
    std::vector<std::pair<std::string, RewardSource>> asked;
    // Accepts whatever spec the mapper builds, so the test depends on the mapper's routing and not
    // on a list of known resources.
    bool CanHandle(const Rewards::Mapping::ResourceSpec&) override { return true; }
    Runtime::Task<RewardPtr> CreateRewardAsync(Rewards::Mapping::ResourceSpec spec, RewardSource source,
                                               int32_t amount) override {
        asked.emplace_back(spec.ResourceId.value_or(""), source);
        return Runtime::FromResult<RewardPtr>(
            std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, amount, "", "", ""));
    }
};

// Members are built in declaration order, and the factory takes the ones above it, so it has to
// stay below them. The tests keep the same shared objects, which lets them change the
// configuration or the owned cards after the factory exists. The bird selector gets a null server
// time and must not call it.
struct TowerRewardFactoryTestsFixture {
    std::shared_ptr<RezidEdUrereruConfiguration> configuration = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<OwnedCards> cards = std::make_shared<OwnedCards>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewards = TowerRewardFactoryTestsRecordingFactory();
    std::shared_ptr<AnyResource> resources = std::make_shared<AnyResource>();
    std::shared_ptr<TowerRewardFactory> factory = std::make_shared<TowerRewardFactory>(
        configuration, std::make_shared<FeatherRewardBirdSelector>(cards, nullptr), cards, rewards,
        std::make_shared<Rewards::Mapping::ResourceMapper>(
            std::vector<std::shared_ptr<Rewards::Mapping::IResourceHandler>>{resources}));
    TowerRewardFactoryTestsScriptedRandom random;
};

// The worse reward is three tenths of the best one for gems (18 of 60) and feathers (180 of 600).
// The global multiplier comes after that: 18 x 1.25 = 22.5, cut to 22. A cost of 1e30 is far
// beyond int32_t and must end at its largest value instead of wrapping.
TEST(TowerRewardFactoryTest, AmountsFollowTheAverageCostOfThePreviousFloor) {
    struct Case {
        RewardType type;
        bool best;
        float averageCost;
        float globalMultiplier;
        int32_t expected;
    };
    const Case cases[] = {
        {RewardType::HardCurrency, true, 100.0f, 1.0f, 60},
        {RewardType::HardCurrency, false, 100.0f, 1.0f, 18},
        {RewardType::Spell, true, 100.0f, 1.0f, 5},
        {RewardType::Spell, false, 100.0f, 1.0f, 1},
        {RewardType::Feathers, true, 100.0f, 1.0f, 600},
        {RewardType::Feathers, false, 100.0f, 1.0f, 180},
        {RewardType::RainbowFeathers, false, 100.0f, 1.0f, 180},
        {RewardType::BlackPearl, false, 0.0f, 1.0f, 10},       // the floor of the gem share
        {RewardType::Spell, true, 10000.0f, 1.0f, 5},          // at most the configured most
        {RewardType::HardCurrency, true, 100.0f, 0.0f, 1},     // at least 1
        {RewardType::Spell, true, 100.0f, 0.0f, 1},            // at least 1
        {RewardType::Feathers, true, 100.0f, 0.0f, 600},       // feathers take no global multiplier
        {RewardType::HardCurrency, false, 100.0f, 1.25f, 22},  // 22.5: the fraction dropped
        {RewardType::HardCurrency, false, 1e30f, 1.0f, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Runtime::EnumToString(c.type)) + (c.best ? " best " : " worse ") +
                     std::to_string(c.averageCost) + " x" + std::to_string(c.globalMultiplier));
        TowerRewardFactoryTestsFixture fixture;
        // Set after the factory was built, so these rows also need the multiplier to be read at
        // the time of the call.
        fixture.configuration->GlobalRewardAmountMultiplier = c.globalMultiplier;
        // Needed by the spell rows: owning one spell makes the factory draw, and the draw needs a
        // scripted answer. The other rows leave the answer unused.
        fixture.cards->owned = {"Blizzard"};
        fixture.random.answers = {0};
        fixture.factory->CreateReward(c.type, c.best, c.averageCost, fixture.random);
        ASSERT_EQ(fixture.rewards->calls.size(), 1u);
        const auto& call = fixture.rewards->calls.front();
        EXPECT_EQ(call.amount, c.expected);
        EXPECT_EQ(call.source, RewardSource::RezidEdUrereru);
        // The definition stores the type as the text of its enum name, not as a number.
        EXPECT_EQ(TextAt(call.data, "RewardType"), Runtime::EnumToString(c.type));
    }
}

// The draw is an index into the owned spells in the factory's own order. That order is not
// alphabetical: with five spells owned, alphabetical order would put Blizzard at index 1, but the
// expected spell there is AquilorCaller. The upper bound is the number owned and is never drawn
// itself.
TEST(TowerRewardFactoryTest, TheDefinitionNamesTheBirdOrTheSpellOnlyWhereTheTypeHasOne) {
    struct Case {
        RewardType type;
        std::set<std::string> owned;
        std::deque<int32_t> draws;
        std::optional<std::string> identifier;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    };
    const Case cases[] = {
        {RewardType::Feathers, {}, {}, "", {}},
        {RewardType::RainbowFeathers, {}, {}, std::nullopt, {}},
        {RewardType::HardCurrency, {}, {}, std::nullopt, {}},
        {RewardType::Spell, {}, {}, "Chili", {}},  // none owned: no draw
        {RewardType::Spell, {"MagicDuck", "Blizzard"}, {0}, "Blizzard", {{0, 2}}},
        {RewardType::Spell, {"MagicDuck", "Blizzard"}, {1}, "MagicDuck", {{0, 2}}},
        {RewardType::Spell,
         {"MagicDuck", "Chili", "PigInflater", "AquilorCaller", "Blizzard"},
         {1},
         "AquilorCaller",
         {{0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Runtime::EnumToString(c.type)) + " owning " + std::to_string(c.owned.size()));
        TowerRewardFactoryTestsFixture fixture;
        fixture.cards->owned = c.owned;
        fixture.random.answers = c.draws;
        fixture.factory->CreateReward(c.type, 3, fixture.random);
        ASSERT_EQ(fixture.rewards->calls.size(), 1u);
        const RewardData& data = fixture.rewards->calls.front().data;
        EXPECT_EQ(TextAt(data, "Identifier"), c.identifier);
        // The identifier comes first when there is one. For a type without it the key must be
        // absent, not present with an empty text.
        std::vector<std::string> keys = {"RewardType", "Amount"};
        if (c.identifier) keys.insert(keys.begin(), "Identifier");
        EXPECT_EQ(KeysOf(data), keys);
        EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("Amount")), 3);
        // For the rows with an empty list this proves that the source was left untouched, which
        // matters because an extra draw would shift the later results of a seeded run.
        EXPECT_EQ(fixture.random.ranges, c.ranges);
    }
}

TEST(TowerRewardFactoryTest, ResourcesAndTypedRewardsCarryTheTowerSource) {
    TowerRewardFactoryTestsFixture fixture;
    const RewardPtr mapped = fixture.factory->CreateRewardAsync("gems", 7).Result();
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->Amount(), 7);
    ASSERT_EQ(fixture.resources->asked.size(), 1u);
    EXPECT_EQ(fixture.resources->asked.front(), std::make_pair(std::string("gems"), RewardSource::RezidEdUrereru));

    RewardData metadata;
    // Unlike the random form, the metadata form must hand the data on as given: Tier stays the
    // single key, with no RewardType or Amount added.
    metadata.insert_or_assign("Tier", Box(int32_t{4}));
    fixture.factory->CreateReward(RewardType::Feathers, 40, metadata);
    // One call, although two rewards were made: the mapped one went to the resource handler and
    // never reached the reward factory.
    ASSERT_EQ(fixture.rewards->calls.size(), 1u);
    const auto& call = fixture.rewards->calls.front();
    EXPECT_EQ(call.type, RewardType::Feathers);
    EXPECT_EQ(call.amount, 40);
    EXPECT_EQ(call.source, RewardSource::RezidEdUrereru);
    EXPECT_EQ(KeysOf(call.data), std::vector<std::string>{"Tier"});

    // A failure of the mapper reaches the caller through the task.
    EXPECT_THROW(fixture.factory->CreateRewardAsync("gems", 0).Result(), Runtime::Exception);
}

// Gives one multiplier for whatever set is asked and records the question, so a test can check
// both the set and the event flag. The form by costume part throws, which pins the provider to
// asking by set.
class SetMultipliers final : public Costumes::ICostumeControllerScoreMultiplier {
public:
    float multiplier = 1.0f;
    std::vector<std::pair<std::string, bool>> asked;
    float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) override {
        asked.emplace_back(setId, includeEvents);
        return multiplier;
    }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId&, bool) override {
        throw Runtime::NotSupportedException();
    }
};

// Has both the Costume type and the costume interface. Its set, Crown, is the value the provider
// must pass on to the multiplier lookup.
class TowerRewardFactoryTestsHatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    TowerRewardFactoryTestsHatReward() : BaseReward(RewardType::Costume, 1, "", "", "") {}
    Costumes::CostumePartId CostumePartId() const override {
        Costumes::CostumePartId part;
        part.SetId = "Crown";
        part.BirdId = "Red";
        return part;
    }
    RewardPtr ReplacementReward() const override { return nullptr; }
};

// The index is the integer part less one: 3.7 gives 3, then index 2, which pays 250. 0.5 gives -1,
// clamped to index 0 for 50, and 9.0 gives 8, clamped to the last index for 500.
TEST(CostumeRewardReplacementProviderTest, AnOwnedCostumeBecomesThePearlsOfItsSetsTier) {
    struct Case {
        float multiplier;
        std::vector<int32_t> payouts;
        int32_t pearls;
    };
    const Case cases[] = {
        {3.7f, {50, 100, 250, 500}, 250},
        {0.5f, {50, 100, 250, 500}, 50},
        {9.0f, {50, 100, 250, 500}, 500},
        {1.0f, {0, 100}, 1},  // a payout of 0 still gives a pearl
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        TowerRewardFactoryTestsFixture fixture;
        auto multipliers = std::make_shared<SetMultipliers>();
        multipliers->multiplier = c.multiplier;
        auto costumes = std::make_shared<Flock::CostumeConfiguration>();
        costumes->BlackPearlsDuplicateCostumePayoutPerTier = c.payouts;
        CostumeRewardReplacementProvider provider(fixture.factory, multipliers, costumes);

        const RewardPtr pearls = provider.CreateReplacementRewardForOwnedCostume(TowerRewardFactoryTestsHatReward());
        ASSERT_TRUE(pearls);
        // The flag must be false, so that a running event which raises the multiplier cannot lift
        // the set into a higher tier.
        EXPECT_EQ(multipliers->asked, (std::vector<std::pair<std::string, bool>>{{"Crown", false}}));
        ASSERT_EQ(fixture.rewards->calls.size(), 1u);
        const auto& call = fixture.rewards->calls.front();
        EXPECT_EQ(call.type, RewardType::BlackPearl);
        EXPECT_EQ(call.amount, c.pearls);
        EXPECT_EQ(call.source, RewardSource::RezidEdUrereru);
        EXPECT_TRUE(call.data.empty());
    }
}

TEST(CostumeRewardReplacementProviderTest, AnEmptyPayoutListOrAnotherRewardFails) {
    TowerRewardFactoryTestsFixture fixture;
    auto costumes = std::make_shared<Flock::CostumeConfiguration>();
    // Cleared explicitly, so the case does not depend on the list a new configuration starts with.
    costumes->BlackPearlsDuplicateCostumePayoutPerTier.clear();
    CostumeRewardReplacementProvider provider(fixture.factory, std::make_shared<SetMultipliers>(), costumes);
    EXPECT_THROW(provider.CreateReplacementRewardForOwnedCostume(TowerRewardFactoryTestsHatReward()),
                 Runtime::ArgumentOutOfRangeException);

    // With a payout in the list again, the failure below can come only from the reward not being a
    // costume.
    costumes->BlackPearlsDuplicateCostumePayoutPerTier = {50};
    const Rewards::BaseReward gems(RewardType::HardCurrency, 5, "", "", "");
    EXPECT_THROW(provider.CreateReplacementRewardForOwnedCostume(gems), Runtime::ArgumentException);
    // Both failures must come before a reward is asked for.
    EXPECT_TRUE(fixture.rewards->calls.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
