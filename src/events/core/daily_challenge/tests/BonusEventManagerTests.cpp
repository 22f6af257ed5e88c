// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "events/core/daily_challenge/ChapterLevelPair.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::Events {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using BonusEventManagerTestsType = GameServer::Common::Models::Rewards::RewardType;
using BonusEventManagerTestsSource = GameServer::Common::Models::Rewards::RewardSource;
using BonusEventManagerTestsFoodEntry = Pet::IFoodController::FoodEntry;

// Seconds are zero and the kind is UTC, so expected instants can be compared exactly with the
// dates the manager returns.
DateTime BonusEventManagerTestsAt(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

// One instance serves the managers a test starts, so what one manager stores is there for the
// next, as after a restart of the game.
class BonusEventManagerTestsPrefs final : public Commons::Stagebind::IPlayerPrefs {
public:
    std::map<std::string, std::string> values;
    std::string GetString(const std::string& key) override { return values.count(key) ? values[key] : ""; }
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    void Save() override {}
    void SetInt(const std::string& key, int32_t value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Records each quest report as "action:argument:count" and can be switched to fail.
class BonusEventManagerTestsQuests final : public SeasonPass::IQuestActionProcessor {
public:
    std::vector<std::string> calls;
    bool fail = false;
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        // Recorded before the failure, so a report that fails still appears in the list.
        calls.push_back(actionId + ":" + argument + ":" + std::to_string(count));
        // This is not a coroutine, so the exception leaves the call itself rather than arriving in
        // a faulted task; the manager has to cope with that as well.
        if (fail) throw std::runtime_error("quests offline");
        return Runtime::CompletedTask();
    }
};

// Locator and gate in one object, so a test locks or unlocks the feature through a single flag.
class BonusEventManagerTestsGates final : public Saga::IFeatureGateLocator, public Saga::IFeatureGate {
public:
    bool unlocked = true;
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        if (feature != FeatureUnlock::FeatureUnlock::DailyChallenge) return nullptr;
        // The aliasing constructor with an empty owner gives a pointer that owns nothing:
        // releasing it does not delete this object, which therefore has to outlive the managers
        // using it. The fixture holds it.
        return std::shared_ptr<Saga::IFeatureGate>(std::shared_ptr<void>(), this);
    }
    // The flag is read at each request, so a change takes effect on a manager that is already
    // running.
    Saga::FeatureAccessResult RequestAccess() override { return {unlocked, 0, {}}; }
};

// Builds rewards from their data ("Identifier" makes an identified one) and keeps the multiplier
// providers added while it builds.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> BonusEventManagerTestsFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // Captures the raw pointer: a shared_ptr to the factory stored inside the factory's own member
    // would keep it alive for good.
    factory->build = [rewards = factory.get()](const Fake::Call& call) -> Rewards::RewardPtr {
        // This entry receives type, amount and data as separate arguments, whereas the Data entry
        // below has to read type and amount out of the dictionary.
        if (call.entry == Fake::Entry::IgnoringEventCurrencyReplacements)
            return std::make_shared<RewardTesting::TestReward>(call.type, call.amount, call.data);
        if (call.entry != Fake::Entry::Data) return nullptr;
        // The check runs inside the build call, the one moment when the provider can be seen:
        // PrepareRewards takes it out again before returning.
        EXPECT_EQ(rewards->multipliers.size(), 1u) << "the multipliers are added while the rewards are built";
        // The dictionary holds the type as its name, so it is parsed back into the enum value.
        auto type = Runtime::EnumParse<BonusEventManagerTestsType>(
            Rewards::Unbox<std::string>(call.data.at(Rewards::RewardDataKeys::RewardType)));
        int32_t amount = Rewards::Unbox<int32_t>(call.data.at(Rewards::RewardDataKeys::Amount));
        if (call.data.contains(Rewards::RewardDataKeys::Identifier))
            return std::make_shared<RewardTesting::IdentifiedReward>(type, amount, call.data);
        return std::make_shared<RewardTesting::TestReward>(type, amount, call.data);
    };
    return factory;
}

// A food controller over a plain list that the test fills; the update calls do nothing, so the
// entries change only when a test changes them.
class BonusEventManagerTestsFood final : public Pet::IFoodController {
public:
    std::vector<BonusEventManagerTestsFoodEntry> entries;
    void UpdatePlayerFood(int32_t, bool) override {}
    void UpdateDailyFood(const std::optional<DailyFoodList>&) override {}
    std::optional<DailyFoodList> DailyFood() const override {
        DailyFoodList list;
        list.Entries = entries;
        return list;
    }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const override {
        std::vector<FoodEntry> found;
        // Claimed entries and other sources are left out, and the list order is kept.
        // GetFoodBySource relies on that order when it returns the front entry.
        for (const FoodEntry& entry : entries)
            if (entry.Source == source && !entry.Claimed) found.push_back(entry);
        return found;
    }
    std::optional<FoodEntry> GetFoodBySource(FoodSource source) const override {
        std::vector<FoodEntry> found = GetAllFoodBySource(source);
        if (found.empty()) return std::nullopt;
        return found.front();
    }
};

// The message of the exception a task faulted with.
std::string BonusEventManagerTestsFault(const Runtime::Task<void>& task) {
    // The task must have faulted, since rethrowing a null exception pointer is undefined; the
    // callers assert IsFaulted first.
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& e) {
        // A task may wrap its exception in an aggregate. The first inner message is the one the
        // tests compare, and the aggregate's own text serves only when there is no inner
        // exception.
        return e.InnerExceptions().empty() ? std::string(e.what()) : Runtime::MessageOf(e.InnerExceptions().front());
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Builds the dictionary form of a reward that the factory above reads. The amount is boxed as
// int32_t, the type it is unboxed as, and the identifier key is left out when null because its
// mere presence selects an identified reward.
Rewards::RewardData BonusEventManagerTestsData(const char* type, int32_t amount, const char* identifier = nullptr) {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(type));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(amount));
    if (identifier) data.insert_or_assign(Rewards::RewardDataKeys::Identifier, Rewards::Box(identifier));
    return data;
}

// Holds the player, clock, preferences and services that outlast a single manager. Tests write the
// player's progress directly, set the clock, then call Start; values such as tweaks and gates can
// also be changed afterwards.
class BonusEventManagerTest : public ::testing::Test {
protected:
    BonusEventManagerTest() {
        // The query is global state, so the destructor takes it away again and later tests don't
        // inherit it.
        GameStates::SetRootExistenceQuery([] { return true; });
    }
    ~BonusEventManagerTest() override { GameStates::SetRootExistenceQuery(nullptr); }

    // A manager over the same player, preferences and services, as after a restart.
    std::shared_ptr<BonusEventManager> Start(bool withQuests = true) {
        // With withQuests false the manager gets no processor and has to find one by itself.
        auto manager = std::make_shared<BonusEventManager>(player.controller, player.controller, tweaks, player.clock,
                                                           prefs, configuration, nullptr, withQuests ? quests : nullptr,
                                                           gates, factory, player.logger, food);
        // Initialize works on the progress and the time as they are now, so stored values meant to
        // be loaded are set before Start.
        manager->Initialize();
        return manager;
    }
    void SetNow(const DateTime& now) { player.clock->SetNow(now); }
    Player::PlayerProgress& Progress() { return player.Progress(); }

    Player::Testing::ControllerFixture player;
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweaks =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<DailyChallengeConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<DailyChallengeConfiguration>>();
    std::shared_ptr<BonusEventManagerTestsPrefs> prefs = std::make_shared<BonusEventManagerTestsPrefs>();
    std::shared_ptr<BonusEventManagerTestsQuests> quests = std::make_shared<BonusEventManagerTestsQuests>();
    std::shared_ptr<BonusEventManagerTestsGates> gates = std::make_shared<BonusEventManagerTestsGates>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = BonusEventManagerTestsFactory();
    std::shared_ptr<BonusEventManagerTestsFood> food = std::make_shared<BonusEventManagerTestsFood>();
};

TEST_F(BonusEventManagerTest, AnActivationBeforeTheStartTimeBelongsToThePreviousDay) {
    // With the day starting at 05:00, 11 March 04:59 less five hours is 10 March 23:59, so the
    // activation counts for 10 March and the next one is allowed a minute later.
    SetNow(BonusEventManagerTestsAt(2024, 3, 11, 4, 59));
    auto manager = Start();
    // Level 3 and empty energy are planted so that the reset to level 1 and the refill by the
    // activation can be seen.
    Progress().CurrentDailyChallengeLevel = 3;
    Progress().DailyChallengeEnergy = 0;
    ASSERT_TRUE(manager->TryToActivateDailyChallengeEvent());

    // The start date is the challenge day without a time, while the activation time keeps the real
    // instant of the next calendar day.
    EXPECT_EQ(player.controller->DailyChallengeActivationStartDate(), DateTime(2024, 3, 10, DateTimeKind::Utc));
    EXPECT_EQ(player.controller->DailyChallengeActivationTime(), BonusEventManagerTestsAt(2024, 3, 11, 4, 59));
    EXPECT_EQ(manager->NextTimeAllowedToActivateDailyChallengeEvent(), BonusEventManagerTestsAt(2024, 3, 11, 5, 0));
    EXPECT_EQ(manager->GetBirdOfRunningDailyChallenge(), "BrumbleBird") << "2024-03-10 is a Sunday";
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 1);
    EXPECT_GT(Progress().DailyChallengeEnergy, 0) << "the energy is refilled";
    EXPECT_EQ(manager->AttemptsInformation().Data().StreakWins, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(manager->TryToActivateDailyChallengeEvent()) << "one challenge is held";

    // The end is exclusive: at exactly 05:00 the challenge has expired. The flush lets go of it,
    // and the second activation then counts for 11 March.
    SetNow(BonusEventManagerTestsAt(2024, 3, 11, 5, 0));
    manager->FlushExpiredRunningEvents();
    EXPECT_FALSE(manager->IsDailyChallengeEventRunning());
    EXPECT_TRUE(manager->TryToActivateDailyChallengeEvent()) << "the day of the last activation has ended";
    EXPECT_EQ(player.controller->DailyChallengeActivationStartDate(), DateTime(2024, 3, 11, DateTimeKind::Utc));
}

TEST_F(BonusEventManagerTest, ADurationEndsTheChallengeUnlessTheNextDayStartsFirst) {
    struct Case {
        const char* name;
        bool pro;
        int32_t minutes;
        DateTime activation;
        DateTime end;
    };
    // The end is the earlier of activation plus duration and the next 05:00. From 23:30, 60
    // minutes give 00:30; from 04:30 they would give 05:30 and are cut to 05:00. With -1 there is
    // no duration, and the challenge lasts until 05:00.
    const Case cases[] = {
        {"pro 60 min at 23:30", true, 60, BonusEventManagerTestsAt(2024, 3, 10, 23, 30),
         BonusEventManagerTestsAt(2024, 3, 11, 0, 30)},
        {"pro 60 min at 04:30", true, 60, BonusEventManagerTestsAt(2024, 3, 11, 4, 30),
         BonusEventManagerTestsAt(2024, 3, 11, 5, 0)},
        {"daily 90 min at 12:00", false, 90, BonusEventManagerTestsAt(2024, 3, 10, 12, 0),
         BonusEventManagerTestsAt(2024, 3, 10, 13, 30)},
        {"daily without a duration", false, -1, BonusEventManagerTestsAt(2024, 3, 10, 12, 0),
         BonusEventManagerTestsAt(2024, 3, 11, 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other variant gets -1, so the end found can come only from the duration under test.
        tweaks->value.DailyChallengeProEventDurationInMinutes = c.pro ? c.minutes : -1;
        tweaks->value.DailyBonusEventDurationInMinutes = c.pro ? -1 : c.minutes;
        // The pro challenge can't be activated without a won daily challenge.
        Progress().LastDailyChallengeSuccessful = true;
        // Clears what the previous case stored. The first two cases both fall on the challenge day
        // of 10 March, so a leftover pro activation would block the second.
        Progress().DailyChallengeActivationStartDate.reset();
        Progress().DailyChallengeProActivationStartDate.reset();
        Progress().DailyChallengeActivationTime = Player::PlayerProgress::DefaultDateText();
        Progress().DailyChallengeProActivationTime = Player::PlayerProgress::DefaultDateText();
        SetNow(c.activation);
        auto manager = Start();
        ASSERT_TRUE(c.pro ? manager->TryToActivateDailyChallengeProEvent()
                          : manager->TryToActivateDailyChallengeEvent());
        EXPECT_EQ(c.pro ? manager->GetDailyChallengeProEndDate() : manager->GetDailyChallengeEndDate(), c.end);
    }
}

TEST_F(BonusEventManagerTest, TheProChallengeNeedsTheDailyOneWonAndTheFeatureOpen) {
    auto manager = Start();
    // An instant before the day's start, one exactly on it and one years later: the passing of
    // time does not open the pro challenge without the win.
    for (const DateTime& now :
         {BonusEventManagerTestsAt(2024, 3, 10, 4, 0), BonusEventManagerTestsAt(2024, 3, 10, 5, 0),
          BonusEventManagerTestsAt(2030, 1, 1, 12, 0)}) {
        SetNow(now);
        EXPECT_FALSE(manager->TryToActivateDailyChallengeProEvent()) << now.ToString();
    }
    EXPECT_FALSE(manager->IsDailyChallengeProEventRunning());

    // With the win in place the locked gate is what refuses the pro challenge, and it stops the
    // daily one too.
    Progress().LastDailyChallengeSuccessful = true;
    gates->unlocked = false;
    EXPECT_FALSE(manager->TryToActivateDailyChallengeProEvent()) << "the feature is locked";
    EXPECT_FALSE(manager->TryToActivateDailyChallengeEvent()) << "the feature is locked";

    gates->unlocked = true;
    // Level 2 and the current energy are noted because a daily activation would reset the first
    // and refill the second.
    Progress().CurrentDailyChallengeProLevel = 2;
    const int32_t energy = Progress().DailyChallengeEnergy;
    EXPECT_TRUE(manager->TryToActivateDailyChallengeProEvent());
    EXPECT_EQ(manager->CurrentDailyChallengeProLevel(), 2) << "the pro activation keeps the level";
    EXPECT_EQ(Progress().DailyChallengeEnergy, energy) << "and the energy";
    // The pro challenge runs by itself; activating it does not start the daily one.
    EXPECT_FALSE(manager->IsDailyChallengeEventRunning());
}

TEST_F(BonusEventManagerTest, ARestartInsideTheDayKeepsTheChallengeAndItsEndReleasesIt) {
    SetNow(BonusEventManagerTestsAt(2024, 3, 10, 12, 0));
    Progress().LastDailyChallengeSuccessful = true;
    {
        // The first manager is gone at the end of this block, so the next one can know the two
        // challenges only from the player's progress and the preferences.
        auto first = Start();
        ASSERT_TRUE(first->TryToActivateDailyChallengeEvent());
        ASSERT_TRUE(first->TryToActivateDailyChallengeProEvent());
    }

    // One minute before the end of the challenge day that began on 10 March at 05:00.
    SetNow(BonusEventManagerTestsAt(2024, 3, 11, 4, 59));
    auto restarted = Start();
    EXPECT_TRUE(restarted->IsDailyChallengeEventRunning());
    EXPECT_TRUE(restarted->IsDailyChallengeProEventRunning());
    // The restarted manager has to hold the challenge for this to succeed; it moves the level from
    // 1 to 2.
    auto completion = restarted->CompleteDailyChallengeLevel();
    ASSERT_TRUE(completion.IsCompletedSuccessfully());
    EXPECT_EQ(restarted->CurrentDailyChallengeLevel(), 2);
    EXPECT_FALSE(restarted->TryToActivateDailyChallengeEvent());

    SetNow(BonusEventManagerTestsAt(2024, 3, 11, 5, 0));
    // One flush releases both variants, and the daily one can be activated again within the same
    // minute, now for 11 March.
    restarted->FlushExpiredRunningEvents();
    EXPECT_FALSE(restarted->IsDailyChallengeEventRunning());
    EXPECT_FALSE(restarted->IsDailyChallengeProEventRunning());
    EXPECT_TRUE(restarted->TryToActivateDailyChallengeEvent());

    // Started before the player's document is loaded: the start screen's flush holds its challenge.
    SetNow(BonusEventManagerTestsAt(2024, 3, 11, 20, 0));
    // The stored activation is set aside and replaced by the empty values, which imitates a player
    // document that has not arrived yet.
    const std::optional<std::string> loadedStart = Progress().DailyChallengeActivationStartDate;
    const std::string loadedTime = Progress().DailyChallengeActivationTime;
    Progress().DailyChallengeActivationStartDate.reset();
    Progress().DailyChallengeActivationTime = Player::PlayerProgress::DefaultDateText();
    auto early = Start();
    EXPECT_FALSE(early->IsDailyChallengeEventRunning());
    // Once the values are back, the flush does more than drop expired challenges: it also takes up
    // a stored one whose day is still running, here that of 11 March.
    Progress().DailyChallengeActivationStartDate = loadedStart;
    Progress().DailyChallengeActivationTime = loadedTime;
    early->FlushExpiredRunningEvents();
    EXPECT_TRUE(early->IsDailyChallengeEventRunning());

    // Started after the day's end: nothing is held.
    SetNow(BonusEventManagerTestsAt(2024, 3, 12, 5, 0));
    auto late = Start();
    EXPECT_FALSE(late->IsDailyChallengeProEventRunning());
    // The refusal comes as a faulted task rather than as an exception from the call, so callers
    // have to look at the task.
    auto refused = late->CompleteDailyChallengeProLevel();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(BonusEventManagerTestsFault(refused),
              "Completing a DailyChallengeProLevel is not possible without an active DailyChallengeProEvent.");
    // The last pro activation was for 10 March and that day is over, so a new one is accepted.
    EXPECT_TRUE(late->TryToActivateDailyChallengeProEvent());
}

TEST_F(BonusEventManagerTest, CompletingAndFailingLevelsMoveTheLevelsAndReportQuests) {
    SetNow(BonusEventManagerTestsAt(2024, 3, 10, 12, 0));
    auto manager = Start();
    auto refused = manager->CompleteDailyChallengeLevel();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(BonusEventManagerTestsFault(refused),
              "Completing a DailyChallengeLevel is not possible without an active DailyBonusEvent.");
    EXPECT_EQ(manager->GetNumberOfAttemptsToday(), 0) << "a refused completion changes nothing";

    ASSERT_TRUE(manager->TryToActivateDailyChallengeEvent());
    // Set by hand so that the completion can be seen to clear it.
    Progress().LastDailyChallengeLevelFailed = true;
    ASSERT_TRUE(manager->CompleteDailyChallengeLevel().IsCompletedSuccessfully());
    EXPECT_FALSE(manager->IsLastLevelFailed(false));
    // The processor now throws. The manager logs the error, completes its task normally and still
    // moves the player from level 2 to 3.
    quests->fail = true;
    ASSERT_TRUE(manager->CompleteDailyChallengeLevel().IsCompletedSuccessfully());
    EXPECT_TRUE(player.logger->HasError("Can't process CompleteDailyChallengeLevel quest, error: quests offline"));
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 3) << "a failed report does not stop the level";
    EXPECT_TRUE(manager->IsOnLastDailyChallengeLevel());
    // With false the failure is recorded but the level stays at 3; the call with true further down
    // sends the player back to level 1.
    manager->FailRunningDailyChallenge(false);
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 3);
    quests->fail = false;
    ASSERT_TRUE(manager->CompleteDailyChallengeLevel().IsCompletedSuccessfully());
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 3) << "the last level stays";
    // Each argument is the level that was completed, not the one reached. The second entry is the
    // report that failed: it was tried once and not repeated.
    EXPECT_EQ(quests->calls,
              (std::vector<std::string>{"CompleteDailyChallengeLevel:1:1", "CompleteDailyChallengeLevel:2:1",
                                        "CompleteDailyChallengeLevel:3:1"}));
    // Wins on levels 1 and 2 and the failure on level 3 form the first attempt; the win that
    // follows the failure opens the second.
    EXPECT_EQ(manager->GetNumberOfAttemptsToday(), 2);
    // Levels count from 1 here while the record's lists count from 0, so level 3 is index 2.
    // Levels 0 and 4 fall just outside and give -1.
    EXPECT_EQ(manager->GetStreakWinsAtLevel(3), 1);
    EXPECT_EQ(manager->GetStreakLossesAtLevel(3), 1);
    EXPECT_EQ(manager->GetStreakWinsAtLevel(0), -1);
    EXPECT_EQ(manager->GetStreakWinsAtLevel(4), -1);
    EXPECT_EQ(manager->GetLastDailyChallengeLevelPlayed(), 3);
    EXPECT_TRUE(manager->IsTodaysOutcomeVictory());
    manager->FailRunningDailyChallenge(true);
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 1);

    EXPECT_EQ(manager->GetCurrentRetryCount(), -1) << "per-level seeds";
    // The setting is looked up at each call, so the same manager changes from -1 to a real count.
    tweaks->value.UseDCSeedSelectionStrategyPerLevel = false;
    EXPECT_EQ(manager->GetCurrentRetryCount(), 2);

    // The pro variant reports its last level only, and a failure keeps its level.
    Progress().LastDailyChallengeSuccessful = true;
    Progress().CurrentDailyChallengeProLevel = 1;
    ASSERT_TRUE(manager->TryToActivateDailyChallengeProEvent());
    // Drops the daily reports so that the pro ones can be compared alone.
    quests->calls.clear();
    // From level 1 the completions go to 2, then to 3, and the last one stays at 3 and makes the
    // single report. The failure with true then leaves level 3 alone, unlike in the daily
    // challenge.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(manager->CompleteDailyChallengeProLevel().IsCompletedSuccessfully());
    manager->FailRunningDailyChallengePro(true);
    EXPECT_EQ(manager->CurrentDailyChallengeProLevel(), 3);
    EXPECT_EQ(quests->calls, (std::vector<std::string>{"CompleteGRX:true:1"}));
}

// Built without a processor, the manager reports to the one the season pass puts in the service
// locator later, and logs the report as failed while there is none.
TEST_F(BonusEventManagerTest, WithoutAGivenProcessorTheQuestsGoToTheServiceLocatorsOne) {
    SetNow(BonusEventManagerTestsAt(2024, 3, 10, 12, 0));
    auto manager = Start(false);
    ASSERT_TRUE(manager->TryToActivateDailyChallengeEvent());
    // The completion succeeds without a processor; the missing report shows up in the log and
    // nowhere else.
    ASSERT_TRUE(manager->CompleteDailyChallengeLevel().IsCompletedSuccessfully());
    EXPECT_TRUE(
        player.logger->HasError("Can't process CompleteDailyChallengeLevel quest, error: no quest action processor"));
    ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(quests);
    // The result is kept in a local and the service is removed before it is checked, so the global
    // locator does not carry this test's processor into later tests.
    const bool completed = manager->CompleteDailyChallengeLevel().IsCompletedSuccessfully();
    ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    EXPECT_TRUE(completed);
    // Just the second completion is here: the manager looks the processor up when it reports, and
    // the report lost earlier is not sent again. The level still moved both times, from 1 to 3.
    EXPECT_EQ(quests->calls, (std::vector<std::string>{"CompleteDailyChallengeLevel:2:1"}));
    EXPECT_EQ(manager->CurrentDailyChallengeLevel(), 3);
}

TEST_F(BonusEventManagerTest, InitializeClampsTheProLevelAndSetsUpTheProMultipliers) {
    struct Case {
        int32_t stored;
        int32_t clamped;
    };
    // The range is 0 to 3: -2 is raised to 0, 2 stays and 5 is lowered to 3. The value is set
    // before Start because the clamping belongs to Initialize.
    for (const Case& c : {Case{-2, 0}, Case{2, 2}, Case{5, 3}}) {
        Progress().CurrentDailyChallengeProLevel = c.stored;
        EXPECT_EQ(Start()->CurrentDailyChallengeProLevel(), c.clamped) << c.stored;
    }

    // The setting and the stored multiplier of 3 are in place before the manager starts, yet they
    // have no effect until a pro challenge is held.
    configuration->value.UseRewardEnergyMultiplierInGRX = true;
    Progress().DailyChallengeProRewardMultiplier = 3;
    Progress().LastDailyChallengeSuccessful = true;
    SetNow(BonusEventManagerTestsAt(2024, 3, 10, 12, 0));
    auto manager = Start();
    EXPECT_EQ(manager->GetDailyChallengeRewardMultipliers()->GetMultiplier(BonusEventManagerTestsType::Feathers), 1)
        << "no pro challenge is held";
    ASSERT_TRUE(manager->TryToActivateDailyChallengeProEvent());
    // Asked for again after the activation. Feathers and food now take the stored multiplier,
    // while energy stays at 1.
    auto multipliers = manager->GetDailyChallengeRewardMultipliers();
    EXPECT_EQ(multipliers->GetMultiplier(BonusEventManagerTestsType::Feathers), 3);
    EXPECT_EQ(multipliers->GetMultiplier(BonusEventManagerTestsType::Food), 3);
    EXPECT_EQ(multipliers->GetMultiplier(BonusEventManagerTestsType::Energy), 1);
}

TEST_F(BonusEventManagerTest, AStartTimeThatGivesNoDateLetsTheChallengeActivateAtOnce) {
    // A negative time of day. Both variants answer with the server time's default date instead of
    // failing.
    configuration->value.DailyChallengeStartTime = "-01:00";
    auto manager = Start();
    EXPECT_EQ(manager->NextTimeAllowedToActivateDailyChallengeEvent(), Backend::PellickServerTime::BraskDefaultTime());
    EXPECT_EQ(manager->NextTimeAllowedToActivateDailyChallengeProEvent(),
              Backend::PellickServerTime::BraskDefaultTime());
}

TEST_F(BonusEventManagerTest, TheMagicDuckBecomesTheDaysFoodMultiplied) {
    using Source = GameServer::Common::Models::Hatchlings::HatchlingFoodSource;
    // amounts are the day's food entries; amount, ids and warned are the total, the number of
    // claimed entries and the log outcome expected for them.
    struct Case {
        const char* name;
        std::vector<int32_t> amounts;
        int32_t amount;
        size_t ids;
        bool warned;
    };
    // The multiplier is 2 and the first entry 10, so the target is 20. In the first case 10 + 5 +
    // 5 reaches it and the three entries are claimed. In the second 10 + 5 gives 15, so the reward
    // falls back to the first entry alone and a warning is logged.
    const Case cases[] = {
        {"the entries reach twice the first", {10, 5, 5}, 20, 3, false},
        {"the entries fall short", {10, 5}, 10, 1, true},
    };
    auto manager = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager and the food controller serve both cases, so the entries of the previous one
        // are removed.
        food->entries.clear();
        std::vector<std::string> ids;
        for (int32_t amount : c.amounts) {
            BonusEventManagerTestsFoodEntry entry;
            entry.Id = Runtime::Guid::NewGuid();
            entry.Source = Source::DailyChallenge;
            entry.Amount = amount;
            food->entries.push_back(entry);
            ids.push_back(entry.Id.ToString());
        }
        // An entry of another source, placed second. If the source were ignored, its 100 would
        // pass the target at once and its id would appear among the claimed ones.
        BonusEventManagerTestsFoodEntry other;
        other.Id = Runtime::Guid::NewGuid();
        other.Source = Source::GruntharPanic;
        other.Amount = 100;
        food->entries.insert(food->entries.begin() + 1, other);

        // Built anew for each case, with food as the doubled type.
        auto multipliers = std::make_shared<Rewards::RewardMultiplierController>();
        multipliers->SetMultipliers({BonusEventManagerTestsType::Food}, 2);
        EngineTests::LogCapture log;
        // The duck stands between two ordinary rewards, so the checks below also show that the
        // food takes its place and the neighbours keep theirs.
        Rewards::RewardList rewards = manager->PrepareRewards(
            {BonusEventManagerTestsData("Feathers", 50), BonusEventManagerTestsData("Spell", 1, "MagicDuck"),
             BonusEventManagerTestsData("HardCurrency", 5)},
            Source::DailyChallenge, BonusEventManagerTestsSource::DailyChallengeReward, multipliers);

        EXPECT_TRUE(factory->multipliers.empty()) << "the multipliers are removed again";
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0]->RewardType(), BonusEventManagerTestsType::Feathers);
        EXPECT_EQ(rewards[2]->RewardType(), BonusEventManagerTestsType::HardCurrency);
        ASSERT_EQ(rewards[1]->RewardType(), BonusEventManagerTestsType::Food);
        EXPECT_EQ(rewards[1]->Amount(), c.amount);
        // The ids are joined by commas without spaces, in the order of the entries and beginning
        // with the first.
        std::string expectedIds = ids[0];
        for (size_t i = 1; i < c.ids; ++i) expectedIds += "," + ids[i];
        EXPECT_EQ(Rewards::Unbox<std::string>(rewards[1]->ToDictionary().at("ClaimIds")), expectedIds);
        // Compared with the expected flag, so the first case also fails if the warning appears
        // without cause.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning,
                               "Could not give correct food reward: 15 / 20 Multiplier: 2 "
                               "Entries: 2"),
                  c.warned);
    }

    // Without a magic duck, or with the giveaway off, nothing is swapped.
    Rewards::RewardList plain =
        manager->PrepareRewards({BonusEventManagerTestsData("Spell", 1, "Chili")}, Source::DailyChallenge,
                                BonusEventManagerTestsSource::DailyChallengeReward,
                                std::make_shared<Rewards::DefaultRewardMultiplierController>());
    // The food entries of the last case are still present, so it is the spell's identifier that
    // decides: "Chili" stays a spell.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->RewardType(), BonusEventManagerTestsType::Spell);
}

TEST_F(BonusEventManagerTest, FeathersLoseTheirBirdAndExclusionsAreAdded) {
    auto manager = Start();
    Rewards::RewardData data = BonusEventManagerTestsData("Feathers", 40);
    // This entry ties the feathers to the bird of the day, and the conversion has to remove it.
    data.insert_or_assign("FeatherProviderMode", Rewards::Box(std::string("BirdOfTheDay")));
    auto feathers = std::make_shared<RewardTesting::TestReward>(BonusEventManagerTestsType::Feathers, 40, data);
    Rewards::RewardPtr converted =
        manager->ConvertFeathersToNextDayBird(feathers, BonusEventManagerTestsSource::DailyChallengeReward);
    // The conversion returns a new reward with the same amount and without the mode entry.
    ASSERT_NE(converted, feathers);
    EXPECT_EQ(converted->Amount(), 40);
    EXPECT_FALSE(converted->ToDictionary().contains("FeatherProviderMode"));
    auto gems =
        std::make_shared<RewardTesting::TestReward>(BonusEventManagerTestsType::HardCurrency, 5, Rewards::RewardData());
    // Rewards other than feathers come back as the very same object.
    EXPECT_EQ(manager->ConvertFeathersToNextDayBird(gems, BonusEventManagerTestsSource::DailyChallengeReward), gems);

    // Works on a copy: the result keeps the amount of 40 and gains the exclusions, while the
    // dictionary passed in stays as it was.
    Rewards::RewardData excluded = BonusEventManager::AddExcludeConfiguration(data);
    EXPECT_EQ(Rewards::Unbox<int32_t>(excluded.at("Amount")), 40);
    EXPECT_FALSE(data.contains(Rewards::RewardDataKeys::ExcludeEvents)) << "the given data is not changed";
    // The exclusions are stored as a nested dictionary; reading them back has to give a
    // configuration equal to the one that excludes everything.
    EXPECT_EQ(ExcludeEventConfiguration::FromDictionary(
                  Rewards::Unbox<Rewards::RewardData>(excluded.at(Rewards::RewardDataKeys::ExcludeEvents))),
              ExcludeEventConfiguration::CreateExcludeAll());
}

}  // namespace
}  // namespace Brask::Tezra::Events
