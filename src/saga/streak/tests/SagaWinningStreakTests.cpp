// The saga winning streak: how a run's start, first shot, win and give-up change the stored and
// the cached streak, the reset timer, the boosters of a run's first room and the one unlock report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/LevelDefinitions.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/tests/FakeRoom.h"
#include "player/controller/PlayerStateViews.h"
#include "runtime/json/JsonValue.h"
#include "saga/streak/SagaWinningStreak.h"
#include "saga/tests/SagaEventFakes.h"

namespace Brask::Tezra::Saga::Streak {
namespace {

using Analytics::AnalyticsFields;

// Player progress kept in memory. It outlives the controllers made on it, so a new controller on
// the same object stands for an app restarted with the stored streak.
class PlayerStreak final : public Player::IPlayerSagaWinningStreak {
public:
    int32_t SagaWinningStreak() override { return streak; }
    void SetSagaWinningStreak(int32_t value) override { streak = value; }
    Runtime::DateTime TimeForNextSagaWinningStreakReset() override { return resetTime; }
    void SetTimeForNextSagaWinningStreakReset(const Runtime::DateTime& value) override { resetTime = value; }
    int32_t GetLastLevelUnlocked() override { return lastUnlocked; }
    int32_t GetLevelPlayerIsAt() override { return lastUnlocked; }
    bool HasCompletedLevel(const std::string& levelId) override { return completed.count(levelId) > 0; }
    int32_t NumberOfTimesLevelCompleted(const std::string& levelId) override {
        // The set holds a level once however often it is won, so the answer is 0 or 1.
        return static_cast<int32_t>(completed.count(levelId));
    }
    bool HasSeenBoosterAnnouncement(const std::string& booster) override { return seen.count(booster) > 0; }
    void NotifyHasSeenBoosterAnnouncement(const std::string& booster) override { seen.insert(booster); }

    int32_t streak = 0;
    Runtime::DateTime resetTime;
    // The feature's unlock level is compared with this: a FeatureUnlockAtLevel of 11 locks it.
    int32_t lastUnlocked = 10;
    std::set<std::string> completed;
    std::set<std::string> seen;
};

// A run whose room and state the test sets directly. The state decides whether the streak is read
// from the run's cached value, and the room decides whether boosters apply.
class StreakRun final : public Run::Testing::FakeRun {
public:
    // Null once the test resets the room, which is how a run still building its first room looks.
    Run::IRoom* CurrentRoom() const override { return room.get(); }
    Run::RunState RunState() const override { return state; }
    std::shared_ptr<Run::Testing::FakeRoom> room;
    Run::RunState state = Run::RunState::Running;
};

// Points at the current run without owning it; the fixture's `run` keeps it alive. Null means that
// no run is on.
class CurrentRun final : public Run::ICurrentRunProvider {
public:
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

// Builds the real controller and booster provider on fakes for progress, clock, analytics and
// saved section. Each test starts inside a normal run of "level5" with the feature enabled.
class SagaWinningStreakTest : public ::testing::Test {
protected:
    SagaWinningStreakTest() {
        configuration->value.IsEnabled = true;
        // The fakes have default initialisers, so they already exist when the constructor's body
        // uses them.
        Play("level5");
    }

    // A run of the level, running in its first room.
    void Play(const std::string& levelId, Run::RunType type = Run::RunType::Normal) {
        // This drops the previous run, leaving the provider's pointer stale until the last line of
        // Play sets it to the new one.
        run = std::make_shared<StreakRun>();
        run->Type = type;
        run->Info->LevelDefinition = std::make_shared<LevelDefinition>();
        run->Info->LevelDefinition->ID = levelId;
        // Index 0 is the run's first room, the only one that gets boosters.
        run->room = std::make_shared<Run::Testing::FakeRoom>(0);
        currentRun->run = run.get();
    }
    // Only the provider is cleared; the run object stays until the next Play.
    void LeaveRun() { currentRun->run = nullptr; }

    // A new controller on the same stores. What the previous one held in memory, such as a cached
    // streak or a given-up run, is not carried over.
    std::shared_ptr<SagaWinningStreakController> MakeController() {
        return std::make_shared<SagaWinningStreakController>(
            player, configuration, currentRun, clock,
            std::make_shared<SagaWinningStreakAnalytics>(analytics, analytics, analytics), section);
    }
    std::shared_ptr<BoosterProvider> MakeBoosters(std::shared_ptr<ISagaWinningStreakController> streak) {
        return std::make_shared<BoosterProvider>(configuration, std::move(streak), currentRun, player);
    }

    // Start, first shot and win of the current run's level, which is then recorded as completed.
    void WinRun(SagaWinningStreakController& streak) {
        streak.NotifyRunStarted();
        streak.NotifyShootableFired();
        streak.NotifyRunCompleted();
        // Recorded last, because only a level not completed before can raise the streak. The run's
        // state is left at Running.
        player->completed.insert(run->Info->LevelDefinition->ID);
    }

    std::shared_ptr<PlayerStreak> player = std::make_shared<PlayerStreak>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaWinningStreakConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaWinningStreakConfiguration>>();
    std::shared_ptr<CurrentRun> currentRun = std::make_shared<CurrentRun>();
    // Time moves only when a test sets `now`, so reset times can be compared exactly.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Testing::RecordingAnalytics> analytics = std::make_shared<Testing::RecordingAnalytics>();
    // Holds the saved flag that the unlock was reported; controllers of one test share it.
    std::shared_ptr<Testing::HeldSection<SagaWinningStreakPersistentData>> section =
        std::make_shared<Testing::HeldSection<SagaWinningStreakPersistentData>>();
    std::shared_ptr<StreakRun> run;
};

// Follows the two values through a lost run: the stored streak drops with the first shot, while
// the cached one answers until the player gives up.
TEST_F(SagaWinningStreakTest, TheFirstShotStoresZeroWhileTheRunKeepsItsStreakUntilGivenUp) {
    player->streak = 2;
    auto streak = MakeController();
    streak->NotifyRunStarted();
    streak->NotifyShootableFired();
    EXPECT_EQ(player->streak, 0) << "stored at once: an app closed now restarts with 0";
    EXPECT_EQ(streak->ActualStreak(), 0);
    EXPECT_EQ(streak->CachedStreak(), 2);
    // Stored 0 minus cached 2.
    EXPECT_EQ(streak->StreakChangeDelta(), -2);
    EXPECT_EQ(streak->CurrentStreak(), 2);
    // A failing run is not yet given up, so it still answers the cached 2.
    run->state = Run::RunState::Failing;
    EXPECT_EQ(streak->CurrentStreak(), 2);
    run->state = Run::RunState::Completing;
    EXPECT_EQ(streak->CurrentStreak(), 0) << "only a running or failing run answers its cached streak";
    // Back to a state that answers the cached streak, so the 0 expected next can only come from
    // the failure.
    run->state = Run::RunState::Running;
    streak->NotifyRunFailed();
    EXPECT_TRUE(streak->HasFailedCurrentRun());
    EXPECT_EQ(streak->CurrentStreak(), 0) << "given up";

    LeaveRun();
    EXPECT_FALSE(streak->HasFailedCurrentRun()) << "outside a saga run the flag clears";
    // The cached 2 lived in the first controller only; the new one starts from the stored 0.
    auto restarted = MakeController();
    EXPECT_EQ(restarted->CurrentStreak(), 0);
    EXPECT_EQ(restarted->CachedStreak(), 0);
}

// Covers the ways a win can count: raising the streak, meeting the maximum, and being ignored for
// a replay, an event run or a locked feature.
TEST_F(SagaWinningStreakTest, FirstTimeWinsRaiseTheStreakUpToTheMaximumAndOtherRunsLeaveIt) {
    configuration->value.MaxStreak = 3;
    player->streak = 2;
    auto streak = MakeController();
    WinRun(*streak);
    // The first shot stored 0, and the win then stored the cached 2 plus 1.
    EXPECT_EQ(player->streak, 3);
    // A running run would answer its cached 2; once completing, the stored 3 is read and is the
    // maximum.
    run->state = Run::RunState::Completing;
    EXPECT_TRUE(streak->IsMaxStreak());

    // A level not won before, so the win does count: 3 plus 1 is held at 3.
    Play("level6");
    WinRun(*streak);
    EXPECT_EQ(player->streak, 3) << "kept at MaxStreak";

    // A replay of a completed level and a run that is no saga run neither raise nor lose it.
    struct Case {
        const char* level;
        Run::RunType type;
    };
    // "level5" was completed by the first win above. "level7" is new, but its run type is Event.
    for (const Case& c : {Case{"level5", Run::RunType::Normal}, Case{"level7", Run::RunType::Event}}) {
        Play(c.level, c.type);
        EXPECT_FALSE(streak->CanUpdateWinningStreak()) << c.level;
        streak->NotifyRunStarted();
        streak->NotifyShootableFired();
        // The shot is what would store 0, so it is checked before the completion could restore the
        // streak.
        EXPECT_EQ(player->streak, 3) << c.level;
        streak->NotifyRunCompleted();
        EXPECT_EQ(player->streak, 3) << c.level;
    }

    // Not unlocked yet: nothing changes either.
    configuration->value.FeatureUnlockAtLevel = 11;
    auto locked = MakeController();
    Play("level8");
    locked->NotifyRunStarted();
    // For an unlocked feature this shot on a new level would store 0.
    locked->NotifyShootableFired();
    EXPECT_EQ(player->streak, 3);
}

// Boosters are the first entries of the configured list, as many as the streak allows, and only
// when feature, run type, level and room all permit them.
TEST_F(SagaWinningStreakTest, BoostersFillOnlyTheFirstRoomOfANeverCompletedLevelUpToTheListsLength) {
    player->streak = 3;
    auto streak = MakeController();
    auto boosters = MakeBoosters(streak);
    streak->NotifyRunStarted();
    streak->NotifyShootableFired();
    const std::vector<Booster> all{Booster::BirdOnFire, Booster::GoldenPig, Booster::PigInflater};
    // The stored streak is already 0 after the shot; all three boosters come from the cached 3.
    EXPECT_EQ(boosters->GetAvailableBoosters(), all) << "the cached streak counts during the run";
    EXPECT_TRUE(boosters->IsAvailable(Booster::GoldenPig));
    // No room at all, as opposed to a later room.
    run->room.reset();
    EXPECT_EQ(boosters->GetAvailableBoosters(), all) << "a run building its first room is in it";
    // The second room: same run and same cached streak, yet no boosters.
    run->room = std::make_shared<Run::Testing::FakeRoom>(1);
    EXPECT_TRUE(boosters->GetAvailableBoosters().empty());
    EXPECT_FALSE(boosters->IsAvailable(Booster::BirdOnFire));

    struct Case {
        const char* name;
        int32_t streak;
        std::vector<Booster> list;
        std::vector<Booster> expected;
    };
    // Streak 1 takes the first of three, streak 0 none. Streak 5 over a list of two takes both, in
    // the list's order rather than the enumeration's.
    const std::vector<Case> cases = {
        {"streak 1", 1, all, {Booster::BirdOnFire}},
        {"streak 0", 0, all, {}},
        {"streak above the list",
         5,
         {Booster::GoldenPig, Booster::BirdOnFire},
         {Booster::GoldenPig, Booster::BirdOnFire}},
    };
    for (const Case& c : cases) {
        player->streak = c.streak;
        configuration->value.Boosters = c.list;
        // Made after the streak is set and before the run begins; the provider looks up the
        // current run when asked.
        auto outside = MakeBoosters(MakeController());
        Play("level9");
        // A loading run has no cached streak in play, so the stored one decides.
        run->state = Run::RunState::Loading;
        EXPECT_EQ(outside->GetAvailableBoosters(), c.expected) << c.name;
        // The full list does not depend on the streak.
        EXPECT_EQ(outside->GetAllBoosters(), c.list) << c.name;
    }

    // The last case left a streak of 5 and two boosters configured, so each empty result from here
    // on is due to the one condition changed.
    player->completed.insert("level9");
    EXPECT_TRUE(MakeBoosters(MakeController())->GetAvailableBoosters().empty()) << "a completed level";
    Play("level10", Run::RunType::Event);
    EXPECT_TRUE(MakeBoosters(MakeController())->GetAvailableBoosters().empty()) << "not a saga run";
    configuration->value.IsEnabled = false;
    // A new level in a normal run, which leaves the disabled feature as the only reason for no
    // boosters.
    Play("level11");
    auto off = MakeBoosters(MakeController());
    EXPECT_FALSE(off->HasAccessToFeature());
    EXPECT_TRUE(off->GetAvailableBoosters().empty());
}

// Moves the clock through three wins and a late read. The timer's length is the configuration's
// default of 1440 minutes.
TEST_F(SagaWinningStreakTest, WithTheTimerOnAWinAfterItRanOutStartsAgainFromOne) {
    configuration->value.TimerEnabled = true;
    auto streak = MakeController();
    // All later times count from here, so the clock's own moves do not shift the expected values.
    const Runtime::DateTime start = clock->now;
    WinRun(*streak);
    EXPECT_EQ(player->streak, 1);
    EXPECT_EQ(player->resetTime, start.AddMinutes(1440));
    EXPECT_EQ(streak->TimeForNextReset(), start.AddMinutes(1440));

    // Well inside the 1440 minutes, so the win adds to the streak.
    clock->now = start.AddMinutes(600);
    Play("level6");
    WinRun(*streak);
    EXPECT_EQ(player->streak, 2) << "within the timer";
    EXPECT_EQ(player->resetTime, start.AddMinutes(1440)) << "only the win that makes 1 starts it";

    // One minute past the end. The win does not make 3 but starts from 1, and making 1 starts the
    // timer anew: 1441 + 1440 = 2881.
    clock->now = start.AddMinutes(1441);
    Play("level7");
    WinRun(*streak);
    EXPECT_EQ(player->streak, 1);
    EXPECT_EQ(player->resetTime, start.AddMinutes(2881));

    // A read after the timer ran out resets the streak, outside a run too.
    clock->now = start.AddMinutes(3000);
    LeaveRun();
    // Asked before CurrentStreak, because that read resets the stored streak and with it the
    // expiry.
    EXPECT_TRUE(streak->TimerHasExpired());
    EXPECT_EQ(streak->CurrentStreak(), 0);
    EXPECT_EQ(player->streak, 0);
    EXPECT_FALSE(streak->TimerHasExpired()) << "a streak of 0 has no timer";
    // Without a running timer the answer is the present moment.
    EXPECT_EQ(streak->TimeForNextReset(), clock->now);
}

// Reports through wins, a direct call, a merged save and a locked feature. The saved flag, not the
// controller, has to keep the report from being sent twice.
TEST_F(SagaWinningStreakTest, TheUnlockIsReportedOnceAlsoWhenAnotherDeviceReportedIt) {
    auto streak = MakeController();
    WinRun(*streak);
    Play("level6");
    WinRun(*streak);
    streak->TrySendFeatureUnlockedAnalyticsEvent();
    // Two wins and a direct call, but one event; the assertion also guards the read of
    // `events[0]`.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Name, "feature_unlocked");
    EXPECT_EQ(analytics->events[0].Fields, (AnalyticsFields{{"session", "1"},
                                                            {"state", "player"},
                                                            {"level_id", "from the player state"},
                                                            {"details", "Saga_Streak"},
                                                            {"context", "Saga"}}));
    EXPECT_TRUE(section->Section->HasSentSagaWinningStreakUnlockedAnalyticsEvent);

    // This device never reported; the cloud copy did. The merge keeps the report (and the
    // members this version does not know), so nothing is sent here.
    analytics->events.clear();
    auto local = std::make_shared<SagaWinningStreakPersistentData>();
    auto remote = std::make_shared<SagaWinningStreakPersistentData>();
    remote->HasSentSagaWinningStreakUnlockedAnalyticsEvent = true;
    remote->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(R"({"Newer":7})"));
    auto merged = std::dynamic_pointer_cast<SagaWinningStreakPersistentData>(local->Resolve(remote));
    // Resolve merges into the object it is called on and returns that same object. A failed cast
    // would give null and stop the test here.
    ASSERT_EQ(merged, local);
    EXPECT_TRUE(merged->HasSentSagaWinningStreakUnlockedAnalyticsEvent);
    EXPECT_TRUE(merged->UnknownData().Get().contains("Newer"));
    EXPECT_TRUE(std::dynamic_pointer_cast<SagaWinningStreakPersistentData>(remote->Resolve(local))
                    ->HasSentSagaWinningStreakUnlockedAnalyticsEvent)
        << "an unset copy never clears a report";
    // Makes the merged copy the saved one, so a new controller finds the report already made
    // although the recorder was cleared.
    section->Section = merged;
    Play("level7");
    WinRun(*MakeController());
    EXPECT_TRUE(analytics->events.empty());

    // Locked: nothing is sent and the flag stays unset.
    section->Section = std::make_shared<SagaWinningStreakPersistentData>();
    // Level 11 is above the player's 10. The section is fresh, so only the lock can hold the event
    // back, and a report held back must not be marked as sent.
    configuration->value.FeatureUnlockAtLevel = 11;
    MakeController()->TrySendFeatureUnlockedAnalyticsEvent();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(section->Section->HasSentSagaWinningStreakUnlockedAnalyticsEvent);
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Streak
