// The tower's cards, hands, picks, run state and run statistics.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/Exception.h"
#include "tower_of_fortune/model/RezidEdUrereruGameState.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"
#include "tower_of_fortune/model/cards/CardHand.h"
#include "tower_of_fortune/model/cards/CardSelection.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using Cards::Card;
using Cards::CardHand;
using Cards::CardPtr;
using Cards::PigCard;
using Cards::RewardCard;
using GameServer::Common::Models::Rewards::RewardType;
using Testing::MakeReward;

// A card built from a reward starts at tier -1, while a default-constructed one starts at 0, so
// code that looks for "no tier yet" can't use one value for both. The drop info and the lucky mark
// are handed over at construction and read back unchanged.
TEST(TowerCardsTest, ARewardCardHasNoTierUntilADealerSetsOneAndItsKindIsItsClass) {
    GameServer::Common::Models::Events::HatDropInfo drop;
    drop.BirdId = "DarEzid";
    drop.Floor = 20;
    auto reward = MakeReward(RewardType::Costume, 1);
    auto dealt = std::make_shared<RewardCard>(reward, true, drop);
    EXPECT_EQ(dealt->Tier(), -1);
    EXPECT_TRUE(dealt->IsLuckyDraw());
    EXPECT_EQ(dealt->Reward(), reward);
    // The assertion ends the test here when the optional is empty, because the next line
    // dereferences it.
    ASSERT_TRUE(dealt->HatEventDropInfo().has_value());
    EXPECT_EQ(dealt->HatEventDropInfo()->Floor, 20);
    EXPECT_TRUE(dealt->IsVisible());
    EXPECT_FALSE(dealt->Identifier().has_value());
    EXPECT_EQ(RewardCard().Tier(), 0);

    // The hand holds base pointers, so a card carries no kind field to compare. The checks below
    // recover the kind with `dynamic_cast`, which gives null for a pointer cast to the wrong
    // class.
    const std::vector<CardPtr> hand = {
        dealt, std::make_shared<PigCard>(),
        std::make_shared<PigDetectorCard>(PigDetector::Detector(PigDetector::Rarity::Epic, 4))};
    EXPECT_NE(dynamic_cast<Cards::IRewardCardContent*>(hand[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<RewardCard*>(hand[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<PigCard*>(hand[1].get()), nullptr);
    auto* detector = dynamic_cast<PigDetectorCard*>(hand[2].get());
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->Detector(), PigDetector::Detector(PigDetector::Rarity::Epic, 4));
}

// Positions matter here: a removal closes the gap and an addition goes to the end, so replacing a
// card in the middle with these two calls would move it to the back.
TEST(TowerCardsTest, AHandRemovesInPlaceAndAddsAtTheEnd) {
    CardHand hand;
    std::vector<CardPtr> dealt;
    // Amounts run from 1 to 4, yet the comparisons below go by shared pointer, so they prove that
    // the same card objects stayed in the hand and not merely equal ones.
    for (int i = 0; i < 4; ++i) {
        dealt.push_back(std::make_shared<RewardCard>(MakeReward(RewardType::HardCurrency, i + 1), false, std::nullopt));
        hand.Add(dealt.back());
    }
    // A pig replacing the last dealt card takes its place.
    auto pig = std::make_shared<PigCard>();
    // With four cards this removes index 3, and the pig added next lands on index 3 again.
    hand.RemoveAt(hand.Count() - 1);
    hand.Add(pig);
    EXPECT_EQ(hand.Cards(), (std::vector<CardPtr>{dealt[0], dealt[1], dealt[2], pig}));
    hand.RemoveAt(0);
    EXPECT_EQ(hand.Cards(), (std::vector<CardPtr>{dealt[1], dealt[2], pig}));
    // Three cards are left, so 0 to 2 are valid and 3 is the first index past the end. The count
    // check after both throws shows that a refused removal leaves the hand as it was.
    EXPECT_THROW(hand.RemoveAt(3), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(hand.RemoveAt(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(hand.Count(), 3);
}

TEST(TowerCardsTest, RearrangingAPicksListRearrangesTheRunsHand) {
    Persistence::SaveState::RezidEdUrereruGameState state;
    EXPECT_EQ(state.FloorNumber, 1);
    ASSERT_NE(state.CardContents, nullptr);
    EXPECT_TRUE(state.CardContents->empty());
    EXPECT_TRUE(state.RewardsInLootPile.empty());
    EXPECT_FALSE(state.DiscountEndTime.has_value());

    auto reward = std::make_shared<RewardCard>(MakeReward(RewardType::Feathers, 100), false, std::nullopt);
    auto pig = std::make_shared<PigCard>();
    *state.CardContents = {reward, pig};
    CardSelectionContext selection;
    // This copies the shared pointer and not the list, so the selection and the run state look at
    // one vector. The swap below goes through the selection and shows up in the state; a deep copy
    // would leave the state's order untouched.
    selection.CardContentListAtTimeOfSelect = state.CardContents;
    std::swap((*selection.CardContentListAtTimeOfSelect)[0], (*selection.CardContentListAtTimeOfSelect)[1]);
    EXPECT_EQ(*state.CardContents, (std::vector<CardPtr>{pig, reward}));
}

TEST(TowerStatsTest, ARewardCountsInTheCounterOfItsType) {
    // Each row pairs a reward type with a pointer to the counter it should raise. Several types
    // may share a counter: both feather types do, and so do the six spell types.
    struct Case {
        RewardType type;
        int32_t RezidEdUrereruStats::*counter;
    };
    const Case cases[] = {
        {RewardType::HardCurrency, &RezidEdUrereruStats::GemsGained},
        {RewardType::Feathers, &RezidEdUrereruStats::FeathersGained},
        {RewardType::RainbowFeathers, &RezidEdUrereruStats::FeathersGained},
        {RewardType::AquilorSpell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::InflateSpell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::ChiliSpell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::MagicDuckSpell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::BlizzardSpell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::Spell, &RezidEdUrereruStats::SpellsGained},
        {RewardType::BlackPearl, &RezidEdUrereruStats::BlackPearlsGained},
        {RewardType::Costume, &RezidEdUrereruStats::HatsGained},
        {RewardType::Food, &RezidEdUrereruStats::FoodGained},
        {RewardType::FreeBirdToken, &RezidEdUrereruStats::FreeBirdTokensGained},
        {RewardType::TOFExpressTicket, &RezidEdUrereruStats::TOFExpressTicketsGained},
        {RewardType::EventCurrency, &RezidEdUrereruStats::EventCurrencyGained},
        {RewardType::JackpotEggShards, &RezidEdUrereruStats::JackpotEggShardsGained},
    };
    // Sums the counters so that a reward counted twice is noticed. A type added to its own counter
    // and to another one would pass the first check below but give 24 here instead of 12.
    auto total = [](const RezidEdUrereruStats& s) {
        return s.GemsGained + s.FeathersGained + s.HatsGained + s.SpellsGained + s.FoodGained + s.PigsEncountered +
               s.GemsSpent + s.BlackPearlsGained + s.FreeBirdTokensGained + s.TOFExpressTicketsGained +
               s.PigDetectorChargedGained + s.EventCurrencyGained + s.JackpotEggShardsGained;
    };
    for (const Case& c : cases) {
        // Fresh statistics for each row keep one type's amount out of the next row's total.
        RezidEdUrereruStats stats;
        // Two calls with 7 and 5 must give 12; a counter that was overwritten rather than added to
        // would end at 5.
        stats.TrackSelectedReward(MakeReward(c.type, 7));
        stats.TrackSelectedReward(MakeReward(c.type, 5));
        EXPECT_EQ(stats.*c.counter, 12) << static_cast<int>(c.type);
        EXPECT_EQ(total(stats), 12) << static_cast<int>(c.type);
    }
    // A duplicate costume replaced by black pearls: the model tracks what is handed out.
    RezidEdUrereruStats stats;
    stats.TrackSelectedReward(MakeReward(RewardType::BlackPearl, 30));
    EXPECT_EQ(stats.BlackPearlsGained, 30);
    EXPECT_EQ(stats.HatsGained, 0);
    // These types belong to no counter. Each is tracked with an amount of 3, so a single one that
    // was counted would lift the total from 30 to 33.
    for (RewardType uncounted : {RewardType::DuplicateCostume, RewardType::Jackpot, RewardType::TOFEntryTicket}) {
        stats.TrackSelectedReward(MakeReward(uncounted, 3));
    }
    // A null reward is accepted and changes nothing.
    stats.TrackSelectedReward(nullptr);
    EXPECT_EQ(total(stats), 30);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
