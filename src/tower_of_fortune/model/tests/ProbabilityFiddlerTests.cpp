// The fiddler's steering: the pig chance per floor, the three-way rule and the event hat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/document/PlayerProgress.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/model/ICostumeStatusHandler.h"
#include "tower_of_fortune/model/ProbabilityFiddler.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace Testing;
namespace Ev = GameServer::Common::Models::Events;

// Hands out one progress object that the test can reach, so a test changes the player's history by
// writing to the field.
class ProbabilityFiddlerTestsProgress final : public ProbabilityFiddler::ProgressProvider {
public:
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
};

// Gives the same answer for whatever part is asked about, so the tests choose between a hat's drop
// chance and the event's duplicate chance with one flag.
class OwnedCostumes final : public ICostumeStatusHandler {
public:
    bool owned = false;
    bool IsRewardAnOwnedCostume(const Costumes::CostumePartId&) override { return owned; }
};

// The roll NextDouble() x 99 + 1 gives for `roll`.
double DrawFor(float roll) { return (static_cast<double>(roll) - 1.0) / 99.0; }

// Everything one fiddling needs. The hand and the random source are shared across calls of Pick,
// so a second Pick on the same fixture starts from the hand as the first one left it.
struct FiddleFixture {
    std::shared_ptr<RezidEdUrereruConfiguration> config = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<FakeCostumeEvents> costumes = std::make_shared<FakeCostumeEvents>();
    std::shared_ptr<OwnedCostumes> owned = std::make_shared<OwnedCostumes>();
    std::shared_ptr<ProbabilityFiddlerTestsProgress> progress = std::make_shared<ProbabilityFiddlerTestsProgress>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::vector<std::string> log;

    // Hand: ordinary, pig, lucky draw, ordinary; with a hat, the last card is the event hat.
    std::shared_ptr<Cards::CardList> hand = std::make_shared<Cards::CardList>();
    Cards::CardPtr ordinary, pig, best, last;

    FiddleFixture() {
        // Keeps the first-time rule out of the way; the test of that rule sets it back to false.
        progress->progress->HasPlayedToFBefore = true;
        ordinary = std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, 1), false, std::nullopt);
        pig = std::make_shared<Cards::PigCard>();
        best = std::make_shared<Cards::RewardCard>(MakeReward(RewardType::Feathers, 9), true, std::nullopt);
        last = std::make_shared<Cards::RewardCard>(MakeReward(RewardType::Feathers, 2), false, std::nullopt);
        *hand = {ordinary, pig, best, last};
    }

    // The card at the touched position after fiddling floor `floor` with the rolls given.
    Cards::CardPtr Pick(int32_t floor, int32_t touched, std::vector<float> rolls, float jackpotsPassed = 0) {
        // Queues the draws in the order the fiddler takes them: the hat roll first, then the pig,
        // best or ordinary roll where the floor is steered. A roll of 30.5 is queued as 29.5 / 99,
        // about 0.298.
        for (float roll : rolls) random->doubles.push_back(DrawFor(roll));
        ProbabilityFiddler fiddler(costumes, owned, progress, config, random,
                                   [this](const std::string& text) { log.push_back(text); });
        CardSelectionContext outcome;
        outcome.CardContentListAtTimeOfSelect = hand;
        outcome.FloorNumber = floor;
        outcome.SelectedCardIndex = touched;
        // The outcome is read from the hand afterwards, so the test relies on the fiddler
        // rearranging the cards in place.
        fiddler.Fiddle(outcome, jackpotsPassed);
        // A leftover roll means the fiddler drew less often than the test expects, so the number
        // of rolls passed is itself part of each check.
        EXPECT_TRUE(random->doubles.empty()) << "floor " << floor;
        return hand->at(static_cast<size_t>(touched));
    }
};

// Floors 4 and 39 come just before a multiple of the period 5, floor 6 just after one. The bounds
// are inclusive and add up: on floor 39 the pig's 30 + 21 = 51 is capped at 50, so rolls up to 50
// give the pig, rolls up to 50 + 20 = 70 the best card, and 70.5 an ordinary one.
TEST(ProbabilityFiddlerTest, FloorsAroundAJackpotFloorSteerByThePigChance) {
    struct Case {
        int32_t floor;
        float jackpotsPassed;
        float roll;
        const char* expected;  // "pig", "best", "ordinary"
    };
    // Floor 4: pig 30, best 12; floor 39: 30 + 3 x 7 capped at 50, best 20; floor 6: 10 and 4.
    const std::vector<Case> cases = {
        {4, 0, 1.0f, "pig"},        {4, 0, 30.0f, "pig"},  {4, 0, 30.5f, "best"},  {4, 0, 42.0f, "best"},
        {4, 0, 42.5f, "ordinary"},  {39, 7, 50.0f, "pig"}, {39, 7, 50.5f, "best"}, {39, 7, 70.0f, "best"},
        {39, 7, 70.5f, "ordinary"}, {6, 1, 10.0f, "pig"},  {6, 1, 14.0f, "best"},  {6, 1, 14.5f, "ordinary"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since a pick may move the cards.
        FiddleFixture f;
        // Touching the pig: the fiddler still fixes the class of the outcome.
        Cards::CardPtr picked = f.Pick(c.floor, 1, {99.0f, c.roll}, c.jackpotsPassed);
        // Two cards of the hand are ordinary, and either of them satisfies the case.
        const std::string kind = picked == f.pig ? "pig" : picked == f.best ? "best" : "ordinary";
        EXPECT_EQ(kind, c.expected) << "floor " << c.floor << " roll " << c.roll;
        // Steering may only reorder the hand, never add or drop a card.
        EXPECT_EQ(f.hand->size(), 4u);
    }
}

// Floor 3 does not touch a jackpot floor, so the card under the finger stays. The single roll is
// the lowest possible, yet it changes nothing because this hand has no event hat.
TEST(ProbabilityFiddlerTest, OtherFloorsOnlyDrawTheHatRoll) {
    FiddleFixture f;
    Cards::CardPtr picked = f.Pick(3, 1, {1.0f});
    EXPECT_EQ(picked, f.pig);
    EXPECT_EQ(f.random->doubleDraws, 1);
}

TEST(ProbabilityFiddlerTest, FirstTimeFloorsNeverGiveThePigOrTheLuckyDraw) {
    FiddleFixture f;
    f.progress->progress->HasPlayedToFBefore = false;
    f.config->UseFtueFloors = true;
    // The touch starts on the lucky draw and the second roll, 1, would give the pig under the
    // usual rule. Both rolls must be used on floor 3 too, which outside the first run takes only
    // the hat roll.
    for (int32_t floor : {3, 4}) {
        Cards::CardPtr picked = f.Pick(floor, 2, {99.0f, 1.0f});
        EXPECT_TRUE(picked != f.pig && picked != f.best) << floor;
    }
}

TEST(ProbabilityFiddlerTest, OverridingSequenceAndAMissingBestCard) {
    FiddleFixture f;
    // Floor 11 lies inside the range 10 to 12, and a roll equal to the chance of 80 still gives
    // the pig.
    f.config->OverridingPigChanceSequences = {{10, 12, 80.0f}};
    EXPECT_EQ(f.Pick(11, 0, {99.0f, 80.0f}), f.pig);
    // No lucky draw in the hand: the best class takes position 0.
    FiddleFixture g;
    g.best->SetIsLuckyDraw(false);
    // Remembered before the pick, which may move it. On floor 4 a roll of 35 is above the pig's 30
    // and within 30 + 12 = 42, so the best class is chosen although no card carries the mark.
    Cards::CardPtr first = g.hand->at(0);
    EXPECT_EQ(g.Pick(4, 3, {99.0f, 35.0f}), first);
}

// The lambda puts a marked hat at position 3 in place of the last ordinary card and starts an
// event. The hat carries its own chance of 30 for a part not yet owned; the event carries 5 for
// one already owned.
TEST(ProbabilityFiddlerTest, EventHatWinsForRollsUpToItsDropChance) {
    auto withHat = [](FiddleFixture& f) {
        auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
        Ev::HatDuplicationInfo duplication;
        duplication.DuplicateDropPercentage = 5;
        configuration->SetHatDuplicationInfo(duplication);
        f.costumes->event = MakeLiveEvent(Ev::EventType::TOFCostumeEvent, configuration);
        auto hat =
            std::make_shared<Cards::RewardCard>(std::make_shared<HatReward>("Crown", "red"), false, std::nullopt);
        hat->SetIsEventHat(true);
        Ev::HatDropInfo drop;
        drop.DropChance = 30;
        hat->SetHatEventDropInfo(drop);
        f.hand->at(3) = hat;
        return hat;
    };
    {
        FiddleFixture f;
        auto hat = withHat(f);
        EXPECT_EQ(f.Pick(3, 0, {30.0f}), hat);  // no second roll once the hat is handed out
    }
    {
        FiddleFixture f;
        auto hat = withHat(f);
        EXPECT_NE(f.Pick(3, 0, {30.5f}), hat);
    }
    {
        FiddleFixture f;
        auto hat = withHat(f);
        f.owned->owned = true;  // owned: the event's duplicate chance
        // A roll of 6 would win under the drop chance of 30 but misses the duplicate chance of 5;
        // the second fixture shows that 5 itself still wins.
        EXPECT_NE(f.Pick(3, 0, {6.0f}), hat);
        FiddleFixture g;
        auto again = withHat(g);
        g.owned->owned = true;
        EXPECT_EQ(g.Pick(3, 0, {5.0f}), again);
    }
    {
        FiddleFixture f;
        auto hat = withHat(f);
        f.costumes->event = nullptr;  // no event: the mark hands nothing out
        EXPECT_NE(f.Pick(3, 0, {1.0f}), hat);
    }
}

// Floor 1 is next to floor 0, which counts as a jackpot floor even with a period of 0, so this is
// where steering could slip in. Only the hat roll is queued, and the touched pig must stay.
TEST(ProbabilityFiddlerTest, AJackpotPeriodOfZeroSteersNoFloor) {
    FiddleFixture f;
    f.config->RegularJackpotPeriod = 0;
    EXPECT_EQ(f.Pick(1, 1, {99.0f}), f.pig);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
