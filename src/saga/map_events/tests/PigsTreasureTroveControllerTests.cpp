// The pigs' treasure trove controller: starting at a trigger level, the level wins and the draw of
// the competitors left, the endings and how they are shown, the time-out, the claim of the
// treasure, the map's questions, and the reward block and out-of-birds content.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"
#include "saga/tests/SagaEventFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga::TreasureTrove {
namespace {

using Action = PigsTreasureTroveEventAction;
using Rewards::RewardPtr;
using Source = Rewards::RewardModels::RewardSource;
using Type = Rewards::RewardModels::RewardType;

// Owns both events itself, so a test raises `completed` or `failed` directly and the controller's
// handlers have run by the time Raise returns. The accessors hand out references to the same two
// members.
struct Notifier final : Player::ISagaLevelCompletionNotifier {
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return completed; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return failed; }
    Runtime::Event<int32_t, int32_t, bool> completed;
    Runtime::Event<int32_t, bool> failed;
};

// Records each call; the start screens keep the matchmaking action for the test to run; a screen
// fails while its flag is set.
class ScriptedPresenter final : public IPigsTreasureTroveEventPresenter {
public:
    // The controller hands over its two callbacks here. The tests then call `entry()` and
    // `timerExpired()` themselves, in place of the progress bar, and wait for the task each
    // returns.
    void SetProgressBarEntryCallback(Callback callback) override { entry = std::move(callback); }
    void SetEventTimerExpiredCallback(Callback callback) override { timerExpired = std::move(callback); }
    // Returns a finished task without running the matchmaking action, so the arrival at a trigger
    // level completes while the event is still in its Started step. It does not go through Screen,
    // so `failScreens` has no effect on it.
    Runtime::Task<void> StartEventAsync(int32_t level, int32_t levels, int32_t players, Runtime::DateTime,
                                        std::function<void()> matchmakingAction) override {
        calls.push_back("Start " + std::to_string(level) + " " + std::to_string(levels) + " " +
                        std::to_string(players));
        matchmaking = std::move(matchmakingAction);
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> TimeoutEventAsync() override { return Screen("Timeout"); }
    // A first win is recorded as "Win 1 50->44/50" when 44 players are left: the wins so far, the
    // count before and after the drop, and the total.
    Runtime::Task<void> WinLevelAsync(int32_t level, int32_t before, int32_t players, int32_t total) override {
        return Screen("Win " + std::to_string(level) + " " + std::to_string(before) + "->" + std::to_string(players) +
                      "/" + std::to_string(total));
    }
    Runtime::Task<void> FailEventAsync() override { return Screen("Fail"); }
    // The two unnamed numbers are left out of the line, so tests can check only the level and the
    // players left, as in "Complete 7 3".
    Runtime::Task<void> CompleteEventAsync(int32_t level, int32_t, int32_t players, int32_t) override {
        return Screen("Complete " + std::to_string(level) + " " + std::to_string(players));
    }
    void InitializeSagaMapVisuals(bool show, int32_t level, Engine::Transform*, ISagaMapPointProvider*) override {
        calls.push_back(std::string("Visuals ") + (show ? "shown " : "hidden ") + std::to_string(level));
    }
    void OnStartPlayerMovementToNextLevel(int32_t from, int32_t to, int32_t players) override {
        calls.push_back("Move " + std::to_string(from) + "->" + std::to_string(to) + " " + std::to_string(players));
    }
    // A fixed text, so a test can tell whether the controller asked for it or left the caller's
    // message empty.
    std::string GetAdvisorLocaleForCompletedLevels() override { return "advisor text"; }

    // The line is recorded before the flag is looked at, so a failed screen still appears in
    // `calls`. The failure travels in the returned task and is not thrown at the call, so it
    // surfaces where the task is waited on.
    Runtime::Task<void> Screen(std::string line) {
        calls.push_back(line);
        if (failScreens)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("screen failed")));
        return Runtime::CompletedTask();
    }

    std::vector<std::string> calls;
    Callback entry;
    Callback timerExpired;
    std::function<void()> matchmaking;
    // Read at each screen, so a test can let one showing fail, clear the flag and then have the
    // same ending shown again.
    bool failScreens = false;
};

// The co_return is what makes this a coroutine; it finishes without yielding a frame. It stands in
// for the routines of the reward system that these tests do not examine.
Engine::Routine TroveTestsNothing() { co_return; }

// Records each handout and, at its call, what `atCall` reads.
class TroveRewardSystem final : public Rewards::IRewardSystem {
public:
    // The one overload that records. Its expectations sit here so that a claim made in any test is
    // checked for its source, render queue and registration, without each test repeating them.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool shouldRegisterRewards) override {
        given.push_back(rewards);
        EXPECT_EQ(source, Source::TreasureTrove);
        EXPECT_EQ(renderQueue, -1);
        EXPECT_TRUE(shouldRegisterRewards);
        // Runs inside the handout, so the hook sees the saved state as it is at the moment of the
        // claim. A check after the ending had closed could not show which came first.
        if (atCall) atCall();
        return Runtime::CompletedTask();
    }
    // Records nothing, so a claim that went through this overload would leave `given` empty and
    // fail the tests that expect one handout.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return TroveTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return TroveTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return TroveTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return TroveTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return TroveTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return TroveTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return TroveTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(Type) override { return {}; }

    std::vector<Rewards::RewardList> given;
    std::function<void()> atCall;
};

// Get returns the same factory each time, which lets a test read from `factory` afterwards which
// sources the rewards were created for.
struct FactoryProvider final : Rewards::IRewardFactoryProvider {
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = RewardTesting::TypedTestRewards();
};
// `system` keeps the concrete type, so tests reach `given` and `atCall`, while the controller sees
// only the interface.
struct SystemProvider final : Rewards::IRewardSystemProvider {
    std::shared_ptr<Rewards::IRewardSystem> Get() override { return system; }
    std::shared_ptr<TroveRewardSystem> system = std::make_shared<TroveRewardSystem>();
};

// Builds a real controller over fakes that the fixture also holds, so a test can change the
// configuration, the saved state or the clock in the middle of a scenario and the controller meets
// the change at its next call.
class PigsTreasureTroveControllerTest : public ClientCommonsTests::FrameTest {
protected:
    PigsTreasureTroveControllerTest() {
        // The event cannot start while disabled, so it is switched on for all tests here. Those
        // about the disabled event switch it off again later, through the same shared object.
        configuration->value.IsEnabled = true;
        // Registered before Initialize and before a test acts, so `statuses` holds the full
        // history: true when an event starts, false when it has ended. The token is kept in the
        // fixture.
        statusListener = statusNotifier->RegisterToSagaEventStatusChange(
            [this](ISagaMapEvent&, bool isActive) { statuses.push_back(isActive); });
        controller->Initialize();
    }

    // A reference to the live section that the controller works on, not a copy. Writing through it
    // puts the controller straight into a state that would otherwise take many steps to reach.
    PigsTreasureTroveData& Data() { return *data->Section; }
    // Checks completion first, because waiting on an unfinished task here could block the test.
    // Wait then raises the failure of a task that ended with one. The assertion leaves only this
    // helper, so the calling test carries on.
    void Await(Runtime::Task<void> task) {
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
    }
    // Reaches the trigger level 8 and closes the intro.
    void StartAtEight() {
        // The first number is the level arrived at and the second the newest unlocked level; an
        // event needs them to be equal. The stored action is checked before it is called, since
        // calling an empty std::function throws.
        Await(controller->MovePlayerToLevelAsync(8, 8));
        ASSERT_TRUE(presenter->matchmaking);
        presenter->matchmaking();
    }
    // The run of the newest level is won, and the avatar sets off to the level it unlocked.
    void WinLevel(int32_t level) {
        controller->StartRun(level - 1, level - 1);
        EXPECT_TRUE(controller->IsEventRun());
        notifier->completed.Raise(level - 1, 1, true);
        controller->InitiatePlayerMovementToLevel(level, level);
    }
    // Returns copies in the order they were logged. Tests check the size before indexing, and
    // `Fields.at` throws if a field is absent.
    std::vector<Testing::RecordingAnalytics::Logged> Logged(const std::string& name) {
        std::vector<Testing::RecordingAnalytics::Logged> found;
        for (const auto& event : analyticsSink->events) {
            if (event.Name == name) found.push_back(event);
        }
        return found;
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>();
    std::shared_ptr<Testing::HeldSection<PigsTreasureTroveData>> data =
        std::make_shared<Testing::HeldSection<PigsTreasureTroveData>>();
    // Starts at a fixed UTC time and is moved with Advance, so end times and cooldowns can be
    // compared exactly instead of within a tolerance.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Notifier> notifier = std::make_shared<Notifier>();
    std::shared_ptr<ScriptedPresenter> presenter = std::make_shared<ScriptedPresenter>();
    std::shared_ptr<FactoryProvider> factories = std::make_shared<FactoryProvider>();
    std::shared_ptr<SystemProvider> systems = std::make_shared<SystemProvider>();
    // The same sink is passed for three of the analytics' parameters, so events sent through any
    // of the three land in one list.
    std::shared_ptr<Testing::RecordingAnalytics> analyticsSink = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<Testing::FakeLevelInfo> levels = std::make_shared<Testing::FakeLevelInfo>();
    std::shared_ptr<PigsTreasureTroveAnalytics> analytics =
        std::make_shared<PigsTreasureTroveAnalytics>(analyticsSink, analyticsSink, analyticsSink, levels);
    std::shared_ptr<SagaEventStatusNotifier> statusNotifier = std::make_shared<SagaEventStatusNotifier>();
    std::shared_ptr<OutOfBirdsContentProvider> content = std::make_shared<OutOfBirdsContentProvider>();
    // Built with null dependencies, which is enough because the tests only compare this pointer
    // with the one the controller hands out.
    std::shared_ptr<OutOfBirdsConfirmationContentProvider> confirmation =
        std::make_shared<OutOfBirdsConfirmationContentProvider>(nullptr, nullptr);
    // Must stay below the members it is given: default member initialisers run in declaration
    // order, so a dependency declared later would not exist yet. The fixed seed makes the draws
    // repeat from run to run, though the tests still check ranges and not exact counts.
    std::shared_ptr<PigsTreasureTroveController> controller = std::make_shared<PigsTreasureTroveController>(
        configuration, data, clock, notifier, presenter, factories, systems, content, confirmation, analytics,
        statusNotifier, std::make_shared<Commons::System::SystemRandom>(2026));
    SagaEventStatusListenerToken statusListener{};
    std::vector<bool> statuses;
};

// Covers the start in two steps. The arrival saves the event and shows the start screen; the
// matchmaking action then restarts the event's clock, clears the pending step and logs the start.
TEST_F(PigsTreasureTroveControllerTest, TheNewestLevelAtATriggerStartsTheEventOnceAndMatchmakingStartsItsTime) {
    const Runtime::DateTime startedAt = clock->now;
    Await(controller->MovePlayerToLevelAsync(8, 8));
    EXPECT_EQ(Data().LastEventAction, Action::Started);
    EXPECT_TRUE(Data().IsEventActive);
    EXPECT_EQ(Data().EventInstanceId, 1);
    EXPECT_EQ(Data().EventActivationLevel, 8);
    EXPECT_EQ(Data().CurrentPlayerLevel, 8);
    EXPECT_EQ(Data().NumberOfPlayers, 50);
    EXPECT_EQ(Data().EventActivationTime, startedAt);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"Start 8 7 50"}));
    EXPECT_TRUE(analyticsSink->events.empty()) << "nothing is logged before matchmaking";

    // The 30 seconds separate the two moments, so an activation time left at the arrival would be
    // noticed. The event then runs from 10:00:30, and 21600 seconds later is 16:00:30.
    clock->Advance(Runtime::TimeSpan::FromSeconds(30));
    presenter->matchmaking();
    EXPECT_EQ(Data().LastEventAction, Action::None);
    EXPECT_TRUE(Data().IsMatchmakingPerformed);
    EXPECT_EQ(Data().EventActivationTime, clock->now) << "the event time runs from matchmaking";
    EXPECT_EQ(controller->EventEndTime(), clock->now.AddSeconds(21600));
    ASSERT_EQ(Logged("map_event_started").size(), 1u);
    EXPECT_EQ(Logged("map_event_started")[0].Fields.at("details"), "21600:7:7");
    EXPECT_EQ(Logged("map_event_started")[0].Fields.at("context"), "TreasureTrove");
    EXPECT_EQ(statuses, std::vector<bool>{true});

    // Repeats the same arrival with the event active. The instance id stays at 1 and no second
    // start screen is recorded.
    Await(controller->MovePlayerToLevelAsync(8, 8));
    EXPECT_EQ(Data().EventInstanceId, 1) << "a second arrival starts nothing";
    EXPECT_EQ(presenter->calls.size(), 1u);
    EXPECT_EQ(controller->GetActiveEventStateAnalytics(), "TreasureTrove:8:7:7");
    EXPECT_FALSE(controller->CanStartEventAtLevel(8, 8)) << "an event is active";
}

// Each refusal changes one condition of the arrival that starts an event at level 8: first the
// newest level, then the trigger level, then the cooldown.
TEST_F(PigsTreasureTroveControllerTest, NothingStartsOffTheNewestLevelOrDuringTheCooldownWhichCanStartIgnores) {
    Await(controller->MovePlayerToLevelAsync(8, 9));
    EXPECT_FALSE(Data().IsEventActive) << "not the newest unlocked level";
    Await(controller->MovePlayerToLevelAsync(9, 9));
    EXPECT_FALSE(Data().IsEventActive) << "not a trigger level";

    controller->StartLoserCooldown();
    EXPECT_TRUE(controller->IsCooldownActive());
    Await(controller->MovePlayerToLevelAsync(8, 8));
    EXPECT_FALSE(Data().IsEventActive);
    // The cooldown still runs here, yet the answer is true: this question weighs the level, the
    // newest level, whether an event is active and whether it is enabled. A caller that also cares
    // about the cooldown has to ask IsCooldownActive.
    EXPECT_TRUE(controller->CanStartEventAtLevel(8, 8));
    EXPECT_FALSE(controller->CanStartEventAtLevel(8, 9));
    EXPECT_FALSE(controller->CanStartEventAtLevel(9, 9));

    configuration->value.IsEnabled = false;
    EXPECT_FALSE(controller->CanStartEventAtLevel(8, 8));
}

// Plays the whole event through. Each win lowers the player count, the seventh leaves a pending
// ending, and the next progress bar entry shows that ending, clears the state and then pays out.
TEST_F(PigsTreasureTroveControllerTest, SevenWinsCompleteTheEventAndTheClaimSharesTheTreasureAfterTheStateIsCleared) {
    StartAtEight();
    // One row for each win, with both ends included. The upper end is one below the lower end of
    // the row before, so the count falls strictly: the first win leaves 40 to 49, the second 32 to
    // 39.
    const std::vector<std::pair<int32_t, int32_t>> ranges{{40, 49}, {32, 39}, {24, 31}, {18, 23},
                                                          {12, 17}, {6, 11},  {1, 5}};
    for (int32_t won = 1; won <= 7; ++won) {
        SCOPED_TRACE(won);
        // Read before the win, which overwrites the count. The controller has to remember this
        // value so that the drop can still be shown afterwards.
        const int32_t before = Data().NumberOfPlayers;
        WinLevel(8 + won);
        EXPECT_EQ(Data().CurrentPlayerLevel, 8 + won);
        EXPECT_GE(Data().NumberOfPlayers, ranges[static_cast<size_t>(won - 1)].first);
        EXPECT_LE(Data().NumberOfPlayers, ranges[static_cast<size_t>(won - 1)].second);
        EXPECT_EQ(controller->NumberOfPlayersBeforeDrop(), before);
        EXPECT_EQ(presenter->calls.back(), "Move " + std::to_string(7 + won) + "->" + std::to_string(8 + won) + " " +
                                               std::to_string(Data().NumberOfPlayers));
        // The first six wins are shown at once, which puts the pending action back to None. The
        // seventh is left pending, because the checks after the loop look at the state between the
        // last win and its ending.
        if (won < 7) {
            EXPECT_EQ(Data().LastEventAction, Action::WinLevel);
            Await(presenter->entry());
            EXPECT_EQ(Data().LastEventAction, Action::None);
        }
    }
    EXPECT_EQ(Data().LastEventAction, Action::EventCompleted);
    EXPECT_TRUE(Data().IsEventActive) << "until the ending is shown";
    // A completed event sets a cooldown of 18000 seconds, five hours, counted from the win and not
    // from the showing of the ending. Failures and time-outs set 300 seconds.
    EXPECT_EQ(Data().CooldownEndTime, clock->now.AddSeconds(18000));
    // Copied while the event is still saved, so the checks below do not depend on what clearing
    // the state does to the count.
    const int32_t left = Data().NumberOfPlayers;

    bool clearedAtClaim = false;
    // Captures a local by reference, which holds because the handout happens inside the Await
    // below. Clearing first means that a repeated entry finds no completed event left to claim.
    systems->system->atCall = [&] { clearedAtClaim = Data().LastEventAction == Action::None && !Data().IsEventActive; };
    Await(presenter->entry());
    EXPECT_TRUE(clearedAtClaim) << "the state is cleared before the claim";
    EXPECT_EQ(presenter->calls.back(), "Complete 7 " + std::to_string(left));
    ASSERT_EQ(systems->system->given.size(), 1u);
    ASSERT_EQ(systems->system->given[0].size(), 1u);
    // Integer division, with the player counted among the sharers: 5 others left give 1000 / 6 =
    // 166, and the remainder is dropped.
    EXPECT_EQ(systems->system->given[0][0]->Amount(), 1000 / (left + 1));
    EXPECT_EQ(systems->system->given[0][0]->RewardType(), Type::HardCurrency);
    EXPECT_EQ(factories->factory->Sources(), std::vector<Source>{Source::TreasureTrove});
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(controller->IsEventActive());

    // Lets a few frames pass before counting, so an event logged late or twice would show up in
    // the sizes below.
    Frames(3);
    EXPECT_EQ(Logged("map_event_progress").size(), 7u);
    ASSERT_EQ(Logged("map_event_ended").size(), 1u);
    EXPECT_EQ(Logged("map_event_ended")[0].Fields.at("outcome"), "won");
    EXPECT_EQ(Logged("map_event_ended")[0].Fields.at("details"), "21600:7");
    EXPECT_EQ(Logged("map_event_progress").back().Fields.at("details"), "1:0:7");
}

// Writes the completed state directly instead of playing seven levels, so the number of players
// left can be chosen exactly.
TEST_F(PigsTreasureTroveControllerTest, TheClaimIsTheTreasureDividedByThePlayersLeftPlusOne) {
    // 3 left give 1000 / 4 = 250, and 0 left give the whole 1000. A saved -1 would make the
    // divisor 0, and the whole treasure is expected there too.
    for (auto [players, granted] : std::vector<std::pair<int32_t, int32_t>>{{3, 250}, {0, 1000}, {-1, 1000}}) {
        SCOPED_TRACE(players);
        // The reward system is shared by the rows, so its record is emptied, and the saved state
        // is replaced because the previous row's ending has cleared it.
        systems->system->given.clear();
        Data() = PigsTreasureTroveData();
        Data().IsEventActive = true;
        Data().EventActivationLevel = 8;
        Data().CurrentPlayerLevel = 15;
        Data().NumberOfPlayers = players;
        Data().LastEventAction = Action::EventCompleted;
        Await(presenter->entry());
        ASSERT_EQ(systems->system->given.size(), 1u);
        EXPECT_EQ(systems->system->given[0][0]->Amount(), granted);
    }
}

// The configuration can change between the win and the claim. With no settings left for trigger
// level 8 there is nothing to pay, but the event must still end, or the player would keep meeting
// the same ending.
TEST_F(PigsTreasureTroveControllerTest, ATreasureWhoseTriggerEntryVanishedIsLoggedAndTheEndingStillCloses) {
    Data().IsEventActive = true;
    Data().EventActivationLevel = 8;
    Data().CurrentPlayerLevel = 15;
    Data().NumberOfPlayers = 2;
    Data().LastEventAction = Action::EventCompleted;
    configuration->value.EventsSettings = {};
    TestSupport::ExpectLoggedErrors expected("has no treasure");
    Await(presenter->entry());
    EXPECT_TRUE(systems->system->given.empty());
    EXPECT_FALSE(controller->IsEventActive());
}

// Walks through the failures that do not count and then the one that does. A run belongs to the
// event only when it is played on the newest level.
TEST_F(PigsTreasureTroveControllerTest, OnlyTheNewestLevelsFailureOrAnUnfinishedEventRunFailsTheEvent) {
    StartAtEight();
    notifier->failed.Raise(5, false);
    EXPECT_EQ(Data().LastEventAction, Action::None) << "an older level";

    controller->StartRun(7, 8);
    EXPECT_FALSE(controller->IsEventRun()) << "a replay of an older level";
    controller->StartRun(8, 8);
    EXPECT_TRUE(controller->IsEventRun());
    // This flag is part of the saved state, unlike IsEventRun, so it outlives the application and
    // tells the next map entry that a run began and never reported its result.
    EXPECT_TRUE(Data().EventRunStarted);
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "TreasureTrove");
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> provider;
    EXPECT_TRUE(controller->TryGetOutOfBirdsCustomContentProvider(provider));
    EXPECT_EQ(provider, content);
    EXPECT_TRUE(controller->TryGetOutOfBirdsCustomConfirmationContentProvider(provider));
    EXPECT_EQ(provider, confirmation);

    // The application ended during the run: the next map entry fails the event.
    Await(controller->EnterSagaMapAsync(8, 8));
    EXPECT_FALSE(Data().EventRunStarted);
    // The map entry ends the run, so what depends on it falls back: the analytics state is empty,
    // and the out-of-birds look-up returns false and resets its out parameter to null instead of
    // leaving the earlier provider in it.
    EXPECT_EQ(controller->GetRelevantEventStateAnalytics(), "");
    EXPECT_FALSE(controller->TryGetOutOfBirdsCustomContentProvider(provider));
    EXPECT_EQ(provider, nullptr);
    EXPECT_EQ(Data().LastEventAction, Action::EventFailed);
    EXPECT_EQ(Data().CooldownEndTime, clock->now.AddSeconds(300));
    // Enters the map again while the failure is still waiting to be shown. The single ended event
    // counted below proves that this entry adds nothing.
    Await(controller->EnterSagaMapAsync(8, 8));

    Await(presenter->entry());
    EXPECT_EQ(presenter->calls.back(), "Fail");
    EXPECT_FALSE(Data().IsEventActive);
    EXPECT_FALSE(controller->IsEventRun());
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    Frames(3);
    ASSERT_EQ(Logged("map_event_ended").size(), 1u) << "one failure, however often the map is entered";
    EXPECT_EQ(Logged("map_event_ended")[0].Fields.at("outcome"), "failed");
}

// Here the failure is reported in the usual way. It clears EventRunStarted, so the map entry that
// follows finds no unfinished run and does not fail the event a second time.
TEST_F(PigsTreasureTroveControllerTest, TheNewestLevelsFailureFailsTheEventOnce) {
    StartAtEight();
    controller->StartRun(8, 8);
    notifier->failed.Raise(8, true);
    EXPECT_EQ(Data().LastEventAction, Action::EventFailed);
    EXPECT_FALSE(Data().EventRunStarted);
    Await(controller->EnterSagaMapAsync(8, 8));
    Frames(3);
    EXPECT_EQ(Logged("map_event_ended").size(), 1u);
}

// Separates applying a time-out from showing it. The cooldown and the log entry belong to the
// first attempt; a retry only shows the screen and clears the pending action.
TEST_F(PigsTreasureTroveControllerTest, APendingTimeOutShownLaterIsNotAppliedAgain) {
    StartAtEight();
    // Advances by exactly the event's duration, so reaching the end time already counts as
    // expired.
    clock->Advance(Runtime::TimeSpan::FromSeconds(21600));
    presenter->failScreens = true;
    // The task is kept and not passed to Await, because it is meant to fail; Wait wraps the
    // screen's exception in an AggregateException.
    Runtime::Task<void> first = presenter->timerExpired();
    EXPECT_THROW(first.Wait(), Runtime::AggregateException) << "the screen failed";
    EXPECT_FALSE(Data().IsEventActive);
    EXPECT_EQ(Data().LastEventAction, Action::EventTimedOut);
    // The saved flag is already false, but the controller still reports an active event while an
    // ending is pending.
    EXPECT_TRUE(controller->IsEventActive()) << "the ending is still to be shown";
    const Runtime::DateTime cooldownEnd = Data().CooldownEndTime;
    EXPECT_EQ(cooldownEnd, clock->now.AddSeconds(300));

    // The extra minute would expose a cooldown set twice: it would end 360 seconds after the first
    // expiry instead of 300.
    clock->Advance(Runtime::TimeSpan::FromSeconds(60));
    presenter->failScreens = false;
    Await(presenter->timerExpired());
    EXPECT_EQ(presenter->calls.back(), "Timeout") << "the screen still shows";
    EXPECT_EQ(Data().LastEventAction, Action::None);
    EXPECT_EQ(Data().CooldownEndTime, cooldownEnd) << "no second loser cooldown";
    Frames(3);
    ASSERT_EQ(Logged("map_event_ended").size(), 1u);
    EXPECT_EQ(Logged("map_event_ended")[0].Fields.at("outcome"), "time_expired");
}

// A pending ending is final. Neither a win nor a second cause of ending may replace it, since that
// would swap the outcome, draw players again or log another end.
TEST_F(PigsTreasureTroveControllerTest, AnEndingStillToBeShownIsNotOvertakenByAWinOrATimeOut) {
    StartAtEight();
    clock->Advance(Runtime::TimeSpan::FromSeconds(21600));
    presenter->failScreens = true;
    Runtime::Task<void> timedOut = presenter->timerExpired();
    EXPECT_THROW(timedOut.Wait(), Runtime::AggregateException) << "the time-out screen failed";
    ASSERT_EQ(Data().LastEventAction, Action::EventTimedOut);
    controller->InitiatePlayerMovementToLevel(9, 9);
    EXPECT_EQ(Data().LastEventAction, Action::EventTimedOut) << "a win during a pending time-out";
    EXPECT_EQ(Data().NumberOfPlayers, 50) << "no draw";

    // A failure whose screen failed, then the bar's timer expires.
    Data().IsEventActive = true;
    Data().LastEventAction = Action::EventFailed;
    const Runtime::DateTime cooldownEnd = Data().CooldownEndTime;
    clock->Advance(Runtime::TimeSpan::FromSeconds(60));
    presenter->failScreens = false;
    Await(presenter->timerExpired());
    EXPECT_EQ(Data().LastEventAction, Action::EventFailed) << "a time-out during a pending failure";
    EXPECT_EQ(Data().CooldownEndTime, cooldownEnd);
    Frames(3);
    EXPECT_EQ(Logged("map_event_ended").size(), 1u) << "only the first time-out";
}

// The event time may run out while a level is being played. The expiry is held back until the
// run's win has been recorded and shown, and only then does the event end.
TEST_F(PigsTreasureTroveControllerTest, ARunUnderWayHoldsTheTimeOutUntilItsWinHasBeenShown) {
    StartAtEight();
    controller->StartRun(8, 8);
    clock->Advance(Runtime::TimeSpan::FromSeconds(21601));
    // The event is one second past its end, yet the callback completes without ending it, because
    // the run started above has no result yet.
    Await(presenter->timerExpired());
    EXPECT_TRUE(Data().IsEventActive) << "the run is still on";
    notifier->completed.Raise(8, 1, true);
    controller->InitiatePlayerMovementToLevel(9, 9);
    EXPECT_EQ(Data().LastEventAction, Action::WinLevel) << "the win counts";
    Await(presenter->timerExpired());
    EXPECT_EQ(Data().LastEventAction, Action::WinLevel) << "a win to show is not overtaken";
    // One entry does both steps: it shows the win and then, with no run or win holding it back,
    // the time-out.
    Await(presenter->entry());
    // The win is the last call but one. `rfind` with position 0 returning 0 means "starts with";
    // the rest of the line holds the drawn count, so it is not compared.
    EXPECT_EQ(presenter->calls[presenter->calls.size() - 2].rfind("Win 1 50->", 0), 0u);
    EXPECT_EQ(presenter->calls.back(), "Timeout");
    EXPECT_FALSE(controller->IsEventActive());
}

// Asks the map's questions before and during an event. Both out parameters start with leftovers,
// to show that a negative answer clears them.
TEST_F(PigsTreasureTroveControllerTest, TheMapsQuestionsFollowTheEventLevel) {
    configuration->value.EventsSettings[0].LastLevelOverrides = {40, 41};
    std::string message;
    std::vector<int32_t> overrides{99};
    message = "stale";
    EXPECT_FALSE(controller->LevelRestrictedByEvent(3, message));
    EXPECT_EQ(message, "") << "the advisor's text is looked up only for a restricted level";
    EXPECT_FALSE(controller->TryGetOverridenLevelNumbers(14, overrides));
    EXPECT_TRUE(overrides.empty());

    StartAtEight();
    WinLevel(9);
    message.clear();
    // The current level is 9, so level 8 lies behind the event and is restricted, while 9 itself
    // is open. The second call also wipes the advisor's text from the first.
    EXPECT_TRUE(controller->LevelRestrictedByEvent(8, message));
    EXPECT_EQ(message, "advisor text");
    EXPECT_FALSE(controller->LevelRestrictedByEvent(9, message));
    EXPECT_EQ(message, "");
    // Only the event's last level takes the overrides. A trigger at 8 with seven levels spans 8 to
    // 14, so 14 matches, while its neighbours 13 and 15 do not.
    for (int32_t level : {8, 13, 15}) EXPECT_FALSE(controller->TryGetOverridenLevelNumbers(level, overrides)) << level;
    EXPECT_TRUE(controller->TryGetOverridenLevelNumbers(14, overrides));
    EXPECT_EQ(overrides, (std::vector<int32_t>{40, 41}));
    configuration->value.EventsSettings[0].LastLevelOverrides.clear();
    EXPECT_FALSE(controller->TryGetOverridenLevelNumbers(14, overrides)) << "an empty list";

    controller->InitializeSagaMapVisuals(nullptr, nullptr, nullptr);
    EXPECT_EQ(presenter->calls.back(), "Visuals shown 9");
    EXPECT_EQ(controller->SagaEnergyCostMultiplier(), 0.0f);
}

// Stops before matchmaking, where the event is saved as active but its Started step is pending, so
// the visuals stay hidden. Once the event is disabled, the same saved step is reported as None.
TEST_F(PigsTreasureTroveControllerTest, TheStartingEventShowsNoVisualsAndTheDisabledEventHasNoPendingStep) {
    Await(controller->MovePlayerToLevelAsync(8, 8));
    controller->InitializeSagaMapVisuals(nullptr, nullptr, nullptr);
    EXPECT_EQ(presenter->calls.back(), "Visuals hidden 8");
    configuration->value.IsEnabled = false;
    EXPECT_EQ(controller->GetLastAction(), Action::None);
    EXPECT_FALSE(controller->IsEnabled());
}

// A run in progress sets both a saved and an unsaved flag, so one serialised text can show which
// members are written and which live only in memory.
TEST_F(PigsTreasureTroveControllerTest, InMemoryStateIsNotSaved) {
    StartAtEight();
    controller->StartRun(8, 8);
    const std::string saved = Runtime::Json::Serialize(Data());
    for (const char* member : {"NumberOfPlayersBeforeDrop", "IsEventRun"}) {
        EXPECT_EQ(saved.find(member), std::string::npos) << member;
    }
    // The quotation marks belong to the search, so these match whole JSON keys, and for two of
    // them the value as well.
    for (const char* member :
         {"\"EventInstanceId\":1", "\"LastEventAction\"", "\"EventRunStarted\":true", "\"CooldownEndTime\""}) {
        EXPECT_NE(saved.find(member), std::string::npos) << member;
    }
    auto read = Runtime::Json::Deserialize<PigsTreasureTroveData>(saved);
    EXPECT_EQ(read.CurrentPlayerLevel, 8);
    EXPECT_EQ(read.EventActivationTime, Data().EventActivationTime);
}

// A container factory that makes a bare widget and remembers the label it was asked for.
class LabelledContainers final : public Rewards::UI::IRewardContainerFactory {
public:
    struct Container final : Rewards::UI::IRewardContainer {
        Engine::GameObject* object = Engine::GameObject::Create("container");
        Engine::Transform* Transform() override { return object->Transform(); }
    };
    // The block is expected to use the longer overload; this one returns null and records no
    // label.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const RewardPtr&, Rewards::Size, Rewards::RewardContainerType,
                                                          int32_t, Frameworks::Localization::ILocale&) override {
        return nullptr;
    }
    // Checks the fixed choices the block makes for its container and keeps the label, the part
    // that varies with the reward.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool usePrefix,
                                                          int32_t renderQueue, Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string& label) override {
        labels.push_back(label);
        EXPECT_EQ(size, Rewards::Size::Medium);
        EXPECT_EQ(type, Rewards::RewardContainerType::WithArtAndLowerHeaderNumber);
        EXPECT_FALSE(usePrefix);
        EXPECT_EQ(renderQueue, 0);
        return std::make_shared<Container>();
    }
    std::vector<std::string> labels;
};

TEST_F(PigsTreasureTroveControllerTest, TheRewardBlockLabelsTheAmountInItsColourAndHoldsTheContainer) {
    // The label is the colour as six hex digits in brackets, without alpha, followed by the
    // amount. Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128, or 80
    // in hex.
    EXPECT_EQ(BlockRewardHelper::AmountLabel(Engine::Color::White(), 1000), "[FFFFFF]x1000");
    EXPECT_EQ(BlockRewardHelper::AmountLabel(Engine::Color(1.0f, 0.5f, 0.0f, 1.0f), 25), "[FF8000]x25");

    auto containers = std::make_shared<LabelledContainers>();
    Engine::GameObject* root = Engine::GameObject::Create("block");
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    auto* view = root->AddComponent<BlockRewardView>();
    // The parent is assigned by hand before the presenter is used, since SetReward puts the
    // container's transform under it. The child count at the end confirms that.
    view->m_rewardParent = parent->Transform();
    BlockRewardPresenter block(*view, containers);
    block.SetReward(std::make_shared<RewardTesting::TestReward>(Type::HardCurrency, 1000, Rewards::RewardData{}));
    EXPECT_EQ(containers->labels, std::vector<std::string>{"[FFFFFF]x1000"});
    ASSERT_EQ(parent->Transform()->ChildCount(), 1);
}

// The preview depends on the saved trigger level alone: no active flag is set here, and a fresh
// section without a trigger level gives no reward and a null pointer.
TEST_F(PigsTreasureTroveControllerTest, ThePreviewIsTheWholeTreasureOfTheSavedTriggerLevelOrNone) {
    PigsTreasureTroveRewardProvider preview(configuration, data, factories);
    RewardPtr reward;
    EXPECT_FALSE(preview.TryGetReward(reward)) << "no saved event";
    EXPECT_EQ(reward, nullptr);
    Data().EventActivationLevel = 27;
    // Four players left would make a share of 1700 / 5 = 340. The expected 1700 shows that the
    // preview does not divide.
    Data().NumberOfPlayers = 4;
    ASSERT_TRUE(preview.TryGetReward(reward));
    EXPECT_EQ(reward->Amount(), 1700);
    // Replaces the type in the third entry, the one for trigger level 27, with a name that no
    // reward type has. The preview then logs the problem and answers false.
    configuration->value.EventsSettings[2].EventReward.insert_or_assign(
        "RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("NoSuchType")));
    TestSupport::ExpectLoggedErrors expected("names no reward type");
    EXPECT_FALSE(preview.TryGetReward(reward));
}

}  // namespace
}  // namespace Brask::Tezra::Saga::TreasureTrove
