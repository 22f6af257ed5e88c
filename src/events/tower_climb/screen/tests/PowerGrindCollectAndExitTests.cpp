/*
 * Exercises how the tower-climb screen pays out a stash and how it closes, driving the presenter
 * through the callbacks the view holds for its buttons. A test puts chapters, progress and stash
 * in place, opens the screen, starts a task such as view->collect() and pumps the frame loop until
 * that task ends. Results are read from the event data and from recording fakes whose calls are
 * compared in order, usually from a position noted just before the action. Collecting and leaving
 * are tested together because CanExit() stays false during a collect, which delays the exit at the
 * event's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/tower_climb/screen/tests/PowerGrindScreenTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

using PowerGrindCollectAndExitTestsSource = GameServer::Common::Models::Rewards::RewardSource;

// Has to equal the id of the event the fixture sets up, since the back-button test looks for it
// inside LogEventEnded(...).
const char* const kPowerGrindCollectAndExitTestsEventId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// Red climbing on five floors with a stash of 30 feathers and 2 gems; blue waits.
class PowerGrindCollectTest : public PowerGrindScreenTest {
protected:
    // Progress and stash are filled in before Open(), so the screen starts from them. No bird is
    // selected explicitly, so red, the first chapter, becomes the current one. With five floors,
    // level 2 is a climb under way and level 5 a completed chapter.
    void OpenClimbing(int32_t level) {
        UseChapters({"red", "blue"}, 5);
        Progress("red").Level = level;
        Stash({{kTowerClimbTestFeathers, 30}, {kTowerClimbTestGems, 2}});
        Open();
    }
    // A fatal assertion in a void helper returns from the helper only, so the calling test goes on
    // after a failure here. The second assertion matters for failing collects too: the error must
    // be dealt with inside the flow and not escape through the task.
    void Collect() {
        Runtime::Task<void> collecting = view->collect();
        ASSERT_TRUE(RunUntil(collecting));
        ASSERT_TRUE(collecting.IsCompletedSuccessfully());
    }
    // Frames of `seconds` of game time.
    void Wait(double seconds) { loop.RunFrames(static_cast<int32_t>(seconds / kFrame + 0.5), kFrame); }
    // Sets the clock one minute past the start of the grace period, not past EndDate. With a grace
    // period of one day that is still 23 hours and 59 minutes before EndDate, and the screen must
    // already treat the event as over.
    void EndEvent() { clock->now = event->EndDate - event->GracePeriod + Runtime::TimeSpan::FromMinutes(1); }
};

// Cashing out before the chapter's end asks first; a completed chapter is collected at once.
TEST_F(PowerGrindCollectTest, OnlyACashOutIsConfirmedAndADeclinedOneChangesNothing) {
    struct Case {
        int32_t level;
        bool confirm;
        int32_t confirmations;
        bool collected;
    };
    // Level 2 of 5 asks once, and the answer decides whether anything is collected. Level 5 of 5
    // collects although the answer is set to "no", which shows that the question was not asked.
    const std::vector<Case> cases = {{2, true, 1, true}, {2, false, 1, false}, {5, false, 0, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.level << (each.confirm ? " confirmed" : " declined"));
        // Each round needs new event data and new fakes. Otherwise red would still be finished
        // from the round before, and the counts of hand-outs and confirmations would add up across
        // rounds.
        data = std::make_shared<Events::PowerGrindEventData>();
        rewardSystem = std::make_shared<ScreenTestRewardSystem>();
        analytics = std::make_shared<ScreenTestAnalytics>();
        confirmations = 0;
        confirmCashOut = each.confirm;
        OpenClimbing(each.level);
        const size_t before = view->calls.size();
        Collect();
        EXPECT_EQ(confirmations, each.confirmations);
        EXPECT_EQ(rewardSystem->given.size(), each.collected ? 1u : 0u);
        // StashSize() counts entries, not amounts: 30 feathers and 2 gems make 2.
        EXPECT_EQ(StashSize(), each.collected ? 0u : 2u);
        EXPECT_EQ(Progress("red").IsFinished, each.collected);
        EXPECT_EQ(Contains(analytics->calls, "LogCollect"), each.collected);
        if (!each.collected) {
            EXPECT_TRUE(view->Since(before).empty());
        }
        EXPECT_TRUE(presenter->CanExit());
    }
}

TEST_F(PowerGrindCollectTest, ACashOutRegistersAndFinishesBeforeTheHandOutThenTurnsToTheNextBird) {
    OpenClimbing(2);
    const size_t before = log.calls.size();
    Collect();
    const std::vector<std::string> flow = log.Since(before);

    EXPECT_TRUE(
        InOrder(flow, {"ConfirmCashOut", "audio:OnCollectButtonClicked", "HideScreenElements(true)",
                       "InitAvatarOffScreen", "Celebration(-,-)", "RewardPopup(30,2)", "HideScreenElements(false)",
                       "SetCollectButtonActive(false)", "ZoomOutFromTower", "AnimateTowerToLevelPodAsync(0,2,0)",
                       "CreateAvatar(blue)", "ToggleTowerNavigationArrows(true)"}));
    EXPECT_FALSE(Contains(flow, "MoveOffscreenAvatar")) << "the old avatar is hidden at once";

    ASSERT_EQ(rewardSystem->registered.size(), 1u);
    EXPECT_EQ(rewardSystem->registered[0].amounts, (std::vector<int32_t>{30, 2}));
    EXPECT_EQ(rewardSystem->registered[0].source, PowerGrindCollectAndExitTestsSource::PowerGrind);
    // The two snapshots pin the order of the flow. Registration sees 2 stash entries and an
    // unfinished bird, while the hand-out further down sees 0 entries and a finished one, so the
    // stash is emptied and the climb ended between the two calls.
    EXPECT_EQ(rewardSystem->registered[0].stashEntriesAtCall, 2u);
    EXPECT_FALSE(rewardSystem->registered[0].birdFinishedAtCall);
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(rewardSystem->given[0].amounts, (std::vector<int32_t>{30, 2}));
    EXPECT_EQ(rewardSystem->given[0].source, PowerGrindCollectAndExitTestsSource::PowerGrind);
    EXPECT_EQ(rewardSystem->given[0].renderQueue, 3100);
    EXPECT_FALSE(rewardSystem->given[0].shouldRegister) << "registered once, before the climb ended";
    EXPECT_EQ(rewardSystem->given[0].stashEntriesAtCall, 0u);
    EXPECT_TRUE(rewardSystem->given[0].birdFinishedAtCall);

    EXPECT_TRUE(Progress("red").IsFinished);
    EXPECT_EQ(data->SelectedBird, "blue");
    EXPECT_TRUE(presenter->CanExit());
}

// Full completion is read before the climb ends, so the last bird's cash-out is no full
// completion; with no bird left to turn to, the same bird comes back in its new state.
TEST_F(PowerGrindCollectTest, CashingOutTheLastUnfinishedBirdShowsTheCashOutAndBringsTheBirdBack) {
    UseChapters({"red", "blue"}, 5);
    Progress("blue").Level = 5;
    Progress("blue").IsFinished = true;
    Progress("red").Level = 2;
    Stash({{kTowerClimbTestFeathers, 30}});
    Open();
    const size_t before = log.calls.size();
    Collect();
    const std::vector<std::string> flow = log.Since(before);

    // The first flag stands for full completion and the second for a completed chapter. Both are
    // false although the controller reports full completion right afterwards, because finishing
    // red is what completes the set.
    EXPECT_EQ(celebrations, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(controller->HasFullCompletion());
    EXPECT_EQ(data->SelectedBird, "red");
    EXPECT_TRUE(
        InOrder(flow, {"RewardPopup(30)", "AnimateTowerToLevelPodAsync(0,2,0)", "AnimateTowerToLevelPodAsync(0,2,0)",
                       "MoveToScreenAvatar(false)", "audio:OnBirdSpawn(red)",
                       "SetSpeechBubbleText(text:PowerGrind-Speech-Bubble-Partially-Finished)",
                       "ToggleTowerNavigationArrows(true)"}));
    EXPECT_FALSE(Contains(flow, "CreateAvatar(blue)"));
    EXPECT_TRUE(presenter->CanExit());
}

// A reward system that cannot take the rewards leaves the stash and the climb as they were and the
// screen as it was; collecting again works.
TEST_F(PowerGrindCollectTest, AFailingRegistrationKeepsTheStashAndTheClimb) {
    OpenClimbing(2);
    rewardSystem->failRegistration = true;
    const size_t before = view->calls.size();
    {
        // The scope limits the expected error to the failing collect, so the retry below runs
        // outside it.
        TestSupport::ExpectLoggedErrors expected("Collecting the tower-climb stash failed");
        Collect();
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_EQ(StashSize(), 2u);
    EXPECT_FALSE(Progress("red").IsFinished);
    EXPECT_EQ(Progress("red").Level, 2);
    EXPECT_TRUE(rewardSystem->given.empty());
    EXPECT_FALSE(presenter->CanExit()) << "the automatic exit stays off after a failed collect";
    const std::vector<std::string> flow = view->Since(before);
    EXPECT_TRUE(InOrder(flow, {"HideScreenElements(true)", "InitAvatarOffScreen", "HideScreenElements(false)",
                               "SetCollectButtonActive(true)", "InitAvatarOnTower(t0p2)"}));
    EXPECT_EQ(stash->amounts, (std::vector<int32_t>{30, 2}));

    // The retry must hand out the same 30 and 2, which proves that the failed attempt neither lost
    // nor doubled anything.
    rewardSystem->failRegistration = false;
    Collect();
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(rewardSystem->given[0].amounts, (std::vector<int32_t>{30, 2}));
    EXPECT_EQ(StashSize(), 0u);
    EXPECT_TRUE(presenter->CanExit());
}

TEST_F(PowerGrindCollectTest, TheBackButtonLeavesOnceAndEndsTheEventCheck) {
    OpenClimbing(2);
    // The result tells how the screen was closed: true for the back button, whereas starting a run
    // closes it with false.
    Runtime::Task<bool> closed = presenter->WaitUntilClosedAsync();
    const size_t before = log.calls.size();
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    const std::vector<std::string> flow = log.Since(before);
    EXPECT_TRUE(InOrder(flow, {"audio:OnBackButtonClicked", "SetOnSwipeLeft(none)", "SetOnSwipeRight(none)", "Close"}));
    EXPECT_TRUE(InOrder(analytics->calls, {"LogEventEnded(" + std::string(kPowerGrindCollectAndExitTestsEventId) + ")",
                                           "LeaveContext", "LogFeatureExited"}));
    EXPECT_TRUE(runExit->calls.empty());

    // The event ends only after the screen has closed. Three seconds cover several once-a-second
    // checks, so a check that was still running would show up as a second Close.
    EndEvent();
    Wait(3.0);
    EXPECT_EQ(view->Count("Close"), 1u) << "the event-end check ended with the screen";
    EXPECT_EQ(audio->calls.back(), "audio:OnBackButtonClicked");
}

TEST_F(PowerGrindCollectTest, AScreenOpenedAfterARunLeavesThroughTheRunExit) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 3;
    context.IsInRun = true;
    Open();
    Runtime::Task<bool> closed = presenter->WaitUntilClosedAsync();
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    EXPECT_EQ(runExit->calls, (std::vector<std::string>{"PrepareExitAsync", "ExitToStartScreen"}));
    EXPECT_FALSE(view->Has("Close"));
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
}

// The run's handler lets go of the screen once its opening sequence has ended; the view's buttons
// still reach the presenter, and the back button leaves through the run exit.
TEST_F(PowerGrindCollectTest, AScreenOpenedAfterAWonRunLeavesByItsBackButtonOnceItsOpenerLetGo) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 2;
    context.IsInRun = true;
    context.HasWonRun = true;
    Open();
    // Only a weak reference is kept, so after the reset the test itself no longer keeps the
    // presenter alive. The close callback then has to work through the view's ownership alone.
    std::weak_ptr<ScreenUI::PowerGrindEventPresenter> held = presenter;
    presenter.reset();
    EXPECT_FALSE(held.expired()) << "the view keeps its presenter";
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    EXPECT_TRUE(leaving.IsCompletedSuccessfully());
    EXPECT_EQ(runExit->calls, (std::vector<std::string>{"PrepareExitAsync", "ExitToStartScreen"}));
    EXPECT_EQ(audio->calls.back(), "audio:OnBackButtonClicked");
}

// The once-a-second check leaves an ended event (grace period included), but not while a collect
// runs: then it leaves on the first check after the flow.
TEST_F(PowerGrindCollectTest, TheEventsEndLeavesOnlyWhileNothingForbidsIt) {
    UseChapters({"red", "blue"}, 5);
    event->GracePeriod = Runtime::TimeSpan::FromDays(1);
    Progress("red").Level = 2;
    Stash({{kTowerClimbTestFeathers, 30}});
    Open();
    // Long enough for two checks while the event is still running, so an exit seen later is due to
    // the clock and not to the check itself.
    Wait(2.5);
    EXPECT_FALSE(view->Has("Close"));

    // Holds the celebration open, which stops the collect in the middle of its flow until
    // SetResult is called below.
    heldCelebration.emplace();
    Runtime::Task<void> collecting = view->collect();
    loop.Step(kFrame);
    EXPECT_FALSE(presenter->CanExit());
    EndEvent();
    Wait(3.0);
    EXPECT_FALSE(view->Has("Close")) << "the collect flow forbids leaving";

    heldCelebration->SetResult(true);
    ASSERT_TRUE(RunUntil(collecting));
    // Slightly more than one check interval, so the first check after the flow is enough to leave.
    // A postponed exit must not need a second trigger.
    Wait(1.2);
    EXPECT_EQ(view->Count("Close"), 1u);
    EXPECT_EQ(audio->calls.back(), "audio:OnBackButtonClicked");
    EXPECT_EQ(rewardSystem->given.size(), 1u);
}

TEST_F(PowerGrindCollectTest, TheEventsEndDuringTheIntroductionLeavesAfterIt) {
    UseChapters({"red", "blue"}, 5);
    intro->held = true;
    // The opening is driven step by step because its sequence has to stay unfinished while the
    // introduction is held.
    Make();
    presenter->Initialize();
    Runtime::Task<void> showing = presenter->ShowAsync();
    ASSERT_TRUE(RunUntil(showing));
    Runtime::Task<void> opening = presenter->PlayInitializationSequence();
    Runtime::Task<bool> closed = presenter->WaitUntilClosedAsync();
    loop.RunFrames(3, kFrame);
    ASSERT_EQ(intro->runs, 1);

    EndEvent();
    Wait(3.0);
    EXPECT_EQ(audio->calls.back(), "audio:OnBackButtonClicked") << "the exit started";
    EXPECT_FALSE(view->Has("Close")) << "it waits for the introduction";
    EXPECT_FALSE(Contains(analytics->calls, "LogFeatureExited"));

    intro->done.SetResult();
    ASSERT_TRUE(RunUntil(closed));
    EXPECT_TRUE(closed.Result());
    EXPECT_TRUE(InOrder(log.calls, {"Intro", "audio:OnBackButtonClicked", "Close"}));
    EXPECT_EQ(view->Count("Close"), 1u);
    // Several checks pass while the exit waits for the introduction. A single button sound shows
    // that they do not start the exit again.
    EXPECT_EQ(std::count(audio->calls.begin(), audio->calls.end(), "audio:OnBackButtonClicked"), 1);
    ASSERT_TRUE(RunUntil(opening));
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
