/*
 * Completes tasks from the main thread, pool threads and plain threads, and checks where awaiters
 * resume, how each outcome is reported and what becomes of the memory. Many tests share one shape:
 * a completion source hands out a pending task, a small coroutine awaits it and writes what it saw
 * through a pointer, then the source is completed and the record is compared. Those records are
 * locals of the test, so the coroutine must have finished before the test returns. The test body
 * runs on the main thread, where a resumption posted from elsewhere waits until the body calls
 * RunPending. Two memory tests make no tasks and call the allocator directly, relying on the order
 * in which a thread's objects are destroyed.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Runtime {
namespace {

using Testing::ExpectErrorOf;
using Testing::OneShotEvent;

// The fields need no lock because AwaitInto writes them on the main thread, where the tests read
// them. A default thread id matches no running thread, so an awaiter that never resumed cannot
// pass the thread check.
struct Resumption {
    int value = 0;
    bool resumed = false;
    std::thread::id thread;
};

// Runs at once up to its first await of an unfinished task, then returns to the caller. It keeps
// only the pointer, so `out` must outlive the coroutine.
Task<> AwaitInto(Task<int> task, Resumption* out) {
    out->value = co_await task;
    out->resumed = true;
    out->thread = std::this_thread::get_id();
}

Task<> AwaitLogged(Task<> task, std::vector<std::string>* log) {
    log->push_back("awaiting");
    co_await task;
    log->push_back("resumed");
}

// --- contexts

struct OffMainCompleter {
    // Becomes the end of the generated test name, so it may hold only characters that GoogleTest
    // allows there.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture. Each must run `work`
    // on a thread other than main.
    void (*start)(std::function<void()> work);
};

class TaskContext : public ::testing::TestWithParam<OffMainCompleter> {};

TEST_P(TaskContext, CompletionOffTheMainThreadResumesMainAwaiterOnlyAtRunPending) {
    // Runs whatever earlier tests left queued, so that the count of 1 expected below can come only
    // from this test's awaiter.
    MainThreadDispatcher::RunPending();
    TaskCompletionSource<int> source;
    Resumption resumption;
    Task<> awaiter = AwaitInto(source.Task(), &resumption);

    OneShotEvent completed;
    // The lambda refers to locals of the test. Its last use of them is Set, and the test waits for
    // that before going on, which matters because one of the threads is detached and can't be
    // joined.
    GetParam().start([&] {
        source.SetResult(7);
        completed.Set();
    });
    ASSERT_TRUE(completed.Wait());

    // Two tasks are in play: the source's own, complete as soon as SetResult returns, and the
    // awaiter's, which stays open until its coroutine has run to the end on the main thread.
    EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
    EXPECT_FALSE(resumption.resumed);
    EXPECT_FALSE(awaiter.IsCompleted());
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 1);
    EXPECT_TRUE(resumption.resumed);
    EXPECT_EQ(resumption.value, 7);
    EXPECT_EQ(resumption.thread, std::this_thread::get_id());
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
}

INSTANTIATE_TEST_SUITE_P(
    TaskCompleters, TaskContext,
    ::testing::Values(
        OffMainCompleter{"PoolThread", [](std::function<void()> work) { ThreadPool::Post(std::move(work)); }},
        OffMainCompleter{"OtherThread", [](std::function<void()> work) { std::thread(std::move(work)).detach(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The log fixes the order: "resumed" falls between "suspended" and "SetResult returned" only if
// the awaiter ran inside the SetResult call. The empty queue at the end shows that nothing was
// posted as well.
TEST(TaskContextInline, MainThreadCompletionResumesBeforeSetResultReturns) {
    TaskCompletionSource<> source;
    std::vector<std::string> log;
    Task<> awaiter = AwaitLogged(source.Task(), &log);
    log.push_back("suspended");
    source.SetResult();
    log.push_back("SetResult returned");
    EXPECT_EQ(log, (std::vector<std::string>{"awaiting", "suspended", "resumed", "SetResult returned"}));
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

// `onPool` is written before `resumed`, so a reader that sees `resumed` true also sees the final
// `onPool`.
Task<> AwaitThenRecord(Task<> task, std::atomic<bool>* resumed, std::atomic<bool>* onPool) {
    co_await task;
    *onPool = ThreadPool::IsPoolThread();
    *resumed = true;
}

TEST(TaskContextInline, PoolCompletionResumesPoolAwaiterBeforeSetResultReturns) {
    TaskCompletionSource<> source;
    std::atomic<bool> resumed{false}, onPool{false};
    Task<> awaiter;
    OneShotEvent started;
    ThreadPool::Post([&] {
        awaiter = AwaitThenRecord(source.Task(), &resumed, &onPool);
        // Reached only once the coroutine has suspended and `awaiter` is assigned, so the
        // completion posted later can't overtake the await.
        started.Set();
    });
    ASSERT_TRUE(started.Wait());

    bool resumedBeforeReturn = false;
    OneShotEvent completed;
    ThreadPool::Post([&] {
        source.SetResult();
        // Copied on the completing thread straight after SetResult. Checking `resumed` from the
        // test thread instead would also accept a resumption that came a little later.
        resumedBeforeReturn = resumed;
        completed.Set();
    });
    ASSERT_TRUE(completed.Wait());
    EXPECT_TRUE(resumedBeforeReturn);
    EXPECT_TRUE(onPool);
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
}

// The completing thread is main and the awaiter belongs to the pool, so SetResult may not run it
// inline. The test must therefore wait for the awaiter's task before it looks at `onPool`.
TEST(TaskContextInline, MainThreadCompletionPostsAPoolAwaiterToThePool) {
    TaskCompletionSource<> source;
    std::atomic<bool> resumed{false}, onPool{false};
    Task<> awaiter;
    OneShotEvent started;
    ThreadPool::Post([&] {
        awaiter = AwaitThenRecord(source.Task(), &resumed, &onPool);
        started.Set();
    });
    ASSERT_TRUE(started.Wait());
    source.SetResult();
    ASSERT_TRUE(awaiter.Wait(20000));
    EXPECT_TRUE(onPool);
}

// `i` is captured by value because the loop goes on changing it while the threads run. Which value
// wins is left open; only the number of winners is fixed.
TEST(TaskCompletionSourceTest, ExactlyOneOfRacingCompletionsWins) {
    TaskCompletionSource<int> source;
    std::atomic<int> winners{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i)
        racers.emplace_back([&, i] {
            if (source.TrySetResult(i)) ++winners;
        });
    for (auto& racer : racers) racer.join();
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
}

// A value whose move into the task runs `onMove` first (which may take its
// time or throw).
struct SlowToStore {
    int value = 0;
    std::function<void()> onMove;
    explicit SlowToStore(int v, std::function<void()> f = {}) : value(v), onMove(std::move(f)) {}
    SlowToStore(SlowToStore&& other) : value(other.value) {
        // The callback is taken out before it runs and is not handed to the new object, so it
        // fires on the first move only. If it throws, the new object is never built, which is how
        // a failed store is made.
        if (other.onMove) std::exchange(other.onMove, {})();
    }
};

// A completion that loses to one still storing its value reports false only
// once the task has completed, and wins when the other's store fails.
TEST(TaskCompletionSourceTest, LosingCompletionWaitsForTheOneStillStoring) {
    struct Case {
        bool storeFails;
        bool secondWins;
        int value;
    };
    // In the first case the slow store succeeds, so the second call returns false and the task
    // holds 1. In the other the slow store throws, the task stays open, and the second call
    // returns true with 2.
    for (const Case& c : {Case{false, false, 1}, Case{true, true, 2}}) {
        SCOPED_TRACE(c.storeFails ? "first store fails" : "first store succeeds");
        TaskCompletionSource<SlowToStore> source;
        std::atomic<bool> storing{false};
        std::thread first([&] {
            auto store = [&] {
                // Tells the test thread that the first completion has begun to store but not
                // finished. The sleep then keeps it there long enough for the second completion to
                // arrive in the middle.
                storing = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (c.storeFails) throw FormatException("the value could not be stored");
            };
            if (c.storeFails) EXPECT_THROW(source.TrySetResult(SlowToStore(1, store)), FormatException);
            else EXPECT_TRUE(source.TrySetResult(SlowToStore(1, store)));
        });
        while (!storing) std::this_thread::yield();
        // Called while the first thread is normally still asleep in its store, so this call has to
        // wait for that store to end before it can answer.
        EXPECT_EQ(source.TrySetResult(SlowToStore(2)), c.secondWins);
        // Checked before the join on purpose: the task must be complete as soon as the losing call
        // returns, not merely once the first thread has ended.
        EXPECT_TRUE(source.Task().IsCompleted());
        first.join();
        ASSERT_TRUE(source.Task().IsCompletedSuccessfully());
        EXPECT_EQ(source.Task().Result().value, c.value);
    }
}

// --- task memory

std::atomic<void*> g_blockTakenAtThreadEnd{nullptr};
// The 100 bytes asked for here belong to the same size class as the 128 that the test asks for
// later, though they are fewer.
struct TakesABlockAtThreadEnd {
    ~TakesABlockAtThreadEnd() { g_blockTakenAtThreadEnd = Detail::AllocateTaskMemory(100); }
};

// A block handed out while its thread was ending (its free lists gone), then
// freed on another thread, is big enough for anything of its size class.
TEST(TaskMemory, BlockTakenAtThreadEndFitsItsSizeClassWhenReused) {
    std::thread ending([] {
        thread_local TakesABlockAtThreadEnd late;  // ends after the thread's free lists
        (void)&late;
        // This first use of the allocator must come after `late` is constructed. Thread-local
        // objects are destroyed in reverse order, so the free lists go first and the destructor of
        // `late` then allocates without them.
        Detail::FreeTaskMemory(Detail::AllocateTaskMemory(32), 32);
    });
    ending.join();
    // Empty this thread's list of the class, so that it hands out that block next.
    std::vector<void*> held;
    for (int i = 0; i < 64; ++i) held.push_back(Detail::AllocateTaskMemory(128));
    // Freed with the 100 it was asked for, which puts it on this thread's list for the class. The
    // next request for 128 then takes it from there.
    Detail::FreeTaskMemory(g_blockTakenAtThreadEnd.exchange(nullptr), 100);
    void* reused = Detail::AllocateTaskMemory(128);
    // Had the heap been asked for only 100 bytes, the usable size could fall short of 128 and
    // whoever got the block next would write past its end.
    EXPECT_GE(malloc_usable_size(reused), 128u);
    Detail::FreeTaskMemory(reused, 128);
    for (void* block : held) Detail::FreeTaskMemory(block, 128);
}

// Frees its blocks when its thread ends, after the thread's free lists.
struct TaskTestsFreesBlocksAtThreadEnd {
    // Each block is kept with the size it was asked for, since freeing needs the same size to find
    // its class.
    std::vector<std::pair<void*, std::size_t>> blocks;
    ~TaskTestsFreesBlocksAtThreadEnd() {
        for (auto [block, size] : blocks) Detail::FreeTaskMemory(block, size);
    }
};

// A thread's free lists give their blocks back to the heap when it ends, and so
// do frees on it after that: nothing is left on lists no one reads again. The
// heap's count of bytes in use over all threads shows it: either set of blocks
// left behind would be about a megabyte.
TEST(TaskMemory, AnEndedThreadLeavesNoBlockOnItsLists) {
    // Converted to a signed type so that the difference may go below zero when the heap shrinks
    // between the two readings.
    const auto inUse = [] { return static_cast<long long>(mallinfo2().uordblks); };
    const long long before = inUse();
    std::thread ending([] {
        thread_local TaskTestsFreesBlocksAtThreadEnd late;  // ends after the thread's free lists
        std::vector<std::pair<void*, std::size_t>> kept;
        // Every size class: its list filled, and as many blocks again freed late.
        for (std::size_t size = 32; size <= 1024; size += 32) {
            // For each size, the first 64 blocks go to `kept` and the next 64 to `late`. The sizes
            // 32 to 1024 add up to 16,896 bytes, so each set holds 64 times that, 1,081,344 bytes.
            for (int i = 0; i < 128; ++i)
                (i < 64 ? kept : late.blocks).emplace_back(Detail::AllocateTaskMemory(size), size);
        }
        // These frees happen while the thread still has its lists, so they fill them. The blocks
        // in `late` are freed only after those lists are gone.
        for (auto [block, size] : kept) Detail::FreeTaskMemory(block, size);
    });
    ending.join();
    // The 64 KiB leave room for unrelated heap use, yet lie far below the 1,081,344 bytes that
    // either set would add if left behind.
    EXPECT_LT(inUse() - before, 64 * 1024);
}

struct ThrowsWhenMoved {
    ThrowsWhenMoved() = default;
    ThrowsWhenMoved(ThrowsWhenMoved&&) {
        throw std::runtime_error("moved");
    }  // NOLINT(performance-noexcept-move-constructor)
};

Task<int> TakesThrowingParameter(ThrowsWhenMoved) { co_return 1; }

// Moving a parameter into the frame throws before the body starts: the call
// throws, and the frame's block (the state with it) goes back without a task
// ever being made (the sanitizer build's leak check sees it).
TEST(TaskMemory, ParameterThrowingWhileTheFrameIsMadeFailsTheCall) {
    // The temporary is built directly as the parameter, so the one move, and the one throw, is
    // that from the parameter into the coroutine frame.
    EXPECT_THROW(TakesThrowingParameter(ThrowsWhenMoved{}), std::runtime_error);
}

Task<int> Doubled(int value) { co_return value * 2; }

// A parameter whose copy starts a task of its own, while the outer frame waits for its promise.
struct StartsATaskWhenCopied {
    int value = 0;
    Task<int> started;
    explicit StartsATaskWhenCopied(int v) : value(v) {}
    // Calls another coroutine in the middle of the move, so a second frame is made and finished
    // while the outer call is still filling its own.
    StartsATaskWhenCopied(StartsATaskWhenCopied&& other) : value(other.value), started(Doubled(other.value)) {}
};

Task<int> SumWithCopyStarted(StartsATaskWhenCopied a, StartsATaskWhenCopied b) {
    const int doubledA = co_await a.started;
    const int doubledB = co_await b.started;
    co_return a.value + b.value + doubledA + doubledB;
}

TEST(TaskMemory, TaskStartedWhileParametersAreCopiedBindsItsOwnFrame) {
    // Doubled(1) and Doubled(10) give 2 and 20, so the sum is 33. If an inner task were tied to
    // the outer frame, the awaited values would not match.
    EXPECT_EQ(SumWithCopyStarted(StartsATaskWhenCopied(1), StartsATaskWhenCopied(10)).Result(), 1 + 10 + 2 + 20);
    // A frame whose parameters threw never made its promise; it leaves no
    // trace for the tasks after it (well past the tasks one thread may be
    // making at once).
    for (int i = 0; i < 40; ++i) EXPECT_THROW(TakesThrowingParameter(ThrowsWhenMoved{}), std::runtime_error);
    EXPECT_EQ(SumWithCopyStarted(StartsATaskWhenCopied(2), StartsATaskWhenCopied(3)).Result(), 2 + 3 + 4 + 6);
}

// --- outcomes

Task<int> Throwing() {
    // Never suspends; it is here to make the function a coroutine. Without it the throw would
    // leave the call itself and no faulted task would exist.
    co_await std::suspend_never{};
    throw InvalidOperationException("boom");
}

Task<int> CancelingWith(CancellationToken token) {
    co_await std::suspend_never{};
    throw OperationCanceledException(token);
}

// Awaiting rethrows the original error, where Result and Wait wrap it in an AggregateException.
// The text returned therefore shows which type came through and whether the token came with it.
Task<std::string> Catching(Task<int> task) {
    try {
        co_await task;
        co_return "no error";
    } catch (const TaskCanceledException& e) {
        co_return std::string("canceled:") + (e.CancellationToken().IsCancellationRequested() ? "token" : "none");
    } catch (const InvalidOperationException& e) {
        co_return "error:" + e.Message();
    }
}

TEST(TaskOutcome, ErrorTravelsThroughAwaitAndFaultsTheTask) {
    Task<int> failed = Throwing();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(ToString(failed.Status()), "Faulted");
    EXPECT_EQ(Catching(failed).Result(), "error:boom");
    ExpectErrorOf<AggregateException>(failed.Exception(), [](const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(MessageOf(e.InnerExceptions()[0]), "boom");
    });
    EXPECT_THROW(failed.Result(), AggregateException);
    EXPECT_THROW(failed.Wait(), AggregateException);
}

TEST(TaskOutcome, CancellationTravelsThroughAwaitAndCancelsTheTask) {
    CancellationTokenSource cts;
    cts.Cancel();
    Task<int> canceled = CancelingWith(cts.Token());
    EXPECT_TRUE(canceled.IsCanceled());
    // A cancelled task has no exception to hand out, although Result still throws an
    // AggregateException with a TaskCanceledException inside.
    EXPECT_EQ(canceled.Exception(), nullptr);
    EXPECT_EQ(Catching(canceled).Result(), "canceled:token");
    try {
        canceled.Result();
        ADD_FAILURE() << "Result of a cancelled task returned";
    } catch (const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        ExpectErrorOf<TaskCanceledException>(e.InnerExceptions()[0], [&](const TaskCanceledException& inner) {
            EXPECT_EQ(inner.CancellationToken(), cts.Token());
            EXPECT_EQ(inner.Message(), "A task was canceled.");
        });
    }
}

TEST(TaskOutcome, TwoAwaitersOfOneTaskBothResumeAndTheResultStaysReadable) {
    TaskCompletionSource<int> source;
    Task<int> copy = source.Task();
    Resumption first, second;
    Task<> a = AwaitInto(source.Task(), &first);
    Task<> b = AwaitInto(copy, &second);
    // Handles compare equal when they name the same operation, here one copied earlier and one
    // freshly taken from the source.
    EXPECT_TRUE(copy == source.Task());
    source.SetResult(42);
    EXPECT_TRUE(first.resumed && second.resumed);
    EXPECT_EQ(first.value, 42);
    EXPECT_EQ(second.value, 42);
    EXPECT_EQ(copy.Result(), 42);
    // Read again on purpose: neither the two awaiters nor an earlier Result may move the value out
    // of the task.
    EXPECT_EQ(copy.Result(), 42);
}

Task<> AwaitNumbered(Task<> task, int number, std::vector<int>* order) {
    co_await task;
    order->push_back(number);
}

TEST(TaskOutcome, AwaitersResumeInTheOrderTheyAwaited) {
    TaskCompletionSource<> source;
    std::vector<int> order;
    std::vector<Task<>> awaiting;
    // Each call suspends before the next one starts, so the order of the awaits is the loop's
    // order, and SetResult resumes them all inline on this thread.
    for (int i = 0; i < 5; ++i) awaiting.push_back(AwaitNumbered(source.Task(), i, &order));
    source.SetResult();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Blocking waits of every kind race the completion (and each other to make
// the task's event): each one returns, once, with the value.
TEST(TaskOutcome, CompletionRacingBlockingWaitsWakesEveryOne) {
    for (int round = 0; round < 200; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> woken{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 4; ++i) {
            // The four threads wait in different ways: without limit, by 1 ms polls, with a long
            // timeout, and, for `i` of 3, inside Result alone.
            waiters.emplace_back([&, i] {
                Task<int> task = source.Task();
                if (i == 0) {
                    task.Wait();
                } else if (i == 1) {
                    while (!task.Wait(1)) {
                    }
                } else if (i == 2) {
                    ASSERT_TRUE(task.Wait(60'000));
                }
                EXPECT_EQ(task.Result(), 7);
                woken.fetch_add(1);
            });
        }
        // Started right after the waiters, so over 200 rounds the completion can land before,
        // during or after any of their waits.
        std::thread completer([&] { source.SetResult(7); });
        for (auto& waiter : waiters) waiter.join();
        completer.join();
        EXPECT_EQ(woken.load(), 4);
    }
}

struct Counted {
    int* destroyed;
    ~Counted() { ++*destroyed; }
};

// `local` lives in the coroutine frame, so its destructor counts the frame's end, while `finished`
// counts the body getting past the gate.
Task<int> HoldsLocal(Task<> gate, int* destroyed, int* finished) {
    Counted local{destroyed};
    co_await gate;
    ++*finished;
    co_return 1;
}

TEST(TaskOutcome, DroppingEveryHandleNeitherCancelsTheWorkNorLeaksTheFrame) {
    TaskCompletionSource<> gate;
    int destroyed = 0, finished = 0;
    // The returned handle is dropped at once. The suspended frame has to stay alive through its
    // await on the gate, which is why `destroyed` is still 0 on the next line.
    HoldsLocal(gate.Task(), &destroyed, &finished);
    EXPECT_EQ(destroyed, 0);
    gate.SetResult();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(destroyed, 1);
}

Task<int> Next(Task<int> previous) { co_return co_await previous + 1; }

TEST(TaskOutcome, LongChainOfInlineResumptionsDoesNotOverflowTheStack) {
    constexpr int kLength = 100'000;
    TaskCompletionSource<int> root;
    Task<int> tail = root.Task();
    // Each coroutine suspends on the one before it and adds 1. Overwriting `tail` loses nothing,
    // since every frame holds its own handle to its predecessor.
    for (int i = 0; i < kLength; ++i) tail = Next(tail);
    // This one call finishes the whole chain. If every resumption nested inside the completion
    // before it, the stack would have to hold 100,000 levels.
    root.SetResult(0);
    ASSERT_TRUE(tail.IsCompleted());
    EXPECT_EQ(tail.Result(), kLength);
}

Task<int64_t> SumOfCompleted(int count) {
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += co_await FromResult(i);
    co_return sum;
}

TEST(TaskOutcome, AwaitingCompletedTasksInALoopStaysFlat) {
    // The sum is 4,999,950,000, too large for 32 bits, so the 64-bit operand must come first to
    // keep the multiplication from overflowing.
    EXPECT_EQ(SumOfCompleted(100'000).Result(), int64_t{99'999} * 100'000 / 2);
}

// --- completion source

TEST(TaskCompletionSourceTest, SecondCompletionThrowsAndTrySetReportsFalse) {
    TaskCompletionSource<int> source;
    source.SetResult(1);
    try {
        source.SetResult(2);
        ADD_FAILURE() << "second SetResult accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(),
                  "An attempt was made to transition a task to a final state when it had already completed.");
    }
    EXPECT_THROW(source.SetException(std::make_exception_ptr(FormatException())), InvalidOperationException);
    EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    // The Try forms report a lost completion as false where the others throw. Neither kind may
    // disturb the first result, which is still 1 at the end.
    EXPECT_FALSE(source.TrySetResult(3));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.Task().Result(), 1);
}

TEST(TaskCompletionSourceTest, ExceptionKindsDecideTheOutcome) {
    TaskCompletionSource<> faulted;
    // A null error is refused before the source changes state, so the next SetException can still
    // complete it.
    EXPECT_THROW(faulted.SetException(nullptr), ArgumentNullException);
    // Only a coroutine body turns a cancellation error into cancellation.
    faulted.SetException(std::make_exception_ptr(OperationCanceledException()));
    EXPECT_TRUE(faulted.Task().IsFaulted());
    // Reading the exception marks the fault as observed, so it isn't reported as unobserved when
    // the task goes away.
    faulted.Task().Exception();

    TaskCompletionSource<> canceled;
    CancellationToken token(true);
    canceled.SetCanceled(token);
    EXPECT_TRUE(canceled.Task().IsCanceled());
}

TEST(TaskCompletionSourceTest, ResultBlocksOffTheMainThreadButRefusesOnIt) {
    TaskCompletionSource<int> source;
    // The main thread may not block on an unfinished task, so Result throws here instead of
    // waiting.
    EXPECT_THROW(source.Task().Result(), InvalidOperationException);
    int seen = 0;
    OneShotEvent reading;
    std::thread reader([&] {
        // Set before the read starts, so the completion may come just before Result or while it
        // blocks. The reader must get 5 either way.
        reading.Set();
        seen = source.Task().Result();
    });
    ASSERT_TRUE(reading.Wait());
    source.SetResult(5);
    reader.join();
    EXPECT_EQ(seen, 5);
}

TEST(TaskCompletionSourceTest, WaitWithTimeout) {
    TaskCompletionSource<> source;
    // A zero timeout only asks whether the task is done, so it returns false at once, even on the
    // main thread.
    EXPECT_FALSE(source.Task().Wait(0));
    EXPECT_FALSE(source.Task().Wait(TimeSpan::Zero()));
    EXPECT_THROW(source.Task().Wait(-2), ArgumentOutOfRangeException);
    source.SetResult();
    EXPECT_TRUE(source.Task().Wait(0));
}

// --- helpers

TEST(TaskHelpers, CompletedFaultedAndCanceledTasks) {
    EXPECT_EQ(FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());

    Task<int> faulted = FromException<int>(std::make_exception_ptr(FormatException("bad")));
    EXPECT_TRUE(faulted.IsFaulted());
    ExpectErrorOf<AggregateException>(faulted.Exception(), [](const AggregateException& e) {
        ExpectErrorOf<FormatException>(e.InnerException(),
                                       [](const FormatException& inner) { EXPECT_EQ(inner.Message(), "bad"); });
    });
    EXPECT_THROW(FromException(nullptr), ArgumentNullException);

    EXPECT_TRUE(FromCanceled<int>(CancellationToken(true)).IsCanceled());
    // A cancelled task can be made only from a token that is already cancelled; a default token is
    // refused.
    EXPECT_THROW(FromCanceled(CancellationToken()), ArgumentOutOfRangeException);

    // A default handle names no operation. IsValid can still be asked, but asking for its state
    // throws.
    Task<> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.IsCompleted(), InvalidOperationException);
}

TEST(TaskHelpers, UntypedViewNamesTheSameOperation) {
    TaskCompletionSource<int> source;
    // The conversion shares the state instead of copying it: the view is taken while the task is
    // open and still sees the later completion.
    Task<> untyped = source.Task();
    EXPECT_FALSE(untyped.IsCompleted());
    source.SetResult(3);
    EXPECT_TRUE(untyped.IsCompletedSuccessfully());
}

TEST(TaskHelpers, ContinueWithRunsAfterAnyOutcome) {
    TaskCompletionSource<int> source;
    // The continuation receives the finished task, not its value, so it has to check for a fault
    // before calling Result, which would throw.
    Task<std::string> continued = source.Task().ContinueWith([](Task<int> antecedent) {
        return antecedent.IsFaulted() ? std::string("faulted") : std::to_string(antecedent.Result());
    });
    EXPECT_FALSE(continued.IsCompleted());
    source.SetResult(9);
    // Result refuses to block on this thread, so getting a value also shows that the continuation
    // ran before SetResult returned.
    EXPECT_EQ(continued.Result(), "9");

    Task<std::string> afterFault =
        FromException<int>(std::make_exception_ptr(FormatException())).ContinueWith([](Task<int> antecedent) {
            antecedent.Exception();
            return std::string(antecedent.IsFaulted() ? "faulted" : "?");
        });
    EXPECT_EQ(afterFault.Result(), "faulted");
}

TEST(TaskHelpers, UnobservedFaultReachesTheHandlerOnce) {
    std::vector<std::exception_ptr> reported;
    SetUnobservedTaskExceptionHandler([&](std::exception_ptr error) { reported.push_back(error); });
    // The temporary is the only handle, so the fault is reported when it dies at the end of this
    // statement.
    FromException(std::make_exception_ptr(FormatException("lost")));
    {
        Task<> observed = FromException(std::make_exception_ptr(FormatException("seen")));
        // Looking at the exception counts as observing it, so dropping this handle reports nothing
        // and the list stays at one entry.
        observed.Exception();
    }
    // The handler refers to the local `reported`, so it must be removed before the test returns.
    SetUnobservedTaskExceptionHandler(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    ExpectErrorOf<AggregateException>(
        reported[0], [](const AggregateException& e) { EXPECT_EQ(MessageOf(e.InnerException()), "lost"); });
}

}  // namespace
}  // namespace Runtime
