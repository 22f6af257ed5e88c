/*
 * Plays the climb through PowerGrindProgressionController and checks both its answers and the
 * event record it writes. Progress lives in that shared record, so the fixture can inspect it
 * directly and a second controller can carry on the same climb. A win puts the floor's multiplied
 * rewards and the run's pickups into the stash and moves the bird up. A loss empties the stash,
 * lowers the bird and sets a cooldown, while cashing out empties the stash and marks the bird
 * finished. Time comes from a fake clock, which makes the cooldown exact.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

// Event and controller are null until Build runs, so a test that uses them calls it first. A test
// that wants a new record must replace the data member before Build, because the controller is
// given the pointer held at that moment.
class PowerGrindProgressionTest : public ::testing::Test {
protected:
    // "red" climbs `floors`; "blue" has a chapter of two plain floors.
    void Build(std::vector<TowerClimbTestFloor> floors) {
        // The order matters: the first chapter's bird is the one selected on first use, and the
        // tests rely on that being red.
        event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", floors),
                                         MakeTowerClimbTestChapter("blue", TowerClimbTestPlainFloors(2))});
        controller = MakeController();
    }
    std::shared_ptr<PowerGrindProgressionController> MakeController() {
        return std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);
    }
    // Looks a record up without creating it, so a bird that should have one but doesn't fails the
    // test by name. The list itself must already exist, as it is dereferenced unchecked.
    Events::PowerGrindBirdProgression& Progression(const std::string& bird) {
        for (auto& each : *data->BirdProgressions)
            if (each.BirdId == bird) return each;
        throw std::runtime_error("no progression of " + bird);
    }

    // Declared before the multiplier because members are initialised in declaration order and the
    // multiplier's initialiser uses the handler.
    std::shared_ptr<TowerClimbTestRewardHandler> handler = std::make_shared<TowerClimbTestRewardHandler>();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier =
        std::make_shared<PowerGrindRewardMultiplier>(MakeTowerClimbTestMapper(handler));
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
};

TEST_F(PowerGrindProgressionTest, OnlyFeathersAreMultipliedRoundingHalfToEven) {
    struct Case {
        float multiplier;
        TowerClimbTestQuantity reward;
        int32_t expected;
    };
    const TowerClimbTestModels::Rewards::RewardId unknown{std::string_view("unknown")};
    // Ties go to the even neighbour: 1.25 x 10 = 12.5 gives 12, 1.5 x 5 = 7.5 gives 8 and 1.5 x 3
    // = 4.5 gives 4. Gems and an unknown id keep their 10 whatever the multiplier.
    for (const Case& c : {Case{1.5f, {kTowerClimbTestFeathers, 10}, 15}, Case{1.25f, {kTowerClimbTestFeathers, 10}, 12},
                          Case{1.5f, {kTowerClimbTestFeathers, 5}, 8}, Case{1.5f, {kTowerClimbTestFeathers, 3}, 4},
                          Case{1.5f, {kTowerClimbTestGems, 10}, 10}, Case{1.5f, {unknown, 10}, 10}}) {
        TowerClimbTestModels::Events::FloorRewards floor;
        floor.Multiplier = c.multiplier;
        const TowerClimbTestQuantity product = multiplier->Multiply(c.reward, floor);
        EXPECT_EQ(product.Id, c.reward.Id);
        EXPECT_EQ(product.Quantity, c.expected) << c.multiplier << " x " << c.reward.Quantity;
    }
    EXPECT_EQ(handler->sources.front(), TowerClimbTestModels::Rewards::RewardSource::PowerGrind);
}

TEST_F(PowerGrindProgressionTest, FirstUseSelectsTheFirstChaptersBirdWithAnEmptyStash) {
    Build(TowerClimbTestPlainFloors(3));
    const std::shared_ptr<Events::PowerGrindEventData> progression = controller->GetCurrentProgression();
    // The controller hands out the shared record itself, not a copy, so changes made through
    // either pointer are seen by both.
    EXPECT_EQ(progression, data);
    EXPECT_EQ(data->SelectedBird, "red");
    ASSERT_TRUE(data->BirdProgressions && data->StashedRewards);
    ASSERT_EQ(data->BirdProgressions->size(), 1u);
    EXPECT_EQ(data->BirdProgressions->at(0).BirdId, "red");
    // The stash has to exist even while empty, since adding a reward to a missing one throws.
    EXPECT_TRUE(data->StashedRewards->empty());
    EXPECT_EQ(controller->GetSelectedBirdChapter()->Id.Value, "red");
}

TEST_F(PowerGrindProgressionTest, AWonRunPaysTheFloorThenThePickupsAndAdvancesTheBird) {
    Build({{1.5f, {{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 5}}, false},
           {1.0f, {{kTowerClimbTestGems, 1}}, false}});
    controller->OnRunStarted();
    EXPECT_TRUE(data->HasStartedRun);
    const std::vector<TowerClimbTestQuantity> paid =
        controller->OnRunWon({{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 2}});
    // The floor's 10 feathers become 15 at 1.5 while its gems stay at 5. The 10 feathers picked up
    // are not multiplied. The payout lists the four amounts separately, but the stash merges them
    // by id into 15 + 10 = 25 feathers and 5 + 2 = 7 gems.
    const std::vector<TowerClimbTestQuantity> expected = {{kTowerClimbTestFeathers, 15},
                                                          {kTowerClimbTestGems, 5},
                                                          {kTowerClimbTestFeathers, 10},
                                                          {kTowerClimbTestGems, 2}};
    EXPECT_EQ(paid, expected);
    ASSERT_EQ(controller->GetRewards().size(), 2u);
    EXPECT_EQ(controller->GetRewards()[0].Quantity, 25);
    EXPECT_EQ(controller->GetRewards()[1].Quantity, 7);
    EXPECT_FALSE(data->HasStartedRun);
    EXPECT_EQ(Progression("red").Level, 1);
    EXPECT_EQ(Progression("red").LastPlayedLevel, 0);
    EXPECT_EQ(Progression("red").CooldownTimeStamp, Runtime::DateTime::MinValue());
    EXPECT_FALSE(Progression("red").IsFinished);
    EXPECT_FALSE(controller->HasCompletedSelectedBirdChapter());

    // Another controller of the same event sees the same climb; the last floor finishes it.
    const auto other = MakeController();
    other->OnRunStarted();
    other->OnRunWon({});
    EXPECT_TRUE(Progression("red").IsFinished);
    EXPECT_TRUE(controller->HasCompletedSelectedBirdChapter());
    EXPECT_TRUE(controller->HasFullChapterCompletion("red"));
    // The second floor's single gem joins the 7 already stashed, and the first controller sees the
    // sum because both use one record.
    EXPECT_EQ(controller->GetRewards()[1].Quantity, 8);
}

TEST_F(PowerGrindProgressionTest, ALostRunSendsTheBirdDownAndKeepsTheCooldown) {
    Build(TowerClimbTestPlainFloors(4));
    controller->OnRunStarted();
    controller->OnRunWon({});
    controller->OnRunStarted();
    controller->OnRunWon({});
    // Read before the loss and not moved by the test, so the cooldown can be compared exactly: one
    // hour after this moment.
    const Runtime::DateTime start = clock->now;
    controller->OnRunStarted();
    controller->OnRunLost();
    EXPECT_EQ(Progression("red").Level, 0);
    // Two wins took the bird to level 2, and the loss drops it to 0, while the last played level
    // keeps the floor that was lost.
    EXPECT_EQ(Progression("red").LastPlayedLevel, 2);
    EXPECT_TRUE(controller->GetRewards().empty());
    // Losing empties the list but must not remove it, or the next win would have nothing to add
    // to.
    EXPECT_TRUE(data->StashedRewards.has_value());
    EXPECT_FALSE(data->HasStartedRun);
    EXPECT_EQ(Progression("red").CooldownTimeStamp, start + Runtime::TimeSpan::FromSeconds(3600));
    EXPECT_FALSE(Progression("red").IsFinished);
}

TEST_F(PowerGrindProgressionTest, SwitchingBirdsEmptiesTheStashAndKeepsTheOtherClimb) {
    Build(TowerClimbTestPlainFloors(4));
    controller->OnRunStarted();
    controller->OnRunWon({});
    // Selecting the bird that is already selected must not count as a switch, so the stash stays.
    controller->SelectBird("red");
    EXPECT_EQ(controller->GetRewards().size(), 1u);

    controller->SelectBird("blue");
    EXPECT_EQ(data->SelectedBird, "blue");
    EXPECT_TRUE(controller->GetRewards().empty());
    EXPECT_EQ(Progression("blue").Level, 0);
    EXPECT_EQ(Progression("red").Level, 1);
    controller->SelectBird("red");
    // Returning to red finds its old record instead of adding a third, so its level is still 1.
    EXPECT_EQ(data->BirdProgressions->size(), 2u);
    EXPECT_EQ(PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level, 1);
}

TEST_F(PowerGrindProgressionTest, CashingOutOneFloorShortOfTheTopIsAFullChapterCompletion) {
    struct Case {
        int32_t wins;
        bool full;
    };
    // With four floors, three wins leave the bird on the last one, at level 3, which is enough
    // once cashed out. Two wins or none also finish the bird but don't count as a full chapter.
    for (const Case& c : {Case{3, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.wins);
        // Each case needs its own record, put in place before Build; otherwise the previous case's
        // level and finished mark would carry over.
        data = std::make_shared<Events::PowerGrindEventData>();
        Build(TowerClimbTestPlainFloors(4));
        for (int32_t i = 0; i < c.wins; ++i) controller->OnRunWon({});
        EXPECT_FALSE(controller->HasFullChapterCompletion("red"));
        // The stash read before the cash-out is what the player is given: finishing leaves it whole.
        const auto& collected = controller->GetRewards();
        controller->FinishProgression();
        ASSERT_EQ(collected.size(), c.wins > 0 ? 1u : 0u);
        if (c.wins > 0) {
            // A plain floor adds 10 of the same reward, so wins merge into one entry: three wins
            // give 30.
            EXPECT_EQ(collected[0].Quantity, 10 * c.wins);
        }
        EXPECT_TRUE(controller->GetRewards().empty());
        EXPECT_TRUE(Progression("red").IsFinished);
        EXPECT_EQ(Progression("red").Level, c.wins);
        EXPECT_EQ(controller->HasFullChapterCompletion("red"), c.full);
    }
    EXPECT_FALSE(controller->HasFullChapterCompletion("blue"));
}

TEST_F(PowerGrindProgressionTest, FullCompletionNeedsAFinishedRecordForEveryChapter) {
    Build(TowerClimbTestPlainFloors(1));
    controller->FinishProgression();
    EXPECT_FALSE(controller->HasFullCompletion());
    controller->SelectBird("blue");
    // Blue now has a record, but an unfinished one is not enough.
    EXPECT_FALSE(controller->HasFullCompletion());
    controller->FinishProgression();
    // Blue was cashed out at level 0 of two floors, so what counts here is that each chapter's
    // bird is finished, not how high it climbed.
    EXPECT_TRUE(controller->HasFullCompletion());
}

TEST_F(PowerGrindProgressionTest, AttemptsCountPerLevelAndStartAtOne) {
    Build(TowerClimbTestPlainFloors(3));
    EXPECT_EQ(controller->GetCurrentLevelAttempts(), 1);
    controller->IncrementLevelAttempts();
    // A level without a count already reads as 1, so the first increment changes nothing visible
    // and the second gives 2.
    EXPECT_EQ(controller->GetCurrentLevelAttempts(), 1);
    controller->IncrementLevelAttempts();
    EXPECT_EQ(controller->GetCurrentLevelAttempts(), 2);
    // The id ends in the level, which is what keeps attempts apart: after the win below, level 1
    // has its own count and starts at 1 again.
    EXPECT_EQ(controller->GetUniqueLevelId(*data), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d-red-red-0");
    controller->OnRunWon({});
    EXPECT_EQ(controller->GetCurrentLevelAttempts(), 1);
    controller->OnRunLost();
    // The loss takes the bird back down, where the count of 2 from before the win is still kept.
    EXPECT_EQ(controller->GetCurrentLevelAttempts(), 2);
}

TEST_F(PowerGrindProgressionTest, AnInterruptedRunIsRecordedWithTheStashOfThatMoment) {
    Build(TowerClimbTestPlainFloors(3));
    controller->OnRunWon({});
    controller->OnRunStarted();
    // Must come before the loss, which lowers the level and empties the stash. The history keeps
    // its own copy, so it still shows level 1 and the 10 won on the first floor.
    controller->CaptureForceExit();
    controller->OnRunLost();
    ASSERT_EQ(data->ForceExitHistories.size(), 1u);
    const Events::ForceExitHistory& history = data->ForceExitHistories[0];
    EXPECT_EQ(history.BirdId, "red");
    EXPECT_EQ(history.Level, 1);
    ASSERT_EQ(history.StashedRewards.size(), 1u);
    EXPECT_EQ(history.StashedRewards[0].Quantity, 10);
}

TEST_F(PowerGrindProgressionTest, PlayingABirdWithoutChapterOrPastTheTopFailsLoudly) {
    Build(TowerClimbTestPlainFloors(1));
    controller->OnRunWon({});
    EXPECT_THROW(controller->OnRunWon({}), Runtime::InvalidOperationException);
    // The failed win must leave the stash as it was: still 10 from the one floor that exists.
    EXPECT_EQ(controller->GetRewards()[0].Quantity, 10);
    // Selecting a bird without a chapter is accepted; the error comes when a run starts, and
    // before the started flag is set.
    controller->SelectBird("green");
    EXPECT_FALSE(controller->GetSelectedBirdChapter().has_value());
    EXPECT_THROW(controller->OnRunStarted(), Runtime::InvalidOperationException);
    EXPECT_FALSE(data->HasStartedRun);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
