/*
 * Steps a small animated door through a frame loop driven by the test, and checks the helpers that
 * wait on an animator, query it or feed it random parameters. Most tests build the door from one
 * shared controller, take an awaiter, set a trigger and step frames, looking at the wait's task
 * before and after the frame that should end it. The random tests seed the engine's generator,
 * draw the expected values themselves, then seed it again so that the component makes the same
 * draws.
 */
#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "bootstrap/commons/animation/AnimatorExtensions.h"
#include "bootstrap/commons/animation/AnimatorInitializationAwaiter.h"
#include "bootstrap/commons/animation/AnimatorStateReporter.h"
#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/SetRandomCycleOffset.h"
#include "bootstrap/commons/animation/SetRandomNumberOnAnimator.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace Brask::Tezra::Commons::Animations {
namespace {

using ClientCommonsTests::FrameTest;
using Stagebind::AnimatorExtensions;

// Idle (looping) goes to Open on "Go" and back on "Back"; Open's clip raises
// "Other" at 0.25 s and "Landed" at 0.5 s. Both states report themselves.
constexpr const char* kDoorController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Back", "type": "Trigger"},
                 {"name": "CycleOffset", "type": "Float"}, {"name": "RandomNumber", "type": "Float"}],
  "clips": [{"name": "IdleClip", "length": 1, "loop": true},
            {"name": "OpenClip", "length": 1, "loop": false,
             "events": [{"time": 0.25, "function": "OnAnimationEvent", "parameter": "String", "string": "Other"},
                        {"time": 0.5, "function": "OnAnimationEvent", "parameter": "String", "string": "Landed"}]}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "IdleClip",
                          "behaviours": [{"type": "AnimatorStateReporter", "fields": {"m_name": "Idle"}}]},
                         {"name": "Open", "clip": "OpenClip",
                          "behaviours": [{"type": "AnimatorStateReporter", "fields": {"m_name": "Open"}}]}],
              "transitions": [{"from": "Idle", "to": "Open", "conditions": [{"parameter": "Go", "mode": "If"}]},
                              {"from": "Open", "to": "Idle", "conditions": [{"parameter": "Back", "mode": "If"}]}]}]
})";

class AnimationHelperTests : public FrameTest {
protected:
    // The controller's JSON names AnimatorStateReporter by string, so the type is registered here,
    // before a test body first calls Controller().
    AnimationHelperTests() { AnimatorStateReporter::RegisterBehaviourType(); }

    // The animator belongs to the game object created for it, so the pointer is dead once that
    // object is destroyed. Without a controller the door serves as an animator that is not
    // initialised yet.
    Engine::Animator* MakeDoor(const std::string& name = "Door", bool withController = true) {
        auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
        if (withController) animator->SetController(Controller());
        return animator;
    }
    // Parsed on the first call and then shared by the doors of later tests. It is handed out as
    // const; triggers and floats are set on each animator, not here.
    static std::shared_ptr<const Engine::RuntimeAnimatorController> Controller() {
        static auto controller = Engine::RuntimeAnimatorController::Parse(kDoorController, "Door");
        return controller;
    }

    AnimatorComponentFactory factory;
};

TEST_F(AnimationHelperTests, AnEntryWaitForTheActiveStateEndsAtOnceAndOneForAnotherStateOnItsEntry) {
    Engine::Animator* door = MakeDoor();
    // The flag picks the signal: false waits for a state to be entered, true, as in the exit test
    // below, for it to be left.
    auto entries = factory.CreateStateAwaiter(door, false);
    EXPECT_TRUE(entries->WaitUntilAnimationEvent("Idle").IsCompletedSuccessfully());

    // Registered before the trigger is set. The frame in between shows that passing time alone
    // does not end the wait.
    Runtime::Task<> open = entries->WaitUntilAnimationEvent("Open");
    Frame();
    EXPECT_FALSE(open.IsCompleted());
    door->SetTrigger("Go");
    Frame();
    EXPECT_TRUE(open.IsCompletedSuccessfully());
}

TEST_F(AnimationHelperTests, AnExitWaitEndsWhenTheStateIsLeftNotAtRegistration) {
    Engine::Animator* door = MakeDoor();
    // Idle is already active here, which would end an entry wait at once but must leave an exit
    // wait open until "Go" takes the door to Open. The awaiter is not kept, so the task has to
    // last without the caller holding it.
    Runtime::Task<> leftIdle = factory.CreateStateAwaiter(door, true)->WaitUntilAnimationEvent("Idle");
    Frame();
    EXPECT_FALSE(leftIdle.IsCompleted());
    door->SetTrigger("Go");
    Frame();
    EXPECT_TRUE(leftIdle.IsCompletedSuccessfully());
}

TEST_F(AnimationHelperTests, AClipEventWaitEndsOnlyOnItsOwnEventAndNeedsAReceiver) {
    Engine::Animator* door = MakeDoor();
    // Caught by hand rather than with EXPECT_THROW because the message, which carries the object's
    // name, is checked too.
    try {
        factory.CreateClipEventAwaiter(door);
        ADD_FAILURE() << "no receiver was refused";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "Can't find component of type AnimationClipEventReceiver attached to Door game object.");
    }

    // The receiver must be on the object before the awaiter is created, since creation refuses an
    // animator without one.
    door->GameObject()->AddComponent<AnimationClipEventReceiver>();
    Runtime::Task<> landed = factory.CreateClipEventAwaiter(door)->WaitUntilAnimationEvent("Landed");
    door->SetTrigger("Go");
    // The first frame takes the trigger and enters Open at 0 s, and two more bring the clip to 0.2
    // s. The fourth reaches 0.3 s, past "Other" at 0.25, and the last two reach 0.5 s, where
    // "Landed" sits.
    Frames(3, 0.1);  // Open entered, then 0.2 s into its clip
    EXPECT_FALSE(landed.IsCompleted());
    Frame(0.1);  // passes "Other"
    EXPECT_FALSE(landed.IsCompleted());
    Frames(2, 0.1);  // passes "Landed"
    EXPECT_TRUE(landed.IsCompletedSuccessfully());
}

TEST_F(AnimationHelperTests, WaitsEndCancelledWhenTheirSignalSourcesAreDestroyed) {
    Engine::Animator* door = MakeDoor();
    door->GameObject()->AddComponent<AnimationClipEventReceiver>();
    Runtime::Task<> clip = factory.CreateClipEventAwaiter(door)->WaitUntilAnimationEvent("Landed");
    Runtime::Task<> state = factory.CreateStateAwaiter(door, true)->WaitUntilAnimationEvent("Idle");
    // No frame is stepped before the checks, so both waits must be cancelled by the destruction
    // itself.
    Engine::Object::DestroyImmediate(door->GameObject());
    EXPECT_TRUE(clip.IsCanceled());
    EXPECT_TRUE(state.IsCanceled());
}

TEST_F(AnimationHelperTests, TheInitializationWaitLastsUntilTheAnimatorHasAController) {
    Engine::Animator* door = MakeDoor("Door", false);
    AnimatorInitializationAwaiter awaiter(door);
    Runtime::Task<> initialized = awaiter.WaitUntilInitialized();
    Frames(2);
    EXPECT_FALSE(initialized.IsCompleted());
    door->SetController(Controller());
    Frame();
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());

    Engine::Animator* other = MakeDoor("Other", false);
    // The awaiter is a temporary that ends with this statement, so the task must outlive it.
    // Losing the animator faults this wait by the next frame, where the state and clip waits above
    // end cancelled.
    Runtime::Task<> orphaned = AnimatorInitializationAwaiter(other).WaitUntilInitialized();
    Engine::Object::DestroyImmediate(other->GameObject());
    Frame();
    ASSERT_TRUE(orphaned.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(orphaned.StatePtr()->Errors().at(0)), Runtime::NullReferenceException);
    (void)orphaned.Exception();
}

TEST_F(AnimationHelperTests, IsAnimationDoneComparesTheNormalisedTimeOfTheNamedClip) {
    // The door's clip event finds no receiver here.
    TestSupport::ExpectLoggedErrors expected("has no receiver");
    Engine::Animator* door = MakeDoor();
    door->Play("Open");
    // OpenClip lasts 1 s, so seconds equal normalised time: 0.85 leaves 0.15, more than the 0.1
    // allowed, while 0.90 leaves 0.1 and counts as done. This single step also passes both clip
    // events, hence the expected errors.
    door->Update(0.85f);
    EXPECT_FALSE(AnimatorExtensions::IsAnimationDone(*door, "OpenClip", 0.1f));
    door->Update(0.05f);
    EXPECT_TRUE(AnimatorExtensions::IsAnimationDone(*door, "OpenClip", 0.1f));
    EXPECT_FALSE(AnimatorExtensions::IsAnimationDone(*door, "IdleClip", 0.1f));
    // An animator without a controller plays no clip, and the answer is false rather than an
    // exception.
    EXPECT_FALSE(AnimatorExtensions::IsAnimationDone(*MakeDoor("Bare", false), "OpenClip", 0.1f));
}

TEST_F(AnimationHelperTests, ACycleOffsetIsDrawnOnceForEveryActiveAnimatorWithTheParameter) {
    Engine::Animator* root = MakeDoor("Root");
    Engine::Animator* child = MakeDoor("Child");
    Engine::Animator* hidden = MakeDoor("Hidden");
    child->Transform()->SetParent(root->Transform());
    hidden->Transform()->SetParent(root->Transform());
    hidden->GameObject()->SetActive(false);
    auto* offset = root->GameObject()->AddComponent<SetRandomCycleOffset>();
    (void)offset;
    // Seeding again directly before the frame rewinds the generator; a draw made in between would
    // shift the replayed values.
    Engine::Random::InitState(3);
    const float first = Engine::Random::Range(0.0f, 1.0f);
    const float second = Engine::Random::Range(0.0f, 1.0f);
    Engine::Random::InitState(3);
    Frame();
    // The root takes the first draw and its child the second. The inactive animator takes none and
    // keeps the parameter's 0.
    EXPECT_EQ(root->GetFloat("CycleOffset"), first);
    EXPECT_EQ(child->GetFloat("CycleOffset"), second);
    EXPECT_EQ(hidden->GetFloat("CycleOffset"), 0.0f);
}

TEST_F(AnimationHelperTests, ARandomNumberIsDrawnOnTheFirstFrameAndThenAfterTheDrawnNumberOfFrames) {
    Engine::Animator* door = MakeDoor();
    door->GameObject()->AddComponent<SetRandomNumberOnAnimator>();
    // The component draws a value, then a wait; replay the same draws.
    Engine::Random::InitState(11);
    // The float comes before the integer, with the component's own ranges; another order would
    // replay different numbers.
    const float firstValue = Engine::Random::Range(0.0f, 1.0f);
    const int32_t wait = Engine::Random::Range(0, 6);
    Engine::Random::InitState(11);

    Frame();
    EXPECT_EQ(door->GetFloat("RandomNumber"), firstValue);
    // With a drawn wait of 2, frame 1 draws, frames 2 and 3 keep the value and frame 4 draws
    // again. With 0 no frame is stepped here and the second frame already draws.
    Frames(wait);
    EXPECT_EQ(door->GetFloat("RandomNumber"), firstValue);
    Frame();
    EXPECT_NE(door->GetFloat("RandomNumber"), firstValue);
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Animations
