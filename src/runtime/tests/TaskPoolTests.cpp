/*
 * Covers work run on the thread pool, values that follow a flow of execution, and the queue that
 * brings continuations back to the main thread. The test body itself acts as the main thread, so a
 * coroutine started there and resumed by a pool thread finishes only while the test pumps that
 * queue. The tests of flowing values share one global, and each of them overwrites it before it
 * ends, so that its last value does not carry over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "runtime/tasks/AsyncLocal.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Runtime {
namespace {

using Testing::CapturedTaskLog;
using Testing::ExpectErrorOf;
using Testing::OneShotEvent;
using Testing::PumpUntil;

// The flag is written after the await, so the caller's variable has to live until the returned
// task has completed.
Task<int> AddOneOnMain(Task<int> task, bool* resumedOnMain) {
    int value = co_await task;
    *resumedOnMain = MainThreadDispatcher::IsMainThread();
    co_return value + 1;
}

TEST(TaskRun, RunsOnThePoolAndResumesTheMainAwaiterThroughTheDispatcher) {
    // The value doubles as a check of the thread: 41 + 1 = 42 can only come out if the lambda ran
    // on the pool.
    Task<int> plain = Runtime::Run([] { return ThreadPool::IsPoolThread() ? 41 : -1; });
    bool resumedOnMain = false;
    Task<int> awaited = AddOneOnMain(plain, &resumedOnMain);
    // The continuation waits in the main thread's queue. Blocking this thread on `awaited` would
    // leave nobody to run it.
    ASSERT_TRUE(PumpUntil([&] { return awaited.IsCompleted(); }));
    EXPECT_EQ(awaited.Result(), 42);
    EXPECT_TRUE(resumedOnMain);
}

TEST(TaskRun, UnwrapsTasksAndCarriesErrorsAndCancellation) {
    auto makeTask = [] { return FromResult(ThreadPool::IsPoolThread() ? 2 : -1); };
    // The lambda returns a task, and Run gives a Task<int> that ends with the inner result, not a
    // task within a task.
    Task<int> unwrapped = Runtime::Run(makeTask);
    Task<> failing = Runtime::Run([] { throw FormatException("pool error"); });
    Task<int> canceled = Runtime::Run([]() -> int { throw OperationCanceledException(); });

    ASSERT_TRUE(unwrapped.Wait(20000));
    EXPECT_EQ(unwrapped.Result(), 2);
    EXPECT_THROW(failing.Wait(), AggregateException);
    EXPECT_TRUE(failing.IsFaulted());
    ExpectErrorOf<AggregateException>(failing.Exception(), [](const AggregateException& e) {
        EXPECT_EQ(MessageOf(e.InnerException()), "pool error");
    });
    // Wait throws an AggregateException for a cancelled task just as for a failed one; only the
    // state tells them apart.
    EXPECT_THROW(canceled.Wait(), AggregateException);
    EXPECT_TRUE(canceled.IsCanceled());
}

// --- flow-local values

AsyncLocal<std::string> g_flowing;

Task<std::string> SetBeforeFirstAwait(Task<> gate) {
    // This runs on the caller's thread before the call returns, yet the value stays with the
    // coroutine and the caller keeps its own.
    g_flowing.SetValue("inner");
    co_await gate;
    co_return g_flowing.Value();
}

TEST(TaskAsyncLocal, FlowsIntoPooledWorkAndNeverBack) {
    g_flowing.SetValue("outer");
    Task<std::string> seen = Runtime::Run([] {
        std::string before = g_flowing.Value();
        g_flowing.SetValue("changed on the pool");
        return before;
    });
    ASSERT_TRUE(seen.Wait(20000));
    EXPECT_EQ(seen.Result(), "outer");
    EXPECT_EQ(g_flowing.Value(), "outer");
    g_flowing.SetValue(std::string());
}

// Never suspends, so it covers the path where the caller's value must be restored although the
// coroutine ends within the call.
Task<> SetWithoutSuspending(std::string value) {
    g_flowing.SetValue(std::move(value));
    co_return;
}

TEST(TaskAsyncLocal, ACoroutineKeepsItsValueAcrossThreadsWithoutLeakingIt) {
    g_flowing.SetValue("caller");
    TaskCompletionSource<> gate;
    Task<std::string> inner = SetBeforeFirstAwait(gate.Task());
    EXPECT_EQ(g_flowing.Value(), "caller");
    SetWithoutSuspending("finished at once");
    EXPECT_EQ(g_flowing.Value(), "caller");

    OneShotEvent completed;
    std::thread completer([&] {
        // If the coroutine resumed under the value of the thread that completes the gate, it would
        // return this string instead of "inner".
        g_flowing.SetValue("completer");
        gate.SetResult();
        completed.Set();
    });
    ASSERT_TRUE(completed.Wait());
    completer.join();
    ASSERT_TRUE(PumpUntil([&] { return inner.IsCompleted(); }));
    EXPECT_EQ(inner.Result(), "inner");
    EXPECT_EQ(g_flowing.Value(), "caller");
    g_flowing.SetValue(std::string());
}

Task<std::string> ReadAfter(Task<> gate) {
    co_await gate;
    co_return g_flowing.Value();
}

TEST(TaskAsyncLocal, InlineContinuationsRunUnderTheAwaitersValue) {
    TaskCompletionSource<> gate;
    g_flowing.SetValue("awaiter");
    Task<std::string> inner = ReadAfter(gate.Task());
    g_flowing.SetValue("completer");
    // The coroutine resumes inside this call on the same thread. The value switches to "awaiter"
    // while it runs and is back to "completer" when the call returns.
    gate.SetResult();
    EXPECT_EQ(inner.Result(), "awaiter");
    EXPECT_EQ(g_flowing.Value(), "completer");
    g_flowing.SetValue(std::string());
}

// --- main-thread dispatcher

TEST(TaskMainThreadDispatcher, RunsASnapshotAndLogsFailuresWithoutStopping) {
    CapturedTaskLog log;
    // Empties the queue of items left from before, so that the counts below are exact.
    MainThreadDispatcher::RunPending();
    std::vector<std::string> ran;
    MainThreadDispatcher::Post([&] {
        ran.push_back("first");
        // An item posted by a running item is not part of the current snapshot and waits for the
        // next run.
        MainThreadDispatcher::Post([&] { ran.push_back("posted during the run"); });
    });
    MainThreadDispatcher::Post([] { throw FormatException("item failed"); });
    MainThreadDispatcher::Post([&] { ran.push_back("third"); });

    // Three items were queued when the run began. The one that threw is counted too, and the one
    // after it still ran.
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(MessageOf(log.Errors()[0]), "item failed");
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 1);
    EXPECT_EQ(ran.back(), "posted during the run");
}

TEST(TaskMainThreadDispatcher, KnowsTheMainThread) {
    EXPECT_TRUE(MainThreadDispatcher::IsMainThread());
    EXPECT_EQ(MainThreadDispatcher::MainThreadId(), std::this_thread::get_id());
    // Starts as true so that the false expected below must have been written by the other thread.
    bool elsewhere = true;
    bool threw = false;
    std::thread other([&] {
        elsewhere = MainThreadDispatcher::IsMainThread();
        // The exception has to be caught on this thread, because one that leaves a std::thread
        // function ends the process.
        try {
            MainThreadDispatcher::RunPending();
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(threw);
}

}  // namespace
}  // namespace Runtime
