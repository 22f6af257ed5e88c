/*
 * Feeds a real RunProgress with bus events and direct calls and checks the scores, stars, bonuses,
 * counters and snapshots that come out. The scoring tests build their input in the order the
 * numbers depend on: the run start gives the star limits, the room activation gives the score per
 * block, the taken shootable gives the multiplier, and destructions and flairs then add points.
 * Flock power and star thresholds come from small fakes, so the expected totals can be worked out
 * by hand. The bus, the room and the run info are shared through the fixture's base class.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/ports/flock/ScoreMultipliers.h"
#include "game/ports/saga/StarThresholds.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/ScoreEvents.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using RunValidation::Common::RunScoreLogicWrapper;

// Answers one settable power for whatever card id is asked, so a test picks the score multiplier
// through `power`. The other overloads return 0, so a multiplier taken from one of them would show
// up as a wrong total.
class FixedFlockPower final : public Flock::ITotalFlockPowerCalculator {
public:
    int32_t power = 1;
    int32_t Calculate(const std::string&) override { return power; }
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

// Answers for level 7 alone and returns an empty optional for other levels, so a test that
// installs it must ask for level 7 to see these thresholds.
class FixedThresholds final : public Saga::IStarThresholds {
public:
    std::optional<std::vector<int32_t>> TryGetStarThresholds(int32_t level) override {
        if (level == 7) return std::vector<int32_t>{10, 20, 30};
        return std::nullopt;
    }
};

// Owns the RunProgress under test and works on the bus, room and run info of DestructibleTest.
// Level number 250 lies behind the limits read after StartRun: with three rooms and run index 0
// they equal the direct calculation for level 250.
class RunProgressTest : public DestructibleTest {
protected:
    RunProgressTest() {
        progress = std::make_unique<RunProgress>(power);
        progress->RegisterHandlers();
        run.Info->TotalLevelNumber = 250;
        run.Info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    }
    // The service locator is global, so thresholds installed by one test would otherwise reach the
    // star limits of the next.
    ~RunProgressTest() override { ::ServiceLocator<Saga::IStarThresholds>::SetService(nullptr); }

    // Activates a room holding `blocks` destructibles (kept inactive-free under its root).
    std::vector<Destructible*> ActivateRoom(int32_t blocks) {
        std::vector<Destructible*> made;
        Engine::GameObject* root = Engine::GameObject::Create("RoomRoot");
        for (int32_t i = 0; i < blocks; ++i) {
            // Blocks stand 3 units apart along x, at 0, 3, 6 and so on, so an event's position
            // tells which block it came from.
            Destructible* d = MakeDestructible(1.0f, 0.0f, {3.0f * static_cast<float>(i), 0.0f, 0.0f});
            d->Transform()->SetParent(root->Transform(), true);
            made.push_back(d);
        }
        // Root and blocks must be in place before the event is sent, because tests read the score
        // per block straight after it. A second activation swaps the root, so blocks of the
        // earlier room no longer count.
        room.root = root;
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
        return made;
    }

    // The star limits depend on both the room count and the run index, so both are set before the
    // start event goes out.
    void StartRun(int32_t rooms, int32_t runIndex = 0) {
        progress->SetRoomCount(rooms);
        run.Info->RunIndex = runIndex;
        bus->Send(RunStartedEventArgs{run.Info});
    }

    // The id ends up in score events and statistics, but FixedFlockPower ignores it. To change the
    // multiplier, set `power->power` before handing the bird to TakeShootable.
    Shootable* BirdWithCard(const std::string& id) {
        Shootable* bird = MakeBird({0.0f, -30.0f, 0.0f});
        bird->Card = Cardgame::Testing::MakeCard(id);
        return bird;
    }

    std::shared_ptr<FixedFlockPower> power = std::make_shared<FixedFlockPower>();
    std::unique_ptr<RunProgress> progress;
};

// Calls the calculation directly, with no run started. Run index 1 halves the limits of index 0,
// and a score level takes 33, 66 and 100 percent of its target: 1000000 gives 330000, 660000 and
// 1000000.
TEST_F(RunProgressTest, StarLimitsFollowTheLevelTheRoomsAndTheRunIndex) {
    struct Case {
        int32_t level;
        int32_t runIndex;
        RunType type;
        int32_t target;
        std::vector<int32_t> limits;
    };
    // The third case pins truncation: 180000 times 2.6 would be 468000, but the float product
    // falls just short and loses its last point.
    const Case cases[] = {
        {250, 0, RunType::Normal, 0, {150000, 900000, 1125000}},
        {250, 1, RunType::Normal, 0, {75000, 450000, 562500}},
        {100, 0, RunType::Normal, 0, {78000, 467999, 585000}},  // scale 2.6 in float is a hair below
        {0, 0, RunType::ScoreLevel, 1000000, {330000, 660000, 1000000}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> limits(3);
        progress->CalculateStarLimits(c.level, c.runIndex, 3, c.type, c.target, limits);
        EXPECT_EQ(limits, c.limits) << c.level << " " << c.runIndex;
    }
    ::ServiceLocator<Saga::IStarThresholds>::SetService(std::make_shared<FixedThresholds>());
    std::vector<int32_t> limits(3);
    progress->CalculateStarLimits(7, 1, 3, RunType::Normal, 0, limits);
    EXPECT_EQ(limits, (std::vector<int32_t>{10, 20, 30}));  // the run index does not halve them
}

// Limits are exclusive: 900000 is still one star and 900001 is two. A change from > to >= would
// break the first and third of these checks.
TEST_F(RunProgressTest, TheRunStartSetsTheLimitsAndAScoreMustPassALimitToReachIt) {
    StartRun(3);
    EXPECT_EQ(progress->StarLimits(), (std::vector<int32_t>{150000, 900000, 1125000}));
    EXPECT_EQ(progress->GetNumStarsAchieved(900000), 1);
    EXPECT_EQ(progress->GetNumStarsAchieved(900001), 2);
    EXPECT_EQ(progress->GetNumStarsAchieved(150000), 0);
    EXPECT_EQ(progress->GetNumStarsAchieved(1125001), 3);
}

// A room is worth 100000 points divided by its destructibles with the fraction dropped, so 3
// blocks give 33333 each. An empty room yields INT32_MIN instead of a share, and nothing should be
// scored from that value.
TEST_F(RunProgressTest, TheScorePerBlockIsAShareOfTheRoomsDestructibles) {
    struct Case {
        int32_t blocks;
        int32_t perBlock;
    };
    for (const Case& c : {Case{40, 2500}, Case{3, 33333}, Case{0, INT32_MIN}}) {
        ActivateRoom(c.blocks);
        EXPECT_EQ(progress->ScorePerBlock(), c.perBlock) << c.blocks;
    }
}

TEST_F(RunProgressTest, DestructionsScoreWithTheLastShootablesMultiplierExceptNoScoreObjects) {
    StartRun(3);
    std::vector<Destructible*> blocks = ActivateRoom(40);
    power->power = 3;
    progress->TakeShootable(BirdWithCard("DarEzid"));
    auto updates = Record<ScoreUpdatedEventArgs>();
    // NoScore wins over the pig component: the block adds no points, no pig and no update event,
    // even though a Grubling sits on it.
    blocks[0]->m_destructibleType = DestructibleType::NoScore;
    blocks[0]->GameObject()->AddComponent<Grubling>();
    progress->ScoreDestruction(blocks[0]);
    EXPECT_EQ(progress->GetTotalScore(), 0);
    EXPECT_EQ(progress->PigsPopped, 0);
    EXPECT_TRUE(updates->empty());

    // Type Pig with a fill bonus above zero counts both as a pig and as a golden pig. Each of the
    // two blocks is worth 100000 / 40 = 2500, so the raw score is 5000 and the total 5000 * 3 =
    // 15000.
    blocks[1]->m_destructibleType = DestructibleType::Pig;
    blocks[1]->m_destructoMeterFillBonus = 0.5f;
    progress->ScoreDestruction(blocks[1]);
    progress->ScoreDestruction(blocks[2]);
    EXPECT_EQ(progress->GetRawDestructionScore(), 5000);
    EXPECT_EQ(progress->GetTotalScore(), 15000);
    EXPECT_EQ(progress->PigsPopped, 1);
    EXPECT_EQ(progress->NumberOfGoldenPigsPopped, 1);
    ASSERT_EQ(updates->size(), 2u);
    EXPECT_EQ(updates->back().NewScore, 15000);
    EXPECT_FLOAT_EQ(updates->back().AnimationDelay, 1.1f);
}

// One block out of four is worth 25000. The event carries that raw value and the multiplier 2
// separately, so a listener has to multiply them itself to get the 50000 points.
TEST_F(RunProgressTest, WithDamageNumbersEachScoreIsShownWhereItWasMade) {
    progress->m_showDamageNumbers = true;
    StartRun(3);
    std::vector<Destructible*> blocks = ActivateRoom(4);
    power->power = 2;
    progress->TakeShootable(BirdWithCard("VudariZizu"));
    auto added = Record<ScoreAddedEventArgs>();
    progress->ScoreDestruction(blocks[2]);
    ASSERT_EQ(added->size(), 1u);
    EXPECT_EQ(added->front().RawScore, 25000);
    EXPECT_EQ(added->front().ScoreMultiplier, 2);
    EXPECT_EQ(added->front().Identifier, "VudariZizu");
    EXPECT_EQ(added->front().Position, blocks[2]->Transform()->Position());
}

// HeadPop pays 3000 times the multiplier, here 3000 * 250 = 750000, and a bird won back pays
// nothing. The bonus adds up over the run, hence the difference against `before` for each case.
TEST_F(RunProgressTest, FlairBonusesFollowTheThirdStarAndTheMultiplier) {
    StartRun(3);  // limit 3: 1125000
    power->power = 250;
    progress->TakeShootable(BirdWithCard("DarEzid"));
    struct Case {
        FlairType type;
        int32_t bonus;
    };
    for (const Case& c : {Case{FlairType::Strike, 125000}, Case{FlairType::Birdie, 50000},
                          Case{FlairType::HeadPop, 750000}, Case{FlairType::GotBirdBack, 0}}) {
        const int32_t before = progress->GetRawBonusScore();
        bus->Send(FlairEventArgs{c.type, 0.0f, {}});
        EXPECT_EQ(progress->GetRawBonusScore() - before, c.bonus) << static_cast<int32_t>(c.type);
    }
}

// Flairs can raise `Stars` without an event; only a destruction announces filled stars. Eighteen
// head pops at 3000 pass the first limit silently, then one block adds 100000 * 4 and passes the
// other two. The single event carries index 1, the second star counted from zero, so a listener
// must not expect one event per star.
TEST_F(RunProgressTest, OnlyDestructionsFillStarsAndOneEventNamesTheFirstNewStar) {
    StartRun(1);                                          // limits 50000, 300000, 375000
    std::vector<Destructible*> blocks = ActivateRoom(1);  // 100000 per block
    auto filled = Record<FilledStarEventArgs>();
    power->power = 1;
    progress->TakeShootable(BirdWithCard("DarEzid"));
    bus->Send(FlairEventArgs{FlairType::HeadPop, 0.0f, {}});
    for (int32_t i = 0; i < 17; ++i) bus->Send(FlairEventArgs{FlairType::HeadPop, 0.0f, {}});  // 54000
    EXPECT_EQ(progress->Stars, 1);
    EXPECT_TRUE(filled->empty());
    power->power = 4;
    progress->TakeShootable(BirdWithCard("Bomb"));
    progress->ScoreDestruction(blocks[0]);  // 454000: stars 2 and 3 at once
    EXPECT_EQ(progress->Stars, 3);
    ASSERT_EQ(filled->size(), 1u);
    EXPECT_EQ(filled->front().StarIndex, 1);
}

// Plays the same run into RunProgress and the validator's score logic, which must agree to the
// point. Seven blocks give 100000 / 7 = 14285 each and three give 33333, so both sides have to
// drop the fraction in the same way. The validator is attached before the run starts, and EndRun
// comes before its total is read.
TEST_F(RunProgressTest, ARunFedToTheProgressAndToTheScoreLogicReachesTheSameTotal) {
    auto log =
        std::make_shared<RunScoreLogicWrapper>(std::make_shared<RunValidation::Common::RunValidationClientContext>());
    progress->SetRunScoreValidator(log);
    StartRun(2);
    std::vector<Destructible*> first = ActivateRoom(7);
    power->power = 13;
    progress->TakeShootable(BirdWithCard("DarEzid"));
    for (int32_t i = 0; i < 4; ++i) progress->ScoreDestruction(first[static_cast<size_t>(i)]);
    bus->Send(FlairEventArgs{FlairType::HeadPop, 0.0f, {}});
    bus->Send(FlairEventArgs{FlairType::Strike, 0.0f, {}});
    bus->Send(GameStates::RoomSnapshotEventArgs{GameStates::RoomSnapshotEventArgs::Action::TakePostConstruction});
    std::vector<Destructible*> second = ActivateRoom(3);
    power->power = 7;
    progress->TakeShootable(BirdWithCard("VudariZizu"));
    for (Destructible* d : second) progress->ScoreDestruction(d);
    bus->Send(FlairEventArgs{FlairType::Birdie, 0.0f, {}});
    log->EndRun();
    EXPECT_EQ(log->ScoreLogic().TotalScore(), progress->GetTotalScore());
    EXPECT_GT(progress->GetTotalScore(), 0);
}

// The snapshot covers score, birds used and the list of used shootables. After it is taken, a
// second block brings the score from 25000 to 50000 and a second bird is counted; the restore
// undoes both, empties the list and sends one reset event with the restored score.
TEST_F(RunProgressTest, ARoomReloadPutsTheSnapshotBack) {
    StartRun(3);
    std::vector<Destructible*> blocks = ActivateRoom(4);
    progress->TakeShootable(BirdWithCard("DarEzid"));
    progress->ScoreDestruction(blocks[0]);
    progress->IncrementBirdsUsed("DarEzid");
    using Action = GameStates::RoomSnapshotEventArgs::Action;
    bus->Send(GameStates::RoomSnapshotEventArgs{Action::RestorePostConstruction});  // none stored: nothing
    EXPECT_EQ(progress->GetTotalScore(), 25000);
    bus->Send(GameStates::RoomSnapshotEventArgs{Action::TakePostConstruction});
    progress->ScoreDestruction(blocks[1]);
    progress->IncrementBirdsUsed("DarEzid");
    progress->UsedShootableEntries.push_back({"DarEzid", true});
    auto resets = Record<RunScoreResetEventArgs>();
    bus->Send(GameStates::RoomSnapshotEventArgs{Action::RestorePostConstruction});
    EXPECT_EQ(progress->GetTotalScore(), 25000);
    EXPECT_EQ(progress->NumberOfBirdsUsed, 1);
    EXPECT_TRUE(progress->UsedShootableEntries.empty());
    ASSERT_EQ(resets->size(), 1u);
    EXPECT_EQ(resets->front().NewScore, 25000);
}

// These counters need no started run. Repeated "(Clone)" endings are stripped, so both names fall
// under one key, and of the three redrawn cards two count as birds and one as a spell.
TEST_F(RunProgressTest, CountersKeepTheRunsStatistics) {
    progress->AddPigNameInRun("MinionPig(Clone)(Clone)");
    progress->AddPigNameInRun("MinionPig");
    EXPECT_EQ(progress->PigsInRun.at("MinionPig"), 2);
    progress->LogRedrawnCardsForAnalytics(Cardgame::Testing::MakeCards({"DarEzid", "Chili", "VudariZizu"}));
    EXPECT_EQ(progress->BirdsBought, 2);
    EXPECT_EQ(progress->SpellsBought, 1);
    progress->m_useSharedGemLadderForSelectBirds = true;
    progress->IncrementTimesSelectExtraBirdsWasBought();
    EXPECT_EQ(progress->TimesExtraBirdsWasBought, 1);
    EXPECT_EQ(progress->GetTimesSelectExtraBirdsWasBought(), 1);
    bus->Send(TNTCreatedEventArgs{});
    EXPECT_EQ(progress->NumberOfTNT, 1);
    // The golden pig flag for the previous room is read after the room completes, so the spawn has
    // to be counted before that event.
    progress->IncrementGoldenPigsSpawned();
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, run.Info));
    EXPECT_TRUE(progress->GoldenPigPresentInPreviousRoom);
    EXPECT_EQ(progress->RoomsCompleted, 1);
    // Once the handlers are removed, the second TNT event must leave the count at 1.
    progress->RemoveHandlers();
    bus->Send(TNTCreatedEventArgs{});
    EXPECT_EQ(progress->NumberOfTNT, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
