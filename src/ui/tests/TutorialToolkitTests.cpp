/*
 * Drives a tutorial toolkit component through real engine frames and checks its highlight window,
 * its waits for taps and input, and its darkening around a focused object. The fixture builds the
 * object tree by hand and wires it into the toolkit. Each test then starts asynchronous calls,
 * steps the loop where time has to pass, and looks at the tasks and the scene in between.
 * Interaction locks are observed through the coordinator that the fixture shares with the toolkit,
 * so they can still be checked once the toolkit is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace {

using namespace Brask::Tezra::UI;
using Tutorial::TutorialToolkit;

// Members are initialised in the order they are declared, and many use an earlier one: object has
// to exist before toolkit and group, and darkenatorObject before the two widgets hung on it.
struct Toolkit : ::testing::Test {
    Engine::EngineLoop loop;
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    Engine::GameObject* object = Engine::GameObject::Create("TutorialToolkit");
    TutorialToolkit* toolkit = object->AddComponent<TutorialToolkit>();
    Engine::GameObject* group = Child("HighlightGroup", object);
    Engine::Widgets::Sprite* window = Child("Window", group)->AddComponent<Engine::Widgets::Sprite>();
    Engine::AlphaTween* tween = group->AddComponent<Engine::AlphaTween>();
    Engine::GameObject* darkenatorObject = Child("Darkenator", object);
    Engine::Widgets::Panel* darkenator = darkenatorObject->AddComponent<Engine::Widgets::Panel>();
    Engine::Widgets::Sprite* darkness = Child("Darkness", darkenatorObject)->AddComponent<Engine::Widgets::Sprite>();
    Brask::Tezra::StartScreen::TutorialPointer* pointer =
        Child("Pointer", object)->AddComponent<Brask::Tezra::StartScreen::TutorialPointer>();

    Toolkit() {
        // 0.25 s outlasts one default frame of 0.1 s and is over within four, which the highlight
        // test relies on.
        tween->SetDuration(0.25f);
        tween->SetEnabled(false);
        toolkit->SetCoordinator(coordinator);
        toolkit->Wire({window, pointer, group, tween, nullptr, darkenator, darkness});
        darkness->SetAlpha(0.0f);
    }
    // The time scale is global and one test sets it to zero; left there, it would stop scaled time
    // for the tests that follow.
    ~Toolkit() override { Engine::Time::SetTimeScale(1.0f); }

    static Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
        auto* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }
};

TEST_F(Toolkit, HighlightWindowAroundAWidgetRoundsHalvesToEven) {
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(pointer->Visible());
    auto* target = Engine::GameObject::Create("Target")->AddComponent<Engine::Widgets::Sprite>();
    target->SetDimensions(100, 40);
    target->Transform()->SetLocalPosition({10.5f, -3.5f, 0.0f});

    // The area grows by the paddings on both sides: 100 + 15 + 15 = 130 wide and 40 + 15 + 15 = 70
    // high.
    const auto area = TutorialToolkit::AreaAround(target, 15, 15, 15, 15);
    EXPECT_FLOAT_EQ(area.width, 130.0f);
    EXPECT_FLOAT_EQ(area.height, 70.0f);
    // Unequal side paddings move the centre by half their difference, 10.5 + (0 - 20) / 2 = 0.5.
    // The area itself is not rounded; only the window is.
    EXPECT_FLOAT_EQ(TutorialToolkit::AreaAround(target, 20, 15, 0, 15).x, 0.5f);  // 10 further left

    // The group is switched on and the window placed within the call itself, before a frame has
    // run.
    auto done = toolkit->HighlightAndDimLightsAroundAsync(target);
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_EQ(window->Width(), 130);
    EXPECT_EQ(window->Height(), 70);
    // Both halves are needed to pin the rule down: 10.5 goes down to 10 and -3.5 goes down to -4,
    // while rounding halves away from zero would give 11 for the first.
    EXPECT_FLOAT_EQ(window->Transform()->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(window->Transform()->LocalPosition().y, -4.0f);
    Frames(1);
    EXPECT_FALSE(done.IsCompleted());
    Frames(3);
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    auto stopped = toolkit->StopHighlightAndDimmingAsync();
    Frames(4);
    EXPECT_TRUE(stopped.IsCompletedSuccessfully());
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(Toolkit, ScreenTapTimesOutInUnscaledTimeAndCountsAPressHeldAtTheStart) {
    // Scaled time now stands still, so the timeout can only run out if it counts unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    auto timedOut = toolkit->WaitForScreenTapAsync(2.0f);
    // Three frames make 1.5 s, short of the 2 s timeout; the two after them bring it to 2.5 s.
    Frames(3, 0.5);
    EXPECT_FALSE(timedOut.IsCompleted());
    Frames(2, 0.5);
    EXPECT_TRUE(timedOut.IsCompletedSuccessfully());

    Engine::ScriptedInput input;
    const int32_t down = Engine::ScriptedInput::NextFrame();
    input.PointerDown(down, {5, 5});
    // The press frame runs before the wait begins, so the pointer is already down at its start.
    // The release, three frames later, is what completes the wait.
    input.PointerUp(down + 3, {5, 5});
    Frames(1);
    // A timeout of zero means no time limit: the wait is still open after a whole frame.
    auto tap = toolkit->WaitForScreenTapAsync(0.0f);
    Frames(1);
    EXPECT_FALSE(tap.IsCompleted());
    Frames(3);
    EXPECT_TRUE(tap.IsCompletedSuccessfully());
}

TEST_F(Toolkit, WaitForInputAnswersTheFirstOperationAndLeavesEverythingLocked) {
    auto* button = Engine::GameObject::Create("Button")->AddComponent<GUI::Button>();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<GUI::Button>();
    for (auto* b : {button, other}) {
        b->SetClickDelegate(
            coordinator->GlobalLayer, [] { return std::make_shared<FinishedOperation>(); }, coordinator);
    }
    ASSERT_NE(button->EnabledButtonImpl(), nullptr);
    auto first = toolkit->WaitForInputAsync({button});
    // Permission is asked for by the address of the button's implementation, not by the button
    // component.
    const void* allowed = button->EnabledButtonImpl().get();
    EXPECT_TRUE(coordinator->IsInteractionAllowed(coordinator->GlobalLayer.get(), allowed));
    EXPECT_FALSE(coordinator->IsInteractionAllowed(coordinator->GlobalLayer.get(), other->EnabledButtonImpl().get()));

    // A second wait answers the first with false.
    auto second = toolkit->WaitForInputAsync({other});
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(first.Result());

    // No button is clicked here: an operation tracked on the layer is enough to answer the wait
    // with true. The lock stays, now without the exception for the awaited button, until
    // UnlockInteraction is called.
    coordinator->TrackOperation(*coordinator->GlobalLayer, std::make_shared<FinishedOperation>());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(second.Result());
    EXPECT_TRUE(coordinator->IsInteractionLocked());
    EXPECT_FALSE(coordinator->IsInteractionAllowed(coordinator->GlobalLayer.get(), other->EnabledButtonImpl().get()));
    EXPECT_TRUE(coordinator->OperationStarted.empty());
    toolkit->UnlockInteraction();
    EXPECT_FALSE(coordinator->IsInteractionLocked());
}

TEST_F(Toolkit, DestroyingTheToolkitFreesInteractionForGood) {
    auto* button = Engine::GameObject::Create("Button")->AddComponent<GUI::Button>();
    auto pending = toolkit->WaitForInputAsync({button});
    // This takes the toolkit and the children with it, so from here on only the coordinator, the
    // button and the task may be used.
    Engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    ASSERT_TRUE(pending.IsCompletedSuccessfully());
    EXPECT_FALSE(pending.Result());
    // An operation tracked after the destruction must not bring the lock back, as one does while a
    // wait is open.
    coordinator->TrackOperation(*coordinator->GlobalLayer, std::make_shared<FinishedOperation>());
    EXPECT_FALSE(coordinator->IsInteractionLocked());
}

TEST_F(Toolkit, FocusLiftsOneObjectAndFadeOutGivesItBackWhileTheDarknessStillFades) {
    auto* parent = Engine::GameObject::Create("Screen");
    auto* focused = Child("Button", parent);
    auto* second = Child("Other", parent);
    auto focus = toolkit->FocusOnTransformAsync(focused->Transform(), 0.8f);
    EXPECT_EQ(focused->Transform()->Parent(), parent->Transform());  // after one frame
    Frames(3);
    ASSERT_TRUE(focus.IsCompletedSuccessfully());
    EXPECT_EQ(focused->Transform()->Parent(), darkenator->Transform());
    // Only one object can be in focus. The request for a second one leaves it under its own
    // parent, and the first stays lifted.
    auto ignored = toolkit->FocusOnTransformAsync(second->Transform(), 0.8f);
    Frames(2);
    EXPECT_EQ(second->Transform()->Parent(), parent->Transform());
    Frames(2);
    EXPECT_NEAR(darkness->Alpha(), 0.8f, 1e-4);

    // The two frames add up to only 0.04 s, so the task completes and the object returns while the
    // darkness is still above zero.
    auto fadeOut = toolkit->FadeOutDarkenatorAsync();
    Frames(1, 0.02);
    Frames(1, 0.02);
    ASSERT_TRUE(fadeOut.IsCompletedSuccessfully());
    EXPECT_EQ(focused->Transform()->Parent(), parent->Transform());
    EXPECT_GT(darkness->Alpha(), 0.0f);
    EXPECT_EQ(toolkit->FocusedTransform(), nullptr);

    // Destroying the toolkit hands a focused object back instead of taking it along.
    auto again = toolkit->FocusOnTransformAsync(second->Transform(), 0.8f);
    Frames(2);
    ASSERT_EQ(second->Transform()->Parent(), darkenator->Transform());
    // Dispose works at once, with no frame in between: the parent is restored and the darkness set
    // straight to zero.
    toolkit->Dispose();
    EXPECT_EQ(second->Transform()->Parent(), parent->Transform());
    EXPECT_FLOAT_EQ(darkness->Alpha(), 0.0f);
}

}  // namespace
