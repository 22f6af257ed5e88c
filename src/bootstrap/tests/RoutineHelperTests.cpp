/*
 * Tests how coroutine routines and waits advance frame by frame and how their end becomes the
 * result of a task. Frame and Frames from the fixture drive the engine loop, some with a chosen
 * time step, so the tests decide how much time passes. Routines run on a shared RoutineHelper, on
 * a runner bound to the scene or on a given host component. When the routine returns, throws or
 * loses its host, the task succeeds, faults or is cancelled.
 */
#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Brask::Tezra::Commons::Async::Awaitable;
using Brask::Tezra::Commons::Async::AwaitableExtensions;
using Brask::Tezra::Commons::Async::EnumeratorExtensions;
using ClientCommonsTests::FrameTest;

using RoutineHelperTests = FrameTest;

// Counts the frames it has seen, forever.
Engine::Routine CountFrames(int* frames) {
    // The yield comes before the count, so starting the routine counts nothing and each later
    // resume adds one. The counter must outlive the routine, which never ends by itself.
    while (true) {
        co_yield nullptr;
        ++*frames;
    }
}

// The message is taken by value because the coroutine still needs it after the first yield, when
// the caller's temporary is gone. The error thus comes on the second step.
Engine::Routine Fail(std::string message) {
    co_yield nullptr;
    throw Runtime::InvalidOperationException(message);
}

TEST(RoutineHelperWaits, ZeroWaitsEndAtTheirFirstStepAndANextFrameWaitYieldsOnce) {
    Runtime::CancellationTokenSource source;
    Awaitable noWait = Awaitable::WaitForSecondsAsync(0.0f, source.Token());
    Engine::Routine noDelay = RoutineHelper::Delay(0.0f);
    // MoveNext returns false once a routine has finished, so a zero wait does not cost a frame.
    EXPECT_FALSE(noWait.MoveNext());
    EXPECT_FALSE(noDelay.MoveNext());

    Awaitable nextFrame = Awaitable::NextFrameAsync();
    EXPECT_TRUE(nextFrame.MoveNext());
    EXPECT_FALSE(nextFrame.MoveNext());
    // A wait can be walked once and not rewound.
    EXPECT_THROW(nextFrame.Reset(), Runtime::NotSupportedException);
}

TEST_F(RoutineHelperTests, ACancelledGameTimeWaitEndsWithoutErrorAndThrowIfCancelledTurnsItIntoCancellation) {
    Runtime::CancellationTokenSource source;
    Runtime::Task<> plain = AwaitableExtensions::GetAwaiter(Awaitable::WaitForSecondsAsync(1.0f, source.Token()));
    Runtime::Task<> checked = Utility::Async::AsyncHelper::ThrowIfCancelled(
        Awaitable::WaitForSecondsAsync(1.0f, source.Token()), source.Token());
    // Two steps of 0.25 make 0.5 seconds, so neither wait of one second is over yet.
    Frames(2, 0.25);
    source.Cancel();
    // Cancelling does not complete the wait at once; it is noticed on the next frame.
    EXPECT_FALSE(plain.IsCompleted());
    Frame(0.25);
    // At 0.75 seconds the time is still not up, so the cancellation ended both waits. The plain
    // one counts as a success, and only the wrapper reports it as cancelled.
    EXPECT_TRUE(plain.IsCompletedSuccessfully());
    EXPECT_TRUE(checked.IsCanceled());
}

TEST_F(RoutineHelperTests, AtTimeScaleZeroOnlyTheRealTimeWaitsEnd) {
    Engine::Time::SetTimeScale(0.0f);
    Runtime::Task<> game = AwaitableExtensions::GetAwaiter(Awaitable::WaitForSecondsAsync(0.5f));
    Runtime::Task<> real = AwaitableExtensions::GetAwaiter(Awaitable::WaitForSecondsRealtimeAsync(0.5f));
    Runtime::Task<bool> delay =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(RoutineHelper::Delay(0.5f)));
    // Ten steps of 0.1 give one second of real time, twice the wait, while game time stands still
    // at scale zero. Delay follows real time too.
    Frames(10, 0.1);
    EXPECT_FALSE(game.IsCompleted());
    EXPECT_TRUE(real.IsCompletedSuccessfully());
    ASSERT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_TRUE(delay.Result());
}

TEST_F(RoutineHelperTests, ABoundRoutineEndsWithItsSceneAndAnUnboundOneSurvivesIt) {
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene) {});
    int bound = 0;
    int unbound = 0;
    // The last argument binds the routine to the current scene.
    EXPECT_TRUE(RoutineHelper::RunRoutine(CountFrames(&bound), true));
    EXPECT_TRUE(RoutineHelper::RunRoutine(CountFrames(&unbound), false));
    Frame();
    Engine::SceneManager::LoadScene("Next");
    Frames(3);
    // Both count once in the first frame. Loading the scene stops the bound one at 1, and three
    // more frames bring the other to 4.
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(unbound, 4);
}

Engine::Routine Finish(int* steps) {
    ++*steps;
    co_yield nullptr;
    ++*steps;
}

TEST_F(RoutineHelperTests, ABoundRoutineRemovesItsRunnerWhenItEnds) {
    int steps = 0;
    RoutineHelper::RunRoutine(Finish(&steps), true);
    // A bound routine gets a runner object of its own, which can be found by name while the
    // routine is alive.
    EXPECT_NE(Engine::GameObject::Find("RoutineRunner"), nullptr);
    Frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Engine::GameObject::Find("RoutineRunner"), nullptr);
}

TEST_F(RoutineHelperTests, RoutineTasksCompleteFaultOrCancelAsTheirRoutineEnds) {
    int steps = 0;
    Runtime::Task<bool> finished = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(Finish(&steps)));
    Runtime::Task<> failed = EnumeratorExtensions::GetAwaiter(std::make_shared<Engine::Routine>(Fail("broken")));
    auto* host = MakeHost();
    int frames = 0;
    Runtime::Task<bool> stopped =
        RoutineHelper::RunRoutineAsTask(host, std::make_shared<Engine::Routine>(CountFrames(&frames)));
    Frame();
    // CountFrames never returns, so destroying its host is what ends this task, as a cancellation
    // and not as a success.
    Engine::Object::Destroy(host->GameObject());
    Frame();

    ASSERT_TRUE(finished.IsCompletedSuccessfully());
    EXPECT_TRUE(finished.Result());
    ASSERT_TRUE(failed.IsFaulted());
    // The task keeps the exception the routine threw, with its message.
    EXPECT_EQ(Runtime::MessageOf(failed.StatePtr()->Errors().at(0)), "broken");
    EXPECT_TRUE(stopped.IsCanceled());
}

TEST_F(RoutineHelperTests, OnceTheSharedHelperIsDestroyedNothingRunsOnItAndItsWaitsEnd) {
    int frames = 0;
    Runtime::Task<> waiting = AwaitableExtensions::GetAwaiter(Awaitable::WaitForSecondsAsync(5.0f));
    // Takes effect before the next line, so the pending wait is cancelled without a frame passing.
    Engine::Object::DestroyImmediate(RoutineHelper::Instance()->GameObject());
    EXPECT_TRUE(RoutineHelper::IsDestroyed());
    EXPECT_TRUE(waiting.IsCanceled());

    // After that, starting a routine gives an empty handle or an already cancelled task instead of
    // an exception, and the counter stays at 0.
    EXPECT_FALSE(RoutineHelper::RunRoutine(CountFrames(&frames), false));
    EXPECT_TRUE(RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(CountFrames(&frames))).IsCanceled());
    Frames(2);
    EXPECT_EQ(frames, 0);

    // Restarting the loop clears the destroyed state, after which routines can be started again.
    RestartLoop();
    EXPECT_FALSE(RoutineHelper::IsDestroyed());
    EXPECT_TRUE(RoutineHelper::RunRoutine(CountFrames(&frames), false));
    Frame();
    EXPECT_EQ(frames, 1);
}

TEST_F(RoutineHelperTests, ASecondHelperComponentRemovesItselfAndStoppingReachesTheSharedOne) {
    int frames = 0;
    Engine::Coroutine handle = RoutineHelper::RunRoutine(CountFrames(&frames));
    Engine::GameObject* extra = Engine::GameObject::Create("Extra");
    extra->AddComponent<RoutineHelper>();
    Frame();
    // The second helper takes its whole game object with it, not just the component.
    EXPECT_EQ(Engine::GameObject::Find("Extra"), nullptr);
    RoutineHelper::StopRoutine(handle);
    Frame();
    // The first frame counted one. After the stop the second frame adds nothing, so the handle
    // still reached the first helper.
    EXPECT_EQ(frames, 1);
}

Runtime::Task<> AwaitFrames(int* stage) {
    *stage = 1;
    // The code before this await runs as soon as the function is called, which is why the test
    // sees stage 1 without a frame.
    co_await Awaitable::NextFrameAsync();
    *stage = 2;
    co_await Awaitable::EndOfFrameAsync();
    *stage = 3;
}

TEST_F(RoutineHelperTests, TaskCodeAwaitsFrameWaitsAndEngineOperations) {
    int stage = 0;
    Runtime::Task<> frames = AwaitFrames(&stage);
    EXPECT_EQ(stage, 1);
    Frame();
    // The end-of-frame wait finishes within the frame that resumed the task, so one frame leads
    // from stage 1 to stage 3.
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(frames.IsCompletedSuccessfully());

    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene) {});
    Runtime::Task<> load = AwaitableExtensions::GetAwaiter(Engine::SceneManager::LoadSceneAsync("Level"));
    // The load finishes during the next frame, not inside the call that starts it.
    EXPECT_FALSE(load.IsCompleted());
    Frame();
    EXPECT_TRUE(load.IsCompletedSuccessfully());
}

}  // namespace
