// The Divav Evidi event's loot-table and costume swaps and its big-reward roll.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "flock/costumes/CostumeTiers.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaSwappers.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::Events::TowerMania::RewardsSwapper {
namespace {

using GameServer::Common::Models::Costumes::CostumeTierId;
using GameServer::Common::Models::Rewards::RewardType;
using RezidEdUrereru::FloorRewardInfo;
using RezidEdUrereru::RewardTierPair;
using RezidEdUrereru::Testing::MakeReward;
namespace Cards = RezidEdUrereru::Cards;

// Answers the integer draws it is given, in order, and records each range asked for.
class TowerManiaSwapperTestsScriptedRandom final : public Commons::Stagebind::IRandom {
public:
    // Has to be filled before the code under test draws. An empty queue makes the draw throw, so
    // an unexpected draw cannot go unnoticed.
    std::deque<int32_t> answers;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // The range is recorded before the queue is checked, so it is kept even when the draw throws.
    // The answer is not compared with the range; each test must script a fitting one.
    int32_t Range(int32_t min, int32_t max) override {
        ranges.emplace_back(min, max);
        if (answers.empty()) throw Runtime::InvalidOperationException("No scripted draw left.");
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The code under test is expected to draw integers only, so a real draw fails the test.
    float Range(float, float) override { throw Runtime::InvalidOperationException("No real draw expected."); }
};

std::shared_ptr<Settings::TowerManiaJackpotBigReward> BigReward(int32_t floor, int32_t claimed, int32_t total,
                                                                int32_t dropChance = 50) {
    auto big = std::make_shared<Settings::TowerManiaJackpotBigReward>();
    big->Floor = floor;
    big->Claimed = claimed;
    big->Total = total;
    big->DropChance = dropChance;
    big->Reward = MakeReward(RewardType::BlackPearl, 500);
    return big;
}

// The first entry has one pair per given tier, in the given order, paying 10 times the tier: tier
// 2 pays 20. The second entry lies five floors higher with a single pair of tier 1 and shows
// whether other floors are touched.
std::vector<FloorRewardInfo> LootWithTiers(int32_t floor, std::vector<int32_t> tiers) {
    FloorRewardInfo entry{floor, {}};
    for (int32_t tier : tiers)
        entry.RewardTierPairs.push_back({MakeReward(RewardType::HardCurrency, 10 * tier), tier, nullptr});
    return {entry, FloorRewardInfo{floor + 5, {RewardTierPair{MakeReward(RewardType::HardCurrency, 1), 1, nullptr}}}};
}

TEST(TowerManiaJackpotRewardsSwapperTest, TheFirstLowestTierPairOfTheFloorTakesTheBigReward) {
    // The lowest tier, 1, stands at the indices 1 and 2. The first of them, index 1, must be
    // taken.
    std::vector<FloorRewardInfo> loot = LootWithTiers(5, {2, 1, 1, 4});
    // The copy shares the reward objects with the loot, so equal pointers later prove that a pair
    // still holds the same reward.
    const std::vector<FloorRewardInfo> before = loot;
    auto big = BigReward(5, 0, 1);
    // A second big reward for the same floor is never used.
    TowerManiaJackpotRewardsSwapper().SwapLowestTierReward({big, BigReward(5, 0, 1)}, loot);
    const auto& pairs = loot[0].RewardTierPairs;
    // The pair changes its tier as well as its reward, from 1 to 7.
    EXPECT_EQ(pairs[1].Tier, 7);
    EXPECT_EQ(pairs[1].Reward, big->Reward);
    // The pair points to the very object that was passed in, not to an equal one.
    EXPECT_EQ(pairs[1].TowerManiaJackpotBigReward, big);
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_EQ(pairs[i].Tier, before[0].RewardTierPairs[i].Tier) << i;
        EXPECT_EQ(pairs[i].Reward, before[0].RewardTierPairs[i].Reward) << i;
        EXPECT_FALSE(pairs[i].TowerManiaJackpotBigReward) << i;
    }
    // The floor without a big reward is left alone.
    EXPECT_EQ(loot[1].RewardTierPairs[0].Tier, 1);
}

// Two separate reasons to skip a floor: the reward of floor 10 is claimed 3 of 3 times, and floor
// 20 has no pair that could be replaced.
TEST(TowerManiaJackpotRewardsSwapperTest, ABigRewardClaimedAsOftenAsAllowedOrAFloorWithoutPairsIsLeftAlone) {
    std::vector<FloorRewardInfo> loot = LootWithTiers(10, {2, 1});
    // LootWithTiers already made the floors 10 and 15, so this entry is loot[2].
    loot.push_back(FloorRewardInfo{20, {}});
    TowerManiaJackpotRewardsSwapper().SwapLowestTierReward({BigReward(10, 3, 3), BigReward(20, 0, 1)}, loot);
    EXPECT_EQ(loot[0].RewardTierPairs[1].Tier, 1);
    EXPECT_FALSE(loot[0].RewardTierPairs[1].TowerManiaJackpotBigReward);
    EXPECT_TRUE(loot[2].RewardTierPairs.empty());
}

class TowerManiaSwapperTestsHatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    // The set id is all that sets one hat apart from another; the tier is looked up by it.
    explicit TowerManiaSwapperTestsHatReward(std::string setId)
        : BaseReward(RewardType::Costume, 1, "", "", ""), m_setId(std::move(setId)) {}
    Costumes::CostumePartId CostumePartId() const override {
        Costumes::CostumePartId id;
        id.SetId = m_setId;
        return id;
    }
    // Null, so the replacements the tests find can only come from the list given to SwapCostumes.
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }

private:
    std::string m_setId;
};

// One object plays both parts the swapper needs: it describes the tiers and it knows which sets
// are released.
class FixedTiers final : public Costumes::ICostumeTierProvider, public Costumes::IReadOnlyReleasedCostumeController {
public:
    Flock::CostumeTier GetTier(CostumeTierId tierId) override {
        Flock::CostumeTier tier;
        tier.TierId = tierId;
        // Moved by 10 away from the tier's own number, so a test can tell the visual rarity from
        // the tier id.
        tier.RarityLevelForVisual = 10 + static_cast<int32_t>(tierId);
        return tier;
    }
    std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> GetAllReleasedCostumes() override {
        return {};
    }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    // Two sets are released; for the rest there is no tier, which the swapper has to treat as
    // common.
    std::optional<CostumeTierId> GetReleasedTier(const std::string& setId) override {
        if (setId == "rare_hat") return CostumeTierId::Rare;
        if (setId == "vaunty_hat") return CostumeTierId::Vaunty;
        return std::nullopt;
    }
};

Cards::CardPtr CardOf(Rewards::RewardPtr reward) {
    auto card = std::make_shared<Cards::RewardCard>();
    card->SetReward(std::move(reward));
    return card;
}

// Members are built in the order they are declared, so tiers must stay above the swapper that is
// built from it.
struct CostumeFixture {
    std::shared_ptr<FixedTiers> tiers = std::make_shared<FixedTiers>();
    TowerManiaCostumeRewardSwapper swapper{std::make_shared<Costumes::CostumeTierController>(tiers, tiers), tiers};
    Rewards::RewardPtr commonReplacement = MakeReward(RewardType::Feathers, 5);
    Rewards::RewardPtr rareReplacement = MakeReward(RewardType::BlackPearl, 7);
    // There is no entry for Vaunty, and the test for a missing replacement depends on that.
    std::vector<Settings::TowerManiaCostumeReplacement> replacements{{CostumeTierId::Common, commonReplacement},
                                                                     {CostumeTierId::Rare, rareReplacement}};
};

TEST(TowerManiaCostumeRewardSwapperTest, CostumeCardsTakeTheReplacementAndVisualRarityOfTheirTier) {
    CostumeFixture fixture;
    Rewards::RewardPtr coins = MakeReward(RewardType::HardCurrency, 3);
    // Besides the two costumes the hand holds a plain reward and a pig card, which must not stop
    // the swap or be changed by it.
    Cards::CardList hand{CardOf(std::make_shared<TowerManiaSwapperTestsHatReward>("rare_hat")), CardOf(coins),
                         std::make_shared<Cards::PigCard>(),
                         CardOf(std::make_shared<TowerManiaSwapperTestsHatReward>("unreleased"))};
    fixture.swapper.SwapCostumes(fixture.replacements, hand);
    const auto& rare = static_cast<const Cards::RewardCard&>(*hand[0]);
    EXPECT_EQ(rare.Reward(), fixture.rareReplacement);
    // The card takes the visual rarity, 10 plus the tier's number, and not the number itself.
    EXPECT_EQ(rare.Tier(), 10 + static_cast<int32_t>(CostumeTierId::Rare));
    // The same pointer as before: a reward that is no costume stays.
    EXPECT_EQ(static_cast<const Cards::RewardCard&>(*hand[1]).Reward(), coins);
    // A set that is not released counts as common.
    EXPECT_EQ(static_cast<const Cards::RewardCard&>(*hand[3]).Reward(), fixture.commonReplacement);
}

// The hand is worked through in order and nothing is rolled back. The rare hat is replaced, then
// the vaunty hat finds no replacement and throws, and the first card keeps its new reward.
TEST(TowerManiaCostumeRewardSwapperTest, ATierWithoutReplacementFailsAfterReplacingTheCardsBeforeIt) {
    CostumeFixture fixture;
    Cards::CardList hand{CardOf(std::make_shared<TowerManiaSwapperTestsHatReward>("rare_hat")),
                         CardOf(std::make_shared<TowerManiaSwapperTestsHatReward>("vaunty_hat"))};
    try {
        fixture.swapper.SwapCostumes(fixture.replacements, hand);
        ADD_FAILURE() << "no failure";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.what()), "Divav evidi: cannot find replacement reward for costume tier: Vaunty");
    }
    EXPECT_EQ(static_cast<const Cards::RewardCard&>(*hand[0]).Reward(), fixture.rareReplacement);
}

// Four reward cards named by index; the big reward at `bigIndex`.
Cards::CardList HandWithBigReward(int32_t bigIndex, int32_t dropChance) {
    Cards::CardList hand;
    for (int32_t i = 0; i < 4; ++i) {
        auto card = std::make_shared<Cards::RewardCard>();
        // The tier serves as the card's name, so that Order can show where each card went.
        card->SetTier(i);
        // An index outside 0 to 3, such as -1, gives a hand without a big reward.
        if (i == bigIndex) card->SetTowerManiaJackpotBigReward(BigReward(5, 0, 1, dropChance));
        hand.push_back(card);
    }
    return hand;
}

// The cast is unchecked, so the hand may hold reward cards only.
std::vector<int32_t> Order(const Cards::CardList& hand) {
    std::vector<int32_t> order;
    for (const auto& card : hand) order.push_back(static_cast<const Cards::RewardCard&>(*card).Tier());
    return order;
}

// Roll and draw have separate random sources, so a test can see which of the two was asked and how
// often.
struct RollFixture {
    std::shared_ptr<TowerManiaSwapperTestsScriptedRandom> rollRandom =
        std::make_shared<TowerManiaSwapperTestsScriptedRandom>();
    std::shared_ptr<TowerManiaSwapperTestsScriptedRandom> drawRandom =
        std::make_shared<TowerManiaSwapperTestsScriptedRandom>();
    TowerManiaPlayerCardSwapper swapper{std::make_shared<Randomizer::TowerManiaRandomizer>(rollRandom), drawRandom};
};

TEST(TowerManiaPlayerCardSwapperTest, AWonRollPutsTheBigRewardAtThePick) {
    RollFixture fixture;
    // A roll of 57 is below the chance of 100 and wins. The big reward at index 2 then trades
    // places with the picked card at index 0, which turns 0, 1, 2, 3 into 2, 1, 0, 3.
    fixture.rollRandom->answers = {57};
    Cards::CardList hand = HandWithBigReward(2, 100);
    EXPECT_TRUE(fixture.swapper.SwapSelectedCard(hand, 0, 5));
    EXPECT_EQ(Order(hand), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_EQ(fixture.rollRandom->ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 100}}));
    // A win already settles which card is shown, so no second draw takes place.
    EXPECT_TRUE(fixture.drawRandom->ranges.empty());
}

TEST(TowerManiaPlayerCardSwapperTest, ALostRollDrawsAmongTheCardsOtherThanTheBigReward) {
    struct Case {
        int32_t picked;
        int32_t drawnPosition;  // among the indices 0, 1, 3
        std::vector<int32_t> order;
    };
    // The drawn number is a position in the list of the other cards, not an index into the hand.
    // In the first case position 2 means card 3. In the last one position 1 means card 1, which
    // trades with the picked big reward: 0, 2, 1, 3.
    const std::vector<Case> cases{
        {0, 2, {3, 1, 2, 0}},  // the picked card trades with card 3
        {0, 0, {0, 1, 2, 3}},  // the picked card itself was drawn
        {2, 1, {0, 2, 1, 3}},  // the big reward was picked: it moves away
    };
    for (const Case& c : cases) {
        RollFixture fixture;
        // The lowest roll still loses against a chance of 0, because 0 is not below 0.
        fixture.rollRandom->answers = {0};
        fixture.drawRandom->answers = {c.drawnPosition};
        Cards::CardList hand = HandWithBigReward(2, 0);
        EXPECT_FALSE(fixture.swapper.SwapSelectedCard(hand, c.picked, 5));
        EXPECT_EQ(Order(hand), c.order) << c.picked << " " << c.drawnPosition;
        // Three cards are left without the big reward, so the range ends at 3 whichever card was
        // picked.
        EXPECT_EQ(fixture.drawRandom->ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    }
}

TEST(TowerManiaPlayerCardSwapperTest, ALostRollInAHandOfOnlyTheBigRewardChangesNothing) {
    RollFixture fixture;
    // 99 is not below the chance of 50, so the roll is lost.
    fixture.rollRandom->answers = {99};
    // Keeps just the first card, the one with the big reward.
    Cards::CardList hand{HandWithBigReward(0, 50)[0]};
    EXPECT_FALSE(fixture.swapper.SwapSelectedCard(hand, 0, 5));
    EXPECT_EQ(hand.size(), 1u);
    // With no other card to draw from, the draw has to be skipped; the empty script would make it
    // throw.
    EXPECT_TRUE(fixture.drawRandom->ranges.empty());
}

// The rule is draw < chance: at a chance of 50 a draw of 49 wins and a draw of 50 loses.
TEST(TowerManiaRandomizerTest, TheRollWinsBelowTheChanceOnZeroToNinetyNine) {
    struct Case {
        int32_t chance;
        int32_t draw;
        bool wins;
    };
    // 0 never wins, 100 always; a chance of 1 wins on the lowest draw only.
    const std::vector<Case> cases{{0, 0, false}, {100, 99, true}, {1, 0, true},
                                  {1, 1, false}, {50, 49, true},  {50, 50, false}};
    for (const Case& c : cases) {
        auto random = std::make_shared<TowerManiaSwapperTestsScriptedRandom>();
        random->answers = {c.draw};
        Randomizer::TowerManiaRandomizer randomizer(random);
        // The big reward lies at index 1, so a win returns 1; a lost roll returns -1.
        EXPECT_EQ(randomizer.GetIndexOfRolledCard(HandWithBigReward(1, c.chance)), c.wins ? 1 : -1)
            << c.chance << " " << c.draw;
    }
    // No big reward in the hand: no draw at all.
    auto random = std::make_shared<TowerManiaSwapperTestsScriptedRandom>();
    // This random source has no answers, so a draw would throw here as well as show up in the
    // ranges.
    EXPECT_EQ(Randomizer::TowerManiaRandomizer(random).GetIndexOfRolledCard(HandWithBigReward(-1, 100)), -1);
    EXPECT_TRUE(random->ranges.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Events::TowerMania::RewardsSwapper
