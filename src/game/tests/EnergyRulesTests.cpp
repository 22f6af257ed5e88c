/*
 * Tests what a run costs and whom it notifies: whether a start may lose energy, when saga energy
 * is deducted, and who hears of shots and run starts. Further tests cover level facts, the stored
 * star count and the number of levels in a chapter. Small fakes steer the answers through public
 * fields or record the calls they get. The saga tests send events over a real EventManager and
 * reach part of the fakes through ServiceLocator, whose entries outlive a test and so are set and
 * cleared around each one.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/level/LevelDefinitions.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/progression/InfiniteHearts.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "game/run/RunEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/setup/EnergyRules.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerStateViews.h"
#include "player/document/PlayerProgress.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// One object plays both the energy provider and the heart controller. The factory gets it twice,
// so a case changes both answers by setting two fields on it.
struct EnergyRulesTestsFlags final : Saga::IEnergyProvider, Progression::IReadOnlyInfiniteHeartController {
    bool sagaEnergyApplies = false;
    bool infiniteHearts = false;
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return sagaEnergyApplies; }
    // The rest of the provider is not read by the run's rules.
    bool IsSagaEnergyEnabled() override { return sagaEnergyApplies; }
    int32_t GetEnergyCostForLevel(int32_t) override { return 0; }
    int32_t GetCurrentEnergy() override { return 0; }
    int32_t GetMaxEnergy() override { return 0; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return {}; }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return {}; }
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return true; }
    int32_t EnergyRewardAmountFromAds() override { return 0; }
    int32_t EnergyFromGemPurchase() override { return 0; }
    int32_t RefillGemCost() override { return 0; }
    bool IsActive() override { return infiniteHearts; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
};

// A single factory serves all the cases. The flags and the configuration are changed before each
// Create, so the provider sees the current case whether it reads them when built or when asked.
TEST(CanLoseEnergyTests, TheRuleFollowsRunTypeHeartsAndDailyConfiguration) {
    auto flags = std::make_shared<EnergyRulesTestsFlags>();
    auto daily = std::make_shared<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>();
    Code::System::CanLoseEnergyProviderFactory factory(daily, flags, flags);

    struct Case {
        RunType type;
        bool sagaEnergy;
        bool hearts;
        bool canLose;
        bool useDailyEnergy;
        bool expected;
    };
    // A Normal run loses energy unless saga energy applies or infinite hearts are on (cases 2 to
    // 4), even with CanLoseEnergy off. The daily kinds need CanLoseEnergy, as case 8 shows. Hearts
    // do not protect a daily run that uses its own energy (case 5 is true), but they do once
    // UseDailyChallengeEnergy is off (case 6 is false). Saga energy stops the loss in case 9.
    // Arena and Event stay false with both configuration flags on.
    const Case cases[] = {
        {RunType::Arena, false, false, true, true, false},        {RunType::Event, false, false, true, true, false},
        {RunType::Normal, false, false, false, false, true},      {RunType::Normal, false, true, false, false, false},
        {RunType::Normal, true, false, false, false, false},      {RunType::Daily, false, true, true, true, true},
        {RunType::DailyProBoss, false, true, true, false, false}, {RunType::DailyBoss, false, false, true, false, true},
        {RunType::Daily, false, false, false, true, false},       {RunType::DailyPro, true, false, true, true, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        flags->sagaEnergyApplies = c.sagaEnergy;
        flags->infiniteHearts = c.hearts;
        daily->value.CanLoseEnergy = c.canLose;
        daily->value.UseDailyChallengeEnergy = c.useDailyEnergy;
        EXPECT_EQ(factory.Create()->CanLoseEnergyOnRunStarted(c.type), c.expected) << "case " << i;
    }
    // The fake factory says true for Event, the run type that the real rule refuses in case 1.
    EXPECT_TRUE(Code::System::FakeCanLoseEnergyProviderFactory().Create()->CanLoseEnergyOnRunStarted(RunType::Event));
}

// Records the calls that the deductor and the notifier make: levels charged, first shots, run
// starts, and pairs of started level and last unlocked level. Being all three saga interfaces at
// once, it lets a test compare in one place what each listener did with the same event.
struct RecordingSaga final : Saga::IEnergyController,
                             Saga::ISagaWinningStreakController,
                             Saga::ISagaMapEventController {
    std::vector<int32_t> deducted;
    int shots = 0;
    int runsStarted = 0;
    std::vector<std::pair<int32_t, int32_t>> mapRuns;
    void DeductEnergyForLevel(int32_t level) override { deducted.push_back(level); }
    void NotifyShootableFired() override { ++shots; }
    void NotifyRunStarted() override { ++runsStarted; }
    bool IsEnabled() override { return true; }
    bool HasUnlockedFeature() override { return true; }
    int32_t CurrentStreak() override { return 0; }
    int32_t ActualStreak() override { return 0; }
    int32_t CachedStreak() override { return 0; }
    bool IsMaxStreak() override { return false; }
    int32_t StreakChangeDelta() override { return 0; }
    Runtime::DateTime TimeForNextReset() override { return {}; }
    bool TimerHasExpired() override { return false; }
    void NotifyRunCompleted() override {}
    void NotifyRunFailed() override {}
    void CacheStreak() override {}
    void TrySendFeatureUnlockedAnalyticsEvent() override {}
    void StartRun(int32_t level, int32_t lastUnlocked) override { mapRuns.emplace_back(level, lastUnlocked); }
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    // The task is already complete, so a caller that waits for the movement goes straight on.
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t, int32_t) override { return Runtime::CompletedTask(); }
};

// The progress object is shared and public, so a test can change it after the document was
// registered and the listeners still see the change.
struct FixedDocument final : Player::IPlayerDocumentProvider {
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
};

// The counts are the birds and spells used before this shot, so Shot(0, 0) is the first shot of a
// run.
FireSlingshotEventArgs Shot(int32_t birds, int32_t spells, bool exempt = false) {
    FireSlingshotEventArgs shot;
    shot.NumberOfBirdsUsed = birds;
    shot.NumberOfSpellsUsed = spells;
    shot.ExemptFromShootablesFiredCount = exempt;
    return shot;
}

class SagaRunNotificationTests : public ::testing::Test {
protected:
    // The services are registered before the listeners are initialised, and Wait blocks until each
    // has finished. An event sent in the first line of a test therefore already reaches both.
    void SetUp() override {
        runInfo->SetCurrentRun(&run);
        ServiceLocator<RunInfo>::SetService(runInfo);
        ServiceLocator<Saga::ISagaWinningStreakController>::SetService(saga);
        ServiceLocator<Saga::ISagaMapEventController>::SetService(saga);
        ServiceLocator<Player::IPlayerDocumentProvider>::SetService(document);
        // This is the level the deductor has to charge for; the tests look for 12 in the deducted
        // list.
        run.Info->TotalLevelNumber = 12;
        deductor.InitializeAsync().Wait();
        notifier.InitializeAsync().Wait();
    }
    // Without this, later tests would find this test's services, including a RunInfo that still
    // points at the destroyed run.
    void TearDown() override {
        ServiceLocator<RunInfo>::SetService(nullptr);
        ServiceLocator<Saga::ISagaWinningStreakController>::SetService(nullptr);
        ServiceLocator<Saga::ISagaMapEventController>::SetService(nullptr);
        ServiceLocator<Player::IPlayerDocumentProvider>::SetService(nullptr);
    }

    // Members are built in the order they are declared. The bus must come before the run info and
    // both listeners, and the saga before the deductor, because their initialisers use them.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RunInfo> runInfo = std::make_shared<RunInfo>(bus);
    std::shared_ptr<RecordingSaga> saga = std::make_shared<RecordingSaga>();
    std::shared_ptr<FixedDocument> document = std::make_shared<FixedDocument>();
    Testing::FakeRun run;
    Code::GameLogic::SagaEnergyDeductor deductor{bus, saga};
    Code::GameLogic::SagaWinningStreakNotifier notifier{bus};
};

// An exempt shot neither charges nor counts, even with both counts at zero. The first ordinary
// shot then charges level 12 once. The last two shots show that a single used bird or a single
// used spell is enough to make a shot no longer the first.
TEST_F(SagaRunNotificationTests, SagaEnergyIsChargedOnceAtTheFirstRealShot) {
    bus->Send(Shot(0, 0, true));
    EXPECT_TRUE(saga->deducted.empty());
    EXPECT_EQ(saga->shots, 0);

    bus->Send(Shot(0, 0));
    bus->Send(Shot(1, 0));
    bus->Send(Shot(0, 1));
    EXPECT_EQ(saga->deducted, (std::vector<int32_t>{12}));
    EXPECT_EQ(saga->shots, 1);
}

// The run type is changed in place on the same run. Each Shot(0, 0) counts as a first shot again,
// since that is judged from the counts in the event and not from a remembered charge.
TEST_F(SagaRunNotificationTests, OnlySagaAndTutorialRunsPaySagaEnergy) {
    for (RunType type : {RunType::Event, RunType::Arena, RunType::Daily, RunType::BonusLevel}) {
        run.Type = type;
        bus->Send(Shot(0, 0));
    }
    EXPECT_TRUE(saga->deducted.empty());
    EXPECT_EQ(saga->shots, 4) << "the streak hears the first shot of every run";
    for (RunType type : {RunType::Tutorial, RunType::HuntLevel}) {
        run.Type = type;
        bus->Send(Shot(0, 0));
    }
    // Tutorial and HuntLevel each add a charge for level 12, which makes two entries.
    EXPECT_EQ(saga->deducted, (std::vector<int32_t>{12, 12}));
    // With no current run there is no level to charge, so the shot must pass without a deduction
    // and the list stays at two.
    runInfo->SetCurrentRun(nullptr);
    bus->Send(Shot(0, 0));
    EXPECT_EQ(saga->deducted.size(), 2u);
}

// The level comes from the start info and the last unlocked level from the player's progress. The
// pair is therefore {27, 30}, although the current run is at level 12.
TEST_F(SagaRunNotificationTests, ARunStartTellsTheMapEventsAndTheStreak) {
    document->progress->SetLastLevelUnlocked(30);
    auto info = std::make_shared<StartRunInfo>();
    info->TotalLevelNumber = 27;
    bus->Send(RunStartedEventArgs{info});
    EXPECT_EQ(saga->mapRuns, (std::vector<std::pair<int32_t, int32_t>>{{27, 30}}));
    EXPECT_EQ(saga->runsStarted, 1);

    // The map event service is looked up when the event arrives, so removing it now takes effect.
    // The streak must still hear the second start: one map run, two run starts.
    ServiceLocator<Saga::ISagaMapEventController>::SetService(nullptr);
    bus->Send(RunStartedEventArgs{info});
    EXPECT_EQ(saga->mapRuns.size(), 1u);
    EXPECT_EQ(saga->runsStarted, 2);
}

// A number that is not in the map gives a null definition, which is how level 99 acts as a missing
// level below.
struct FixedCatalogue final : Saga::ILevelCatalogue {
    std::map<int32_t, std::shared_ptr<Saga::LevelDefinition>> levels;
    std::shared_ptr<Saga::LevelDefinition> LoadDefinition(int32_t n) override {
        auto found = levels.find(n);
        return found == levels.end() ? nullptr : found->second;
    }
    RunType GetRunType(int32_t n) override { return static_cast<RunType>(LoadDefinition(n)->m_runType); }
    bool IsLastLevelInChapter(int32_t n) override { return n == 4; }
};

// Completion is asked by the definition's ID, not by the level number, so the provider has to load
// the definition first.
struct FixedProgress final : Player::ILevelProgress {
    bool HasCompletedLevel(const std::string& id) override { return id == "done"; }
    int32_t NumberOfTimesLevelFailed(const std::string&) override { return 0; }
    int32_t GetLevelPlayerIsAt() override { return 0; }
};

TEST(LevelInfoProviderTests, LevelFactsComeFromTheDefinitionProgressAndBirdKeys) {
    auto catalogue = std::make_shared<FixedCatalogue>();
    const std::pair<int32_t, RunType> levels[] = {
        {1, RunType::Tutorial}, {2, RunType::SpellTutorial}, {3, RunType::Boss},  {4, RunType::ScoreLevel},
        {7, RunType::Daily},    {8, RunType::Normal},        {9, RunType::Normal}};
    for (const auto& [number, type] : levels) {
        auto definition = std::make_shared<Saga::LevelDefinition>();
        definition->m_runType = type;
        // Level 8 is the one level whose ID the progress fake reports as completed.
        definition->ID = number == 8 ? "done" : "open";
        catalogue->levels[number] = definition;
    }
    // Level 9 keeps the run type Normal, so its boss alone has to make it a boss level.
    catalogue->levels[9]->m_bossType = Level::BossType::Grunthar;
    auto unlocks = std::make_shared<FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    Levels::LevelInfoProvider info(catalogue, std::make_shared<FixedProgress>(), unlocks);

    // Tutorial and saga are not opposites: the Daily level 7 and the missing level 99 are neither.
    const struct {
        int32_t level;
        bool tutorial;
        bool saga;
    } kinds[] = {{1, true, false},  {2, true, false}, {3, false, true},  {4, false, true},
                 {7, false, false}, {8, false, true}, {99, false, false}};
    for (const auto& k : kinds) {
        EXPECT_EQ(info.IsTutorialLevel(k.level), k.tutorial) << k.level;
        EXPECT_EQ(info.IsSagaLevel(k.level), k.saga) << k.level;
    }
    EXPECT_TRUE(info.HasCompletedLevel(8));
    EXPECT_FALSE(info.HasCompletedLevel(4));
    EXPECT_FALSE(info.HasCompletedLevel(99));
    // A boss level by run type or by its boss.
    EXPECT_TRUE(info.IsBossLevel(3));
    EXPECT_TRUE(info.IsBossLevel(9));
    EXPECT_FALSE(info.IsBossLevel(8));
    EXPECT_FALSE(info.IsBossLevel(99));
    EXPECT_TRUE(info.IsLastLevelInChapter(4));
    EXPECT_EQ(info.GetRunType(7), RunType::Daily);
    EXPECT_TRUE(info.HasBirdKey(7));
    EXPECT_FALSE(info.HasBirdKey(8));
    // The list is filled after the provider was built, and level 8 gains its key at once, so the
    // configuration is read at each call. Level 7 already had a key before this.
    unlocks->value.CoreBirdUnlockLevels = {8};
    EXPECT_TRUE(info.HasBirdKey(8));
}

// Unload plays the part of a restart: it drops the values held in memory, so the next Get has to
// find what Set wrote under the data path.
TEST(StarsGainedTests, TheStarsSurviveARestart) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tezra-stars-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and needs a writable buffer. From here on the
    // string holds the real directory name, which the clean-up uses too. If it fails, the test
    // stops before the data path is changed.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Unloading before the path changes keeps values loaded by earlier tests out of this one.
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath(pattern);

    Code::System::LocallySavedStarsGainedRepository stars;
    EXPECT_EQ(stars.Get(), 0);
    stars.Set(3);
    Engine::PlayerPrefs::Unload();
    EXPECT_EQ(stars.Get(), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("StarsGained"), 3);
    // A reset to 0 must be stored as well; if it were not, the old 3 would come back after the
    // unload.
    stars.Set(0);
    Engine::PlayerPrefs::Unload();
    EXPECT_EQ(stars.Get(), 0);

    // The temporary values are dropped before the path is reset and the directory removed, so
    // later tests do not see them.
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath({});
    fs::remove_all(pattern);
}

// File names and definitions are added together, 3 + 2 = 5, rather than one list replacing the
// other.
TEST(ChapterLevelsTests, FilesAndDefinitionsBothCount) {
    Saga::ChapterDefinition chapter;
    chapter.LevelFileNames = {"a", "b", "c"};
    chapter.LevelDefinitions = {"d", "e"};
    EXPECT_EQ(Saga::ChapterDefinitionExtensions::GetNumberOfLevels(chapter), 5);
    EXPECT_EQ(Saga::ChapterDefinitionExtensions::GetNumberOfLevels(Saga::ChapterDefinition{}), 0);
}

}  // namespace
}  // namespace Brask::Tezra::Run
