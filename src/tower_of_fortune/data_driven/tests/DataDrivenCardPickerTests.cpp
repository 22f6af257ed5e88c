// The data-driven picker: the pig roll and the weighted draw among the reward cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "tower_of_fortune/data_driven/picker/DataDrivenCardPicker.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {
namespace {

using Testing::ScriptedRandom;

// Feeds scripted rolls to the card picker and checks which card comes back, how the reward chances
// become a cumulative table, and how many random numbers a pick uses up. The tests build small
// hands, place the rolls just on and just past a boundary, and compare cards by pointer, so two
// cards with equal chances still count as different.
CardPtr RewardWith(int32_t chance) {
    auto card = std::make_shared<RewardCard>();
    card->SetChance(chance);
    return card;
}

CardPtr PigWith(int32_t chance) {
    auto card = std::make_shared<PigCard>();
    card->SetChance(chance);
    return card;
}

struct PickerFixture {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    DataDrivenCardPicker picker{random};
};

TEST(DataDrivenCardPickerTest, TheThresholdPicksTheFirstCardWhoseShareReachesIt) {
    // The expected cards show shares adding up from the last card here, the smallest: 20, then 50,
    // then 100. A roll of 0.2 still belongs to the 20 card, and 0.200001 passes to the 30 card.
    const CardList cards = {RewardWith(50), RewardWith(30), RewardWith(20)};
    struct Case {
        double roll;
        size_t expected;
    };
    const Case cases[] = {{0.0, 2}, {0.2, 2}, {0.200001, 1}, {0.5, 1}, {0.500001, 0}, {0.9999, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        PickerFixture fixture;
        fixture.random->doubles = {c.roll};
        EXPECT_EQ(fixture.picker.PickRegularCard(cards), cards[c.expected]);
    }
}

TEST(DataDrivenCardPickerTest, TheTableWeighsChancesByTheirSumRoundedUpInStableOrder) {
    PickerFixture fixture;
    const auto table = [&](const CardList& cards) {
        std::vector<std::pair<size_t, int32_t>> rows;
        // Turns each card pointer back into its position in the hand, so a row shows both the
        // order of the table and the running total.
        for (const auto& [card, cumulative] : fixture.picker.CalculateCardChances(cards))
            rows.emplace_back(std::find(cards.begin(), cards.end(), card) - cards.begin(), cumulative);
        return rows;
    };
    using Rows = std::vector<std::pair<size_t, int32_t>>;
    EXPECT_EQ(table({RewardWith(2), RewardWith(6)}), (Rows{{0, 25}, {1, 100}}));
    // Each share is rounded up before it is added: 100/3 gives 34, so the totals run 34, 68, 102
    // and may end above 100.
    EXPECT_EQ(table({RewardWith(1), RewardWith(1), RewardWith(1)}), (Rows{{0, 34}, {1, 68}, {2, 102}}));
    EXPECT_EQ(table({RewardWith(60), RewardWith(60)}), (Rows{{0, 50}, {1, 100}}));
    // A reward card with chance 0 and a pig card get no row, and the pig's 50 stays out of the
    // sum, leaving 10 of 10.
    EXPECT_EQ(table({RewardWith(0), PigWith(50), RewardWith(10)}), (Rows{{2, 100}}));
}

TEST(DataDrivenCardPickerTest, ThePigComesUpByItsChanceExceptOnARepick) {
    struct Case {
        int32_t pigChance;
        double roll;
        bool repick;
        bool pig;
        int32_t draws;  // the pig roll and the regular draw
    };
    const Case cases[] = {
        {100, 0.9999, false, true, 1}, {100, 0.0, true, false, 1},      {0, 0.0, false, false, 1},
        {40, 0.4, false, true, 1},     {40, 0.400001, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pigChance);
        PickerFixture fixture;
        // The second pig has half the chance, which shows that chances are not added: at 40 and
        // 20, a roll of 0.400001 already misses the pig.
        const CardList cards = {RewardWith(100), PigWith(c.pigChance), PigWith(c.pigChance / 2)};
        fixture.random->doubles = {c.roll, 0.5};
        const CardPtr picked = fixture.picker.PickCard(cards, c.repick);
        EXPECT_EQ(picked, c.pig ? cards[1] : cards[0]);
        EXPECT_EQ(fixture.random->doubleDraws, c.draws);
    }
}

// With a pig chance of 0 and no reward weight there is nothing to roll for, so the pick must not
// touch the random source, whose script is empty and would throw.
TEST(DataDrivenCardPickerTest, AHandWithoutWeightedRewardCardsGivesItsFirstVisibleCard) {
    PickerFixture fixture;
    const CardList cards = {PigWith(0), RewardWith(0)};
    cards[0]->SetIsVisible(false);
    EXPECT_EQ(fixture.picker.PickCard(cards, false), cards[1]);
    EXPECT_EQ(fixture.random->doubleDraws, 0);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
