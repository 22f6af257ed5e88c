// The run's own events reach the player data controller over the real bus.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelDefinitions.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/level/SlingshotEvents.h"
#include "bootstrap/IAsyncInitializable.h"
#include "game/orchestration/GameOrchestrationInstallers.h"
#include "game/orchestration/events/EventManager.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/PlayerEventForwarder.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/ScoreEvents.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {
namespace {

using GameStates::RunFinishedEventType;
using Player::Testing::ControllerFixture;

// Both answers about the pig's kind come from one field, so setting type to Boss also makes
// IsBossPig true.
struct PlayerEventForwarderTestsPig final : IPig {
    PigType type = PigType::Grubling;
    bool IsBossPig() const override { return type == PigType::Boss; }
    PigType GetPigType() const override { return type; }
    bool IsPigAlive() const override { return false; }
};

// Sends run events over one bus shared by the forwarder and the player data controller, then reads
// the player's progress and the number of saves. The level is number 4 and the last unlocked level
// is 4 too, so a win must move the unlock to 5, and a loss is one on the last unlocked level.
struct PlayerEventForwarderTest : ::testing::Test {
    PlayerEventForwarderTest() {
        // The fixture's own controller is let go before its successor is built over the same
        // document, storage and sync objects. The successor is given this test's bus, because on
        // another one it would not hear the forwarded events.
        f.controller.reset();
        f.controller = std::make_shared<Player::PlayerDataController>(
            f.document, f.gameData, f.storage, f.clock, Player::Storage::MakeFixedVersionInformation("9.9.9"),
            f.energyRule, f.sync, bus, f.logger, f.neighbours);
        f.controller->LateInit(false);
        forwarder.Init();
        f.Tweak().AmountOfEnergy = 5;
        f.Progress().Energy = 5;
        f.Progress().SetLastLevelUnlocked(4);
        // Cleared after the set-up calls above, so a test counts only the saves that its own
        // events cause.
        f.storage->saves = 0;
        level->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
        level->ChapterSettings->Name = "Chapter";
        level->ChapterSettings->ChapterNumber = 2;
        level->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
        level->LevelDefinition->ID = "Level004";
        level->LevelDefinition->m_runType = RunType::Normal;
        level->TotalLevelNumber = 4;
    }

    void Finish(RunFinishedEventType type, bool lifeWasDeducted = false) {
        bus->Send(GameStates::RunFinishedEventArgs(type, level, nullptr, lifeWasDeducted, 0, nullptr, {}, 0.0f));
    }

    ControllerFixture f;
    // Must stay ahead of forwarder, whose initializer takes it: members are built in declaration
    // order, so swapping the two would hand over a pointer that does not exist yet.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    PlayerEventForwarder forwarder{bus};
    std::shared_ptr<StartRunInfo> level = std::make_shared<StartRunInfo>();
};

// The first pair of events is a start without a level and a clean-up; after it energy is still 5
// and nothing was saved. With a real level the start takes one energy, 5 to 4, and saves. The win
// gives it back, 4 to 5, and saves again, which makes two saves.
TEST_F(PlayerEventForwarderTest, AWonRunCostsNoEnergyInTheEndAndUnlocksTheNextLevel) {
    bus->Send(RunStartedEventArgs{std::make_shared<StartRunInfo>()});
    bus->Send(GameStates::RunFinishedEventArgs(RunFinishedEventType::CleanUpRun));
    EXPECT_EQ(f.Progress().Energy, 5);
    EXPECT_EQ(f.storage->saves, 0);

    bus->Send(RunStartedEventArgs{level});
    EXPECT_EQ(f.Progress().Energy, 4);
    EXPECT_EQ(f.storage->saves, 1);

    Finish(RunFinishedEventType::RunCompleted);
    EXPECT_EQ(f.Progress().Energy, 5);
    EXPECT_EQ(f.storage->saves, 2);
    auto score = f.Progress().NewLevelScores.Get("Level004");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->TimesCompleted, 1);
    EXPECT_EQ(f.Progress().LastLevelUnlocked(), 5);
    EXPECT_EQ(f.Progress().RunsCompleted, 1);
}

// A run's progress with a fixed total score.
class PlayerEventForwarderTestsScoredProgress final : public RunProgress {
public:
    explicit PlayerEventForwarderTestsScoredProgress(int32_t score) : m_score(score) {}
    int32_t GetTotalScore() const override { return m_score; }

private:
    int32_t m_score;
};

// Score and stars keep their highest value, while the birds keep both ends: 3, 1 and 4 leave a
// minimum of 1 and a maximum of 4. The third run improves nothing but still adds to
// TimesCompleted.
TEST_F(PlayerEventForwarderTest, AWonLevelKeepsItsBestScoreAndStarsAndTheBirdsItTook) {
    struct Played {
        int32_t score, stars, birds;
    };
    // The second run is better in score and stars, the third worse in both.
    const Played runs[] = {{40000, 2, 3}, {62700, 3, 1}, {100, 1, 4}};
    for (const Played& run : runs) {
        auto progress = std::make_shared<PlayerEventForwarderTestsScoredProgress>(run.score);
        progress->Stars = run.stars;
        progress->NumberOfBirdsUsed = run.birds;
        bus->Send(GameStates::RunFinishedEventArgs(RunFinishedEventType::RunCompleted, level, nullptr, false, run.stars,
                                                   progress, {}, 0.0f));
    }
    auto score = f.Progress().NewLevelScores.Get("Level004");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->Score, 62700);
    EXPECT_EQ(score->Stars, 3);
    EXPECT_EQ(score->TimesCompleted, 3);
    EXPECT_EQ(f.Progress().MinBirdsToCompleteRun, 1);
    EXPECT_EQ(f.Progress().MaxBirdsToCompleteRun, 4);
}

TEST_F(PlayerEventForwarderTest, ALostRunThatCostALifeCountsAFailure) {
    // Neither start value matches what the signal should bring, so a callback that does not run
    // fails the checks below.
    int failedLevel = -1;
    bool wasLastUnlocked = false;
    auto connection = f.controller->OnSagaLevelFailed().Subscribe([&](int32_t number, bool last) {
        failedLevel = number;
        wasLastUnlocked = last;
    });
    Finish(RunFinishedEventType::RunFailed, true);
    auto score = f.Progress().NewLevelScores.Get("Level004");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->TimesFailed, 1);
    EXPECT_EQ(f.Progress().RunsFailed, 1);
    EXPECT_EQ(failedLevel, 4);
    EXPECT_TRUE(wasLastUnlocked);
    EXPECT_EQ(f.storage->saves, 1);
}

TEST_F(PlayerEventForwarderTest, LaunchesAndPigDeathsAreCounted) {
    bus->Send(FireSlingshotEventArgs{CardTemplate{"DarEzid"}, {}, 1.0f});
    EXPECT_EQ(f.Progress().BirdsSlinged, 1);

    DestructibleDiedEventArgs block;
    bus->Send(block);
    EXPECT_EQ(f.Progress().PigsPopped, 0);
    PlayerEventForwarderTestsPig normal, boss;
    boss.type = PigType::Boss;
    DestructibleDiedEventArgs pig;
    pig.Type = DestructibleType::Pig;
    pig.Pig = &normal;
    bus->Send(pig);
    EXPECT_EQ(f.Progress().PigsPopped, 1);
    EXPECT_EQ(f.Progress().KilledBossPigs, 0);
    // The same event goes out again with the boss, which raises PigsPopped to 2 as well as
    // KilledBossPigs to 1: a boss is counted in both.
    pig.Pig = &boss;
    bus->Send(pig);
    EXPECT_EQ(f.Progress().PigsPopped, 2);
    EXPECT_EQ(f.Progress().KilledBossPigs, 1) << "a boss pig counts as one";
    EXPECT_EQ(f.storage->saves, 0);
}

// One send of the run's own event reaches the player state: a card put in the slingshot, a dive
// loop and a head pop are counted; an empty slingshot and another flair are not.
TEST_F(PlayerEventForwarderTest, AttachedCardsDiveLoopsAndHeadPopsAreCounted) {
    Shootable* shootable = reinterpret_cast<Shootable*>(&forwarder);  // only named: any non-null marks one
    struct Case {
        std::function<void()> send;
        int32_t cardChanged, quillaLoops, headshots;
    };
    // The numbers are running totals on one progress, not the gain of a single event, so the order
    // of the rows matters. The second row repeats 1, 0, 0 because an empty slingshot adds nothing,
    // and the last repeats 1, 1, 1 because a Strike is not a HeadPop.
    const Case cases[] = {
        {[&] { bus->Send(ShootableAttachedEventArgs{{shootable}}); }, 1, 0, 0},
        {[&] { bus->Send(ShootableAttachedEventArgs{}); }, 1, 0, 0},
        {[&] { bus->Send(Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs{}); }, 1, 1, 0},
        {[&] {
             bus->Send(FlairEventArgs{FlairType::HeadPop, 0.0f, {}});
         },
         1, 1, 1},
        {[&] {
             bus->Send(FlairEventArgs{FlairType::Strike, 0.0f, {}});
         },
         1, 1, 1},
    };
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(f.Progress().CardChanged, c.cardChanged);
        EXPECT_EQ(f.Progress().QuillaLoops, c.quillaLoops);
        EXPECT_EQ(f.Progress().Headshots, c.headshots);
    }
}

// The ID and the chapter number 2 come from the fixture's level inside the state info. They are
// noted in memory only, as the request causes no save.
TEST_F(PlayerEventForwarderTest, ARunStateRequestNotesTheLastPlayedLevel) {
    bus->Send(
        GameStateChangeEventArgs(Code::System::GameState::Run, std::make_shared<GameStates::RunStateInfo>(level)));
    EXPECT_EQ(f.Progress().LastPlayedLevelID, "Level004");
    EXPECT_EQ(f.Progress().LastPlayedChapterNumber, 2);
    EXPECT_EQ(f.storage->saves, 0);
}

TEST(PlayerEventForwarderStartUpTests, TheRunInfoStartUpStartsTheForwarderOnTheApplicationsBus) {
    Runtime::DI::ContainerBuilder builder;
    GameStates::Wirework::EventManagerInstaller().Install(builder);
    GameStates::Wirework::RunInfoInstaller().Install(builder);
    auto scope = builder.Build();
    auto bus = scope->Resolve<GameStates::IEventManager>();
    ASSERT_TRUE(bus);
    int forwarded = 0;
    // The handler listens for the player port's event type, while the test sends the run's type of
    // the same name. The count can rise only if a forwarder passes the event on, and exactly 1
    // also rules out forwarding it twice.
    auto key = bus->RegisterHandler<Player::Ports::Game::FireSlingshotEventArgs>(
        std::function<void(const Player::Ports::Game::FireSlingshotEventArgs&)>(
            [&](const Player::Ports::Game::FireSlingshotEventArgs&) { ++forwarded; }));
    // The returned tasks are not awaited, so the forwarder must have registered itself by the time
    // InitializeAsync returns. An event sent before this loop would find no forwarder to pass it
    // on.
    for (const auto& unit : scope->ResolveAll<Bootstrap::IAsyncInitializable>()) unit->InitializeAsync();
    bus->Send(FireSlingshotEventArgs{});
    EXPECT_EQ(forwarded, 1);
    // Removed while forwarded still exists: the handler writes to it by reference, and the bus is
    // destroyed after it.
    bus->RemoveHandler<Player::Ports::Game::FireSlingshotEventArgs>(key);
}

}  // namespace
}  // namespace Brask::Tezra::Run
