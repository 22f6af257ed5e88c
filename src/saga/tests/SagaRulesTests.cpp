// The saga map configuration's answers by level, the daily level limit, wait on fail, the level-up
// button's analytics, the bonus reward chance, feature pods and chapter names.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/GameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "player/document/TutorialSections.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/saga/config/FeaturePodLaunchConfiguration.h"
#include "runtime/Exception.h"
#include "saga/catalogue/BonusRewardController.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/catalogue/LevelUpButtonAnalytics.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "saga/levels/ChapterNameResolver.h"
#include "saga/ports/competitive/BootcampLauncher.h"
#include "saga/screens/HatchlingLauncher.h"
#include "saga/ports/tower_of_fortune/TowerOfFortuneLauncher.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/WaitOnFailHelper.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/saga/SagaMapEvents.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Saga {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Level numbers and star-threshold keys are looked up in the record as stored, and the display
// flags are switched on in stages, so each later expectation depends on the flags set before it.
TEST(SagaMapConfigurationTest, AnswersByLevelFromTheRecord) {
    SagaMapConfiguration configuration;
    EXPECT_EQ(SagaMapConfigurationExtensions::GetRecommendedFlockPower(configuration, 1), 0) << "empty list";
    configuration.RecommendedFlockPower = {100, 200, 300};
    // Levels count from one into the list: level 3 reads the third entry, 300. Level 9 lies past
    // the end and keeps the last entry, while zero and negative levels give 0 instead of indexing
    // the list.
    const std::pair<int32_t, int32_t> powers[] = {{1, 100}, {3, 300}, {9, 300}, {0, 0}, {-4, 0}};
    for (auto [level, power] : powers) {
        EXPECT_EQ(SagaMapConfigurationExtensions::GetRecommendedFlockPower(configuration, level), power) << level;
    }

    configuration.StarThresholds.insert_or_assign("7", std::vector<int32_t>{10, 20, 30});
    // Thresholds are keyed by the level's plain decimal text. The key "07" is a near miss that
    // must not answer for level 7, so the lookup has to match "7" exactly rather than parse the
    // keys as numbers.
    configuration.StarThresholds.insert_or_assign("07", std::vector<int32_t>{1});
    EXPECT_EQ(SagaMapConfigurationExtensions::TryGetStarThresholds(configuration, 7),
              (std::vector<int32_t>{10, 20, 30}));
    // A level with no entry gives an empty optional, not an empty list, so a caller can tell
    // missing thresholds from present ones.
    EXPECT_EQ(SagaMapConfigurationExtensions::TryGetStarThresholds(configuration, 70), std::nullopt);

    EXPECT_FALSE(SagaMapConfigurationExtensions::IsFlockPowerRecommendationActive(configuration));
    configuration.UseFlockPowerRecommendedLobbyNormalBoss = true;
    configuration.UseFlockPowerRecommendedLossScreenScore = true;
    EXPECT_TRUE(SagaMapConfigurationExtensions::IsFlockPowerRecommendationActive(configuration));
    using Level::LevelType;
    // Only the normal-and-boss lobby flag is on here. Hard levels follow it, while score levels
    // have their own flag, still off, and so answer false.
    const std::pair<LevelType, bool> lobbies[] = {{LevelType::Normal, true},
                                                  {LevelType::BossLevel, true},
                                                  {LevelType::HardLevel, true},
                                                  {LevelType::ScoreLevel, false},
                                                  {LevelType::GateLevel, false}};
    for (auto [type, shown] : lobbies) {
        EXPECT_EQ(SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLobby(configuration, type), shown)
            << ToString(type);
    }
    // From here on all four flags are set, so the gate level's false below comes from its type and
    // not from a flag that is still off.
    configuration.UseFlockPowerRecommendedLobbyScore = configuration.UseFlockPowerRecommendedLossScreenNormalBoss =
        true;
    EXPECT_FALSE(
        SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLobby(configuration, LevelType::GateLevel));
    using Run::RunType;
    // The loss screen decides by run type, not level type. With both loss-screen flags on, a
    // tutorial run is shown the recommendation as a normal one is, while daily and arena runs have
    // no flag that brings it in.
    const std::pair<RunType, bool> losses[] = {{RunType::Normal, true}, {RunType::Tutorial, true},
                                               {RunType::Boss, true},   {RunType::ScoreLevel, true},
                                               {RunType::Daily, false}, {RunType::Arena, false}};
    for (auto [type, shown] : losses) {
        EXPECT_EQ(SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLossScreen(configuration, type), shown)
            << ToString(type);
    }
}

// The map's events as the player info bar and the menu buttons hear them on the bus.
TEST(SagaMapEventsTest, TheAvatarsMoveCarriesItsLevelChapterAndPlaceInTheChapter) {
    GameStates::EventManager bus;
    // The handler writes total level, chapter and place in that order, the same order as the
    // constructor's arguments. Three different numbers are sent, so a swapped pair of fields would
    // show up in the comparison.
    std::vector<int32_t> heard;
    int backButtonAnimations = 0;
    bus.RegisterHandler<AvatarMoveEventArgs>([&](const AvatarMoveEventArgs& e) {
        heard = {e.NewTotalLevelNumber, e.NewChapterNumber, e.NewLevelNumber};
    });
    bus.RegisterHandler<AnimateSagaBackButtonEventArgs>(
        [&](const AnimateSagaBackButtonEventArgs&) { ++backButtonAnimations; });
    // Delivery is synchronous: both handlers have run by the time Send returns, which is why the
    // results are compared with no frame in between. The handlers capture locals by reference, so
    // nothing may be sent once this test has returned.
    bus.Send(AvatarMoveEventArgs(17, 2, 5));
    bus.Send(AnimateSagaBackButtonEventArgs{});
    EXPECT_EQ(heard, (std::vector<int32_t>{17, 2, 5}));
    EXPECT_EQ(backButtonAnimations, 1);
}

// The controller and the tests share the two configuration providers and the clock, so a test
// changes a rule or the time by writing to them, even after the controller is built.
class DailyLimitTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeConfigurationDataProvider<SagaMapConfiguration>> sagaMap =
        std::make_shared<FakeConfigurationDataProvider<SagaMapConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>> daily =
        std::make_shared<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    // Must stay declared after the two providers and the clock: members are initialised in
    // declaration order, and the controller is built from those pointers.
    DailySagaLevelLimitController controller{sagaMap, daily, clock};

    DailyLimitTest() {
        // The controller already exists when this body runs, so it has to read these values when
        // it is called and not in its constructor.
        sagaMap->value.UseDailyLevelLimit = true;
        daily->value.DailyChallengeStartTime = "08:00";
    }
};

TEST_F(DailyLimitTest, AResetOpensTheWindowFromTheLastUnlockedLevel) {
    progress->SetLastLevelUnlocked(20);
    // The second argument is the number of the last level. The window opens at the last unlocked
    // level and ends seven further on: 20 + 7 = 27, and level 27 itself can still be reached.
    controller.Initialize(progress, 100);
    EXPECT_TRUE(controller.LimitActive());
    EXPECT_EQ(controller.FirstDailyLevel(), 20);
    EXPECT_EQ(controller.LastDailyLevel(), 27);
    EXPECT_TRUE(controller.CanMoveToLevel(27));
    EXPECT_FALSE(controller.CanMoveToLevel(28));
    // Levels before the window are lifted to its start, 12 to 20, and levels already inside it are
    // returned unchanged.
    EXPECT_EQ(controller.MoveForwardToDailyStart(12), 20);
    EXPECT_EQ(controller.MoveForwardToDailyStart(24), 24);
    // Initialising also stores the next reset in the player's progress. No test step has set the
    // clock yet, so this date rests on the fake clock's starting time.
    EXPECT_EQ(progress->TimeForNextDailySagaReset, DateTime(2026, 3, 2, 8, 0, 0, DateTimeKind::Utc));

    // Before the stored reset nothing moves, even when the player has.
    progress->SetLastLevelUnlocked(30);
    clock->now = DateTime(2026, 3, 2, 7, 59, 59, DateTimeKind::Utc);
    controller.CheckDailyReset();
    EXPECT_EQ(controller.FirstDailyLevel(), 20);
    // The comparison is inclusive: one second earlier the window stayed at 20, and at exactly the
    // stored time it reopens from the level unlocked by then, 30.
    clock->now = DateTime(2026, 3, 2, 8, 0, 0, DateTimeKind::Utc);
    controller.CheckDailyReset();
    EXPECT_EQ(controller.FirstDailyLevel(), 30);

    // Switching the configuration off suspends the limit without clearing the player's state.
    sagaMap->value.UseDailyLevelLimit = false;
    // The switch is taken up by initialising again. Level 99 is then allowed although a window
    // opened at 30 would end at 37, and the player's own flag stays true.
    controller.Initialize(progress, 100);
    EXPECT_FALSE(controller.LimitActive());
    EXPECT_TRUE(controller.CanMoveToLevel(99));
    EXPECT_TRUE(progress->DailySagaMapLimitActive);
}

TEST_F(DailyLimitTest, TheWindowStopsAtTheLastLevelAndWaitsForTheStartLevel) {
    // 99 + 7 would pass the last level, so the end is held at 100 and the start moves back to 100
    // - 7 = 93. The window keeps its length near the end of the map, which puts its start before
    // the last unlocked level.
    progress->SetLastLevelUnlocked(99);
    controller.Initialize(progress, 100);
    EXPECT_EQ(controller.FirstDailyLevel(), 93);
    EXPECT_EQ(controller.LastDailyLevel(), 100);

    // A player at level 3 has not reached the level where the limit begins, so no window opens:
    // every question is answered as if there were no limit, and a level passed in comes back
    // unchanged.
    auto early = std::make_shared<Player::PlayerProgress>();
    early->SetLastLevelUnlocked(3);
    // A second controller keeps this player's state apart from the window the first one has
    // already opened.
    DailySagaLevelLimitController second{sagaMap, daily, clock};
    second.Initialize(early, 100);
    EXPECT_FALSE(second.LimitActive());
    EXPECT_TRUE(second.CanMoveToLevel(100));
    EXPECT_EQ(second.MoveForwardToDailyStart(1), 1);
}

TEST_F(DailyLimitTest, TheNextResetFallsAtTheDailyChallengesStartTime) {
    struct Case {
        const char* start;
        DateTime now;
        DateTime next;
    };
    // At 10:00 today's 08:00 has gone, so the reset falls tomorrow; at 07:00 it is still ahead, so
    // it falls today. In the last case 08:10 already belongs to the hour of the 08:30 start, so
    // the answer is the next day, with the 30 minutes kept in the result.
    const Case cases[] = {
        {"08:00", DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Utc), DateTime(2026, 3, 2, 8, 0, 0, DateTimeKind::Utc)},
        {"08:00", DateTime(2026, 3, 1, 7, 0, 0, DateTimeKind::Utc), DateTime(2026, 3, 1, 8, 0, 0, DateTimeKind::Utc)},
        // Only whole hours shift now.
        {"08:30", DateTime(2026, 3, 1, 8, 10, 0, DateTimeKind::Utc), DateTime(2026, 3, 2, 8, 30, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The start time is read from the provider on each call, and this calculation needs
        // neither a player nor a call to Initialize.
        daily->value.DailyChallengeStartTime = c.start;
        EXPECT_EQ(controller.GetNextResetTime(c.now), c.next);
    }
}

// The failure stamp lives in the player preferences, which outlast a single test. It is deleted
// both before and after each one, so a stamp left behind cannot block levels in a later test.
class WaitOnFailTest : public ::testing::Test {
protected:
    Configuration::TweakDataConfiguration tweak;
    Commons::ServerTime::Testing::FakeServerTime clock;

    WaitOnFailTest() {
        Engine::PlayerPrefs::DeleteKey(WaitOnFailHelper::kLastFailedTimestampKey);
        tweak.UseWaitOnFail = true;
    }
    ~WaitOnFailTest() override { Engine::PlayerPrefs::DeleteKey(WaitOnFailHelper::kLastFailedTimestampKey); }

    // Asks with the fixture's current settings and clock each time, so changing either one is
    // enough to change the next answer.
    bool Allowed(int32_t level) { return WaitOnFailHelper::ShouldBeAllowedToStartLevel(tweak, clock, level); }
};

// Level 61 is the first one covered and level 60 is always open. The wait is 300 seconds and must
// be exceeded, not just reached: at 300 the level is still blocked although the remaining time is
// already zero, and at 301 it opens.
TEST_F(WaitOnFailTest, AFailureBlocksLevelsFromTheStartLevelForMoreThanTheWait) {
    EXPECT_TRUE(Allowed(61)) << "no stamp blocks nothing";
    WaitOnFailHelper::SetLastFailedTimestampAsNow(clock);
    EXPECT_FALSE(Allowed(61));
    EXPECT_FALSE(Allowed(80));
    EXPECT_TRUE(Allowed(60));
    clock.Advance(Runtime::TimeSpan::FromSeconds(300));
    EXPECT_FALSE(Allowed(61)) << "exactly the wait";
    EXPECT_EQ(WaitOnFailHelper::TimeRemaining(tweak, clock), Runtime::TimeSpan::Zero());
    clock.Advance(Runtime::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Allowed(61));

    WaitOnFailHelper::SetLastFailedTimestampAsNow(clock);
    WaitOnFailHelper::ResetLastFailedTimestamp();
    EXPECT_TRUE(Allowed(61)) << "a first completion deletes the stamp";
    tweak.UseWaitOnFail = false;
    // The stamp is fresh, so the level is open because of the switch and not because the wait has
    // run out.
    WaitOnFailHelper::SetLastFailedTimestampAsNow(clock);
    EXPECT_TRUE(Allowed(61)) << "the rule off";
}

TEST_F(WaitOnFailTest, AStampInTheFutureCountsAsNowSoTheWaitNeverExceedsItsLength) {
    // The fake clock is copied by value, so moving the copy a day ahead leaves the fixture's own
    // clock where it was.
    Commons::ServerTime::Testing::FakeServerTime ahead = clock;
    ahead.Advance(Runtime::TimeSpan::FromSeconds(24 * 3600));
    WaitOnFailHelper::SetLastFailedTimestampAsNow(ahead);
    // This first question has to replace the future stamp with the present time in storage. If it
    // only treated the stamp as now while answering, every later question would start the wait
    // afresh, and the level could not open 301 seconds on, as it does below.
    EXPECT_FALSE(Allowed(61));
    clock.Advance(Runtime::TimeSpan::FromSeconds(300));
    EXPECT_FALSE(Allowed(61));
    clock.Advance(Runtime::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Allowed(61));

    // Text that cannot be parsed counts as a very old failure, so a damaged preference opens the
    // levels instead of locking the player out.
    Engine::PlayerPrefs::SetString(WaitOnFailHelper::kLastFailedTimestampKey, "not a time");
    EXPECT_TRUE(Allowed(61)) << "an unreadable stamp is long ago";
}

// One object plays all three analytics roles, so the fields that the session and the player state
// add end up in the same record as the button's own. Only the latest event is kept.
class RecordingAnalytics final : public Analytics::IAnalyticsLogger,
                                 public Analytics::ISessionAnalytics,
                                 public Analytics::IPlayerStateAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    int SessionCount() const override { return 0; }
    std::string eventName;
    Analytics::AnalyticsFields fields;
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& logged) override {
        eventName = name;
        fields = logged;
    }
    // Sets the same field as the button does, with a different value. The test expects "4", so the
    // clicked level's number must win over the session's.
    void SetSessionData(Analytics::AnalyticsFields& f) override { f.Set("level_id", "session"); }
    void SetPlayerState(Analytics::AnalyticsFields& f) override { f.Set("player", "state"); }
};

// Knows a single level, 4, as a boss level, and gives an empty optional for any other number.
class Kinds final : public ILevelTypeCatalogue {
public:
    std::optional<Level::LevelType> TryGetLevelType(int32_t level) override {
        return level == 4 ? std::optional(Level::LevelType::BossLevel) : std::nullopt;
    }
};

TEST(LevelUpButtonAnalyticsTest, ReportsTheClickWithTheLevelsKindAndWhetherThePowerFallsShort) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    LevelUpButtonAnalytics button(analytics, analytics, analytics, std::make_shared<Kinds>());
    // The power 950 is below the recommended 1000, which gives "LowFP"; the recommended figure is
    // what travels in "context". The whole field set is compared below, so an extra field fails
    // the test as surely as a missing one.
    button.LogEvent("Saga_Lobby", 4, 950, 1000);
    EXPECT_EQ(analytics->eventName, "upgrade_popup_clicked");
    EXPECT_EQ(analytics->fields, (Analytics::AnalyticsFields{{"details", "Saga_Lobby"},
                                                             {"context", "1000"},
                                                             {"level_type", "BossLevel"},
                                                             {"description", "LowFP"},
                                                             {"player", "state"},
                                                             {"level_id", "4"}}));
    // A power equal to the recommendation counts as enough: 1000 against 1000 is "HighFP".
    button.LogEvent("Saga_Loss", 4, 1000, 1000);
    EXPECT_EQ(analytics->fields.at("description"), "HighFP");
    EXPECT_EQ(analytics->fields.at("details"), "Saga_Loss");
}

// Returns the queued numbers in order and ignores the bounds asked for. Calling front on an empty
// deque is undefined behaviour, so a test must queue a number for every draw it causes.
class ScriptedRandom final : public Commons::Stagebind::IRandom {
public:
    std::deque<int32_t> draws;
    int32_t Range(int32_t, int32_t) override {
        const int32_t next = draws.front();
        draws.pop_front();
        return next;
    }
    float Range(float min, float) override { return min; }
};

// Hands out the same object on every call, so what the controller writes can be read back through
// the source.
class BonusDataSource final : public Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData> {
public:
    std::shared_ptr<Player::BonusRewardData> data = std::make_shared<Player::BonusRewardData>();
    std::shared_ptr<Player::BonusRewardData> Value() const override { return data; }
};

TEST(BonusRewardControllerTest, MissesForceTheBonusAtThePityCounterAndADayEndsAfterItsBonuses) {
    auto gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    gameData->Init(nullptr);
    auto source = std::make_shared<BonusDataSource>();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto random = std::make_shared<ScriptedRandom>();
    BonusRewardController controller(gameData, source, clock, random);

    // A draw of 50 is already a miss, so at 50 % only numbers below 50 win. The first three misses
    // raise the pity count to 3, and the fourth question gives the bonus whatever was drawn and
    // sets the count back to 0.
    random->draws = {50, 99, 70, 60};  // four misses against 50 %
    EXPECT_FALSE(controller.ShouldGiveReward());
    EXPECT_FALSE(controller.ShouldGiveReward());
    EXPECT_FALSE(controller.ShouldGiveReward());
    EXPECT_EQ(source->data->PityCount, 3);
    EXPECT_TRUE(controller.ShouldGiveReward()) << "the fourth miss is forced";
    EXPECT_EQ(source->data->PityCount, 0);
    // Saying yes and counting a bonus are separate steps: the answer resets the pity count and
    // stamps the day, but only IncreaseRewardsFoundCount uses up one of the day's bonuses.
    EXPECT_EQ(source->data->RewardsFoundCount, 0) << "an answer counts nothing";
    EXPECT_EQ(source->data->LastDayRewardWasFound, controller.Today());

    for (int i = 0; i < 5; ++i) controller.IncreaseRewardsFoundCount();
    EXPECT_EQ(controller.RewardsLeft(), 0);
    // This draw would win, so the refusal can only come from the spent daily allowance. The
    // allowance is checked before drawing, and the number stays in the queue for the new day
    // below.
    random->draws = {0};
    EXPECT_FALSE(controller.ShouldGiveReward()) << "five bonuses end the day";
    EXPECT_EQ(random->draws.size(), 1u) << "no roll once the day is done";
    // The count has no ceiling: a sixth bonus on an allowance of five leaves 5 - 6 = -1, so code
    // that reads the remainder must expect a negative number.
    controller.IncreaseRewardsFoundCount();
    EXPECT_EQ(controller.RewardsLeft(), -1);

    // A full 24 hours changes the date whatever the starting hour. The next question itself clears
    // the count of 6 and then takes the 0 left in the queue, which wins.
    clock->Advance(Runtime::TimeSpan::FromSeconds(24 * 3600));
    EXPECT_TRUE(controller.ShouldGiveReward()) << "a new day resets the count";
    EXPECT_EQ(source->data->RewardsFoundCount, 0);
}

// Keeps texts and integers in separate maps, as the typed getters look in their own map only. A
// missing key gives the caller's fallback.
class SagaRulesTestsMemoryStore final : public ::IObjectStore {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, int32_t> ints;
    void SetString(const std::string& key, const std::string& data) override { texts[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        return texts.count(key) ? texts[key] : fallback;
    }
    int32_t GetInt(const std::string& key, int32_t fallback) override { return ints.count(key) ? ints[key] : fallback; }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    bool HasKey(const std::string& key) override { return texts.count(key) || ints.count(key); }
    void Persist() override {}
    // Erases from both maps, so HasKey is false afterwards whichever type was stored under the
    // key.
    void DeleteKey(const std::string& key) override {
        texts.erase(key);
        ints.erase(key);
    }
};

// Three launchers share one completion source, so the test decides when a screen counts as opened.
// The operation passed to LaunchAsync is left untouched, so it is the service that has to finish
// it.
class PendingScreens final : public RezidEdUrereru::IRezidEdUrereruPodLauncher,
                             public Competitive::IDailyScoreChallengePodLauncher,
                             public Hatchling::IHatchlingLauncher {
public:
    Runtime::TaskCompletionSource<void> opened;
    std::vector<std::string> calls;
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation>) override {
        calls.push_back("tower");
        return opened.Task();
    }
    Runtime::Task<void> GoToDailyScoreChallengeAsync() override {
        calls.push_back("bootcamp");
        return opened.Task();
    }
    Runtime::Task<void> OpenHatchlingAsync(Engine::Transform*) override {
        calls.push_back("hatchling");
        return opened.Task();
    }
};

// Launches run as frame routines on a host the test steps.
class FeaturePodTest : public ClientCommonsTests::FrameTest {
protected:
    using Feature = FeaturePodLaunchService::Feature;
    std::shared_ptr<SagaRulesTestsMemoryStore> store = std::make_shared<SagaRulesTestsMemoryStore>();
    std::shared_ptr<FakeConfigurationDataProvider<FeaturePodLaunchConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<FeaturePodLaunchConfiguration>>();

    // The preference store is set on the service class and not on an instance, so it would outlive
    // the test. The destructor takes it out again to keep one test's marks from reaching the next.
    FeaturePodTest() { FeaturePodLaunchService::SetPreferenceStoreForTesting(store); }
    ~FeaturePodTest() override { FeaturePodLaunchService::SetPreferenceStoreForTesting(nullptr); }
};

TEST_F(FeaturePodTest, TheSwitchGatesEveryAnswerAndTheMarksStayOnTheDevice) {
    FeaturePodLaunchService service(configuration, {});
    // Both detail flags are on while the main switch is still off, so each false below is due to
    // the switch alone.
    configuration->value.FirstLevelCompletionOnlyDc = configuration->value.LevelPlayedWithoutCompletionDc = true;
    EXPECT_FALSE(service.IsConfigEnabled());
    EXPECT_FALSE(service.IsFirstDcLevelPlayedWithCompletion());
    EXPECT_FALSE(service.IsFirstLevelPlayedWithoutCompletion());
    configuration->value.Enabled = true;
    EXPECT_TRUE(service.IsFirstDcLevelPlayedWithCompletion());
    EXPECT_TRUE(service.IsFirstLevelPlayedWithoutCompletion());

    // The map accepts features by their numeric values, 0, 1, 3 and 5. Arena, number 2, is
    // refused, so renumbering the enumeration would change which pods are valid.
    for (int32_t value = 0; value <= 9; ++value) {
        const bool valid = value == 0 || value == 1 || value == 3 || value == 5;
        EXPECT_EQ(FeaturePodLaunchService::IsValidFromSagaMap(static_cast<Feature>(value)), valid) << value;
    }

    EXPECT_FALSE(FeaturePodLaunchService::IsPlayedOnce(Feature::AquilorsBootcamp));
    FeaturePodLaunchService::SetPlayedOnceForFeature(Feature::AquilorsBootcamp);
    EXPECT_TRUE(FeaturePodLaunchService::IsPlayedOnce(Feature::AquilorsBootcamp));
    // The key is a fixed prefix followed by the feature's name. Renaming a feature would change
    // its key and lose the marks already stored on devices; marking one feature leaves the others
    // unmarked.
    EXPECT_EQ(store->ints.at("HAS_PLAYED_ONCEAquilorsBootcamp"), 1);
    EXPECT_FALSE(FeaturePodLaunchService::IsPlayedOnce(Feature::Hatchling));
}

TEST_F(FeaturePodTest, EveryLaunchFinishesItsOperation) {
    // Each launch the service refuses is logged.
    TestSupport::ExpectLoggedErrors expected1("No pod launches the feature 2");
    TestSupport::ExpectLoggedErrors expected2("There is no hatchling launcher for the pod");
    auto screens = std::make_shared<PendingScreens>();
    // The same object fills all three launcher places, so the recorded call shows which interface
    // the service chose.
    FeaturePodLaunchService service(configuration, {screens, screens, screens});
    auto* host = MakeHost();
    const std::pair<Feature, const char*> launched[] = {
        {Feature::RezidEdUrereru, "tower"}, {Feature::AquilorsBootcamp, "bootcamp"}, {Feature::Hatchling, "hatchling"}};
    for (auto [feature, call] : launched) {
        SCOPED_TRACE(call);
        // Each launch needs a new source: the previous one already has its result, and the screen
        // would count as open at once.
        screens->opened = Runtime::TaskCompletionSource<void>();
        screens->calls.clear();
        auto operation = std::make_shared<UI::AsyncOperation>();
        // The routine runs up to its first wait inside StartCoroutine, so the launcher has been
        // called before any frame is stepped. Setting the result later is not enough by itself;
        // the routine notices it on the next frame.
        host->StartCoroutine(service.OpenFeatureRoutine(operation, feature));
        EXPECT_EQ(screens->calls, std::vector<std::string>{call});
        Frame();
        EXPECT_FALSE(operation->HasFinished()) << "while the screen opens";
        screens->opened.SetResult();
        Frame();
        EXPECT_TRUE(operation->HasFinished());
    }

    auto daily = std::make_shared<UI::AsyncOperation>();
    host->StartCoroutine(service.OpenFeatureRoutine(daily, Feature::DailyChallenge));
    EXPECT_TRUE(daily->HasFinished()) << "a daily-challenge pod opens nothing but lets the button go";

    auto arena = std::make_shared<UI::AsyncOperation>();
    // The operation is finished although the routine ends with an exception, so the button is
    // released on the failing path as well.
    host->StartCoroutine(service.OpenFeatureRoutine(arena, Feature::Arena));
    EXPECT_TRUE(arena->HasFinished());
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "ArgumentOutOfRangeException"))
        << "the refusal ends the routine with the argument error";
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "No pod launches the feature 2"));

    FeaturePodLaunchService bare(configuration, {});
    auto missing = std::make_shared<UI::AsyncOperation>();
    host->StartCoroutine(bare.OpenFeatureRoutine(missing, Feature::Hatchling));
    EXPECT_TRUE(missing->HasFinished()) << "a missing screen fails the launch but still lets the button go";

    // A launch stopped while its screen opens lets the button go too.
    screens->opened = Runtime::TaskCompletionSource<void>();
    // The source was renewed just above, so this launch is still waiting when it is stopped.
    auto stopped = std::make_shared<UI::AsyncOperation>();
    host->StartCoroutine(service.OpenFeatureRoutine(stopped, Feature::RezidEdUrereru));
    // No frame follows the stop, so the operation must be finished by the tearing down of the
    // routine itself and not by code after its wait.
    host->StopAllCoroutines();
    EXPECT_TRUE(stopped->HasFinished());
}

TEST(ChapterNameResolverTest, SettingsShareTheirPlacesNamesAndOthersAreAConfigurationError) {
    using Level::Setting;
    // Ten settings share five keys, so a key does not always match its setting's name: Sky reads
    // the bamboo forest's text and Harbour uses "Setting-Space".
    const std::pair<Setting, const char*> keys[] = {
        {Setting::Meadow, "Setting-Meadow"},       {Setting::Glacier, "Setting-Meadow"},
        {Setting::Reef, "Setting-Meadow"},         {Setting::Beach, "Setting-Beach"},
        {Setting::Canyon, "Setting-Beach"},        {Setting::Jungle, "Setting-Bamboo-Forest"},
        {Setting::Swamp, "Setting-Bamboo-Forest"}, {Setting::Sky, "Setting-Bamboo-Forest"},
        {Setting::Volcano, "Setting-Volcano"},     {Setting::Harbour, "Setting-Space"}};
    UI::Tests::TableLocalization localization;
    localization.texts["Setting-Bamboo-Forest"] = "Bamboo Forest";
    for (auto [setting, key] : keys) EXPECT_EQ(ChapterNameResolver::GetLocalizationKeyForSetting(setting), key);
    EXPECT_EQ(ChapterNameResolver::GetLocalizedNameForSetting(Setting::Sky, localization), "Bamboo Forest");
    // These settings belong to no chapter and must throw rather than return some default name.
    // ADD_FAILURE is reached only when nothing was thrown, and an exception of an unrelated type
    // passes the catch and fails the test.
    for (Setting setting : {Setting::Desert, Setting::Castle, Setting::Forest, Setting::Cavern, Setting::Ruins}) {
        try {
            ChapterNameResolver::GetLocalizedNameForSetting(setting, localization);
            ADD_FAILURE() << ToString(setting);
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "Invalid chapter configuration!");
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::Saga
