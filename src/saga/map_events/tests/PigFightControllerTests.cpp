// The pig fight event's rules over the built-in templates: when events start and end, how won
// runs become quests and rewards on the map, and the faults of the progress update and the claim.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/run/RunStats.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Event.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaInstallers.h"
#include "saga/map_events/pig_fight/PigFightAnalytics.h"
#include "saga/map_events/pig_fight/PigFightConfiguration.h"
#include "saga/map_events/pig_fight/PigFightController.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/tests/PigFightTestSupport.h"
#include "saga/quests/PigFightQuestController.h"
#include "saga/tests/SagaEventFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;

Runtime::Task<void> NothingToRun() { co_return; }
Engine::Routine NoRoutine() { co_return; }

// Records what the controller shows; a bar entry begins and finishes when the test says so.
class PigFightControllerTestsPresenter final : public IPigFightEventPresenter {
public:
    // Kept rather than run: a test calls timerExpired or barEntered itself to choose the moment,
    // and the installer test checks that both were set.
    void SetEventTimerExpiredCallback(std::function<Runtime::Task<void>()> callback) override {
        timerExpired = std::move(callback);
    }
    void SetProgressBarEntryCallback(std::function<Runtime::Task<void>()> callback) override {
        barEntered = std::move(callback);
    }
    Runtime::Task<void> TimeoutEventAsync() override { return Record("timeout"); }
    Runtime::Task<void> CompleteEventAsync() override { return Record("complete event"); }
    // The presenter keeps the source and does not complete it, so a completed source found in
    // blocking later shows that the controller released it.
    Runtime::Task<void> UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs, bool isCompleted) override {
        blocking.push_back(tcs);
        return Record(isCompleted ? "update to target" : "update");
    }
    Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3) override {
        return Record("particles " + std::to_string(particleCount));
    }
    void StartQuest() override { calls.push_back("start quest"); }
    void CompleteQuest() override { calls.push_back("complete quest"); }
    std::string GetAdvisorLocaleForCompletedLevels() override { return "Only the newest level"; }
    // Without an entry there is nothing to wait for and the task is completed already. A finished
    // entry stays in pendingEntry, so later waits pass too until BeginEntry puts an open one in
    // its place.
    Runtime::Task<void> WaitForProgressBarEntryCompleted() override {
        return pendingEntry ? pendingEntry->Task() : Runtime::CompletedTask();
    }
    // Only BeginEntry raises this count, so comparing it before and after a handout tells whether
    // the handout made the bar begin a new entry.
    int32_t ProgressBarEntriesBegun() override { return entriesBegun; }
    void InitializeSagaMapVisuals(Engine::Transform*, ISagaMapPointProvider*, ISagaMapActionsHandler*) override {}

    void BeginEntry() {
        ++entriesBegun;
        pendingEntry.emplace();
    }
    void FinishEntry() {
        if (pendingEntry) pendingEntry->TrySetResult();
    }

    std::function<Runtime::Task<void>()> timerExpired;
    std::function<Runtime::Task<void>()> barEntered;
    std::vector<std::string> calls;
    std::vector<Runtime::TaskCompletionSource<bool>> blocking;
    std::optional<Runtime::TaskCompletionSource<void>> pendingEntry;
    int32_t entriesBegun = 0;

private:
    // The name is stored during the call itself, before the task is returned, so the list shows
    // the order in which the controller made its calls.
    Runtime::Task<void> Record(std::string call) {
        calls.push_back(std::move(call));
        return Runtime::CompletedTask();
    }
};

// Each handout stays open until the test ends it (or ends at once); it may hide the bar, whose
// entry then begins when the handout is over, or fail.
class PigFightControllerTestsRewardSystem final : public Rewards::IRewardSystem, public Rewards::IRewardSystemProvider {
public:
    using Source = Rewards::RewardModels::RewardSource;
    // eventActiveAtCall and eventIndexAtCall are copied when the handout begins, because the saved
    // section goes on changing and could not tell afterwards whether the event had ended first.
    struct Handout {
        Rewards::RewardList rewards;
        Source source;
        int32_t renderQueue;
        bool registered;
        bool eventActiveAtCall;
        int32_t eventIndexAtCall;
    };

    // An aliasing shared_ptr with no owner: it points at this object but does not keep it alive,
    // so the fixture's own pointer has to outlast each use of the result.
    std::shared_ptr<Rewards::IRewardSystem> Get() override { return {std::shared_ptr<void>(), this}; }

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool shouldRegisterRewards) override {
        // data must point at the section the controller is working on; a test that replaces the
        // section and then reads these copies has to set data again. The call is recorded before
        // the outcome is chosen, so failing handouts are listed too.
        handouts.push_back(
            {std::move(rewards), source, renderQueue, shouldRegisterRewards, data->IsEventActive, data->EventIndex});
        if (fails) return Fail();
        if (endAtOnce) return Ended();
        // There is room for one open handout: a second call before EndHandout would replace it,
        // and the test could no longer end the first task.
        open.emplace();
        return open->Task();
    }
    // Ends the open handout; a handout that hides the bar lets it begin its entry again.
    void EndHandout() {
        ASSERT_TRUE(open.has_value());
        // The entry must have begun before the handout's task completes, since the controller may
        // continue right inside SetResult and look at the bar there.
        if (hidesBar) presenter->BeginEntry();
        // The source is taken out of open first because SetResult can run the controller on to its
        // next handout, which fills open again; a reset afterwards would throw that new one away.
        auto handout = *open;
        open.reset();
        handout.SetResult();
    }

    std::shared_ptr<PigFightData> data;
    PigFightControllerTestsPresenter* presenter = nullptr;
    std::vector<Handout> handouts;
    std::optional<Runtime::TaskCompletionSource<void>> open;
    bool endAtOnce = false;
    bool hidesBar = false;
    bool fails = false;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return NoRoutine(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return NoRoutine(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return NoRoutine();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return NoRoutine(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return NoRoutine(); }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return NoRoutine(); }
    Engine::Routine CreateFreeGatchaReward() override { return NoRoutine(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }

private:
    // Being a coroutine, this returns a faulted task instead of throwing at the call, so the
    // failure reaches the controller where it awaits the handout.
    static Runtime::Task<void> Fail() {
        co_await NothingToRun();
        throw Runtime::InvalidOperationException("The handout failed.");
    }
    static Runtime::Task<void> Ended() { co_return; }
};

class PigFightControllerTestsNotifier final : public Player::ISagaLevelCompletionNotifier {
public:
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return completed; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return failed; }
    Runtime::Event<int32_t, int32_t, bool> completed;
    Runtime::Event<int32_t, bool> failed;
};

struct Stats final : Run::IRunStats {
    bool TryGetRecordForStatType(const std::string& statType, Run::RunStatRecord& out) const override {
        if (statType != record.StatType) return false;
        out = record;
        return true;
    }
    void FinalizeStats() override {}
    Run::RunStatRecord record;
};

struct PigFightControllerTestsStatsRun final : Run::Testing::FakeRun {
    Run::IRunStats* RunStats() const override { return stats; }
    Run::IRunStats* stats = nullptr;
};

struct PigFightControllerTestsCurrentRun final : Run::ICurrentRunProvider {
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

// The built-in configuration, switched on: trigger level 6, "default" (9 quests of wood: 40, 30,
// 50, ...) and then "default_2" (40, 30, 50), seven days each, 30 minutes of cooldown.
class PigFightControllerTest : public ClientCommonsTests::FrameTest {
protected:
    // Restart comes last: it builds and initializes the controller over the enabled configuration,
    // the section and the run prepared above it.
    PigFightControllerTest() {
        source->value.IsEnabled = true;
        rewardSystem->data = data->Section;
        rewardSystem->presenter = presenter.get();
        run.stats = &stats;
        currentRun->run = &run;
        Restart();
    }

    // A new controller and analytics over the same saved section, as after the app restarts.
    void Restart() {
        // The quest controller and the event controller share this analytics object, so a run flag
        // set through one counts for both. Section, clock, notifier and configuration are reused,
        // which lets saved state outlive a restart while state held in the rebuilt objects is
        // lost.
        analytics = std::make_shared<PigFightAnalytics>(recorded, recorded, recorded, levels);
        auto factory = std::make_shared<PigFight::PigFightQuestFactory>(configuration, data);
        auto questController = std::make_shared<PigFight::PigFightQuestController>(factory, configuration, data,
                                                                                   rewards, currentRun, analytics);
        controller = std::make_shared<PigFightController>(presenter, configuration, data, questController, clock,
                                                          notifier, rewardSystem, analytics, currentRun);
        controller->Initialize();
    }

    // Follows data->Section on each call, so it stays right after a test has replaced the section;
    // a reference kept across that step would refer to the old one.
    PigFightData& State() { return *data->Section; }
    // Equal arguments make the level the newest one. The task is dropped, and tests read the state
    // right after, which works because without a walker the move finishes within the call.
    void StartAt(int32_t level) { controller->MovePlayerToLevelAsync(level, level); }
    // A won run of the newest level that destroyed `wood` wooden blocks.
    void WinWithWood(int32_t wood) {
        // The level comes from the saved state, so StartAt has to come first. The record is
        // replaced, not added to, and must be filled before Raise, because the win is taken from
        // the stats while the event is being raised.
        controller->StartRun(State().CurrentPlayerLevel, State().CurrentPlayerLevel);
        stats.record = Run::RunStatRecord{"BlocksDestroyed", {}, 0};
        stats.record.UpdateRecord("Wood", wood);
        notifier->completed.Raise(State().CurrentPlayerLevel, 1, true);
    }
    // What the analytics sent, by event name, after the frame ended.
    std::vector<Testing::RecordingAnalytics::Logged> Sent(const std::string& name) {
        // Pig fight records leave at the end of a frame, so one is run first; recorded keeps the
        // earlier events, and asking for a second name later still finds them.
        Frame();
        std::vector<Testing::RecordingAnalytics::Logged> sent;
        for (const auto& event : recorded->events) {
            if (event.Name == name) sent.push_back(event);
        }
        return sent;
    }
    void RunUntil(const Runtime::Task<void>& task) {
        // The limit of 100 frames ends the loop for a task that never completes, so the caller's
        // check on the task fails instead of the test hanging.
        for (int frame = 0; frame < 100 && !task.IsCompleted(); ++frame) Frame();
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigFightEventConfiguration>> source =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigFightEventConfiguration>>();
    std::shared_ptr<PigFight::ValidatedConfigurationProvider> configuration =
        std::make_shared<PigFight::ValidatedConfigurationProvider>(source);
    std::shared_ptr<Testing::HeldSection<PigFightData>> data = std::make_shared<Testing::HeldSection<PigFightData>>();
    std::shared_ptr<Testing::RecordingAnalytics> recorded = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<Testing::FakeLevelInfo> levels = std::make_shared<Testing::FakeLevelInfo>();
    std::shared_ptr<PigFight::Testing::TypedRewards> rewards = std::make_shared<PigFight::Testing::TypedRewards>();
    std::shared_ptr<PigFightControllerTestsPresenter> presenter = std::make_shared<PigFightControllerTestsPresenter>();
    std::shared_ptr<PigFightControllerTestsRewardSystem> rewardSystem =
        std::make_shared<PigFightControllerTestsRewardSystem>();
    std::shared_ptr<PigFightControllerTestsNotifier> notifier = std::make_shared<PigFightControllerTestsNotifier>();
    std::shared_ptr<PigFightControllerTestsCurrentRun> currentRun =
        std::make_shared<PigFightControllerTestsCurrentRun>();
    Stats stats;
    PigFightControllerTestsStatsRun run;
    std::shared_ptr<PigFightAnalytics> analytics;
    std::shared_ptr<PigFightController> controller;
};

TEST_F(PigFightControllerTest, TheFirstArrivalAtTheTriggerAsTheNewestLevelStartsTheFirstEventWhateverTheCooldown) {
    struct Case {
        int32_t eventIndex;
        bool coolingDown;
        int32_t level, lastUnlocked;
        bool starts;
        const char* templateId;
        // On the trigger level it answers true whatever the cooldown, until no template is left.
        bool canStart;
    };
    // The first two rows differ only in the newest level: 6 of 6 starts despite the cooldown, 6 of
    // 8 does not. Event index 1 no longer skips the cooldown, so row five answers that it can
    // start and still does not, and index 2 has no template left.
    const Case cases[] = {
        {0, true, 6, 6, true, "default", true},  {0, true, 6, 8, false, "", false},
        {0, false, 3, 8, true, "default", true}, {0, false, 5, 5, false, "", false},
        {1, true, 6, 6, false, "", true},        {1, false, 7, 7, true, "default_2", true},
        {2, false, 6, 6, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventIndex) + " at " + std::to_string(c.level) + "/" +
                     std::to_string(c.lastUnlocked));
        data->Section = std::make_shared<PigFightData>();
        State().EventIndex = c.eventIndex;
        // MinValue lies before the clock's time, so it means no cooldown; its opposite, MaxValue,
        // is what a started event is expected to store, a cooldown end that cannot be reached
        // while it runs.
        State().CooldownEndTime = c.coolingDown ? clock->now.AddDays(1) : DateTime::MinValue();
        EXPECT_EQ(controller->CanStartEventAtLevel(c.level, c.lastUnlocked), c.canStart);
        controller->MovePlayerToLevelAsync(c.level, c.lastUnlocked);
        EXPECT_EQ(controller->IsEventActive(), c.starts);
        EXPECT_EQ(State().TemplateId, c.templateId);
        if (!c.starts) continue;
        EXPECT_EQ(State().ActivationTime, clock->now);
        EXPECT_EQ(State().CooldownEndTime, DateTime::MaxValue());
        EXPECT_EQ(State().EventActivationLevel, c.level);
        EXPECT_FALSE(controller->CanStartEventAtLevel(c.level, c.lastUnlocked)) << "while it runs";
        EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "PigFight");
        std::string message;
        // The newest level stays open while the one below it is barred with the advisor's text.
        // The same string goes into the second call, so the empty result shows that an old message
        // is cleared.
        EXPECT_TRUE(controller->LevelRestrictedByEvent(c.lastUnlocked - 1, c.lastUnlocked, message));
        EXPECT_EQ(message, "Only the newest level");
        EXPECT_FALSE(controller->LevelRestrictedByEvent(c.lastUnlocked, c.lastUnlocked, message));
        EXPECT_EQ(message, "");
    }
    const auto started = Sent("map_event_started");
    ASSERT_EQ(started.size(), 3u);
    // Seven days are 7 * 86400 = 604800 seconds, with 0 of 9 quests done. The description is the
    // event index plus one, and level 6 is sent as "5", so level ids count from zero.
    EXPECT_EQ(started[0].Fields.at("details"), "604800:0:9");
    EXPECT_EQ(started[0].Fields.at("description"), "1");
    EXPECT_EQ(started[0].Fields.at("level_id"), "5");
    EXPECT_EQ(started[2].Fields.at("details"), "604800:0:3");
    EXPECT_EQ(started[2].Fields.at("description"), "2");
}

TEST_F(PigFightControllerTest, WoodOfOneWinCompletesThreeQuestsWhoseRewardsAreHandedOutOneAfterAnother) {
    // The first three quests need 40 + 30 + 50 = 120, exactly the wood won next, so one win
    // completes three and leaves nothing for the fourth.
    StartAt(6);
    WinWithWood(120);
    // The win alone just stores the 120; quests advance and rewards are handed out only after the
    // bar's entry callback runs.
    EXPECT_EQ(State().QuestData.StatValueRecorded, 120);
    EXPECT_FALSE(State().EventRunStarted);
    // Every handout hides the bar; the claim waits for its entry after the handout.
    rewardSystem->hidesBar = true;
    // The callback gets as far as the first handout before it returns, so the loop finds one
    // handout before a frame has passed.
    Runtime::Task<void> update = presenter->barEntered();
    for (int32_t handout = 1; handout <= 3; ++handout) {
        SCOPED_TRACE(handout);
        ASSERT_EQ(rewardSystem->handouts.size(), static_cast<size_t>(handout));
        Frames(5);
        EXPECT_EQ(rewardSystem->handouts.size(), static_cast<size_t>(handout)) << "the next waits for this one";
        rewardSystem->EndHandout();
        Frames(5);
        EXPECT_EQ(rewardSystem->handouts.size(), static_cast<size_t>(handout)) << "and for the bar's entry";
        presenter->FinishEntry();
        Frames(4);  // 0.4 s, past the 0.3 s after the entry
    }
    RunUntil(update);
    ASSERT_TRUE(update.IsCompletedSuccessfully());

    ASSERT_EQ(rewardSystem->handouts.size(), 3u);
    const Rewards::RewardModels::RewardType types[] = {Rewards::RewardModels::RewardType::InfiniteSpell,
                                                       Rewards::RewardModels::RewardType::InfiniteSagaEnergy,
                                                       Rewards::RewardModels::RewardType::HardCurrency};
    const int32_t amounts[] = {10, 10, 20};
    for (size_t i = 0; i < 3; ++i) {
        const PigFightControllerTestsRewardSystem::Handout& handout = rewardSystem->handouts[i];
        ASSERT_EQ(handout.rewards.size(), 1u);
        EXPECT_EQ(handout.rewards[0]->RewardType(), types[i]);
        EXPECT_EQ(handout.rewards[0]->Amount(), amounts[i]);
        EXPECT_EQ(handout.source, Rewards::RewardModels::RewardSource::PigFight);
        EXPECT_EQ(handout.renderQueue, -1);
        EXPECT_TRUE(handout.registered);
    }
    // 80, then 50, then 0 left over; the fourth quest begins at 0.
    EXPECT_EQ(State().QuestsCompleted, 3);
    EXPECT_FALSE(State().QuestClaimPending);
    EXPECT_EQ(State().QuestData.CurrentValue, 0);
    EXPECT_EQ(State().QuestData.StatValueRecorded, 0);
    EXPECT_FALSE(State().ShouldProcessQuests);
    // The particles fly once for the whole win, and each later quest starts from the wood left
    // over. The closing "update" without "to target" is the fourth quest at 0.
    EXPECT_EQ(presenter->calls,
              (std::vector<std::string>{"particles 120", "update to target", "complete quest", "start quest",
                                        "update to target", "complete quest", "start quest", "update to target",
                                        "complete quest", "start quest", "update"}));
    for (auto& blocking : presenter->blocking) EXPECT_TRUE(blocking.Task().IsCompleted());

    const auto progress = Sent("map_event_progress");
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].Fields.at("details"), "1:1:9");
    EXPECT_EQ(progress[2].Fields.at("details"), "1:3:9");
    EXPECT_EQ(progress[2].Fields.at("level_id"), "5");
    const auto goals = Sent("map_event_goal_progress");
    // One record goes out per bar update, hence four for three completed quests. The first holds
    // the 120 wood won and a value capped at its target, 40; the last is the fourth quest, with 0
    // of 40.
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(goals[0].Fields.at("details"), "Wood:120:40:40");
    EXPECT_EQ(goals[3].Fields.at("details"), "Wood:0:0:40");
}

TEST_F(PigFightControllerTest, AClaimWhoseHandoutHidesNoBarGoesOnWithoutWaitingForTheFirstEntry) {
    StartAt(6);
    WinWithWood(120);
    rewardSystem->endAtOnce = true;
    // The bar calls back from inside its first entry, which completes only after the callback.
    presenter->BeginEntry();
    // The entry begun above is never finished, so a claim that waited for it would use up the
    // frames of RunUntil and fail the next check.
    Runtime::Task<void> update = presenter->barEntered();
    RunUntil(update);
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    EXPECT_EQ(rewardSystem->handouts.size(), 3u);
    EXPECT_EQ(State().QuestsCompleted, 3);
}

TEST_F(PigFightControllerTest, AHandoutThatFailsLeavesTheBarsLayerFree) {
    StartAt(6);
    WinWithWood(50);
    rewardSystem->fails = true;
    Runtime::Task<void> update = presenter->barEntered();
    RunUntil(update);
    ASSERT_TRUE(update.IsFaulted());
    EXPECT_NE(update.Exception(), nullptr);
    // The fault stops the update after its first quest, and even so the source given to the
    // presenter has to be completed.
    ASSERT_EQ(presenter->blocking.size(), 1u);
    EXPECT_TRUE(presenter->blocking[0].Task().IsCompleted());
}

TEST_F(PigFightControllerTest, CompletingTheLastQuestEndsTheEventAsWonBeforeItsRewardIsClaimed) {
    // The index is set before the start because it picks the template, here "default_2". With two
    // of its three quests then marked done, 50 wood is exactly the target of the last.
    State().EventIndex = 1;
    StartAt(7);
    State().QuestsCompleted = 2;
    WinWithWood(50);
    rewardSystem->endAtOnce = true;
    Runtime::Task<void> update = presenter->barEntered();
    RunUntil(update);
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].rewards[0]->Amount(), 20);
    // These copies date from the handout call: the event was over and the index had moved from 1
    // to 2 before the reward was given.
    EXPECT_FALSE(rewardSystem->handouts[0].eventActiveAtCall);
    EXPECT_EQ(rewardSystem->handouts[0].eventIndexAtCall, 2);
    EXPECT_EQ(presenter->calls,
              (std::vector<std::string>{"particles 50", "update to target", "complete quest", "complete event"}));
    EXPECT_TRUE(Sent("map_event_progress").empty()) << "the completed count was reset already";
    const auto ended = Sent("map_event_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Fields.at("outcome"), "won");
    EXPECT_EQ(ended[0].Fields.at("details"), "604800:3");

    // That was the last template: nothing starts again, not even on the trigger level.
    EXPECT_TRUE(State().TemplateId.empty());
    // A cooldown end at MaxValue never arrives, and moving the clock by 30 days shows that waiting
    // does not bring a new event.
    EXPECT_EQ(State().CooldownEndTime, DateTime::MaxValue());
    clock->now = clock->now.AddDays(30);
    for (int32_t level : {6, 9}) {
        EXPECT_FALSE(controller->CanStartEventAtLevel(level, level));
        StartAt(level);
        EXPECT_FALSE(controller->IsEventActive());
    }
}

TEST_F(PigFightControllerTest,
       AnEventThatExpiredWhileTheAppWasClosedEndsAtMapEntryAndTheNextStartsOnceItsCooldownIsOver) {
    struct Case {
        double minutesPastTheEnd;
        bool nextStarts;
    };
    // The cooldown of 30 minutes is over at 45 minutes past the end and not at 10, so only the
    // first case starts the next event on entry.
    for (const Case& c : {Case{45, true}, Case{10, false}}) {
        SCOPED_TRACE(c.minutesPastTheEnd);
        data->Section = std::make_shared<PigFightData>();
        // The reward system has its own pointer to the section and would otherwise go on reading
        // the old one.
        rewardSystem->data = data->Section;
        StartAt(9);
        clock->now = clock->now.AddDays(7).AddMinutes(c.minutesPastTheEnd);
        Runtime::Task<void> entered = controller->EnterSagaMapAsync(9, 9);
        ASSERT_TRUE(entered.IsCompleted());
        EXPECT_EQ(State().EventIndex, 1);
        EXPECT_EQ(State().TemplateId, "default_2");
        EXPECT_EQ(State().IsEventActive, c.nextStarts);
        EXPECT_EQ(State().ActivationTime, c.nextStarts ? clock->now : DateTime::MinValue());
        EXPECT_EQ(State().CooldownEndTime, clock->now.AddMinutes(30));
    }
    const auto ended = Sent("map_event_ended");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].Fields.at("outcome"), "time_expired");
    // The time left is negative after the end: 45 minutes are 2700 seconds, and no quest was
    // completed.
    EXPECT_EQ(ended[0].Fields.at("details"), "-2700:0");
}

// The map's owner walks the avatar and says when it has arrived.
struct Walker final : ISagaMapActionsHandler {
    // The task stays open until a test completes arrival, which lets the test look at the state
    // while the avatar is still walking.
    Runtime::Task<void> MovePlayerToLevel(int32_t levelNumber) override {
        walkedTo.push_back(levelNumber);
        arrival.emplace();
        return arrival->Task();
    }
    std::shared_ptr<UI::UIOperation> StartLevel(const LevelPointInfo&, std::function<void()>) override {
        return nullptr;
    }
    std::vector<int32_t> walkedTo;
    std::optional<Runtime::TaskCompletionSource<void>> arrival;
};

TEST_F(PigFightControllerTest, EnteringTheMapWalksToTheNewestLevelBeforeTheNextEventStartsThere) {
    Walker walker;
    // The walker must be known before the map is entered. The recording presenter ignores the
    // other two pointers, so they can be null.
    controller->InitializeSagaMapVisuals(nullptr, nullptr, &walker);
    Runtime::Task<void> entered = controller->EnterSagaMapAsync(4, 9);
    EXPECT_EQ(walker.walkedTo, std::vector<int32_t>{9});
    EXPECT_FALSE(controller->IsEventActive()) << "not before the avatar has arrived";
    walker.arrival->SetResult();
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->IsEventActive());
    EXPECT_EQ(State().EventActivationLevel, 9);
    EXPECT_EQ(State().CurrentPlayerLevel, 9);
}

TEST_F(PigFightControllerTest, TheCountdownEndsTheEventOnlyWhileNoRunOfTheNewestLevelIsGoingOn) {
    StartAt(6);
    controller->StartRun(6, 6);
    // The event is over by ten minutes, so from here on the run in progress is the only thing that
    // keeps it active.
    clock->now = clock->now.AddDays(7).AddMinutes(10);
    presenter->timerExpired();
    EXPECT_TRUE(controller->IsEventActive()) << "a run left without a result holds the time-out back";
    notifier->failed.Raise(5, false);
    presenter->timerExpired();
    EXPECT_TRUE(controller->IsEventActive()) << "a lost run of an older level changes nothing";
    notifier->failed.Raise(6, true);
    presenter->timerExpired();
    EXPECT_FALSE(controller->IsEventActive());
    EXPECT_EQ(presenter->calls, std::vector<std::string>{"timeout"});
    EXPECT_EQ(State().EventIndex, 1);
    // The cooldown counts from the moment the time-out is handled, ten minutes after the seven
    // days were up, and not from that earlier moment.
    EXPECT_EQ(State().CooldownEndTime, clock->now.AddMinutes(30));
}

TEST_F(PigFightControllerTest, TheEventRunFlagOfTheAnalyticsIsNotSaved) {
    StartAt(6);
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "PigFight");
    EXPECT_EQ(controller->GetActiveEventStateAnalytics(), "PigFight:6:0:9");
    // The section survives and the event is still active, but the new analytics object begins with
    // its flag off.
    Restart();
    EXPECT_TRUE(controller->IsEventActive());
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "");
}

TEST_F(PigFightControllerTest, TheInstallerMakesOneEventOverTheValidatedConfigurationThatItsStartUpUnitWires) {
    // Validation drops "missing", which leaves "default_2" as the template of the first event.
    source->value.TemplateIds = {"missing", "default_2"};
    // The first quest of "default_2" is of a type the event does not know.
    source->value.QuestsTemplates[1].Quests[0].QuestType = "FlyHigh";
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(source)
        .As<Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>>();
    builder.RegisterInstance(data).As<Commons::Persistence::IPersistentDataProvider<PigFightData>>();
    builder.RegisterInstance(clock).As<Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(notifier).As<Player::ISagaLevelCompletionNotifier>();
    Wirework::PigFightInstaller().Install(builder);
    {
        // A container with nothing but the installer's registrations shows that the presenter and
        // the content factory need no outside service, and that the interface and the class give
        // one shared object.
        auto own = Runtime::DI::ContainerBuilder();
        Wirework::PigFightInstaller().Install(own);
        auto screens = own.Build();
        EXPECT_EQ(screens->Resolve<IPigFightEventPresenter>(), screens->Resolve<PigFight::PigFightEventPresenter>());
        EXPECT_NE(screens->Resolve<IPigFightOutOfBirdsContentFactory>(), nullptr);
        screens->Dispose();
    }
    // A recording presenter registered after the installer's shows what the start-up unit wires.
    auto wired = std::make_shared<PigFightControllerTestsPresenter>();
    builder.RegisterInstance(wired).As<IPigFightEventPresenter>();
    auto container = builder.Build();

    const auto events = container->ResolveAll<ISagaMapEvent>();
    ASSERT_EQ(events.size(), 1u);
    auto event = container->Resolve<PigFightController>();
    // The casts are needed because the interfaces may sit at different addresses within one
    // object; equal pointers then prove that the registrations lead to the same event.
    EXPECT_EQ(events[0].get(), static_cast<ISagaMapEvent*>(event.get()));
    EXPECT_EQ(container->Resolve<IPigFightController>().get(), static_cast<IPigFightController*>(event.get()));
    EXPECT_EQ(container->Resolve<IPigFightEventTimer>().get(), static_cast<IPigFightEventTimer*>(event.get()));
    // The units must finish within the call, as no frame runs here, and afterwards the presenter
    // has to hold both callbacks.
    for (const auto& unit : container->ResolveAll<Bootstrap::IAsyncInitializable>()) {
        EXPECT_TRUE(unit->InitializeAsync().IsCompletedSuccessfully());
    }
    EXPECT_TRUE(wired->barEntered && wired->timerExpired);

    TestSupport::ExpectLoggedErrors expected("[PigFight]");
    event->MovePlayerToLevelAsync(6, 6);
    EXPECT_EQ(State().TemplateId, "default_2");
    // The quests, their controller and the info popup read the validated configuration too: the
    // unknown quest is left out instead of failing every request.
    auto quests = container->Resolve<PigFight::IQuestController>();
    EXPECT_EQ(quests->TotalQuestsCount(), 2);
    std::optional<PigFight::Quest> active = quests->GetActiveQuest();
    ASSERT_TRUE(active.has_value());
    // "default_2" asks for 40, 30 and 50; with the first left out, the quest of 30 moves to the
    // front.
    EXPECT_EQ(active->TargetValue(), 30);
    container->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra::Saga
