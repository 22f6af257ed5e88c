/*
 * Checks the seeded deck generator and the card piles built on it, down to the number of generator
 * steps an operation uses. A pile shares the fixture's generator, so Consumed can compare its
 * state with a fresh generator of the same seed. Draw events go over the bus and are counted in
 * draws, which tells random and top draws from draws by name. Index 0 is the bottom of a pile and
 * the last card its top.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/piles/CardPile.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::Cardgame {
namespace {

using Testing::Ids;
using Testing::Kind;
using Testing::MakeCard;
using Testing::MakeCards;

// The deck generator, checked against values worked out by hand from its definition (Knuth's
// subtractive generator seeded through 161803398, sample = value * (1 / (2^31 - 1))).
TEST(DeckGeneratorTest, GoldenSequences) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> next1000;
        double nextDouble;
    };
    // The sign of the seed does not matter: -1 expects the values of 1. 2147483647 expects those
    // of 0, to which it is equal modulo 2^31 - 1. The lowest int has no positive counterpart in 32
    // bits and gives the same values as the highest.
    const Case cases[] = {
        {0, {726, 817, 768, 558, 206, 558}, 0.9060270660119257},
        {1, {248, 110, 467, 771, 657, 432}, 0.3540837636003661},
        {-1, {248, 110, 467, 771, 657, 432}, 0.3540837636003661},
        {-2147483648, {726, 817, 768, 558, 206, 558}, 0.9060270660119257},
        {2147483647, {726, 817, 768, 558, 206, 558}, 0.9060270660119257},
    };
    for (const auto& c : cases) {
        DeckRandom random(c.seed);
        std::vector<int32_t> drawn;
        for (size_t i = 0; i < c.next1000.size(); ++i) drawn.push_back(random.Next(1000));
        EXPECT_EQ(drawn, c.next1000) << "seed " << c.seed;
        EXPECT_DOUBLE_EQ(random.NextDouble(), c.nextDouble) << "seed " << c.seed;
    }
}

struct CardPileTest : ::testing::Test {
    static constexpr int32_t Seed = 42;
    std::shared_ptr<DeckRandom> random = std::make_shared<DeckRandom>(Seed);
    Testing::FakeRun run;
    GameStates::EventManager bus;
    int32_t draws = 0;

    void SetUp() override {
        bus.RegisterHandler<CardDrawEventArgs>([this](const CardDrawEventArgs&) { ++draws; });
    }

    // True when the pile's generator made exactly `steps` steps since the start.
    bool Consumed(int32_t steps) {
        // Integers and doubles both take one step, so doubles can stand for either. The comparison
        // advances a copy of the shared generator, so asking does not disturb later draws.
        DeckRandom reference(Seed);
        for (int32_t i = 0; i < steps; ++i) reference.NextDouble();
        DeckRandom probe = *random;
        return probe.NextDouble() == reference.NextDouble();
    }
};

TEST_F(CardPileTest, RandomDrawFallsBackToAnyRedrawableCard) {
    struct Case {
        const char* what;
        std::vector<std::string> pile;
        float chance;
        bool allowBlizzard;
        int32_t steps;
        bool found;
    };
    // A draw first takes a double against the chance, 0 for birds and 1 for spells, then one
    // integer to pick a card: two steps. Finding no card of the wanted kind adds no step, since
    // the integer is then spent on the pick among all redrawable cards. With nothing redrawable
    // the double is the single step.
    const Case cases[] = {
        {"spells only, birds wanted: the any-card step", {"Chili", "MagicDuck"}, 0.0f, true, 2, true},
        {"only Blizzards, not allowed: the any-card step still gives one",
         {"Blizzard", "Blizzard"},
         1.0f,
         false,
         2,
         true},
        {"birds wanted and present: one integer", {"DarEzid", "Chili"}, 0.0f, true, 2, true},
        {"nothing redrawable: one double only", {}, 0.0f, true, 1, false},
    };
    for (const auto& c : cases) {
        random = std::make_shared<DeckRandom>(Seed);
        CardPile pile(random, &run, &bus);
        pile.PopulatePile(MakeCards(c.pile));
        // The fixed spell gives a pile that has a card but none to redraw. A pile with no card at
        // all is checked after the loop and takes no step.
        if (c.pile.empty())
            pile.AddCard(std::make_shared<Cards::Card>(Testing::MakeTemplate("Fixed", Kind::FixedSpell), 1, 0,
                                                       &Testing::Configuration()));
        const auto before = pile.Cards().size();
        CardPtr card = pile.DrawRandomCard(c.chance, c.allowBlizzard);
        EXPECT_EQ(card != nullptr, c.found) << c.what;
        EXPECT_EQ(pile.Cards().size(), before - (c.found ? 1 : 0)) << c.what;
        EXPECT_TRUE(Consumed(c.steps)) << c.what;
    }
    CardPile empty(random, &run, &bus);
    DeckRandom before = *random;
    EXPECT_EQ(empty.DrawRandomCard(1.0f, true), nullptr);
    EXPECT_EQ(random->NextDouble(), before.NextDouble()) << "an empty pile draws nothing";
}

TEST_F(CardPileTest, DifficultySpikeNeverDrawsAquilorCallerAtRandom) {
    run.DifficultySpike = true;
    CardPile pile(random, &run, &bus);
    pile.AddCard(MakeCard("AquilorCaller"));
    for (float chance : {0.0f, 1.0f}) EXPECT_EQ(pile.DrawRandomCard(chance, true), nullptr);
    EXPECT_EQ(Ids(pile.Cards()), std::vector<std::string>{"AquilorCaller"});
    EXPECT_EQ(draws, 0);
    run.DifficultySpike = false;
    EXPECT_TRUE(pile.DrawRandomCard(1.0f, true));
    EXPECT_EQ(draws, 1);
}

TEST_F(CardPileTest, NamedLookupsIgnoreCaseNamedDrawsDoNot) {
    CardPile pile(random, &run, &bus);
    pile.PopulatePile(MakeCards({"Chili", "DarEzid", "DarEzid"}));
    EXPECT_EQ(pile.GetCardFromName("darezid"), pile.Cards()[1]);
    CardPtr card;
    EXPECT_FALSE(pile.TryDrawSpecificCard("darezid", card));
    EXPECT_EQ(card, nullptr);
    // Each copy is noted while it lies at index 1: drawing the first moves the second down into
    // its place.
    const CardPtr first = pile.Cards()[1];
    EXPECT_TRUE(pile.TryDrawSpecificCard("DarEzid", card));
    EXPECT_EQ(card, first) << "the first from the bottom";
    const CardPtr second = pile.Cards()[1];
    EXPECT_EQ(pile.DrawCardAndPrioritizeSpecificCard("DarEzid", 0.0f), second);
    EXPECT_EQ(draws, 0) << "named draws send no event";
    EXPECT_EQ(pile.NumberOfRedrawableSpells(), 1);
    EXPECT_TRUE(pile.DrawTopCard());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(pile.NumberOfRedrawableSpells(), 0);
    EXPECT_EQ(pile.DrawCardAtIndex(3), nullptr);
}

TEST_F(CardPileTest, RandomInsertionDrawsOneIntegerAlsoWhenEmpty) {
    CardPile pile(random, &run, &bus);
    pile.AddCardToRandomPosition(MakeCard("DarEzid"));
    EXPECT_TRUE(Consumed(1));
    EXPECT_EQ(Ids(pile.Cards()), std::vector<std::string>{"DarEzid"});

    // Near the top: an offset of 0 is the top, one beyond the pile spans it all.
    pile.PopulatePile(MakeCards({"A", "B", "C"}));
    // PopulatePile adds to the pile: DarEzid from above plus A, B and C make the four cards
    // counted below. The moved card starts at the bottom, so reaching the top is a real change.
    const CardPtr moved = pile.Cards()[0];
    pile.MoveCardToRandomPositionOnTop(moved, 0);
    EXPECT_EQ(pile.Cards().back(), moved);
    pile.MoveCardToRandomPositionOnTop(MakeCard("Stranger"), 0);
    EXPECT_EQ(pile.Cards().size(), 4u) << "a card not in the pile is ignored";
    for (int32_t i = 0; i < 20; ++i) pile.MoveCardToRandomPositionOnTop(moved, 10);
    EXPECT_EQ(pile.Cards().size(), 4u);
}

// DrawPile::Shuffle repeats until ValidateShuffling accepts, up to a limit. Four spells have three
// in a row in any order, so it runs through all 102 shuffles and keeps the last result. A plain
// pile with the same seed, shuffled 102 times, must hold the same card objects in the same order,
// after 102 * 3 = 306 steps.
TEST_F(CardPileTest, DrawPileOfSpellsEndsInTheOrderOfItsLastShuffle) {
    const auto cards = MakeCards({"Chili", "Blizzard", "MagicDuck", "PigInflater"});
    DrawPile pile(random, &run, &bus);
    pile.PopulatePile(cards);
    pile.Shuffle();

    CardPile reference(std::make_shared<DeckRandom>(Seed), &run, nullptr);
    reference.PopulatePile(cards);
    for (int32_t i = 0; i < 102; ++i) reference.Shuffle();
    EXPECT_EQ(pile.Cards(), reference.Cards());
    EXPECT_TRUE(Consumed(102 * 3)) << "three integers per shuffle of four cards, 102 shuffles";
    EXPECT_FALSE(pile.ValidateShuffling());
}

TEST_F(CardPileTest, ValidationRefusesThreeSpellsInARow) {
    struct Case {
        std::vector<std::string> pile;
        bool accepted;
    };
    // Two spells on each side of a bird are accepted although the pile holds four; three side by
    // side are not. The piles are validated in the order given, without a call to Shuffle.
    const Case cases[] = {
        {{"Chili", "Chili", "DarEzid", "Chili", "Chili"}, true},
        {{"DarEzid", "Chili", "Chili", "Chili"}, false},
        {{}, true},
    };
    for (const auto& c : cases) {
        DrawPile pile(random, &run, nullptr);
        pile.PopulatePile(MakeCards(c.pile));
        EXPECT_EQ(pile.ValidateShuffling(), c.accepted) << ::testing::PrintToString(c.pile);
    }
}

TEST_F(CardPileTest, DiscardPileMarksEveryCardAndRemovesOneBlizzard) {
    DiscardPile pile(random, &run, &bus);
    pile.PopulatePile(MakeCards({"DarEzid", "blizzard", "Blizzard"}));
    for (const auto& card : pile.Cards()) EXPECT_TRUE(card->HasBeenDiscarded);
    // Clearing the flag by hand shows that moving a card to the top marks it again. The pile is
    // then blizzard, Blizzard, DarEzid, and RemoveBlizzard takes the lower-case one: the first
    // from the bottom, ignoring case.
    pile.Cards()[0]->HasBeenDiscarded = false;
    pile.MoveCardToTop(pile.Cards()[0]);
    EXPECT_TRUE(pile.Cards().back()->HasBeenDiscarded);
    pile.RemoveBlizzard();
    EXPECT_EQ(Ids(pile.Cards()), (std::vector<std::string>{"Blizzard", "DarEzid"}));
}

// The names are listed from the top down: C is the top here, so C, B matches and C, A fails at the
// second name. A list longer than the pile fails, and an empty one holds.
TEST_F(CardPileTest, TopCheck) {
    CardPile pile(random, &run, nullptr);
    pile.PopulatePile(MakeCards({"A", "B", "C"}));
    EXPECT_TRUE(pile.AreCardsOnTop({"C", "B"}));
    EXPECT_FALSE(pile.AreCardsOnTop({"C", "A"}));
    EXPECT_FALSE(pile.AreCardsOnTop({"c"}));
    EXPECT_FALSE(pile.AreCardsOnTop({"A", "B", "C", "D"}));
    EXPECT_TRUE(pile.AreCardsOnTop({}));
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame
