/*
 * Follows the screen's opening from its first layout to the end of its opening sequence, including
 * openings after a won run, an abandoned run and failures. Initialize() lays out the view from the
 * stored data, ShowAsync() displays it and logs the entry, and PlayInitializationSequence()
 * animates, applies results and ends with the introduction. Tests call these stages separately
 * when they check what happens between them, and use Open() when only the outcome matters. What
 * the stages share is the event data and the run context, so both are set before the first stage.
 * Failures are injected into the view or the introduction to see which ways of leaving remain.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "events/tower_climb/screen/tests/PowerGrindScreenTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

class PowerGrindOpeningTest : public PowerGrindScreenTest {
protected:
    // Asks the presenter for the trigger at the moment of the call, so Make() must have run first
    // and the result reflects the bird's current state.
    std::string Idle() const { return "SetBirdAnimation(" + std::to_string(presenter->IdleBirdTriggerHash()) + ")"; }
};

TEST_F(PowerGrindOpeningTest, AFirstOpeningWiresTheViewLaysOutTheFirstBirdAndRunsTheIntroduction) {
    UseChapters({"red", "blue"}, 5);
    Make();
    presenter->Initialize();
    EXPECT_EQ(data->SelectedBird, "red");
    EXPECT_TRUE(InOrder(
        log.calls,
        {"SetUpPlayButton", "SetUpCloseButton", "SetUpCollectButton", "SetUpInfoButton", "SetUpChapterArrowButtons",
         "SetUpBuildYourDeckButton", "SetOnSwipeLeft(set)", "SetOnSwipeRight(set)", "SpawnTowers(4,0)",
         "CreateAvatar(red)", "AnimateTowerToLevelPodAsync(0,0,0)", "InitAvatarOnScreen(false)",
         "ToggleTowerNavigationArrows(true)", "ZoomOutFromTower", "SetCollectButtonActive(true)",
         "SetLevelReachedLabelText(text:PowerGrind-Levels-Reached-Counter)", "RecalculateScrollBounds(0)"}));
    EXPECT_FALSE(view->Has("ZoomToTower"));
    EXPECT_EQ(list->fade, true);
    EXPECT_TRUE(badge->HasDismissedNotificationThisSession);
    for (ScreenTestPod* pod : view->pods[0]) EXPECT_FALSE(pod->text.empty());
    EXPECT_EQ(view->pods[0][4]->text, "5");
    // Laying out the view and showing it are separate stages, and entry events belong to the
    // second one. The list can therefore be compared exactly after ShowAsync().
    EXPECT_TRUE(analytics->calls.empty()) << "nothing is logged before the screen shows";

    Runtime::Task<void> showing = presenter->ShowAsync();
    ASSERT_TRUE(RunUntil(showing));
    EXPECT_EQ(analytics->calls,
              (std::vector<std::string>{"EnterContext", "LogEventStarted(0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d)",
                                        "LogFeatureAccessed"}));
    EXPECT_TRUE(InOrder(log.calls, {"audio:OnLobbyEntered(lobby,-)", "ShowAsync"}));

    const size_t before = log.calls.size();
    Runtime::Task<void> opening = presenter->PlayInitializationSequence();
    // The task must still be pending straight after the call, so callers have to run frames before
    // they see any effect of the sequence.
    EXPECT_FALSE(opening.IsCompleted()) << "the sequence starts on the next frame";
    ASSERT_TRUE(RunUntil(opening));
    ASSERT_TRUE(opening.IsCompletedSuccessfully());
    const std::vector<std::string> sequence = log.Since(before);
    EXPECT_TRUE(InOrder(
        sequence, {"ToggleStartButton(true)", "SetCollectButtonActive(false)", "AnimateTowerScrollAsync(0,0,0)", Idle(),
                   "ToggleSpeechBubble(true,false)", "ToggleTowerScroll(false)", "Intro", "ToggleTowerScroll(true)"}));
    // At level 0 the bird is beside the tower, so each pod is labelled and none is checked, the
    // first one included.
    for (ScreenTestPod* pod : view->pods[0]) {
        EXPECT_TRUE(pod->label);
        EXPECT_FALSE(pod->checkmark);
    }
    EXPECT_EQ(intro->runs, 1);
    // The flag is set once the introduction has completed. When it fails, the flag stays false, as
    // the last test here shows.
    EXPECT_TRUE(flags->values[UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY]);
    EXPECT_TRUE(presenter->CanExit());
}

// A climbing bird stands on its pod with the view zoomed to the tower and its bubble hidden at
// once; a bird at the bottom stands on screen and the first scroll takes no time.
TEST_F(PowerGrindOpeningTest, TheBirdStandsWhereItsLevelAndStateSay) {
    struct Case {
        int32_t level;
        std::vector<std::string> initialize;
        std::vector<std::string> sequence;
        bool fade;
        int32_t checkmarks;
    };
    // Level 4 of 6 checks pods 0 to 3, which makes four checkmarks, and scrolls there in 0.75 s.
    // Level 0 checks none and scrolls with a duration of 0. The fade of the list is on only for
    // the bird at the bottom.
    const std::vector<Case> cases = {
        {4,
         {"AnimateTowerToLevelPodAsync(0,4,4)", "InitAvatarOnTower(t0p4)", "ZoomToTower"},
         {"AnimateTowerScrollAsync(0,4,0.75)", "ToggleSpeechBubble(false,true)"},
         false,
         4},
        {0,
         {"AnimateTowerToLevelPodAsync(0,0,0)", "InitAvatarOnScreen(false)", "ZoomOutFromTower"},
         {"AnimateTowerScrollAsync(0,0,0)", "ToggleSpeechBubble(true,false)"},
         true,
         0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.level);
        data = std::make_shared<Events::PowerGrindEventData>();
        log = {};
        UseChapters({"red", "blue"}, 6);
        Progress("red").Level = each.level;
        Make();
        presenter->Initialize();
        EXPECT_TRUE(InOrder(log.calls, each.initialize));
        EXPECT_EQ(view->Has("ZoomToTower"), each.level > 0);
        EXPECT_EQ(list->fade, each.fade);
        const size_t before = log.calls.size();
        Runtime::Task<void> opening = presenter->PlayInitializationSequence();
        ASSERT_TRUE(RunUntil(opening));
        const std::vector<std::string> sequence = log.Since(before);
        EXPECT_TRUE(InOrder(sequence, each.sequence));
        int32_t checkmarks = 0;
        for (ScreenTestPod* pod : view->pods[0]) checkmarks += pod->checkmark ? 1 : 0;
        EXPECT_EQ(checkmarks, each.checkmarks);
        // The pod the bird stands on is not won yet, so it stays unchecked. At level 4 that is pod
        // 4.
        EXPECT_FALSE(view->pods[0][static_cast<size_t>(each.level)]->checkmark);
    }
}

TEST_F(PowerGrindOpeningTest, ARunThatNeverCameBackIsAForcedExitAndALossBeforeAnythingShows) {
    UseChapters({"red", "blue"}, 6);
    Progress("red").Level = 3;
    Stash({{kTowerClimbTestFeathers, 30}, {kTowerClimbTestGems, 2}});
    // The stored flag says a run was started, while the context says the screen was not opened
    // from one. Together they mean that the run never reported a result.
    data->HasStartedRun = true;
    Make();
    presenter->Initialize();

    // The history has to be written before the loss is applied: it holds level 3 and both stash
    // entries, although level and stash are already reset when the test reads them.
    ASSERT_EQ(data->ForceExitHistories.size(), 1u);
    EXPECT_EQ(data->ForceExitHistories[0].Level, 3);
    EXPECT_EQ(data->ForceExitHistories[0].StashedRewards.size(), 2u);
    EXPECT_FALSE(data->HasStartedRun);
    EXPECT_EQ(Progress("red").Level, 0);
    EXPECT_EQ(Progress("red").LastPlayedLevel, 3);
    EXPECT_EQ(StashSize(), 0u);
    EXPECT_TRUE(stash->amounts.empty()) << "the stash shows empty from the start";
    EXPECT_TRUE(view->Has("AnimateTowerToLevelPodAsync(0,0,0)"));
    EXPECT_TRUE(view->Has("InitAvatarOnScreen(false)"));
    EXPECT_FALSE(view->Has("ZoomToTower"));
}

TEST_F(PowerGrindOpeningTest, AfterAWonRunNoEntryIsLoggedAndTheWonFloorPlaysBeforeTheTutorials) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 2;
    // The same flag as in the forced-exit test, but here the context reports a won run. The result
    // must count as a win, raising the level from 2 to 3, and must not also be recorded as a
    // forced exit.
    data->HasStartedRun = true;
    context.IsInRun = true;
    context.HasWonRun = true;
    Open();

    EXPECT_TRUE(data->ForceExitHistories.empty()) << "a run that came back is no forced exit";
    EXPECT_EQ(Progress("red").Level, 3);
    EXPECT_FALSE(Contains(analytics->calls, "EnterContext"));
    EXPECT_FALSE(Contains(analytics->calls, "LogFeatureAccessed"));
    EXPECT_FALSE(Contains(analytics->calls, "LogEventStarted(0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d)"));
    EXPECT_TRUE(InOrder(log.calls, {"audio:OnLobbyEntered(run,won)", "ShowAsync", "MoveAvatarOnTowerPods(t0p2,t0p3)",
                                    "AnimateTowerToLevelPodAsync(0,2,3)", "ToggleTowerScroll(true)", "Intro"}));
    EXPECT_EQ(stash->flights, 1);
    EXPECT_TRUE(presenter->CanExit());
}

TEST_F(PowerGrindOpeningTest, AFinishedBirdWithAStashCollectsAtOnce) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 5;
    Progress("red").IsFinished = true;
    Stash({{kTowerClimbTestFeathers, 50}});
    Open();

    // The chapter is complete, so there is nothing to give up and no question is asked. The
    // celebration shows a completed chapter but not full completion, because blue is still
    // unfinished.
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(celebrations, (std::vector<std::pair<bool, bool>>{{false, true}}));
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(rewardSystem->given[0].amounts, (std::vector<int32_t>{50}));
    EXPECT_EQ(StashSize(), 0u);
    EXPECT_EQ(stash->flights, 0) << "no run result was applied, so nothing flies";
    EXPECT_EQ(data->SelectedBird, "blue");
    EXPECT_TRUE(InOrder(log.calls, {"audio:OnChapterWon", "Celebration(-,chapter)", "RewardPopup(50)", "Intro"}));
    EXPECT_TRUE(presenter->CanExit());
}

// A failed opening sequence ends there: no tutorial, the scroll off and the automatic exit off,
// while the back button still leaves.
TEST_F(PowerGrindOpeningTest, AFailedSequenceLeavesOnlyTheBackButton) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 2;
    context.IsInRun = true;
    context.HasWonRun = true;
    Make();
    // Set after Make(), once there is a view to configure. The call named here moves the avatar
    // from the won pod 2 to pod 3, so the failure strikes in the middle of the result animation.
    view->failOn = "MoveAvatarOnTowerPods(t0p2,t0p3)";
    presenter->Initialize();
    Runtime::Task<void> showing = presenter->ShowAsync();
    ASSERT_TRUE(RunUntil(showing));
    {
        TestSupport::ExpectLoggedErrors expected("the view failed at MoveAvatarOnTowerPods");
        Runtime::Task<void> opening = presenter->PlayInitializationSequence();
        ASSERT_TRUE(RunUntil(opening));
        // The sequence logs its failure and still completes normally, so a caller waiting for it
        // does not have to handle an exception.
        EXPECT_TRUE(opening.IsCompletedSuccessfully());
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_EQ(intro->runs, 0);
    EXPECT_FALSE(presenter->CanExit());
    EXPECT_EQ(view->Count("ToggleTowerScroll(true)"), 0u);

    // CanExit() governs the automatic exit only. The back button must still work in this state,
    // and since the screen came from a run it leaves through the run exit.
    Runtime::Task<bool> closed = presenter->WaitUntilClosedAsync();
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    EXPECT_EQ(runExit->calls, (std::vector<std::string>{"PrepareExitAsync", "ExitToStartScreen"}));
}

// A broken introduction is logged and stays unseen; the towers scroll again and leaving does not
// wait for it.
TEST_F(PowerGrindOpeningTest, AFailedIntroductionGivesTheScrollBack) {
    UseChapters({"red", "blue"}, 5);
    intro->held = true;
    Make();
    presenter->Initialize();
    Runtime::Task<void> opening = presenter->PlayInitializationSequence();
    // The introduction is held, so the sequence cannot finish yet. Two frames are enough to reach
    // it, and the assertion below confirms that before the failure is injected.
    loop.RunFrames(2, kFrame);
    ASSERT_EQ(intro->runs, 1);
    {
        TestSupport::ExpectLoggedErrors expected("the intro broke");
        intro->done.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("the intro broke")));
        ASSERT_TRUE(RunUntil(opening));
        EXPECT_TRUE(opening.IsCompletedSuccessfully());
        EXPECT_EQ(expected.Count(), 1u);
    }
    // Giving the scroll back must be the view's last call, because the sequence switched it off
    // before the introduction and a failure must not leave the towers locked.
    EXPECT_EQ(view->calls.back(), "ToggleTowerScroll(true)");
    EXPECT_FALSE(flags->values[UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY]);

    // Leaving waits for a running introduction. One that ended with an error has to count as over,
    // otherwise this close would never complete.
    Runtime::Task<bool> closed = presenter->WaitUntilClosedAsync();
    Runtime::Task<void> leaving = view->close();
    ASSERT_TRUE(RunUntil(leaving));
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(view->Has("Close"));
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
