/*
 * Checks that waiting for a named animation event cannot outlast the clip being played. The wait
 * ends when the event arrives, when the clip has played through without it, or at once if the
 * animator has no controller; the last two also log an error. In each case the task completes
 * successfully, so the awaiting code carries on. The fixture wraps an ordinary clip event awaiter
 * in the bounded one, both on the same animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "flock/deck/BoundedAnimationEventAwaiter.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Flock {
namespace {

// Idle (looping) goes to Flip on "Swap"; Flip's one-second clip raises "Swap" at 0.5 s only.
constexpr const char* kCardController = R"({
  "parameters": [{"name": "Swap", "type": "Trigger"}],
  "clips": [{"name": "IdleClip", "length": 1, "loop": true},
            {"name": "FlipClip", "length": 1, "loop": false,
             "events": [{"time": 0.5, "function": "OnAnimationEvent", "parameter": "String", "string": "Swap"}]}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "IdleClip"}, {"name": "Flip", "clip": "FlipClip"}],
              "transitions": [{"from": "Idle", "to": "Flip", "conditions": [{"parameter": "Swap", "mode": "If"}]}]}]
})";

class BoundedAnimationEventAwaiterTest : public ClientCommonsTests::FrameTest {
protected:
    // Without a controller the card still has its animator and event receiver, so just the content
    // is absent.
    Engine::Animator* MakeCard(bool withController = true) {
        auto* animator = Engine::GameObject::Create("Card")->AddComponent<Engine::Animator>();
        animator->GameObject()->AddComponent<Commons::Animations::AnimationClipEventReceiver>();
        if (withController) animator->SetController(Engine::RuntimeAnimatorController::Parse(kCardController, "Card"));
        return animator;
    }
    std::shared_ptr<BoundedAnimationEventAwaiter> Awaiter(Engine::Animator* animator) {
        return std::make_shared<BoundedAnimationEventAwaiter>(
            animator, Commons::Animations::AnimatorComponentFactory().CreateClipEventAwaiter(animator));
    }
};

TEST_F(BoundedAnimationEventAwaiterTest, AnEventInTheClipEndsTheWaitWithoutAnError) {
    Engine::Animator* card = MakeCard();
    Frame();
    auto swapped = Awaiter(card)->WaitUntilAnimationEvent("Swap");
    card->SetTrigger("Swap");
    // The event lies 0.5 s into Flip: four frames stop short of it and three more go past it.
    Frames(4);
    EXPECT_FALSE(swapped.IsCompleted());
    Frames(3);
    EXPECT_TRUE(swapped.IsCompletedSuccessfully());
}

TEST_F(BoundedAnimationEventAwaiterTest, AnEventTheContentLacksEndsTheWaitWithAnErrorOnceTheClipHasPlayed) {
    Engine::Animator* card = MakeCard();
    Frame();
    // The expectation lives to the end of the test, so it covers the looping card further down as
    // well.
    TestSupport::ExpectLoggedErrors missing("\"CardDepth\"");
    auto depth = Awaiter(card)->WaitUntilAnimationEvent("CardDepth");
    card->SetTrigger("Swap");
    Frames(5);
    EXPECT_FALSE(depth.IsCompleted()) << "the clip is still playing";
    // Thirteen frames in all take Flip past its one-second end, which is what releases the wait.
    Frames(8);
    EXPECT_TRUE(depth.IsCompletedSuccessfully());

    // A looping clip that never brings the event ends the wait after one play too.
    Engine::Animator* idle = MakeCard();
    Frame();
    // No trigger is set, so this card stays in Idle, a state that by itself would never finish.
    auto never = Awaiter(idle)->WaitUntilAnimationEvent("CardDepth");
    Frames(12);
    EXPECT_TRUE(never.IsCompletedSuccessfully());
}

TEST_F(BoundedAnimationEventAwaiterTest, AnAnimatorWithoutContentEndsTheWaitAtOnce) {
    TestSupport::ExpectLoggedErrors missing("no content");
    auto wait = Awaiter(MakeCard(false))->WaitUntilAnimationEvent("Swap");
    // No frame runs in between, so the wait must already be over when the call returns.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
