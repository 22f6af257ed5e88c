/*
 * Checks what the presenter shows and does for a given event state: tower layout, pod marks,
 * buttons, bird changes, starting a run, and the outcome of a won or lost one. Table-driven tests
 * replace the event data for each case, build a new presenter and compare the calls that the fakes
 * write to a shared log. Expectations after an action start from a saved log position, so calls
 * made during setup cannot satisfy them. Timing is measured as the difference between the frame
 * numbers recorded with two calls. Run results enter through the context, which must be filled in
 * before Open() because they are applied during the opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/tower_climb/screen/tests/PowerGrindScreenTestSupport.h"
#include "runtime/time/TimeSpan.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

class PowerGrindPresenterTest : public PowerGrindScreenTest {};

// --- display --------------------------------------------------------------------------------

TEST_F(PowerGrindPresenterTest, FewChaptersAreShownTwiceAndTheSelectedTowerIsCentredBetweenItsNeighbours) {
    struct Case {
        std::vector<std::string> birds;
        std::vector<std::string> towers;
    };
    // One chapter yields two towers and two chapters yield four, while four chapters are shown
    // once each. The doubling gives the selected tower something to show at its sides.
    const std::vector<Case> cases = {
        {{"red"}, {"red", "red"}},
        {{"red", "blue"}, {"red", "blue", "red", "blue"}},
        {{"red", "blue", "green", "black"}, {"red", "blue", "green", "black"}},
    };
    for (const Case& c : cases) {
        data = std::make_shared<Events::PowerGrindEventData>();
        log = {};
        UseChapters(c.birds, 5);
        // Choosing the last bird makes the right-hand neighbour wrap or fall on a repeated tower,
        // which the first bird would not test.
        Select(c.birds.back());
        Make();
        presenter->Initialize();
        EXPECT_EQ(view->towerBirds, c.towers) << c.birds.size();
        // The index refers to the first copy of the bird, so for red and blue it is 1 and not 3.
        const int32_t selected = static_cast<int32_t>(c.birds.size()) - 1;
        const int32_t count = static_cast<int32_t>(c.towers.size());
        EXPECT_EQ(presenter->SelectedChapterIndex(), selected);
        // Neighbours are taken modulo the tower count. With 4 towers and index 1 they are 0 and 2,
        // and with index 3 they are 2 and 0. With 2 towers and index 0 both are tower 1, which is
        // moved to -1 and then to 1.
        EXPECT_TRUE(log.InOrder({"SpawnTowers(" + std::to_string(count) + "," + std::to_string(selected) + ")",
                                 "MoveTower(" + std::to_string((selected + count - 1) % count) + ",-1)",
                                 "MoveTower(" + std::to_string((selected + 1) % count) + ",1)",
                                 "MoveTower(" + std::to_string(selected) + ",0)"}))
            << c.birds.size();
    }
}

TEST_F(PowerGrindPresenterTest, AClimbPastTheLastFloorStandsOnTheLastPod) {
    UseChapters({"red"}, 5);
    // Level 9 exceeds the five floors, so it is clamped to 4, the index of the last pod. Both the
    // scroll target and the avatar's pod have to use the clamped value.
    Progress("red").Level = 9;
    Make();
    presenter->Initialize();
    EXPECT_EQ(presenter->GetClampedCurrentLevel(), 4);
    EXPECT_TRUE(log.InOrder({"AnimateTowerToLevelPodAsync(0,4,4)", "InitAvatarOnTower(t0p4)", "ZoomToTower"}));
}

TEST_F(PowerGrindPresenterTest, PodsBelowTheLevelAreCheckedAndThoseAboveLabelled) {
    UseChapters({"red"}, 5);
    Make();
    presenter->Initialize();
    // At level 2, pods 0 and 1 get a checkmark, pods 3 and 4 a label, and pod 2, where the bird
    // stands, neither.
    presenter->UpdatePodStatus(2);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(view->Pod(0, i)->checkmark, i < 2) << i;
        EXPECT_EQ(view->Pod(0, i)->label, i > 2) << i;
        EXPECT_EQ(view->Pod(0, i)->animations.back(), UI::PodAnimation::Idle);
    }
    // Level 0 is the exception to the rule above: the bird is not on the tower yet, so pod 0 shows
    // its label as well.
    presenter->UpdatePodStatus(0);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(view->Pod(0, i)->checkmark) << i;
        EXPECT_TRUE(view->Pod(0, i)->label) << i;
    }
}

TEST_F(PowerGrindPresenterTest, ACooldownReachingZeroShowsTheBirdAgainAndItStopsBeingSad) {
    UseChapters({"red"}, 5);
    CoolDown("red", Runtime::TimeSpan::FromSeconds(2));
    Open();
    EXPECT_EQ(states->GetState("red"), BirdState::Cooldown);
    EXPECT_TRUE(log.InOrder({"ToggleStartButton(false)", "SetSpeechBubbleText(text:PowerGrind-Speech-Bubble-Cooldown)",
                             "SetBirdAnimation(" + std::to_string(Hash("Sadness")) + ")"}));
    const size_t before = log.calls.size();
    // Three seconds exceed the two-second cooldown. Moving the clock alone changes nothing on
    // screen, so the frames that follow give the presenter the chance to notice.
    clock->now = clock->now + Runtime::TimeSpan::FromSeconds(3);
    for (int32_t i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(
        log.InOrder({"ToggleSpeechBubbleFlockPower(true)", "ToggleStartButton(true)",
                     "SetSpeechBubbleFlockPowerText(120)", "SetBirdAnimation(" + std::to_string(Hash("Idle")) + ")"},
                    before));
}

TEST_F(PowerGrindPresenterTest, TheCollectButtonIsHiddenDefaultOrGreenByStashAndChapter) {
    struct Case {
        int32_t level;
        bool stash;
        std::vector<std::string> calls;
    };
    // The stash decides whether the button is visible, and completing the chapter (level 5 of 5)
    // decides whether it is green with effects. The list is compared exactly, so an extra or
    // missing call fails too.
    const std::vector<Case> cases = {
        {3,
         false,
         {"SetCollectButtonToDefaultSprite", "SetCollectButtonEffectsActive(false)", "SetCollectButtonActive(false)"}},
        {3,
         true,
         {"SetCollectButtonToDefaultSprite", "SetCollectButtonEffectsActive(false)", "SetCollectButtonActive(true)"}},
        {5,
         true,
         {"SetCollectButtonGreen", "PlayCollectButtonAnimation", "SetCollectButtonEffectsActive(true)",
          "SetCollectButtonActive(true)"}},
    };
    for (const Case& c : cases) {
        data = std::make_shared<Events::PowerGrindEventData>();
        UseChapters({"red"}, 5);
        Progress("red").Level = c.level;
        if (c.stash) Stash({{kTowerClimbTestFeathers, 30}});
        Make();
        presenter->Initialize();
        // Initialize() updates the button as well, so the position is taken after it to isolate
        // this one call.
        const size_t from = log.calls.size();
        presenter->UpdateCollectButton();
        EXPECT_EQ(log.Since(from), c.calls) << c.level << c.stash;
    }
}

TEST_F(PowerGrindPresenterTest, TheArrowsHideWhileAClimbIsUnderWayOrTheStashHoldsAnything) {
    struct Case {
        int32_t level;
        bool stash;
        bool shown;
    };
    // Either condition alone hides the arrows: level 2 with an empty stash, or level 0 with 10
    // feathers. They are shown only when the level is 0 and the stash is empty.
    for (const Case& c : std::vector<Case>{{0, false, true}, {2, false, false}, {0, true, false}}) {
        data = std::make_shared<Events::PowerGrindEventData>();
        UseChapters({"red", "blue"}, 5);
        Progress("red").Level = c.level;
        if (c.stash) Stash({{kTowerClimbTestFeathers, 10}});
        Make();
        presenter->Initialize();
        const size_t from = log.calls.size();
        presenter->UpdateChangeBirdButton();
        EXPECT_EQ(log.Since(from), std::vector<std::string>{std::string("ToggleTowerNavigationArrows(") +
                                                            (c.shown ? "true" : "false") + ")"})
            << c.level << c.stash;
    }
}

TEST_F(PowerGrindPresenterTest, AStoredBirdWithoutAChapterFallsBackToTheFirstChapter) {
    UseChapters({"red", "blue"}, 5);
    Select("ghost");
    Make();
    {
        // An unknown stored bird must be logged by name, and the selection is repaired in the
        // stored data and not just on screen.
        TestSupport::ExpectLoggedErrors expected("ghost");
        presenter->Initialize();
    }
    EXPECT_EQ(data->SelectedBird, std::optional<std::string>("red"));
    EXPECT_EQ(presenter->SelectedChapterIndex(), 0);
    EXPECT_TRUE(log.Has("SpawnTowers(4,0)"));
    EXPECT_TRUE(log.Has("CreateAvatar(red)"));
}

// --- bird change ----------------------------------------------------------------------------

TEST_F(PowerGrindPresenterTest, TheArrowsCentreTheNeighbouringTowerAndWrapAround) {
    struct Case {
        std::string selected;
        bool right;
        int32_t index;
        std::string bird;
    };
    // Four chapters are not doubled, so an index maps to one bird. Going left from index 0 wraps
    // to 3, which is bird d.
    const std::vector<Case> cases = {{"b", true, 2, "c"}, {"b", false, 0, "a"}, {"a", false, 3, "d"}};
    for (const Case& c : cases) {
        data = std::make_shared<Events::PowerGrindEventData>();
        UseChapters({"a", "b", "c", "d"}, 5);
        Select(c.selected);
        Open();
        Runtime::Task<void> change = c.right ? view->rightArrow() : view->leftArrow();
        ASSERT_TRUE(RunUntil(change));
        ASSERT_TRUE(change.IsCompletedSuccessfully());
        EXPECT_EQ(presenter->SelectedChapterIndex(), c.index) << c.selected << c.right;
        EXPECT_EQ(data->SelectedBird, std::optional<std::string>(c.bird)) << c.selected << c.right;
        // The analytics call names the bird that was left, not the one now selected.
        EXPECT_EQ(analytics->calls.back(), "LogBirdChanged(" + c.selected + ")");
    }
}

TEST_F(PowerGrindPresenterTest, TheTurnToTheNextAvailableBirdTakesEqualShortStepsOrNone) {
    struct Case {
        std::string finished;
        bool moved;
        int32_t index;
        std::vector<std::string> steps;
    };
    // Birds a and b give the towers a, b, a, b, with the selection starting at 1. If b is
    // finished, a is one step away at 2. If only a is finished, the next available bird is b
    // itself, whose other copy at 3 takes two steps. If both are finished, nothing moves and the
    // index stays 1.
    const std::vector<Case> cases = {
        {"b", true, 2, {"AnimateTowerHorizontally(2,0,1)"}},
        {"a", true, 3, {"AnimateTowerHorizontally(2,0,2)", "AnimateTowerHorizontally(3,0,2)"}},
        {"ab", false, 1, {}},
    };
    for (const Case& c : cases) {
        data = std::make_shared<Events::PowerGrindEventData>();
        UseChapters({"a", "b"}, 5);
        for (char bird : c.finished) Progress(std::string(1, bird)).IsFinished = true;
        Select("b");
        Open();
        const size_t from = log.calls.size();
        Runtime::Task<bool> turn = presenter->SwitchToNextAvailableBird(false);
        ASSERT_TRUE(RunUntil(turn));
        EXPECT_EQ(turn.Result(), c.moved) << c.finished;
        EXPECT_EQ(presenter->SelectedChapterIndex(), c.index) << c.finished;
        std::vector<std::string> centred;
        // A turn moves neighbouring towers too. Keeping only calls with position 0 leaves one
        // entry per step, naming the tower that arrives in the centre.
        for (const std::string& call : log.Matching("AnimateTowerHorizontally(", from))
            if (call.find(",0,") != std::string::npos) centred.push_back(call);
        EXPECT_EQ(centred, c.steps) << c.finished;
        if (!c.moved) {
            EXPECT_TRUE(log.Since(from).empty()) << "nothing moves without an available bird";
        }
    }
}

TEST_F(PowerGrindPresenterTest, AnArrowScrollsTheNewTowerToItsFirstPodAndASwipeDoesNot) {
    UseChapters({"a", "b"}, 5);
    Open();
    size_t from = log.calls.size();
    Runtime::Task<void> arrow = view->rightArrow();
    ASSERT_TRUE(RunUntil(arrow));
    EXPECT_TRUE(log.InOrder(
        {"AnimateTowerScrollAsync(1,0,0.4)", "RecalculateScrollBounds(1)", "MoveOffscreenAvatar", "CreateAvatar(b)",
         "MoveToScreenAvatar(false)", "audio:OnBirdSpawn(b)", "AnimateTowerToLevelPodAsync(1,0,0)",
         "ToggleInteractionForArrows(true)", "ToggleTowerScroll(true)"},
        from));

    // The swipe callback gives no task to wait for, so frames are run until the selection changes,
    // at most 60. The 30 further frames let late calls reach the log, otherwise the two checks for
    // absent scrolls could pass too early.
    from = log.calls.size();
    view->swipeLeft();
    for (int32_t i = 0; i < 60 && data->SelectedBird != std::optional<std::string>("a"); ++i) Step();
    for (int32_t i = 0; i < 30; ++i) Step();
    EXPECT_EQ(data->SelectedBird, std::optional<std::string>("a"));
    EXPECT_TRUE(log.Has("CreateAvatar(a)"));
    EXPECT_TRUE(log.Matching("AnimateTowerScrollAsync(", from).empty());
    EXPECT_TRUE(log.Matching("AnimateTowerToLevelPodAsync(", from).empty());
}

TEST_F(PowerGrindPresenterTest, TheSwitchStartsAFrameAfterALeftSlideAndAfterARightSlideHasRun) {
    UseChapters({"a", "b", "c", "d"}, 5);
    Select("b");
    Open();
    // A slide has to last many frames here, because with a very short one the left and right cases
    // could not be told apart.
    view->stepSeconds = 0.4f;
    size_t from = log.calls.size();
    Runtime::Task<void> left = view->leftArrow();
    ASSERT_TRUE(RunUntil(left));
    // Going left from b centres tower 0, and the tower entering at -1 is 3 because of the wrap.
    // Its slide marks the start of the turn, and the old avatar moving off marks the start of the
    // switch.
    const int32_t leftSlide = log.frames[log.IndexOf("AnimateTowerHorizontally(3,-1,1)", from)];
    const int32_t leftSwitch = log.frames[log.IndexOf("MoveOffscreenAvatar", from)];
    EXPECT_EQ(leftSwitch - leftSlide, 1);

    from = log.calls.size();
    Runtime::Task<void> right = view->rightArrow();
    ASSERT_TRUE(RunUntil(right));
    // The bird is now a at index 0, so going right centres tower 1 and brings in tower 2 from the
    // right.
    const int32_t rightSlide = log.frames[log.IndexOf("AnimateTowerHorizontally(2,1,1)", from)];
    const int32_t rightSwitch = log.frames[log.IndexOf("MoveOffscreenAvatar", from)];
    // 0.4 s divided by 20 ms is 20 frames. The range from 19 to 22 allows for rounding and for the
    // frame on which a continuation resumes.
    EXPECT_GE(rightSwitch - rightSlide, 19) << "0.4 s of 20 ms frames";
    EXPECT_LE(rightSwitch - rightSlide, 22);
}

// --- play and results -----------------------------------------------------------------------

TEST_F(PowerGrindPresenterTest, PlayFromTheGroundJumpsOntoTheTowerAndWaitsASecondBeforeTheRun) {
    UseChapters({"red"}, 5);
    Open();
    const size_t from = log.calls.size();
    Runtime::Task<void> play = view->play();
    ASSERT_TRUE(RunUntil(play));
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(log.InOrder(
        {"ZoomToTower", "AnimateTowerScrollAsync(0,0,0.3)", "MoveAvatarToTower(0)", "t0p0:ShowCheckmark(false)",
         "t0p0:ShowLevelLabel(false)", "ShowLoadingScreenAsync", "StartRun", "audio:OnPlayClicked", "Close"},
        from));
    // Measured from the jump to the loading screen: 1000 ms is 50 frames, with a small tolerance
    // on either side.
    const int32_t waited =
        log.FrameOf("ShowLoadingScreenAsync") - log.frames[log.IndexOf("MoveAvatarToTower(0)", from)];
    EXPECT_GE(waited, 49) << "1000 ms of 20 ms frames";
    EXPECT_LE(waited, 52);
    // The screen can be asked after it has closed and answers at once. The result is false because
    // it closed into a run and not through the back button.
    EXPECT_TRUE(presenter->WaitUntilClosedAsync().IsCompleted());
    EXPECT_FALSE(presenter->WaitUntilClosedAsync().Result());
}

TEST_F(PowerGrindPresenterTest, PlayHigherUpOnlyScrollsAndABossFloorShowsItsPopupBeforeTheRunIsPrepared) {
    struct Case {
        bool inRun;
        bool boss;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {false, false, {"AnimateTowerScrollAsync(0,4,0.3)", "ShowLoadingScreenAsync", "StartRun"}},
        {false,
         true,
         {"AnimateTowerScrollAsync(0,4,0.3)", "PlayBossEncounter", "audio:OnBossEncounter", "BossPopup",
          "ShowLoadingScreenAsync", "StartRun"}},
        {true, false, {"AnimateTowerScrollAsync(0,4,0.3)", "PrepareExitAsync", "StartRun"}},
    };
    for (const Case& c : cases) {
        data = std::make_shared<Events::PowerGrindEventData>();
        std::vector<TowerClimbTestFloor> floors = TowerClimbTestPlainFloors(10);
        // Floors are counted from zero, so index 4 is the floor a bird at level 4 plays next.
        floors[4].boss = c.boss;
        UseEvent({MakeTowerClimbTestChapter("red", floors)});
        Progress("red").Level = 4;
        if (c.inRun) {
            // Opened after a won run from floor 3.
            Progress("red").Level = 3;
            // Opening with a won run raises the level from 3 to 4, so the third case also plays
            // from pod 4 and can expect the same scroll.
            context = {true, true, {}};
        }
        Open();
        const size_t from = log.calls.size();
        Runtime::Task<void> play = presenter->OnPlayClickedAsync();
        ASSERT_TRUE(RunUntil(play));
        ASSERT_TRUE(play.IsCompletedSuccessfully());
        // Besides the expected calls, the filter keeps four that would reveal a wrong route, such
        // as MoveAvatarToTower(0) for a bird already on the tower. Comparing the filtered list
        // exactly therefore checks order and absence together.
        std::vector<std::string> seen;
        for (const std::string& call : log.Since(from)) {
            if (std::find(c.calls.begin(), c.calls.end(), call) != c.calls.end() || call == "ShowLoadingScreenAsync" ||
                call == "PrepareExitAsync" || call == "ZoomToTower" || call == "MoveAvatarToTower(0)")
                seen.push_back(call);
        }
        EXPECT_EQ(seen, c.calls) << c.inRun << c.boss;
        // The context outlives the round, so it is cleared to keep a later case from opening as if
        // it came from a run.
        context = {};
    }
}

TEST_F(PowerGrindPresenterTest, AWonFloorFliesItsRewardsFromItsRowAndTheAvatarJumpsUpOnePod) {
    UseChapters({"red"}, 10);
    Progress("red").Level = 3;
    // The run was won with 7 gems picked up on the way. They go into the stash beside the floor's
    // own 10 feathers but take no part in the flight.
    context = {true, true, {{kTowerClimbTestGems, 7}}};
    Open();
    EXPECT_EQ(Progress("red").Level, 4);
    EXPECT_TRUE(log.Has("audio:OnLobbyEntered(run,won)"));
    // The won floor has index 3 and the row in the call counts from one, hence row 4.
    EXPECT_EQ(log.Matching("Fly("), std::vector<std::string>{"Fly(10 from row 4)"})
        << "the floor's rewards fly in; the picked-up gems do not";
    EXPECT_TRUE(
        log.InOrder({"AnimateTowerToLevelPodAsync(0,3,3)", "audio:OnRunWon", "Fly(10 from row 4)",
                     "audio:OnRewardAddedToStash", "MoveAvatarOnTowerPods(t0p3,t0p4)", "t0p3:ShowCheckmark(true)",
                     "audio:OnCheckmarkLevelList", "audio:OnCheckmarkLevelCompleted", "t0p3:PlayAnimation(Complete)",
                     "t0p4:PlayAnimation(New)", "t0p4:ShowLevelLabel(true)", "AnimateTowerToLevelPodAsync(0,3,4)"}));
    EXPECT_EQ(stash->amounts, (std::vector<int32_t>{10, 7})) << "the stash counts the pickups, unmultiplied";
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"LogLevelWon"});
    EXPECT_TRUE(presenter->CanExit());
}

TEST_F(PowerGrindPresenterTest, TheLastFloorWonCelebratesHalfASecondAfterTheFlightGrantsAndTurnsTheCarousel) {
    UseChapters({"red", "blue"}, 5);
    Progress("red").Level = 4;
    // Four floors' worth of feathers are already stashed. The fifth win adds 10, so the
    // celebration, registration and hand-out below must work with 50.
    Stash({{kTowerClimbTestFeathers, 40}});
    context = {true, true, {}};
    Open();
    EXPECT_TRUE(log.InOrder({"audio:OnChapterWon", "AnimateTowerToLevelPodAsync(0,4,4)", "t0p4:ShowCheckmark(true)",
                             "t0p4:ShowLevelLabel(false)", "t0p4:PlayAnimation(Complete)", "Fly(10 from row 5)",
                             "HideScreenElements(true)", "Celebration(-,chapter)", "RewardPopup(50)",
                             "RegisterRewards(50)", "GiveRewardsAsync(50)", "HideScreenElements(false)",
                             "AnimateTowerHorizontally(1,0,1)", "CreateAvatar(blue)"}));
    // 0.5 s is 25 frames, counted from the start of the flight to the celebration.
    const int32_t waited = log.FrameOf("Celebration(-,chapter)") - log.FrameOf("Fly(10 from row 5)");
    EXPECT_GE(waited, 24) << "0.5 s of 20 ms frames";
    EXPECT_LE(waited, 27);
    EXPECT_EQ(StashSize(), 0u);
    EXPECT_TRUE(Progress("red").IsFinished);
    EXPECT_EQ(data->SelectedBird, std::optional<std::string>("blue"));
    EXPECT_TRUE(presenter->CanExit());
}

TEST_F(PowerGrindPresenterTest, ALostRunEmptiesTheStashWhenTheViewSignalsAndClearsEveryCheckmark) {
    UseChapters({"red", "blue"}, 10);
    Progress("red").Level = 6;
    Stash({{kTowerClimbTestFeathers, 60}});
    context = {true, false, {}};
    Open();
    EXPECT_EQ(StashSize(), 0u);
    EXPECT_EQ(Progress("red").Level, 0);
    // The stash is cleared between the view's hidden signal and the end of the animation, so the
    // player does not see it empty early. The last scroll still runs from pod 6 to 0 although the
    // stored level is reset, so the old level has to be kept for the animation.
    EXPECT_TRUE(log.InOrder({"audio:OnRunLost", "ToggleTowerScroll(false)", "audio:OnLevelFailed",
                             "AnimateTowerScrollAsync(0,6,0)", "PlayLoseScreenAnimation", "LoseAnimation:StashHidden",
                             "Stash:Clear", "SetCollectButtonActive(false)", "LoseAnimation:End",
                             "AnimateTowerToLevelPodAsync(0,6,0)", "AnimateTowerHorizontally(1,0,1)"}));
    const size_t hidden = log.IndexOf("LoseAnimation:StashHidden");
    EXPECT_LT(log.IndexOf("SetCollectButtonActive(true)"), hidden) << "the stash showed until the signal";
    for (int32_t i = 0; i < 10; ++i) EXPECT_FALSE(view->Pod(0, i)->checkmark) << i;
    // The loss puts red on cooldown, and the carousel then turns to blue. The change is logged
    // under red, the bird being left.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"LogCooldown", "LogBirdChanged(red)"}));
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
