// The pig thief controller: starts, wins, losses, catches, escapes and time-outs with their
// cooldowns and records; what the screens are shown and when the rewards are claimed; the clamped
// escape distance; the configuration's reward entries; the saved section's merge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/tests/SagaEventFakes.h"
#include "server/model/rewards/RewardSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using PigThiefControllerTestsAction = PigThiefEventAction;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;
using RewardEntry = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

// Copies the object's members in their order and keeps each value's JSON type, so a test can write
// a malformed entry, such as an Amount of "5" or 1.5, and hand it to the controller as it stands.
RewardEntry PigThiefControllerTestsEntry(nlohmann::ordered_json object) {
    RewardEntry entry;
    for (auto& [key, value] : object.items()) entry.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return entry;
}

// Without rewards the trigger still starts an event; its reward list is then empty.
PigThiefTrigger Trigger(int32_t level, int32_t appearDistance, std::vector<RewardEntry> rewards = {}) {
    PigThiefTrigger trigger;
    trigger.TriggerLevel = level;
    trigger.ThiefAppearDistance = appearDistance;
    trigger.Rewards = std::move(rewards);
    return trigger;
}

// Writes "<call>(<arguments>)" for each call; every animation completes at once unless `pending`.
class RecordingPresenter final : public IPigThiefEventPresenter {
public:
    // The calls in the order they were made. Tests compare the whole list where the order of the
    // screens matters.
    std::vector<std::string> calls;
    // Set by the controller, called by ShowPending. It is filled only for a controller made with
    // this presenter, so ShowPending must not be used after Make(false).
    Callback onEntry;
    Callback onTimer;
    // Kept apart because the text recorded for a start names only the thief's level.
    Rewards::RewardList startRewards;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;

    void SetProgressBarEntryCallback(Callback callback) override { onEntry = std::move(callback); }
    void SetEventTimerExpiredCallback(Callback callback) override { onTimer = std::move(callback); }
    Runtime::Task<void> StartEventAsync(int32_t thiefLevelNumber, Runtime::DateTime,
                                        Rewards::RewardList rewards) override {
        startRewards = std::move(rewards);
        return Record("Start(" + std::to_string(thiefLevelNumber) + ")");
    }
    Runtime::Task<void> TimeoutEventAsync() override { return Record("Timeout()"); }
    Runtime::Task<void> WinLevelAsync(int32_t distance) override {
        return Record("Win(" + std::to_string(distance) + ")");
    }
    Runtime::Task<void> LoseLevelAsync(int32_t distance, int32_t level) override {
        return Record("Lose(" + std::to_string(distance) + "," + std::to_string(level) + ")");
    }
    Runtime::Task<void> CompleteEventAsync(int32_t distance) override {
        return Record("Complete(" + std::to_string(distance) + ")");
    }
    Runtime::Task<void> ThiefEscapeAsync(int32_t distance, int32_t level) override {
        return Record("Escape(" + std::to_string(distance) + "," + std::to_string(level) + ")");
    }
    // Recorded directly, not through Record, as closing gives the controller no task to wait on.
    void CloseEvent() override { calls.push_back("Close()"); }
    // Only the number of rewards is written: an active event with the thief at level 8 and one
    // reward gives "Visuals(active,8,1)".
    void InitializeSagaMapVisuals(bool isEventActive, int32_t thiefLevelNumber, Engine::Transform*,
                                  ISagaMapPointProvider*, Rewards::RewardList rewards) override {
        calls.push_back("Visuals(" + std::string(isEventActive ? "active" : "inactive") + "," +
                        std::to_string(thiefLevelNumber) + "," + std::to_string(rewards.size()) + ")");
    }

private:
    // The call is written before the task is returned, so the list shows when an animation was
    // asked for, not when it ended. With a completed task the awaiting controller goes on at once,
    // which is why the tests can Wait without stepping frames.
    Runtime::Task<void> Record(std::string call) {
        calls.push_back(std::move(call));
        return pending ? pending->Task() : Runtime::CompletedTask();
    }
};

// The co_return makes this a coroutine; a routine made from it ends without doing any work.
Engine::Routine PigThiefTestsNothing() { co_return; }

// Records each handout with the section's last action at the moment of the call.
class PigThiefControllerTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = RewardSource;
    // One recorded claim. Its members hold the arguments as they were passed, and the type is
    // written as Source because the name RewardSource is taken by a member here.
    struct Handout {
        Rewards::RewardList Rewards;
        Source RewardSource;
        int32_t RenderQueue;
        bool Register;
        // Copied at the call, since the section goes on changing; reading it after the test step
        // would not show whether the action was cleared before or after the claim.
        PigThiefControllerTestsAction LastActionAtCall;
    };
    // Must be the same object the controller's data holds, as GiveRewardsAsync reads through it. A
    // test that replaces data->Section and then looks at handouts has to set this one too.
    std::shared_ptr<PigThiefData> section;
    std::vector<Handout> handouts;

    // The one overload that records. A claim made while the catch was still waiting would show
    // CompleteEvent in LastActionAtCall instead of None.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool registration) override {
        handouts.push_back({std::move(rewards), source, renderQueue, registration, section->LastAction});
        return Runtime::CompletedTask();
    }
    // Completes without recording, so a claim that came this way would leave handouts empty and
    // fail the tests that count them.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return PigThiefTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return PigThiefTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return PigThiefTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return PigThiefTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return PigThiefTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return PigThiefTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return PigThiefTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }
};

// Returns whatever the field holds at the time of the call. The fixture creates the provider empty
// and fills it in its constructor, before a controller is made.
struct Factories final : Rewards::IRewardFactoryProvider {
    std::shared_ptr<Rewards::IRewardFactory> factory;
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
};
struct Systems final : Rewards::IRewardSystemProvider {
    std::shared_ptr<Rewards::IRewardSystem> system;
    std::shared_ptr<Rewards::IRewardSystem> Get() override { return system; }
};

// Lets a test raise the end of a level by itself, apart from the avatar's move. The two are
// separate inputs to the controller: a loss counts from the event, a win only from the move.
class LevelResults final : public Player::ISagaLevelCompletionNotifier {
public:
    Runtime::Event<int32_t, int32_t, bool> completed;
    Runtime::Event<int32_t, bool> failed;
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return completed; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return failed; }
};

// Holds one of each service, shared by every controller a test makes. The section, the clock and
// the records therefore outlive a controller, and a second Make acts on what the first one left
// behind.
class PigThiefControllerTest : public ClientCommonsTests::FrameTest {
protected:
    // Runs after the member initializers further down. The escape distance, the event's duration
    // and the cooldowns keep the configuration's defaults, which the tests see as 9 levels, 3600
    // s, 18000 s after a catch and 300 s after an escape or a time-out.
    PigThiefControllerTest() {
        configuration->value.IsEnabled = true;
        configuration->value.ThiefData = {
            Trigger(5, 3, {PigThiefControllerTestsEntry({{"RewardType", "HardCurrency"}, {"Amount", 100}})}),
            Trigger(20, 8, {PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", 40}})}),
        };
        factories->factory = factory;
        systems->system = rewardSystem;
        rewardSystem->section = data->Section;
    }

    // Builds the controller from the fixture's current fields, so a field replaced before the
    // call, such as analytics, is the one it gets. The section is not reset: calling this twice in
    // a test stands for a restart.
    std::shared_ptr<PigThiefController> Make(bool withPresenter = true) {
        PigThiefController::Services services;
        services.Configuration = configuration;
        services.Data = data;
        services.ServerTime = clock;
        services.Analytics = analytics;
        if (withPresenter) services.Presenter = presenter;
        services.RewardFactories = factories;
        services.RewardSystems = systems;
        services.LevelCompletion = results;
        auto controller = std::make_shared<PigThiefController>(std::move(services));
        controller->Initialize();
        return controller;
    }

    // The avatar arrives at a level that is the newest unlocked one.
    void Reach(PigThiefController& controller, int32_t level) {
        // Passing the level twice says that it is also the newest unlocked one; a move where the
        // two differ changes nothing for the event. Wait returns without frames because the fake
        // presenter's tasks are complete.
        controller.MovePlayerToLevelAsync(level, level).Wait();
    }
    // Plays the part of the progress bar at the end of its entry, the moment at which the
    // controller shows the change it has kept in LastAction.
    void ShowPending() { presenter->onEntry().Wait(); }
    // Looks the section up at each call, so it follows a test that puts a new one into data.
    PigThiefData& Section() { return *data->Section; }
    // Gives one line per event: the name, its details and, where the event has one, its outcome,
    // as in "map_event_ended 3600:1 won". Nothing is cleared, so a later call returns the earlier
    // records again.
    std::vector<std::string> Records() {
        Frames(3);  // the delayed records
        std::vector<std::string> records;
        for (const auto& event : recording->events) {
            std::string record = event.Name + " " + event.Fields.at("details").value_or("");
            if (event.Fields.Contains("outcome")) record += " " + event.Fields.at("outcome").value_or("");
            records.push_back(std::move(record));
        }
        return records;
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigThiefConfiguration>>
        configuration =
            std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigThiefConfiguration>>();
    std::shared_ptr<Testing::HeldSection<PigThiefData>> data = std::make_shared<Testing::HeldSection<PigThiefData>>();
    // The clock stands still until a test moves it, so times can be compared exactly, such as a
    // cooldown's end with now plus 18000 s.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    // Declared before analytics, whose initializer takes it; members are built in the order of
    // their declaration.
    std::shared_ptr<Testing::RecordingAnalytics> recording = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<PigThiefAnalytics> analytics = std::make_shared<PigThiefAnalytics>(
        recording, recording, recording, std::make_shared<Testing::FakeLevelInfo>());
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = RewardTesting::TypedTestRewards();
    std::shared_ptr<PigThiefControllerTestsRewardSystem> rewardSystem =
        std::make_shared<PigThiefControllerTestsRewardSystem>();
    std::shared_ptr<Factories> factories = std::make_shared<Factories>();
    std::shared_ptr<Systems> systems = std::make_shared<Systems>();
    std::shared_ptr<LevelResults> results = std::make_shared<LevelResults>();
};

// Follows one event from start to claim. The catch has two stages: the move ends the event in the
// section at once, and the bar's entry later shows it and hands out the reward.
TEST_F(PigThiefControllerTest, AThiefOneLevelAheadIsCaughtAtTheNextLevelAndTheCatchIsClaimedOnceShown) {
    configuration->value.ThiefData[0].ThiefAppearDistance = 1;
    auto controller = Make();
    Reach(*controller, 5);
    // The player is at 5 and the thief 1 ahead, so it is shown at level 6.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"Start(6)"}));
    ASSERT_EQ(presenter->startRewards.size(), 1u);
    EXPECT_EQ(presenter->startRewards[0]->Amount(), 100);
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::None) << "the start was shown";
    EXPECT_EQ(Section().EventInstanceId, 1);
    EXPECT_EQ(Section().ActivationTime, clock->now);

    Reach(*controller, 6);
    EXPECT_FALSE(Section().IsEventActive);
    // The kept action is what makes the controller still count as active although the section's
    // own flag is already off.
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::CompleteEvent);
    EXPECT_TRUE(controller->IsEventActive()) << "active until the catch has been shown";
    EXPECT_EQ(controller->ThiefDistance(), 1) << "shown from where the thief stood";
    // Counted from the move that caught the thief, not from the later showing: 18000 s is five
    // hours.
    EXPECT_EQ(Section().CooldownEndTime, clock->now.AddSeconds(18000));
    EXPECT_TRUE(rewardSystem->handouts.empty()) << "nothing is granted before the catch is shown";

    ShowPending();
    // Complete gets the distance before the win, 1, so that the screens can move the pig from
    // where it was last shown.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"Start(6)", "Complete(1)", "Close()"}));
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const PigThiefControllerTestsRewardSystem::Handout& handout = rewardSystem->handouts[0];
    // With the action cleared first, a claim that is interrupted or entered again finds nothing
    // left to claim, so the reward cannot be handed out twice.
    EXPECT_EQ(handout.LastActionAtCall, PigThiefControllerTestsAction::None)
        << "the action is cleared before the claim";
    EXPECT_EQ(handout.RewardSource, RewardSource::PigThief);
    EXPECT_EQ(handout.RenderQueue, -1);
    EXPECT_TRUE(handout.Register);
    ASSERT_EQ(handout.Rewards.size(), 1u);
    EXPECT_EQ(handout.Rewards[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_FALSE(controller->IsEventActive());
    ShowPending();
    EXPECT_EQ(rewardSystem->handouts.size(), 1u) << "a second entry claims nothing";

    // A trigger reached during the winner cooldown starts nothing; after it, the next one does.
    clock->Advance(Runtime::TimeSpan::FromSeconds(17999));
    // One second of the 18000 is left. This question looks at the level and the triggers only, so
    // a yes here does not mean that the move that follows will start an event.
    EXPECT_TRUE(controller->CanStartEventAtLevel(20, 20)) << "the cooldown is not asked";
    Reach(*controller, 20);
    EXPECT_FALSE(Section().IsEventActive);
    // The player's level is saved even though the cooldown kept the event from starting.
    EXPECT_EQ(Section().CurrentPlayerLevel, 20);
    // A start carries the seconds left, the thief's distance and the escape distance; progress
    // carries 1 for a win or -1 for a loss, the new distance and the escape distance; an end
    // carries the seconds left and the number of counted wins and losses.
    EXPECT_EQ(Records(), (std::vector<std::string>{"map_event_started 3600:1:9", "map_event_progress 1:0:9",
                                                   "map_event_ended 3600:1 won"}));
}

// With a distance of 0 the thief stands on the player's own level. The next win catches it, and
// the stored distance stays 0 instead of falling to -1, while the win still counts as one action.
TEST_F(PigThiefControllerTest, AThiefAtDistanceZeroIsCaughtAtTheFirstWinWithoutLoweringTheDistance) {
    configuration->value.ThiefData[0].ThiefAppearDistance = 0;
    auto controller = Make();
    Reach(*controller, 5);
    Reach(*controller, 6);
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::CompleteEvent);
    EXPECT_EQ(Section().ThiefDistance, 0);
    EXPECT_EQ(Section().EventActionCount, 1);
    // Record 0 is the start, so the win's progress is record 1: won, distance 0, escape distance
    // 9.
    EXPECT_EQ(Records().at(1), "map_event_progress 1:0:9");
}

// A move counts as a win only if the level is the newest unlocked one and lies beyond the player's
// stored level. How far beyond makes no difference.
TEST_F(PigThiefControllerTest, OnlyANewNewestLevelCountsAndSeveralSkippedLevelsCountOneWin) {
    auto controller = Make();
    Reach(*controller, 5);
    ASSERT_EQ(Section().ThiefDistance, 3);
    controller->MovePlayerToLevelAsync(6, 7).Wait();  // not the newest unlocked level
    Reach(*controller, 5);                            // not beyond the player
    Reach(*controller, 4);
    EXPECT_EQ(Section().ThiefDistance, 3);
    EXPECT_EQ(Section().EventActionCount, 0);

    Reach(*controller, 9);
    // From 5 to 9 is four levels, but the distance falls only from 3 to 2.
    EXPECT_EQ(Section().ThiefDistance, 2) << "one win only";
    EXPECT_EQ(Section().CurrentPlayerLevel, 9);
    EXPECT_EQ(controller->ThiefDistance(), 3) << "the win is still to be shown";
    // While the win waits to be shown, the thief's level is worked out from the old distance: 9 +
    // 3 = 12. Once it has been shown the new distance counts, and 9 + 2 = 11.
    EXPECT_EQ(controller->ThiefLevelNumber(), 12);
    ShowPending();
    // The presenter is given the distance from before the win, as for a catch.
    EXPECT_EQ(presenter->calls.back(), "Win(3)");
    EXPECT_EQ(controller->ThiefLevelNumber(), 11);

    // Levels already passed never start an event.
    data->Section = std::make_shared<PigThiefData>();
    // The stored level 6 is already past the trigger at 5, so the move to 5 is no progress and the
    // instance id stays at its initial 0.
    Section().CurrentPlayerLevel = 6;
    Reach(*controller, 5);
    EXPECT_EQ(Section().EventInstanceId, 0);
}

// At distance 8 with an escape distance of 9, a single loss brings the thief to 9, which ends the
// event.
TEST_F(PigThiefControllerTest, OneLossFromTheEscapeDistanceLetsTheThiefEscape) {
    configuration->value.ThiefData[0].ThiefAppearDistance = 8;
    auto controller = Make();
    Reach(*controller, 5);
    EXPECT_TRUE(controller->IsLastLevelBeforeEscape());
    results->failed.Raise(4, false);  // not the newest level: nothing
    EXPECT_EQ(Section().EventActionCount, 0);

    results->failed.Raise(5, true);
    // The loss is stored as ThiefEscape, not as LoseLevel, so the screens show one escape and no
    // separate lost level.
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::ThiefEscape);
    EXPECT_EQ(Section().ThiefDistance, 9);
    // The 300 s after a lost event are much shorter than the 18000 s after a catch.
    EXPECT_EQ(Section().CooldownEndTime, clock->now.AddSeconds(300));
    // The question is true only at exactly one step before the escape; at 9 the thief is already
    // gone.
    EXPECT_FALSE(controller->IsLastLevelBeforeEscape());
    ShowPending();
    EXPECT_EQ(presenter->calls.back(), "Close()");
    // Call 0 is the start. The escape is shown from the old distance 8, with the thief at level 5
    // + 8 = 13.
    EXPECT_EQ(presenter->calls.at(1), "Escape(8,13)");
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_EQ(Records(), (std::vector<std::string>{"map_event_started 3600:8:9", "map_event_progress -1:9:9",
                                                   "map_event_ended 3600:1 failed"}));
}

// A configured distance is brought into 2 to 12 before any rule uses it. Each case checks that the
// getter, the last-level question, the analytics text and the loss itself agree on the same
// clamped number.
TEST_F(PigThiefControllerTest, TheEscapeDistanceIsClampedForEveryRule) {
    struct Case {
        int32_t configured;
        int32_t clamped;
        int32_t appearDistance;
        PigThiefControllerTestsAction afterOneLoss;
    };
    // With 20 clamped to 12, a thief at 11 escapes after one loss, as 11 + 1 = 12, while one at 10
    // only moves to 11. With -5 clamped to 2, a thief that starts at 4 is already beyond the limit
    // and still escapes at its first loss, so the rule is "at least", not "equal".
    for (const Case& c : {Case{20, 12, 11, PigThiefControllerTestsAction::ThiefEscape},
                          Case{20, 12, 10, PigThiefControllerTestsAction::LoseLevel},
                          Case{1, 2, 1, PigThiefControllerTestsAction::ThiefEscape},
                          Case{-5, 2, 4, PigThiefControllerTestsAction::ThiefEscape},
                          Case{9, 9, 7, PigThiefControllerTestsAction::LoseLevel}}) {
        SCOPED_TRACE(c.configured);
        // A new section for each case: an event left over from the case before would keep the next
        // one from starting. The reward system is pointed at the same new section.
        data->Section = std::make_shared<PigThiefData>();
        rewardSystem->section = data->Section;
        configuration->value.ThiefEscapeDistance = c.configured;
        configuration->value.ThiefData[0].ThiefAppearDistance = c.appearDistance;
        auto controller = Make();
        TestSupport::ExpectLoggedErrors expected("ThiefEscapeDistance");
        Reach(*controller, 5);
        EXPECT_EQ(controller->ThiefEscapeDistance(), c.clamped);
        // Unlike the escape itself, this question needs an exact match. For the case of -5 it
        // compares 4 + 1 with 2 and is false, although the next loss ends the event.
        EXPECT_EQ(controller->IsLastLevelBeforeEscape(), c.appearDistance + 1 == c.clamped);
        // The first case gives "PigThief:5:11:12".
        EXPECT_EQ(controller->GetActiveEventStateAnalytics(),
                  "PigThief:5:" + std::to_string(c.appearDistance) + ":" + std::to_string(c.clamped));
        results->failed.Raise(5, true);
        EXPECT_EQ(Section().LastAction, c.afterOneLoss);
    }
    // The records of all cases pile up in one recorder; the first belongs to the case of 11 and
    // 20, and it too carries the clamped 12.
    EXPECT_EQ(Records().at(0), "map_event_started 3600:11:12");
}

TEST_F(PigThiefControllerTest, AnEscapeDistanceOutsideTheRangeIsReportedOnceInARow) {
    configuration->value.ThiefEscapeDistance = 20;
    auto controller = Make();
    TestSupport::ExpectLoggedErrors expected("ThiefEscapeDistance 20 is outside 2..12; 12 is used.");
    // Only the logging matters here, so the results are dropped. The getter is asked many times
    // during an event, and a line for each call would flood the log.
    controller->ThiefEscapeDistance();
    controller->ThiefEscapeDistance();
    size_t lines = 0;
    // Each comparison adds 0 or 1, so lines becomes the number of entries with this text.
    for (const auto& entry : log.Entries()) lines += entry.message.find("ThiefEscapeDistance 20") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// The saved run flag stands for a run whose end was not reported. Entering the map with the flag
// still set counts as a loss and clears it, which is why the second entry changes nothing.
TEST_F(PigThiefControllerTest, AMapEntryWithAnUnfinishedEventRunCountsOneLossOnce) {
    auto controller = Make();
    Reach(*controller, 5);
    controller->StartRun(4, 5);
    EXPECT_FALSE(Section().EventRunStarted) << "only the newest level is the event's run";
    controller->StartRun(5, 5);
    EXPECT_TRUE(Section().EventRunStarted);
    // StartRun sets two flags: the section's, which decides about the loss, and that of the
    // analytics, which this text comes from.
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "PigThief");

    // The event's time runs out during the run: no time-out while it lasts.
    clock->Advance(Runtime::TimeSpan::FromSeconds(3601));
    // The clock is 3601 s past the start and the event lasts 3600 s, yet the started run holds the
    // time-out back.
    controller->UpdateEventTimeAsync().Wait();
    EXPECT_TRUE(Section().IsEventActive);

    controller->EnterSagaMapAsync(5, 5).Wait();
    controller->EnterSagaMapAsync(5, 5).Wait();
    // One loss for two entries: 3 becomes 4, still short of the escape distance 9.
    EXPECT_EQ(Section().ThiefDistance, 4);
    EXPECT_EQ(Section().EventActionCount, 1);
    EXPECT_FALSE(Section().EventRunStarted);
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "");
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::LoseLevel);

    // Shown at the bar's entry, which then times the event out.
    ShowPending();
    // One entry of the bar does both, in this order: it shows the waiting loss, from distance 3
    // and level 5 + 3 = 8, and only then checks the time and shows the time-out.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"Start(8)", "Lose(3,8)", "Timeout()", "Close()"}));
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::None);
    EXPECT_FALSE(controller->IsEventActive());
    EXPECT_EQ(Section().CooldownEndTime, clock->now.AddSeconds(300));
    // The event is over, so another look at the time must not add a second end record.
    controller->UpdateEventTimeAsync().Wait();
    // The seconds left are 3600 - 3601 = -1, and the one counted action is the loss.
    EXPECT_EQ(Records(), (std::vector<std::string>{"map_event_started 3600:3:9", "map_event_progress -1:4:9",
                                                   "map_event_ended -1:1 time_expired"}));
}

// The finished level and the avatar's move report the same win. Only the move lowers the distance;
// if both did, it would be 1 here instead of 2.
TEST_F(PigThiefControllerTest, AWonRunOnlyClearsTheRunAndTheWinCountsAtTheMove) {
    auto controller = Make();
    Reach(*controller, 5);
    controller->StartRun(5, 5);
    results->completed.Raise(5, 1, true);
    EXPECT_FALSE(Section().EventRunStarted);
    EXPECT_EQ(Section().ThiefDistance, 3);
    Reach(*controller, 6);
    EXPECT_EQ(Section().ThiefDistance, 2);
}

// The refusal needs an active event and the player's own level. Other levels can be replayed, and
// with the configuration switched off the level 5 is free again although the section still holds
// the event.
TEST_F(PigThiefControllerTest, AReplayIsRefusedOnlyAtThePlayersLevelWhileTheEventIsActive) {
    auto controller = Make();
    EXPECT_TRUE(controller->ShouldAllowReplay(0));
    Reach(*controller, 5);
    EXPECT_FALSE(controller->ShouldAllowReplay(5));
    EXPECT_TRUE(controller->ShouldAllowReplay(4));
    configuration->value.IsEnabled = false;
    EXPECT_TRUE(controller->ShouldAllowReplay(5));
}

TEST_F(PigThiefControllerTest, WhenDisabledNothingStartsAndNothingIsActiveWhateverTheSectionHolds) {
    // A default configuration is not enabled. The trigger is set, so that it is the switch and not
    // a missing trigger that keeps the event from starting.
    configuration->value = PigThiefConfiguration();
    configuration->value.ThiefData = {Trigger(5, 3)};
    auto controller = Make();
    SagaMapEventController hub({controller});
    hub.MovePlayerToLevelAsync(5, 5).Wait();
    EXPECT_EQ(Section().EventInstanceId, 0);
    EXPECT_FALSE(hub.CanStartEventAtLevel(5, 5));
    // Put in by hand, as if the event had been running when it was disabled. Neither the active
    // flag nor the waiting action may make it count as active.
    Section().IsEventActive = true;
    Section().LastAction = PigThiefControllerTestsAction::WinLevel;
    EXPECT_FALSE(controller->IsEventActive());
    EXPECT_FALSE(hub.IsEventActiveOfType<PigThiefController>());
    EXPECT_TRUE(presenter->calls.empty());
}

// Only a presenter that has shown the start clears the action. Without one it stays Start and can
// still be shown later, and the event is active in the meantime.
TEST_F(PigThiefControllerTest, WithoutAPresenterTheStartStaysToBeShown) {
    auto controller = Make(false);
    Reach(*controller, 5);
    EXPECT_EQ(Section().LastAction, PigThiefControllerTestsAction::Start);
    EXPECT_TRUE(controller->IsEventActive());
}

TEST_F(PigThiefControllerTest, TheActiveRewardsComeFromTheStartedTriggerElseTheLast) {
    // Goes in at index 1, behind the first trigger for level 5. It has distance 7 and no rewards,
    // so both the distance 3 and the one reward below show which of the two was used.
    configuration->value.ThiefData.insert(configuration->value.ThiefData.begin() + 1, Trigger(5, 7));
    auto controller = Make();
    Reach(*controller, 5);
    EXPECT_EQ(Section().ThiefDistance, 3) << "the first trigger of a level counts";
    controller->InitializeSagaMapVisuals(nullptr, nullptr, nullptr);
    // The thief is at 5 + 3 = 8, and the first trigger has one reward.
    EXPECT_EQ(presenter->calls.back(), "Visuals(active,8,1)");

    // No trigger has level 99, as when the configuration changed during an event. The last trigger
    // then gives the rewards, here the Feathers of level 20; with no triggers at all the list is
    // empty.
    Section().ActivatedTrigger = 99;
    Rewards::RewardList rewards = controller->GetActiveRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->RewardType(), RewardType::Feathers);
    configuration->value.ThiefData.clear();
    EXPECT_TRUE(controller->GetActiveRewards().empty());
}

// Eleven entries, of which the first and the last are good. The bad ones fail one at a time: wrong
// case, a number as the type, an unknown or missing type, and an Amount that is out of range, a
// fraction, a text or missing.
TEST_F(PigThiefControllerTest, RewardEntriesWhoseTypeIsNoExactNameOrWhoseAmountIsNo32BitIntegerAreLeftOut) {
    configuration->value.ThiefData = {
        Trigger(5, 3,
                {PigThiefControllerTestsEntry({{"RewardType", "HardCurrency"}, {"Amount", 100}, {"Identifier", "x"}}),
                 PigThiefControllerTestsEntry({{"RewardType", "hardcurrency"}, {"Amount", 1}}),
                 PigThiefControllerTestsEntry({{"RewardType", 0}, {"Amount", 1}}),
                 PigThiefControllerTestsEntry({{"RewardType", "NoSuchType"}, {"Amount", 1}}),
                 PigThiefControllerTestsEntry({{"Amount", 1}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", 2147483648LL}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", -2147483649LL}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", 1.5}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", "5"}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}}),
                 PigThiefControllerTestsEntry({{"RewardType", "Feathers"}, {"Amount", -2147483648LL}})})};
    auto controller = Make();
    // Set directly instead of starting an event, so the rewards are built only by the single call
    // below and the log lines can be counted.
    Section().ActivatedTrigger = 5;
    TestSupport::ExpectLoggedErrors expected("is left out");
    Rewards::RewardList rewards = controller->GetActiveRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Amount(), 100);
    const auto* built = dynamic_cast<RewardTesting::TestReward*>(rewards[0].get());
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->BuiltFrom().contains("Identifier")) << "the whole entry goes to the factory";
    // The lowest 32-bit integer is still accepted, while the entry with one less is left out.
    EXPECT_EQ(rewards[1]->Amount(), -2147483648);
    // Two requests only: an entry that is left out never reaches the factory.
    EXPECT_EQ(factory->Sources(), (std::vector<RewardSource>{RewardSource::PigThief, RewardSource::PigThief}));
    size_t lines = 0;
    for (const auto& entry : log.Entries()) lines += entry.message.find("is left out") != std::string::npos;
    // Eleven entries less the two good ones, with one line for each.
    EXPECT_EQ(lines, 9u);
}

TEST_F(PigThiefControllerTest, TheRunFlagOfTheAnalyticsIsNotSaved) {
    auto controller = Make();
    Reach(*controller, 5);
    controller->StartRun(5, 5);
    // Parsed as ordered JSON, since the plain type sorts its keys and the order of writing would
    // be lost.
    nlohmann::ordered_json written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(Section()));
    std::vector<std::string> keys;
    for (auto& [key, value] : written.items()) keys.push_back(key);
    // Fixes the names and the order of the saved members. A flag added to the section by mistake
    // would show up here as an extra key.
    EXPECT_EQ(keys, (std::vector<std::string>{"EventInstanceId", "IsEventActive", "ActivationTime", "ActivatedTrigger",
                                              "CurrentPlayerLevel", "ThiefDistance", "LastAction", "EventRunStarted",
                                              "EventActionCount", "CooldownEndTime"}));
    // The enum is saved by its name, so renaming a value would change the saved format.
    EXPECT_EQ(written["LastAction"], "None");
    // After a restart the saved run flag stands, the analytics' does not.
    analytics = std::make_shared<PigThiefAnalytics>(recording, recording, recording,
                                                    std::make_shared<Testing::FakeLevelInfo>());
    // Gets the new analytics but the old section, which is what a restart leaves: saved state
    // stays and state in memory is gone.
    auto restarted = Make();
    EXPECT_TRUE(Section().EventRunStarted);
    EXPECT_EQ(restarted->GetRelevantEventStateAnalytics(), "");
}

// The start time decides first, then the player's level, then the thief's distance, and each is
// looked at only if those before it are equal. In the first case the other copy started 1 s later
// and wins in spite of its lower level.
TEST(PigThiefDataTest, AMergeTakesTheLaterStartedCopyThenTheFurtherPlayerThenTheFartherThief) {
    const Runtime::DateTime start(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc);
    struct Case {
        const char* name;
        double otherStartOffset;
        int32_t otherLevel;
        int32_t otherDistance;
        bool otherWins;
    };
    for (const Case& c :
         {Case{"started later, less progress", 1, 3, 1, true}, Case{"same start, further player", 0, 11, 1, true},
          Case{"same start, farther thief", 0, 10, 6, true},
          Case{"same start, lower level and nearer thief", 0, 9, 4, false},
          Case{"started earlier, more progress", -1, 30, 9, false}}) {
        SCOPED_TRACE(c.name);
        // A member the section does not know is kept when reading and written back when saving;
        // "Mine" is there to show that the merge does not lose it.
        auto local = Runtime::Json::Deserialize<PigThiefData>(R"({"Mine": 1})");
        auto mine = std::make_shared<PigThiefData>(local);
        mine->ActivationTime = start;
        mine->CurrentPlayerLevel = 10;
        mine->ThiefDistance = 5;
        // The ids 2 and 3 differ only to tell which copy's content was taken; they are no part of
        // the comparison.
        mine->EventInstanceId = 2;
        auto other = std::make_shared<PigThiefData>(Runtime::Json::Deserialize<PigThiefData>(R"({"Theirs": 1})"));
        other->ActivationTime = start.AddSeconds(c.otherStartOffset);
        other->CurrentPlayerLevel = c.otherLevel;
        other->ThiefDistance = c.otherDistance;
        other->EventInstanceId = 3;
        other->LastAction = PigThiefControllerTestsAction::LoseLevel;
        other->CooldownEndTime = start.AddSeconds(300);

        // The result is the local object in every case. If the other copy wins, its values are
        // taken over into it, so whoever holds the section sees the merged state.
        EXPECT_EQ(mine->Resolve(other), mine);
        EXPECT_EQ(mine->EventInstanceId, c.otherWins ? 3 : 2);
        EXPECT_EQ(mine->CurrentPlayerLevel, c.otherWins ? c.otherLevel : 10);
        EXPECT_EQ(mine->LastAction,
                  c.otherWins ? PigThiefControllerTestsAction::LoseLevel : PigThiefControllerTestsAction::None);
        // The whole state is taken from one copy and not picked value by value: the cooldown comes
        // along if the other wins and stays unset if it loses.
        EXPECT_EQ(mine->CooldownEndTime, c.otherWins ? start.AddSeconds(300) : Runtime::DateTime());
        const std::string written = Runtime::Json::Serialize(*mine);
        EXPECT_NE(written.find("\"Mine\":1"), std::string::npos);
        EXPECT_EQ(written.find("Theirs"), std::string::npos) << "the other copy's unknown members are not merged";
    }
    auto mine = std::make_shared<PigThiefData>();
    // A section of another type cannot be merged: the local one is returned unchanged.
    EXPECT_EQ(mine->Resolve(std::make_shared<PigFightData>()), mine);
    EXPECT_EQ(mine->EventInstanceId, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
