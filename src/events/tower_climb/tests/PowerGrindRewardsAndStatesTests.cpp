/*
 * Checks what a climb pays and which state its birds report. The fixture holds one clock, one
 * event data object and one reward multiplier, and the controller and the state provider are built
 * on top of them, so a win or a loss told to the controller shows in the state. Time moves only
 * when a test changes the fake clock. A test has to build its event before it uses the controller
 * or the states, which are null until then.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

class PowerGrindRewardsAndStatesTest : public ::testing::Test {
protected:
    // The first chapter has the floors the test asks for, while blue has ten plain ones in any
    // test. The state provider reads through the controller made just before it, so the two have
    // to be rebuilt together.
    void Build(std::vector<TowerClimbTestFloor> floors) {
        event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", floors),
                                         MakeTowerClimbTestChapter("blue", TowerClimbTestPlainFloors(10))});
        controller = std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);
        states = std::make_shared<PowerGrindEventBirdStateProvider>(controller, unlocked, clock);
    }
    std::vector<int32_t> Amounts(const Rewards::RewardList& rewards) {
        std::vector<int32_t> amounts;
        for (const auto& reward : rewards) amounts.push_back(reward->Amount());
        return amounts;
    }

    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<TowerClimbTestUnlockedBirds> unlocked = std::make_shared<TowerClimbTestUnlockedBirds>();
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
    std::shared_ptr<PowerGrindEventBirdStateProvider> states;
};

TEST_F(PowerGrindRewardsAndStatesTest, ChapterSumsMultiplyFeathersAndKeepFirstAppearanceOrder) {
    // Feathers follow the floor's multiplier and gems do not: 10 times 1 plus 10 times 2 is 30
    // feathers, but 5 plus 5 is 10 gems.
    Build({{1.0f, {{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 5}}, false},
           {2.0f, {{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 5}}, false}});
    RewardsProvider provider(multiplier);
    const auto chapter = controller->GetSelectedBirdChapter();
    const std::vector<TowerClimbTestQuantity> all = provider.GetAllChapterRewards(chapter);
    const std::vector<TowerClimbTestQuantity> expected = {{kTowerClimbTestFeathers, 30}, {kTowerClimbTestGems, 10}};
    EXPECT_EQ(all, expected);
    // The number says how many floors are already done: 0 leaves the full sum, 1 leaves the second
    // floor's 20 feathers and 5 gems, and 2 leaves an empty list.
    EXPECT_EQ(provider.GetRemainingChapterRewards(chapter, 0), all);
    EXPECT_EQ(provider.GetRemainingChapterRewards(chapter, 1),
              (std::vector<TowerClimbTestQuantity>{{kTowerClimbTestFeathers, 20}, {kTowerClimbTestGems, 5}}));
    EXPECT_TRUE(provider.GetRemainingChapterRewards(chapter, 2).empty());
    EXPECT_TRUE(provider.GetAllChapterRewards(std::nullopt).empty());
    // Floors are keyed from 1, so key 2 is the floor with multiplier 2.
    EXPECT_EQ(provider.GetAllFloorRewards(chapter->Floors->at(2)),
              (std::vector<TowerClimbTestQuantity>{{kTowerClimbTestFeathers, 20}, {kTowerClimbTestGems, 5}}));
}

TEST_F(PowerGrindRewardsAndStatesTest, FloorListsMultiplyTheWonFloorsFirstOrEveryFloor) {
    Build({{2.0f, {{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 5}}, false},
           {3.0f, {{kTowerClimbTestFeathers, 10}}, false}});
    PowerGrindFloorRewardsProvider provider(controller, multiplier, mapper);
    auto unmultiplied = provider.GetAllRewardsAndMultiplyCompleted();
    ASSERT_EQ(unmultiplied.size(), 2u);
    // No floor is won yet, so the base amounts come back.
    EXPECT_EQ(Amounts(unmultiplied[0]), (std::vector<int32_t>{10, 5}));
    EXPECT_EQ(Amounts(unmultiplied[1]), (std::vector<int32_t>{10}));
    const auto everyFloor = provider.GetAllRewardsAndMultiplyAll();
    EXPECT_EQ(Amounts(everyFloor[0]), (std::vector<int32_t>{20, 5}));
    EXPECT_EQ(Amounts(everyFloor[1]), (std::vector<int32_t>{30}));
    controller->OnRunWon({});
    // After one win the first floor pays 10 times 2 feathers, while the second still shows its
    // base 10.
    const auto oneWon = provider.GetAllRewardsAndMultiplyCompleted();
    EXPECT_EQ(Amounts(oneWon[0]), (std::vector<int32_t>{20, 5}));
    EXPECT_EQ(Amounts(oneWon[1]), (std::vector<int32_t>{10}));
    controller->OnRunWon({});
    const auto allWon = provider.GetAllRewardsAndMultiplyCompleted();
    EXPECT_EQ(Amounts(allWon[1]), (std::vector<int32_t>{30}));
}

TEST_F(PowerGrindRewardsAndStatesTest, StatesAreCheckedLockedFinishedCooldownThenLevel) {
    Build(TowerClimbTestPlainFloors(10));
    unlocked->unlocked = {"red", "blue"};
    EXPECT_EQ(states->GetState("blue"), BirdState::Available);  // no record yet
    EXPECT_EQ(states->GetState("red"), BirdState::Available);
    // This event has no chapter for green; a bird that is not unlocked is answered without one.
    EXPECT_EQ(states->GetState("green"), BirdState::Locked);

    controller->OnRunStarted();
    // The cooldown begins with the start of a run, not with its loss, and the win below ends it.
    EXPECT_EQ(states->GetState("red"), BirdState::Cooldown);
    controller->OnRunWon({});
    EXPECT_EQ(states->GetState("red"), BirdState::Started);
    controller->OnRunStarted();
    clock->now = clock->now + Runtime::TimeSpan::FromMinutes(1);
    controller->OnRunLost();
    EXPECT_EQ(states->GetState("red"), BirdState::Cooldown);
    clock->now = clock->now + Runtime::TimeSpan::FromHours(1);
    // Available rather than Started: the loss also took away the floor won before it.
    EXPECT_EQ(states->GetState("red"), BirdState::Available);

    // Cash-outs: at 2 of 10 floors in part, at 9 in full; a locked bird is locked whatever its record.
    for (int32_t i = 0; i < 2; ++i) controller->OnRunWon({});
    controller->FinishProgression();
    EXPECT_EQ(states->GetState("red"), BirdState::PartiallyFinished);
    controller->SelectBird("blue");
    for (int32_t i = 0; i < 9; ++i) controller->OnRunWon({});
    // This start begins a cooldown, so the Finished below also shows that the finished check comes
    // before the cooldown check.
    controller->OnRunStarted();
    controller->FinishProgression();
    EXPECT_EQ(states->GetState("blue"), BirdState::Finished);
    // The finished record of blue stays as it is; losing the unlock is enough to change the
    // answer.
    unlocked->unlocked.erase("blue");
    EXPECT_EQ(states->GetState("blue"), BirdState::Locked);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
