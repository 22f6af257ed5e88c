/*
 * Takes the semaphore, the lazy value, the generator and Forget through their normal and failing
 * paths, and reads the outcome from tasks, counters and logs. Only the first lazy test starts
 * threads. The rest stay on the test's own thread and expect waiters, bodies and the logger to
 * have run by the time the triggering call returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "runtime/tasks/AsyncSemaphore.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Generator.h"
#include "runtime/tasks/Lazy.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Runtime {
namespace {

using Testing::CapturedTaskLog;
using Testing::OneShotEvent;

// --- AsyncSemaphore

TEST(TaskAsyncSemaphore, HandsSlotsToWaitersInArrivalOrder) {
    AsyncSemaphore semaphore(1);
    Task<> first = semaphore.WaitAsync();
    Task<> second = semaphore.WaitAsync();
    Task<> third = semaphore.WaitAsync();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    // The freed slot goes straight to `second`, so the count stays 0 and a newcomer could not slip
    // in ahead of it.
    EXPECT_EQ(semaphore.Release(), 0);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(third.IsCompleted());
    // Of the two slots, one goes to `third` and the other finds no waiter, which leaves the count
    // at 1.
    semaphore.Release(2);
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    EXPECT_EQ(semaphore.CurrentCount(), 1);
    EXPECT_THROW(semaphore.Release(0), ArgumentOutOfRangeException);
    EXPECT_THROW(AsyncSemaphore(-1), ArgumentOutOfRangeException);
}

TEST(TaskAsyncSemaphore, ACancelledWaiterGivesUpItsPlace) {
    AsyncSemaphore semaphore(0);
    CancellationTokenSource cts;
    Task<> canceled = semaphore.WaitAsync(cts.Token());
    Task<> next = semaphore.WaitAsync();
    cts.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    // The one slot must pass over the cancelled waiter. Were that waiter still queued, the slot
    // would be lost on it and `next` would stay open.
    semaphore.Release();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    EXPECT_TRUE(semaphore.WaitAsync(cts.Token()).IsCanceled());
}

// --- Lazy

TEST(TaskLazy, CreatesOnceUnderConcurrentFirstAccess) {
    std::atomic<int> calls{0};
    Lazy<std::string> lazy([&] {
        ++calls;
        return std::string("made");
    });
    EXPECT_FALSE(lazy.IsValueCreated());
    std::vector<std::thread> readers;
    std::atomic<int> matches{0};
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&] {
            if (lazy.Value() == "made") ++matches;
        });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(matches, 8);
    EXPECT_TRUE(lazy.IsValueCreated());
}

TEST(TaskLazy, KeepsTheFactorysErrorAndRefusesReentry) {
    int calls = 0;
    Lazy<int> failing([&]() -> int {
        ++calls;
        throw FormatException("factory");
    });
    EXPECT_THROW(failing.Value(), FormatException);
    // The first error is kept and thrown again without another call of the factory, so `calls`
    // stays at 1.
    EXPECT_THROW(failing.Value(), FormatException);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(failing.IsValueCreated());

    Lazy<int>* self = nullptr;
    // The factory runs only on the first Value call, by which time `self` is set. That nested
    // Value has to throw, because waiting for itself would never end.
    Lazy<int> reentrant([&] { return self->Value(); });
    self = &reentrant;
    EXPECT_THROW(reentrant.Value(), InvalidOperationException);
}

// --- Generator

Generator<int> Counting(int count, std::vector<std::string>* log) {
    for (int i = 0; i < count; ++i) {
        log->push_back("yield " + std::to_string(i));
        co_yield i;
    }
    log->push_back("end");
}

TEST(TaskGenerator, RunsOnlyAsItIsWalked) {
    std::vector<std::string> log;
    Generator<int> numbers = Counting(3, &log);
    // Calling the generator runs none of its body; the first entry appears when the loop asks for
    // a value.
    EXPECT_TRUE(log.empty());
    std::vector<int> seen;
    for (int value : numbers) {
        log.push_back("got " + std::to_string(value));
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Production and use alternate, one value at a time. "end" comes last because the body resumes
    // once more after the final value.
    EXPECT_EQ(log, (std::vector<std::string>{"yield 0", "got 0", "yield 1", "got 1", "yield 2", "got 2", "end"}));
}

// Stands in the generator's frame as a local, so the flag turns true when that frame is unwound or
// destroyed.
struct Marker {
    bool* destroyed;
    ~Marker() { *destroyed = true; }
};

Generator<std::string> TaskUtilityTestsFailing(bool* destroyed) {
    Marker marker{destroyed};
    co_yield "one";
    throw FormatException("generator failed");
}

TEST(TaskGenerator, ErrorsReachTheWalkerAndAnAbandonedBodyIsDestroyed) {
    bool destroyed = false;
    {
        Generator<std::string> sequence = TaskUtilityTestsFailing(&destroyed);
        auto it = sequence.begin();
        EXPECT_EQ(*it, "one");
        // Moving on resumes the body after its first yield, and the error thrown there comes out
        // of the increment.
        EXPECT_THROW(++it, FormatException);
    }
    EXPECT_TRUE(destroyed);

    destroyed = false;
    {
        Generator<std::string> abandoned = TaskUtilityTestsFailing(&destroyed);
        // The body is left suspended at its first yield and never reaches its throw. Its locals
        // are destroyed only because the generator object ends with the block.
        EXPECT_EQ(*abandoned.begin(), "one");
    }
    EXPECT_TRUE(destroyed);
}

// --- Forget

TEST(TaskForget, LogsAFaultButNotACancellation) {
    // Must be in place before the sources complete, since the fault is logged during SetException.
    CapturedTaskLog log;
    TaskCompletionSource<int> faulted, canceled, fine;
    Forget(faulted.Task());
    Forget(canceled.Task());
    Forget(fine.Task());
    faulted.SetException(std::make_exception_ptr(FormatException("forgotten")));
    canceled.SetCanceled();
    fine.SetResult(1);
    // Only the fault leaves an entry; the cancelled and the successful task add nothing.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(MessageOf(log.Errors()[0]), "forgotten");
}

}  // namespace
}  // namespace Runtime
