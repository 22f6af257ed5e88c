/*
 * Drives EventRunState from entry to leave with fakes that write what they are told into one
 * shared log, so a test can check both that a call happened and where it came in the order. The
 * fixture fills the event services first and builds the state from them; Enter then loads a run
 * and announces its start. From there a test raises timer, run, screen or bus events, calls Step
 * to let the routines advance, and reads the log, the finish events and the screens. A test that
 * enters twice calls End in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/ports/events/EventRunSetup.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/run/RunEndedAnalytics.h"
#include "game/tests/RunStateTestSupport.h"
#include "rewards/conversion/RewardConversion.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/rewards/RewardSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;
using ServerEventType = GameServer::Common::Models::Events::EventType;

// Never runs out by itself: a test raises OnFinish to play the moment the time is up. The log
// pointer has no default and must be set before the first call.
struct FakeTimer final : IRunTimer {
    Log* log;
    void Pause() override { log->push_back("timer paused"); }
    void Resume() override { log->push_back("timer resumed"); }
    void Stop() override { log->push_back("timer stopped"); }
};

// Records which end reason the state chose, which is how the tests tell a timeout from a quit out
// of the pause screen.
struct FakeEndedAnalytics final : Run::IRunEndedAnalytics {
    Log* log;
    void SetTimeoutAsEndReason() override { log->push_back("reason timeout"); }
    void SetQuitFromPauseAsEndReason() override { log->push_back("reason quit from pause"); }
};

// Only logs. Its EndRun finishes nothing, so finish events seen while this logic is in use do not
// come from it. Tests that need real behaviour put a real logic into the start info instead.
struct FakeLogic final : IRunLogic {
    Log* log;
    void Init(EventRunState&) override { log->push_back("logic init"); }
    void EndRun(RunFinishedEventType) override { log->push_back("logic end"); }
    void Cleanup() override { log->push_back("logic cleanup"); }
    void OnReloadRoom() override { log->push_back("logic reload"); }
    void OnFinishRoom() override { log->push_back("logic finish room"); }
};

// Returns no task, which leaves nothing to wait for once the entry is logged.
struct FakeLeave final : IRunLeaveHandler {
    Log* log;
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo>) override {
        log->push_back("leave handler");
        return std::nullopt;
    }
};

class EventRunStateTests : public RunStateFixture {
protected:
    // The hooks are set before the state is built, because the state receives eventServices here
    // and the tests expect its calls to reach these fakes.
    EventRunStateTests() {
        auto ended = std::make_shared<FakeEndedAnalytics>();
        ended->log = &log;
        eventServices->RunEndedAnalytics = ended;
        // Keeps both the requested end time and the timer itself. If the state never asks for a
        // timer, both stay empty, and the tests use that to show that none was started.
        eventServices->CreateRunTimer = [this](Runtime::DateTime end) {
            kickOut = end;
            timer = std::make_shared<FakeTimer>();
            timer->log = &log;
            return timer;
        };
        eventServices->SaveToLocalStorage = [this] { log.push_back("saved"); };
        eventServices->SynchronizeWithCloud = [this]() -> Engine::Routine { return Sync(); };
        logic->log = &log;
        leave->log = &log;
        state = std::make_unique<EventRunState>(bus, services, eventServices);
    }
    // The two yields delay the "synced" entry over several steps. A leave that did not wait for
    // this routine would log its handler first.
    Engine::Routine Sync() {
        co_yield nullptr;
        co_yield nullptr;
        log.push_back("synced");
    }
    // Hands out the fixture's own logic and leave handler, so infos made within one test share
    // them. EventId, RunConfig and the metadata are left for the test to fill in before Enter.
    std::shared_ptr<StartEventRunInfo> MakeEventInfo(EventRunType type) {
        auto info = std::make_shared<StartEventRunInfo>();
        info->EventType = type;
        info->RunLogic = logic;
        info->RunLeaveHandler = leave;
        info->GameRunChangeHandler = std::make_shared<DefaultGameRunChangeHandler>();
        return info;
    }
    // The steps let the loading routine get through before the run is announced as started. The
    // info must be complete by now, since changes made after this call come too late for what is
    // read on entry.
    void Enter(std::shared_ptr<StartEventRunInfo> info) {
        MakeInfo(3, info);
        state->Initialize(std::make_shared<EventRunStateInfo>(info), false);
        Step(40);
        bus->Send(Run::RunStartedEventArgs{info});
    }

    std::shared_ptr<EventRunServices> eventServices = std::make_shared<EventRunServices>();
    std::shared_ptr<FakeLogic> logic = std::make_shared<FakeLogic>();
    std::shared_ptr<FakeLeave> leave = std::make_shared<FakeLeave>();
    std::shared_ptr<FakeTimer> timer;
    std::optional<Runtime::DateTime> kickOut;
    // Declared last, so it is destroyed first, while the services, logic and timer it may still
    // use are alive.
    std::unique_ptr<EventRunState> state;
};

TEST_F(EventRunStateTests, TheArenaKickOutEndsTheRunFailedAndItsTimerStandsStillDuringRoomLoads) {
    auto info = MakeEventInfo(EventRunType::NewArena);
    const Runtime::DateTime end(2026, 12, 29, 10, 0, 0);
    // The value must be stored as a DateTime. The next test puts text under the same key and gets
    // no timer.
    info->Metadata["kickOutTime"] = end;
    Enter(info);
    ASSERT_TRUE(timer);
    EXPECT_EQ(*kickOut, end);
    EXPECT_EQ(info->ActiveModifierEvents, std::vector<ServerEventType>{ServerEventType::ArenaCoinRush});

    // Dropping the entries from Enter means the positions below belong to this one room change:
    // pause, load of terrain 1, resume.
    log.clear();
    CompleteRoom();
    Step(30);
    EXPECT_LT(Position("timer paused"), Position("terrain 1"));
    EXPECT_LT(Position("logic finish room"), Position("terrain 1"));
    EXPECT_GT(Position("timer resumed"), Position("terrain 1"));

    // Plays the time running out. The state must count this as a quit as well as a timeout, and
    // report a failed run that costs no life.
    timer->OnFinish.Raise();
    EXPECT_TRUE(state->TimeExpired());
    EXPECT_TRUE(state->HasQuitRun());
    EXPECT_TRUE(Logged("reason timeout"));
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back().EventType, RunFinishedEventType::RunFailed);
    EXPECT_FALSE(finished.back().LifeWasDeducted);
}

TEST_F(EventRunStateTests, AKickOutTimeThatIsNoDateTimeStartsNoTimer) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto info = MakeEventInfo(EventRunType::NewArena);
    // The key is present but its type is wrong. The state must log an error naming the key and
    // carry on without asking for a timer.
    info->Metadata["kickOutTime"] = std::string("soon");
    Enter(info);
    EXPECT_FALSE(timer);
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "kickOutTime"));
}

TEST_F(EventRunStateTests, APauseQuitFailsTheRunWithoutALifeAndMarksTheQuit) {
    Enter(MakeEventInfo(EventRunType::ScoreEvent));
    state->ShowPauseScreen();
    screens->pauses[0]->BackToMenu.Invoke();
    EXPECT_TRUE(state->HasQuitRun());
    // This is what separates a quit from the kick-out above: both fail the run without a life and
    // set HasQuitRun, but only the kick-out sets TimeExpired.
    EXPECT_FALSE(state->TimeExpired());
    EXPECT_TRUE(Logged("reason quit from pause"));
    EXPECT_FALSE(Logged("gave up")) << "the base's leave is not applied";
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back().EventType, RunFinishedEventType::RunFailed);
    EXPECT_FALSE(finished.back().LifeWasDeducted);
    EXPECT_EQ(finished.back().StarsGained, 0);
}

TEST_F(EventRunStateTests, ACleanUpChangeCleansUpWithoutLeavingAndOtherChangesLeave) {
    Enter(MakeEventInfo(EventRunType::ScoreEvent));
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::CleanUpRun));
    // The steps give a leave routine time to reach its handler, so the missing entry below shows
    // that no leave was begun, not that it was still on its way.
    Step(10);
    EXPECT_TRUE(Logged("logic cleanup"));
    EXPECT_FALSE(Logged("leave handler"));
    // Sent to the same state after the clean-up, which shows that cleaning up does not stop a
    // later change from leaving.
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::ScoreEventCompleted));
    Step(10);
    EXPECT_TRUE(Logged("leave handler"));
}

TEST_F(EventRunStateTests, AnUploadedRunTypeSavesAndWaitsForTheCloudBeforeTheLeaveHandler) {
    // The upload is decided by this list of run types. The second half empties it, and the same
    // run type then leaves without saving.
    services->TweakData.UploadProgressAfterRun = {EventRunType::Gameplay};
    Enter(MakeEventInfo(EventRunType::Gameplay));
    // Starts the leave directly instead of through a finish event, so only its own steps are under
    // test.
    BaseRunState::StartRoutine(state->LeaveRun());
    Step(10);
    ASSERT_NE(Position("leave handler"), -1);
    EXPECT_LT(Position("saved"), Position("synced"));
    EXPECT_LT(Position("synced"), Position("leave handler"));

    // Without this the "saved" entry of the first leave would still be there and the last check
    // would fail.
    log.clear();
    services->TweakData.UploadProgressAfterRun = {};
    BaseRunState::StartRoutine(state->LeaveRun());
    Step(10);
    EXPECT_TRUE(Logged("leave handler"));
    EXPECT_FALSE(Logged("saved"));
}

TEST_F(EventRunStateTests, ScoreEventsAndArenasAddTheirModifierEvents) {
    // One state is entered three times with different run types. Gameplay expects an empty list,
    // which also shows that nothing carries over from the rows before it.
    for (auto [type, added] : std::vector<std::pair<EventRunType, std::vector<ServerEventType>>>{
             {EventRunType::ScoreEvent, {ServerEventType::AQBCoinRushEvent}},
             {EventRunType::NewArena, {ServerEventType::ArenaCoinRush}},
             {EventRunType::Gameplay, {}}}) {
        auto info = MakeEventInfo(type);
        Enter(info);
        EXPECT_EQ(info->ActiveModifierEvents, added) << ToString(type);
        // Ends the current run so the next row can enter the state afresh.
        state->End(nullptr);
    }
}

// Turns each call into one line of text. Action 1 for a streak with a start time becomes "event 1
// Streak clan-streak timed"; without a start time the last word is left out.
struct FakeLiveEventAnalytics final : ILiveEventAnalytics {
    Log* log;
    void SendEvent(LiveEventAnalyticsAction action, const std::string& type, const std::string& eventId,
                   std::optional<Runtime::DateTime> start) override {
        log->push_back("event " + std::to_string(static_cast<int>(action)) + " " + type + " " + eventId +
                       (start ? " timed" : ""));
    }
    void TrySendEvents(LiveEventAnalyticsAction action, const std::vector<ServerEventType>& active,
                       std::optional<Runtime::DateTime> start) override {
        // Logs the number of events and not their types, so "events 0 1" reads as action 0 with
        // one active event.
        log->push_back("events " + std::to_string(static_cast<int>(action)) + " " + std::to_string(active.size()) +
                       (start ? " timed" : ""));
    }
};

TEST_F(EventRunStateTests, StreaksAndBattlesReportUnderTheirTypeAndTheOthersTheirModifierEvents) {
    auto analytics = std::make_shared<FakeLiveEventAnalytics>();
    analytics->log = &log;
    eventServices->LiveEventAnalytics = analytics;
    // A fixed clock gives the state a start time that it can hand back when the run ends.
    eventServices->ServerNow = [] { return Runtime::DateTime(2026, 12, 29); };
    auto streak = MakeEventInfo(EventRunType::Streak);
    streak->EventId = "clan-streak";
    Enter(streak);
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_TRUE(Logged("event 0 Streak clan-streak"));
    EXPECT_TRUE(Logged("event 1 Streak clan-streak timed")) << "the end carries the start time";
    state->End(nullptr);

    Enter(MakeEventInfo(EventRunType::ScoreEvent));
    // A score event adds one modifier event on entry, hence the count of 1.
    EXPECT_TRUE(Logged("events 0 1"));
}

TEST_F(EventRunStateTests, TheLoadedRunGetsTheEventsMetadataAndItsBirdBackCostumes) {
    auto info = MakeEventInfo(EventRunType::Gameplay);
    info->Metadata["OverrideBirdBackCostumeSetId"] = std::string("Pirate");
    info->Metadata["level_id"] = 7;
    info->RunConfig = std::make_shared<Run::RunConfig>();
    Enter(info);
    EXPECT_EQ(state->RunConfig(), info->RunConfig);
    EXPECT_EQ(state->GetRun(), run.get());
    EXPECT_EQ(state->StartRunInfo(), info);
    EXPECT_TRUE(Logged("bird-back costumes Pirate"));
    // The number must arrive in the run's metadata still as an int32_t, since it is read back by
    // that type.
    EXPECT_EQ(*TryGetMetadata<int32_t>(run->metadata, "level_id"), 7);
    state->End(nullptr);

    // A number where the costume id should be text counts as no id, so the second entry asks for
    // no costumes. The info is reused, so this value is the only change.
    info->Metadata["OverrideBirdBackCostumeSetId"] = 3;
    Enter(info);
    EXPECT_TRUE(Logged("bird-back costumes none"));
}

// Records the source of each call and returns rewards that are all null, which is enough for tests
// that only count them.
struct CountingConverter final : Rewards::IRewardConverter {
    std::vector<GameServer::Common::Models::Rewards::RewardSource> sources;
    Rewards::RewardPtr Convert(const Rewards::ServerReward&, Rewards::RewardModels::RewardSource source) override {
        sources.push_back(source);
        return nullptr;
    }
    Rewards::RewardSequence Convert(std::vector<Rewards::ServerReward> rewards,
                                    Rewards::RewardModels::RewardSource source) override {
        sources.push_back(source);
        // The count is taken out first because the vector is gone once this function returns. The
        // coroutine reads count from the closure, so the returned sequence must outlive a
        // generator started from it.
        const size_t count = rewards.size();
        return [count]() -> Runtime::Generator<Rewards::RewardPtr> {
            for (size_t i = 0; i < count; ++i) co_yield Rewards::RewardPtr();
        };
    }
};

TEST_F(EventRunStateTests, OnlyAGoldenPigChallengePutsItsRewardPanelAtStake) {
    auto converter = std::make_shared<CountingConverter>();
    eventServices->RewardConverter = converter;
    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    // Two panel entries must show up as two rewards to lose, fetched by a single call to the
    // converter.
    goldenPig->RewardPanel.resize(2);
    auto info = MakeEventInfo(EventRunType::Gameplay);
    info->RunLogic = std::make_shared<GameplayEventRunLogic>(nullptr, goldenPig);
    Enter(info);
    state->ShowPauseScreen();
    ASSERT_EQ(converter->sources.size(), 1u);
    EXPECT_EQ(converter->sources[0], GameServer::Common::Models::Rewards::RewardSource::GameplayEvent);
    EXPECT_EQ(screens->rewardsToLose, 2u);
    state->End(nullptr);

    Enter(MakeEventInfo(EventRunType::ScoreEvent));
    state->ShowPauseScreen();
    // The converter still has its one call from the golden pig run, so the score event's pause
    // screen did not ask it for rewards.
    EXPECT_EQ(converter->sources.size(), 1u);
}

TEST_F(EventRunStateTests, AScoreEventSetsTheInfoBarToRunCompleteBeforeItReportsItsCompletion) {
    auto info = MakeEventInfo(EventRunType::ScoreEvent);
    auto scoreLogic = std::make_shared<ScoreEventRunLogic>(nullptr);
    // The real logic sends its finish event over this bus, where the handler below listens.
    scoreLogic->SetEventManager(bus);
    info->RunLogic = scoreLogic;
    Enter(info);
    std::vector<size_t> infoStatesAtFinish;
    // Notes how many info bar states had been set at the moment of each finish event. A first
    // value of 1 proves that the bar changed before the event went out; had the order been the
    // other way round it would be 0.
    bus->RegisterHandler<RunFinishedEventArgs>(
        [&](const RunFinishedEventArgs&) { infoStatesAtFinish.push_back(screens->playerInfoStates.size()); });
    scoreLogic->Init(*state);
    scoreLogic->EndRun(RunFinishedEventType::RunFailed);
    // The run ends with RunFailed, yet a score event still shows it as complete.
    EXPECT_EQ(screens->playerInfoStates, std::vector<Run::PlayerInfoState>{Run::PlayerInfoState::RunComplete});
    ASSERT_FALSE(infoStatesAtFinish.empty());
    EXPECT_EQ(infoStatesAtFinish.front(), 1u);
    state->End(nullptr);
}

TEST_F(EventRunStateTests, AGoldenPigOfferListsTheChallengesRewardPanelAsRewardsToLose) {
    // This run state has no event bus to finish the run on.
    TestSupport::ExpectLoggedErrors expected("There is no event bus to finish the run on");
    // Keeps the offer open: the task stays unfinished until the test sets an answer, so the
    // context can be examined while the logic is waiting.
    struct HeldOffer final : IOutOfBirdsOffer {
        std::vector<OutOfBirdsOfferContext> shown;
        Runtime::TaskCompletionSource<OutOfBirdsResult> answer;
        Runtime::Task<OutOfBirdsResult> ShowAsync(OutOfBirdsOfferContext context) override {
            shown.push_back(std::move(context));
            return answer.Task();
        }
    };
    eventServices->RewardConverter = std::make_shared<CountingConverter>();
    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    goldenPig->RewardPanel.resize(3);
    auto definition = std::make_shared<Events::EventDefinition>();
    definition->CardsRefillAllowed = true;
    auto challenge = std::make_shared<GameplayEventRunLogic>(definition, goldenPig);
    auto offer = std::make_shared<HeldOffer>();
    // The offer has to be in place before EndRun, which is the call that shows it.
    challenge->SetOutOfBirdsOffer(offer);
    auto info = MakeEventInfo(EventRunType::Gameplay);
    info->RunLogic = challenge;
    Enter(info);
    challenge->Init(*state);
    challenge->EndRun(RunFinishedEventType::RunFailed);
    ASSERT_EQ(offer->shown.size(), 1u);
    // The three entries of the reward panel pass through the converter and come out as three
    // rewards to lose.
    EXPECT_EQ(offer->shown[0].RewardsToLose.size(), 3u);
    EXPECT_FALSE(offer->shown[0].AllowUseOfFreeBirdTokens);
    // The player closes the offer, so the run's end does not wait on it for ever.
    OutOfBirdsResult closed;
    closed.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
    offer->answer.SetResult(closed);
    state->End(nullptr);
}

TEST_F(EventRunStateTests, AReloadTellsTheLogicTheRoomFinishedThenReloaded) {
    Enter(MakeEventInfo(EventRunType::Gameplay));
    // Removes what entering the run logged, so both entries below come from the reload.
    log.clear();
    bus->Send(ReloadRoomRequestedEventArgs{});
    Step(10);
    ASSERT_NE(Position("logic reload"), -1);
    EXPECT_LT(Position("logic finish room"), Position("logic reload"));
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
