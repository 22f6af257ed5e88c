// The HUD animator: locks, the paired progress anchors, the card panel's event order and the
// state after Init.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/hud/HUDAnimator.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::RunScreens {
namespace {

using HUDAnimatorTestsLock = IHUDAnimator::Lock;

// Gives the animator real anchors that rest at x = 0 when shown and x = 100 when hidden, and
// writes its events into one log, so order can be checked across event types.
class HUDAnimatorTests : public ::testing::Test {
protected:
    HUDAnimatorTests() {
        // The list holds pointers to the animator's own fields; looping over copies would leave
        // those fields empty. The score panel's anchor is not among them and is set by the test
        // that needs it.
        for (Engine::Ref<UI::AnimatedAnchor>* field :
             {&animator.m_cardPanelAnchor, &animator.m_pauseButtonAnchor, &animator.m_fastForwardButtonAnchor,
              &animator.m_shuffleAndReloadButtonsAnchor, &animator.m_roomsGridAnchor, &animator.m_huntLevelAnchor,
              &animator.m_bossHealthBarAnchor, &animator.m_aqbRoomRewardAnchor}) {
            *field = NewAnchor();
        }
        // In the panel and fast forward entries 1 means visible or enabled, but in the init entry
        // it means that the card panel is hidden. Registering here, ahead of Init, lets the log
        // catch what Init raises.
        events->RegisterHandler<CardPanelStartedTweeningEventArgs>(
            std::function<void(const CardPanelStartedTweeningEventArgs&)>(
                [this](const auto& e) { log.push_back(std::string("started ") + (e.ShouldBeVisible ? "1" : "0")); }));
        events->RegisterHandler<CardPanelFinishedTweeningEventArgs>(
            std::function<void(const CardPanelFinishedTweeningEventArgs&)>(
                [this](const auto& e) { log.push_back(std::string("finished ") + (e.IsVisible ? "1" : "0")); }));
        events->RegisterHandler<FastForwardButtonEnabledChangedEventArgs>(
            std::function<void(const FastForwardButtonEnabledChangedEventArgs&)>(
                [this](const auto& e) { log.push_back(std::string("fast forward ") + (e.IsEnabled ? "1" : "0")); }));
        events->RegisterHandler<HUDAnimatorInitEventArgs>(std::function<void(const HUDAnimatorInitEventArgs&)>(
            [this](const auto& e) { log.push_back(std::string("init ") + (e.CardPanelHidden ? "1" : "0")); }));
    }

    UI::AnimatedAnchor* NewAnchor() {
        auto* anchor = Engine::GameObject::Create("anchor")->AddComponent<UI::AnimatedAnchor>();
        anchor->Configure({Engine::Vector3(0, 0, 0), Engine::Vector3(100, 0, 0),
                           Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, false, nullptr});
        return anchor;
    }
    // Reads the position itself, so a test sees whether the element moved and not merely what the
    // animator reports.
    static float X(const Engine::Ref<UI::AnimatedAnchor>& anchor) { return anchor->Transform()->LocalPosition().x; }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // Takes the event manager when it is built, so events must be declared above it.
    HUDAnimator animator{events};
    std::vector<std::string> log;
};

TEST_F(HUDAnimatorTests, ALockedElementIgnoresShowAndHideUntilUnlocked) {
    animator.LockAnimation(HUDAnimatorTestsLock::PauseButton | HUDAnimatorTestsLock::CardPanel);
    // Locks are bit flags and one shared bit is enough: CardPanel | Timer counts as locked through
    // CardPanel alone, while Timer by itself does not.
    EXPECT_TRUE(animator.IsAnimationLocked(HUDAnimatorTestsLock::CardPanel | HUDAnimatorTestsLock::Timer));
    EXPECT_FALSE(animator.IsAnimationLocked(HUDAnimatorTestsLock::Timer));
    animator.SetPauseButtonHidden(true, false);
    animator.SetCardPanelHidden(true, false);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 0.0f);
    EXPECT_FLOAT_EQ(X(animator.m_cardPanelAnchor), 0.0f);
    // A locked card panel stays silent as well as still: not even the start of a move is reported.
    EXPECT_TRUE(log.empty());

    // Lifts one flag and leaves the card panel's in place. The hide is then requested anew, since
    // the call made under the lock had no effect.
    animator.UnlockAnimation(HUDAnimatorTestsLock::PauseButton);
    animator.SetPauseButtonHidden(true, false);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 100.0f);
    animator.LockAnimation(HUDAnimatorTestsLock::PauseButton);
    // The lock holds in both directions: the button was hidden before it was locked, so a request
    // to show it leaves it at 100.
    animator.SetPauseButtonHidden(false, false);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 100.0f);

    // The room reward has no lock: every flag set still lets it move.
    animator.LockAnimation(static_cast<HUDAnimatorTestsLock>(0x7fff));
    animator.SetAQBRoomRewardHidden(true, false);
    EXPECT_FLOAT_EQ(X(animator.m_aqbRoomRewardAnchor), 100.0f);
}

// One call and one lock flag govern two anchors, so a change to either must keep them in step.
TEST_F(HUDAnimatorTests, TheProgressPanelMovesTheRoomsGridAndTheHuntLevelTogether) {
    animator.SetProgressPanelHidden(true, true);
    // Ten frames of 0.1 give the animated move 1.0 of simulated time, enough to reach its end.
    loop.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(X(animator.m_roomsGridAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_huntLevelAnchor), 100.0f);
    animator.LockAnimation(HUDAnimatorTestsLock::ProgressPanel);
    // Asks for a move without animation, which would show at once if the lock let it through, so
    // no frames are needed.
    animator.SetProgressPanelHidden(false, false);
    EXPECT_FLOAT_EQ(X(animator.m_roomsGridAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_huntLevelAnchor), 100.0f);
}

TEST_F(HUDAnimatorTests, ACardPanelChangeReportsItsStartAndItsEndInTheOrderTheMoveGives) {
    // Init is what makes the animator listen for the anchor's completions. Its own events are
    // cleared from the log so that only the panel's remain.
    animator.Init();
    log.clear();
    animator.SetCardPanelHidden(true, false);
    // Without animation the anchor finishes inside the call, before the start is reported, so the
    // end comes first. A handler cannot count on a start preceding its end.
    EXPECT_EQ(log, (std::vector<std::string>{"finished 0", "started 0"}));

    log.clear();
    animator.SetCardPanelHidden(false, true);
    // With animation the start is reported at once and the end only after frames have run, so the
    // log is checked on both sides of them.
    EXPECT_EQ(log, std::vector<std::string>{"started 1"});
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"started 1", "finished 1"}));

    // After End the anchor's completions are no longer heard.
    animator.End();
    log.clear();
    animator.SetCardPanelHidden(true, false);
    // The start comes from the call itself and is still reported after End; the finish came
    // through the anchor and is gone.
    EXPECT_EQ(log, std::vector<std::string>{"started 0"});
}

TEST_F(HUDAnimatorTests, InitHidesTheFastForwardActionAndBossBarAnchorsAndReportsTheCardPanel) {
    // Set directly, without moving the anchor, to show that Init reports this field as it finds
    // it.
    animator.m_isCardPanelHidden = true;
    animator.Init();
    EXPECT_TRUE(animator.IsFastForwardButtonHidden());
    EXPECT_FLOAT_EQ(X(animator.m_fastForwardButtonAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_shuffleAndReloadButtonsAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_bossHealthBarAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 0.0f);
    // The fast forward button is reported before the init event, so an init handler runs with that
    // change already announced.
    EXPECT_EQ(log, (std::vector<std::string>{"fast forward 0", "init 1"}));
    EXPECT_EQ(animator.GetFastButtonAnim(), animator.m_fastForwardButtonAnchor.Get());

    // The first argument here means visible, the reverse of the Hidden setters, so true brings the
    // anchor back to 0.
    animator.SetFastForwardButtonVisible(true, false);
    EXPECT_FALSE(animator.IsFastForwardButtonHidden());
    EXPECT_FLOAT_EQ(X(animator.m_fastForwardButtonAnchor), 0.0f);
}

// The arguments of SetAllHidden are hidden, animated and room change. With the last one true the
// pause button and boss bar go to 100 while the rooms grid and score stay at 0.
TEST_F(HUDAnimatorTests, InARoomChangeHidingAllKeepsTheProgressAndScorePanelsShown) {
    auto* score = NewAnchor();
    animator.SetScorePanelAnchor(score);
    animator.SetAllHidden(true, false, true);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_bossHealthBarAnchor), 100.0f);
    EXPECT_FLOAT_EQ(X(animator.m_roomsGridAnchor), 0.0f);
    EXPECT_FLOAT_EQ(score->Transform()->LocalPosition().x, 0.0f);
    // Hiding all leaves the card panel where it was; it has to be hidden by its own call.
    EXPECT_FLOAT_EQ(X(animator.m_cardPanelAnchor), 0.0f);

    animator.SetCardPanelHidden(true, false);
    animator.SetAllHidden(true, false, false);
    EXPECT_FLOAT_EQ(X(animator.m_roomsGridAnchor), 100.0f);
    EXPECT_FLOAT_EQ(score->Transform()->LocalPosition().x, 100.0f);
    animator.SetAllHidden(false, false, false);
    // Showing all does reach the card panel: hidden on its own just before, it is back at 0.
    EXPECT_FLOAT_EQ(X(animator.m_cardPanelAnchor), 0.0f);
    EXPECT_FLOAT_EQ(X(animator.m_pauseButtonAnchor), 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
