/*
 * Checks a task type whose continuations run synchronously inside the call that completes it, and
 * its bridges to the runtime's standard tasks and to engine routines. A producer completes a task
 * directly or through a completion source; registered continuations then run in order, and each
 * one that returns completes the follower task handed out for it. The plain tests need no frame
 * loop because this all happens within one call. The routine tests step frames, since a routine
 * waiting on a pending task resumes only when the loop next runs.
 */
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "bootstrap/commons/async/BraskTaskCompletionSourceAdapter.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/async/BraskTaskResult.h"
#include "bootstrap/commons/async/TaskExtensions.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Brask::Tezra::Commons::Async::BraskTaskCompletionSourceAdapter;
using ClientCommonsTests::FrameTest;

TEST(AsyncBraskTask, FactoriesGiveCompletedTasksThatDoNotKeepARoutineWaiting) {
    auto done = BraskTask<>::CompletedTask();
    auto valued = BraskTask<int>::FromResult(5);
    EXPECT_TRUE(done->IsCompleted());
    EXPECT_FALSE(done->KeepWaiting());
    EXPECT_TRUE(valued->IsCompleted());
    EXPECT_FALSE(valued->KeepWaiting());
    EXPECT_EQ(valued->Result(), 5);
    // Each call gives a new task rather than one shared instance, so handles from separate calls
    // must not be compared to detect completion.
    EXPECT_NE(BraskTask<>::CompletedTask(), done);
    EXPECT_EQ(BraskTaskResult::Error().Status, BraskTaskStatus::Error);
}

TEST(AsyncBraskTask, ContinueWithOnACompletedTaskRunsAtOnceAndAnswersACompletedTask) {
    auto task = BraskTask<int>::FromResult(4);
    std::vector<int> seen;
    // The task is already complete, so the continuation has run by the time ContinueWith returns,
    // and its follower comes back complete as well.
    auto after = task->ContinueWith([&seen](const std::shared_ptr<BraskTask<int>>& t) { seen.push_back(t->Result()); });
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_TRUE(after->IsCompleted());

    auto doubled = task->ContinueWith([](const std::shared_ptr<BraskTask<int>>& t) { return t->Result() * 2; });
    EXPECT_TRUE(doubled->IsCompleted());
    EXPECT_EQ(doubled->Result(), 8);
}

TEST(AsyncBraskTask, ContinueWithOnAPendingTaskRunsOnceAtCompletionAndThenCompletesItsTask) {
    BraskTaskCompletionSource<std::string> source;
    std::vector<std::string> seen;
    // A continuation that returns a value gives a follower of that type: "abc" completes `length`
    // with 3.
    auto length = source.Task()->ContinueWith([&seen](const std::shared_ptr<BraskTask<std::string>>& t) {
        seen.push_back(t->Result());
        return static_cast<int>(t->Result().size());
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(length->IsCompleted());

    source.SetResult("abc");
    EXPECT_EQ(seen, std::vector<std::string>{"abc"});
    EXPECT_TRUE(length->IsCompleted());
    EXPECT_EQ(length->Result(), 3);

    // Completing again replaces the result and runs nothing.
    source.SetResult("again");
    // Unlike the standard source, this one accepts a second result. The continuations were used up
    // by the first completion, so `seen` stays at one entry.
    EXPECT_EQ(source.Task()->Result(), "again");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(AsyncBraskTask, EveryContinuationOfAPendingTaskRunsInRegistrationOrderAndCompletesItsFollower) {
    auto task = std::make_shared<BraskTask<int>>();
    // Reading the result of a pending task neither blocks nor throws; it gives the type's default
    // value.
    EXPECT_EQ(task->Result(), 0);
    std::vector<std::string> ran;
    auto first = task->ContinueWith(
        [&ran](const std::shared_ptr<BraskTask<int>>& t) { ran.push_back("first " + std::to_string(t->Result())); });
    auto second = task->ContinueWith([&ran](const std::shared_ptr<BraskTask<int>>& t) {
        ran.push_back("second " + std::to_string(t->Result()));
        return t->Result() + 1;
    });
    // A follower of a follower completes inside the same completing call.
    auto third = second->ContinueWith([](const std::shared_ptr<BraskTask<int>>& t) { return t->Result() * 10; });
    EXPECT_FALSE(first->IsCompleted());
    EXPECT_FALSE(third->IsCompleted());

    // One call drives the whole chain: 5 reaches both continuations, `second` completes with 5 + 1
    // = 6, and that completes `third` with 6 * 10 = 60.
    task->InternalComplete(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first 5", "second 5"}));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(second->Result(), 6);
    ASSERT_TRUE(third->IsCompleted());
    EXPECT_EQ(third->Result(), 60);
}

TEST(AsyncBraskTask, AThrowingContinuationLetsTheOthersRunThenReachesTheProducerAndRunsOnlyOnce) {
    auto task = std::make_shared<BraskTask<>>();
    int runs = 0;
    std::vector<std::string> ran;
    auto failed = task->ContinueWith([&runs](const std::shared_ptr<BraskTask<>>&) {
        ++runs;
        throw Runtime::InvalidOperationException("continuation failed");
    });
    // A second failure of another type, so the check on Complete shows that the first exception is
    // the one that reaches the producer.
    task->ContinueWith([](const std::shared_ptr<BraskTask<>>&) { throw std::runtime_error("later failure"); });
    auto after = task->ContinueWith([&ran](const std::shared_ptr<BraskTask<>>&) { ran.push_back("after"); });

    EXPECT_THROW(task->Complete(), Runtime::InvalidOperationException);
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
    EXPECT_TRUE(after->IsCompleted());
    // The follower of a continuation that threw stays pending, so whatever waits on it is not
    // released. The task itself counts as completed in spite of the exception.
    EXPECT_FALSE(failed->IsCompleted());
    EXPECT_TRUE(task->IsCompleted());
    // The continuations are gone after the first completion, so completing again neither repeats
    // the exception nor raises `runs` above 1.
    EXPECT_NO_THROW(task->Complete());
    EXPECT_EQ(runs, 1);
}

TEST(AsyncBraskTask, LaterContinuationsStillSeeTheTaskWhenAnEarlierOneDropsItsLastHandle) {
    // The producer completes through its only handle, and the first continuation lets it go.
    auto held = std::make_shared<BraskTask<int>>();
    // A shared pointer to the handle lets a continuation clear the very handle that the producer
    // completes through. The continuation stored in the task also holds `holder`, a cycle that its
    // reset breaks.
    auto holder = std::make_shared<std::shared_ptr<BraskTask<int>>>(held);
    std::weak_ptr<BraskTask<int>> watched = held;
    // From here `holder` has the only handle, while `watched` observes the task without keeping it
    // alive.
    held.reset();
    (*holder)->ContinueWith([holder](const std::shared_ptr<BraskTask<int>>&) { holder->reset(); });
    std::vector<int> seen;
    // The -1 would mark a continuation that was handed a null task; 5 shows that the task was
    // still there.
    auto voidTask = (*holder)->ContinueWith(
        [&seen](const std::shared_ptr<BraskTask<int>>& t) { seen.push_back(t ? t->Result() : -1); });
    auto valued =
        (*holder)->ContinueWith([](const std::shared_ptr<BraskTask<int>>& t) { return t ? t->Result() : -1; });

    (*holder)->InternalComplete(5);
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_TRUE(voidTask->IsCompleted());
    EXPECT_EQ(valued->Result(), 5);
    // The task is kept alive just for the run of its continuations and is released once the
    // completing call has returned.
    EXPECT_TRUE(watched.expired());

    // The same case for the task without a result, which completes through Complete instead of
    // InternalComplete.
    auto plain = std::make_shared<std::shared_ptr<BraskTask<>>>(std::make_shared<BraskTask<>>());
    (*plain)->ContinueWith([plain](const std::shared_ptr<BraskTask<>>&) { plain->reset(); });
    bool sawTask = false;
    (*plain)->ContinueWith([&sawTask](const std::shared_ptr<BraskTask<>>& t) { sawTask = t != nullptr; });
    (*plain)->Complete();
    EXPECT_TRUE(sawTask);
}

TEST(AsyncBraskTask, ToTaskCompletesTheStandardTaskWithTheResult) {
    BraskTaskCompletionSource<int> source;
    Runtime::Task<int> valued = BraskTaskExtensions::ToTask(source.Task());
    auto plain = std::make_shared<BraskTask<>>();
    Runtime::Task<> signal = BraskTaskExtensions::ToTask(plain);
    EXPECT_FALSE(valued.IsCompleted());
    EXPECT_FALSE(signal.IsCompleted());

    source.SetResult(5);
    plain->Complete();
    ASSERT_TRUE(valued.IsCompletedSuccessfully());
    EXPECT_EQ(valued.Result(), 5);
    EXPECT_TRUE(signal.IsCompletedSuccessfully());

    // Converting a task that is already complete gives a completed standard task at once.
    EXPECT_TRUE(BraskTaskExtensions::ToTask(BraskTask<int>::FromResult(1)).IsCompletedSuccessfully());
}

TEST(AsyncBraskTask, TheAdapterFeedsTheStandardSourceAndHidesItsOwnTask) {
    Runtime::TaskCompletionSource<int> standard;
    BraskTaskCompletionSourceAdapter<int> adapter(standard);
    // Used through the base reference, as a producer that knows only the completion source would
    // use it.
    BraskTaskCompletionSource<int>& asBase = adapter;

    asBase.SetResult(9);
    ASSERT_TRUE(standard.Task().IsCompletedSuccessfully());
    EXPECT_EQ(standard.Task().Result(), 9);
    EXPECT_THROW(asBase.Task(), Runtime::NotSupportedException);
    // The standard source behind the adapter takes one result only, so a second SetResult throws
    // here where the plain source would replace the value.
    EXPECT_THROW(asBase.SetResult(10), Runtime::InvalidOperationException);
}

using AsyncBraskTaskInRoutines = FrameTest;

// Records the frame number at which the routine resumes. The task is taken by value so that the
// suspended routine keeps it; both pointers must outlive the routine.
Engine::Routine ResumeAfter(std::shared_ptr<BraskTask<>> task, int* resumedAt, const int* frame) {
    co_yield task;
    *resumedAt = *frame;
}

TEST_F(AsyncBraskTaskInRoutines, ARoutineYieldingAPendingTaskResumesOnTheFirstFrameAfterCompletion) {
    auto task = std::make_shared<BraskTask<>>();
    int frame = 0;
    int resumedAt = -1;
    MakeHost()->StartCoroutine(ResumeAfter(task, &resumedAt, &frame));
    frame = 1;
    Frame();
    // Completed between two frames: the waiting routine is not resumed inside this call, so
    // `resumedAt` is still -1 until the next step.
    task->Complete();
    EXPECT_EQ(resumedAt, -1);
    frame = 2;
    Frame();
    EXPECT_EQ(resumedAt, 2);
}

// Writes "ended" or the message of the error raised at the yield. An outcome left empty therefore
// means that the routine is still waiting.
Engine::Routine AwaitStandardTask(Runtime::Task<> task, std::string* outcome) {
    try {
        co_yield TaskExtensions::AsIEnumerator(task);
        *outcome = "ended";
    } catch (const std::exception& error) {
        *outcome = Runtime::MessageOf(error);
    }
}

TEST_F(AsyncBraskTaskInRoutines, AStandardTaskAsARoutineRaisesItsErrorAndEndsNormallyWhenCancelled) {
    struct Case {
        Runtime::Task<> task;
        std::string outcome;
    };
    Case cases[] = {
        {Runtime::FromException(std::make_exception_ptr(std::runtime_error("load failed"))), "load failed"},
        {Runtime::FromCanceled(Runtime::CancellationToken(true)), "ended"},
        {Runtime::CompletedTask(), "ended"},
    };
    // No frame is stepped in this loop: with a finished task the routine runs to its end inside
    // StartCoroutine, so the local `outcome` is written before it goes out of scope.
    for (Case& c : cases) {
        std::string outcome;
        MakeHost()->StartCoroutine(AwaitStandardTask(c.task, &outcome));
        EXPECT_EQ(outcome, c.outcome);
    }

    Runtime::TaskCompletionSource<int> pending;
    std::string outcome;
    MakeHost()->StartCoroutine(AwaitStandardTask(pending.Task(), &outcome));
    // A pending task holds the routine across a frame; after SetResult it takes one more frame for
    // the routine to see the end.
    Frame();
    EXPECT_EQ(outcome, "");
    pending.SetResult(1);
    Frame();
    EXPECT_EQ(outcome, "ended");
    EXPECT_THROW(TaskExtensions::AsIEnumerator(Runtime::CompletedTask())->Reset(), Runtime::NotSupportedException);
}

}  // namespace
