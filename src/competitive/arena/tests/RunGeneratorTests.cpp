// The simulated opponent run: its meter, its card game, rooms and the search
// for a difficulty.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "competitive/arena/RunGenerator.h"
#include "competitive/arena/tests/FakeOpponentTestSupport.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using namespace Brask::Tezra::Competitive::Arena::Testing;

// Level plus bonus comes to 5, 5 and 4. Blizzard appears in the flocks below but has no entry
// here, because it is a spell.
FakeProfileStats Profile() {
    FakeProfileStats stats;
    const auto bird = [](int32_t level, int32_t bonus) {
        Brask::Tezra::Competitive::ArenaBirdData data;
        data.CardLevel = level;
        data.BonusMultiplier = bonus;
        return data;
    };
    stats.Birds.insert_or_assign("DarEzid", bird(5, 0));
    stats.Birds.insert_or_assign("ZoruDevu", bird(3, 2));
    stats.Birds.insert_or_assign("PinkBird", bird(4, 0));
    stats.SlingshotLevel = 2;
    return stats;
}

// The random factory is kept as a member so tests can read which seeds a run asked for. config and
// random must stay declared above run, whose initialiser uses them.
struct Generator {
    std::shared_ptr<ClientConfig> config = std::make_shared<ClientConfig>();
    std::shared_ptr<RecordingRandomFactory> random = std::make_shared<RecordingRandomFactory>();
    RunGenerator run{std::make_shared<BirdBack>(config), config, std::make_shared<CardGame>(), random};
};

TEST(RunGenerator, BirdBacksDoubleTheirLimitAndAFreshCardCannotRefillTheMeter) {
    const auto config = std::make_shared<ClientConfig>();
    BirdBack meter(config);
    meter.Reset();
    meter.ReportNewCardUsed();
    EXPECT_EQ(meter.Limit(), 70000);
    // Level 1: 0.9 × 1000 = 900 a destruction; the 78th reaches 70000.
    int destructions = 0;
    while (!meter.ReportDestruction(1, 1000)) ++destructions;
    EXPECT_EQ(destructions, 77);
    EXPECT_EQ(meter.Limit(), 140000);
    // The overshoot is not carried into the sum: 70200 / 70000 would be about 1.003, well outside
    // the tolerance.
    EXPECT_NEAR(meter.TotalSummedProgress(), 1.0, 1e-6);
    // The same card's share at play time was 0: it fills nothing more.
    EXPECT_FALSE(meter.ReportDestruction(1, 1000));
    EXPECT_EQ(meter.Percentage(), 0.0);

    // A new card must be reported first; with the old card's share still at 0 the loop below would
    // never end. Level 50 adds 5.8 × 1000 = 5800 a call, so 25 calls pass 140000.
    meter.ReportNewCardUsed();
    while (!meter.ReportDestruction(50, 1000)) {
    }
    EXPECT_EQ(meter.Limit(), 280000);
    EXPECT_NEAR(meter.TotalSummedProgress(), 2.0, 1e-6);

    EXPECT_FLOAT_EQ(config->GetDestructometerMultiplier(9), 3.75f);
    EXPECT_FLOAT_EQ(config->GetDestructometerMultiplier(50), 5.8f);
    // Two levels past 50 add 0.1 to the multiplier.
    EXPECT_FLOAT_EQ(config->GetDestructometerMultiplier(52), 5.9f);
    EXPECT_FLOAT_EQ(config->GetScoreMultiplier(73), 73.0f);
}

TEST(RunGenerator, CardGameTakesWithinTheHandAndGivesBackSpellsOrDiscards) {
    auto random = std::make_shared<ScriptedRandom>();
    CardGame game;
    game.SetInitialDeck({"DarEzid"}, random);
    random->Ints = {2};
    // A one-card flock always takes index 0.
    EXPECT_EQ(game.TakeNext(), "DarEzid");
    EXPECT_FALSE(game.HasNext());

    game.SetInitialDeck({"Blizzard", "Chili"}, random);
    // With no card discarded, a bird back hands out a spell. The first two decks get one they do
    // not hold; the third holds all four named here and gets MagicDuck.
    EXPECT_EQ(game.GetBirdBack(), "PigInflater");
    game.SetInitialDeck({"ZoruDevu"}, random);
    EXPECT_EQ(game.GetBirdBack(), "Blizzard");
    game.SetInitialDeck({"Blizzard", "PigInflater", "Chili", "MagicDuck"}, random);
    EXPECT_EQ(game.GetBirdBack(), "MagicDuck");

    game.SetInitialDeck({"A", "Blizzard", "C", "D", "E"}, random);
    random->Ints = {1, 4, 0};
    EXPECT_EQ(game.TakeNext(), "Blizzard");  // a spell is not discarded
    // The pick covers only the three cards in hand. Over all four remaining cards, 4 mod 4 = 0
    // would have taken A instead.
    EXPECT_EQ(game.TakeNext(), "C");         // 4 mod 3 = 1 in [A, C, D, E]
    EXPECT_EQ(game.CardsLeftInHandAndDrawPile(), 3);
    EXPECT_EQ(game.GetBirdBack(), "C");  // the discard pile holds C alone
    // The card given back joins the cards still to be played, so the count rises from 3 to 4.
    EXPECT_EQ(game.CardsLeftInHandAndDrawPile(), 4);
}

TEST(RunGenerator, RoomsAdvanceByObjectsDestroyed) {
    Generator generator;
    const std::vector<std::string> flock{"DarEzid", "ZoruDevu", "PinkBird", "Blizzard"};
    struct Case {
        float rate;
        std::vector<int> rooms;
    };
    // The expected rooms match the play's index times the rate, rounded down: at 0.5, index 3
    // gives 1.5 and so room 1.
    for (const Case& c : {Case{1.0f, {0, 1, 2, 3}}, Case{0.5f, {0, 0, 1, 1}}}) {
        const auto run = generator.run.Simulate(Profile(), flock, {c.rate});
        std::vector<int> rooms;
        // Bounding by the size as well lets a shorter run fail in the comparison instead of
        // reading past the end.
        for (size_t i = 0; i < 4 && i < run.CardsPlayed.size(); ++i) rooms.push_back(run.CardsPlayed[i].Room);
        EXPECT_EQ(rooms, c.rooms) << c.rate;
        EXPECT_EQ(run.Version, 2);
        EXPECT_EQ(run.BirdsBroughtIntoRun, flock);
        EXPECT_EQ(run.SlingshotLevel, 2);
        EXPECT_EQ(run.TotalScore, run.CardsPlayed.back().ScoreAfterPlaying);
    }
    // Every bird back refers to plays of the same recording.
    const auto run = generator.run.Simulate(Profile(), flock, {1.0f});
    for (const auto& back : run.BirdBacks) {
        ASSERT_LT(static_cast<size_t>(back.PlayedAtIndex), run.CardsPlayed.size());
        // A card won from the meter is drawn during one play and can be used in a later one at the
        // earliest.
        EXPECT_LT(back.DrawnAtIndex, back.PlayedAtIndex);
    }
    EXPECT_EQ(run.CardsPlayed.at(0).ScoreAfterPlaying % 1000, 0);
}

TEST(RunGenerator, FullDifficultyRunsNoSearchAndLowerOnesSearchToTheTarget) {
    const std::vector<std::string> flock{"DarEzid", "ZoruDevu", "PinkBird", "Blizzard", "DarEzid", "ZoruDevu"};
    Generator full;
    const auto perfect = full.run.Simulate(Profile(), flock, {1.0f});
    // The simulation above has already asked for seeds; clearing them leaves only those of
    // Generate to compare.
    full.random->SeedsAsked.clear();
    const auto best = full.run.Generate(Profile(), flock, 1.0f);
    EXPECT_EQ(full.random->SeedsAsked, (std::vector<int64_t>{32}));
    EXPECT_EQ(full.random->Unseeded, 0);  // no noise
    EXPECT_FLOAT_EQ(best.Difficulty, 1.0f);
    // The same object simulated this flock before, so equal totals also show that no state carries
    // over between runs.
    EXPECT_EQ(best.TotalScore, perfect.TotalScore);

    Generator half;
    const auto a = half.run.Generate(Profile(), flock, 0.5f);
    // Index 1 is read next, so a run that asked for a single seed must stop here.
    ASSERT_GE(half.random->SeedsAsked.size(), 2u);
    EXPECT_EQ(half.random->SeedsAsked[1], 1000);
    EXPECT_EQ(half.random->Unseeded, 1);
    EXPECT_NEAR(a.Difficulty, 0.5f, 0.05f);
    EXPECT_EQ(a.TotalScore, a.CardsPlayed.back().ScoreAfterPlaying);

    // The seeded search repeats; only the noise differs.
    Generator again;
    const auto b = again.run.Generate(Profile(), flock, 0.5f);
    // Equal lists mean the search took the same steps in the same order, not merely that it ended
    // at a similar difficulty.
    EXPECT_EQ(again.random->SeedsAsked, half.random->SeedsAsked);
    ASSERT_EQ(a.CardsPlayed.size(), b.CardsPlayed.size());
    for (size_t i = 0; i < a.CardsPlayed.size(); ++i) EXPECT_EQ(a.CardsPlayed[i].BirdId, b.CardsPlayed[i].BirdId);

    // The base generator has no run of its own and throws when called directly.
    EXPECT_THROW(FakeRunGenerator().Generate(Profile(), flock, 0.5f), Runtime::NotImplementedException);
}

}  // namespace
