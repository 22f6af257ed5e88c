/*
 * Tests Delay, and the timed cancellation of a source, against an installed scheduler that the
 * test advances by hand and against real time. The installed scheduler records each request in
 * ticks, so a test can check both what was asked for and when the task ends. It has to be in place
 * before the delay is started.
 */
#include <gtest/gtest.h>

#include <thread>

#include "runtime/tasks/Delay.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tests/TaskTestSupport.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {
namespace {

using Testing::ExpectErrorOf;
using Testing::ScopedDelayScheduler;

constexpr int64_t kMs = TimeSpan::TicksPerMillisecond;

Task<int> AfterDelay(int32_t milliseconds, CancellationToken token) {
    co_await Delay(milliseconds, token);
    co_return milliseconds;
}

TEST(TaskDelay, CompletesWhenTheSchedulersClockPassesTheDueTime) {
    ScopedDelayScheduler clock;
    Task<int> waited = AfterDelay(100, {});
    Task<> viaTimeSpan = Delay(TimeSpan::FromSeconds(1));
    // Both delays reach the scheduler during the call, before any time passes: 100 ms and 1 s,
    // which is 1000 ms.
    EXPECT_EQ(clock->Requested(), (std::vector<int64_t>{100 * kMs, 1000 * kMs}));
    clock->Advance(99 * kMs);
    EXPECT_FALSE(waited.IsCompleted());
    clock->Advance(1 * kMs);
    ASSERT_TRUE(waited.IsCompleted());
    EXPECT_EQ(waited.Result(), 100);
    EXPECT_FALSE(viaTimeSpan.IsCompleted());
    // The clock now stands at 99 + 1 + 900 = 1000 ms, exactly the due time of the second delay.
    clock->Advance(900 * kMs);
    EXPECT_TRUE(viaTimeSpan.IsCompletedSuccessfully());
}

TEST(TaskDelay, CancellationEndsTheDelayAtOnce) {
    ScopedDelayScheduler clock;
    CancellationTokenSource cts;
    Task<int> waited = AfterDelay(1000, cts.Token());
    Task<> infinite = Delay(-1, cts.Token());
    EXPECT_EQ(clock->PendingCount(), 1u);  // -1 asks the clock for nothing
    cts.Cancel();
    EXPECT_TRUE(waited.IsCanceled());
    EXPECT_TRUE(infinite.IsCanceled());
    // Passing the old due time must not turn the cancelled task into a completed one.
    clock->Advance(2000 * kMs);
    EXPECT_TRUE(waited.IsCanceled());

    EXPECT_TRUE(Delay(5, cts.Token()).IsCanceled());
}

TEST(TaskDelay, ZeroCompletesAtOnceAndNegativesAreRefused) {
    ScopedDelayScheduler clock;
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    EXPECT_TRUE(Delay(TimeSpan::Zero()).IsCompletedSuccessfully());
    EXPECT_EQ(clock->PendingCount(), 0u);
    // The exception comes from the call itself, so no task has to be awaited to see it.
    try {
        Delay(-2);
        ADD_FAILURE() << "no exception";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "millisecondsDelay");
    }
    EXPECT_THROW(Delay(TimeSpan::FromMilliseconds(-2)), ArgumentOutOfRangeException);
    EXPECT_FALSE(Delay(TimeSpan::FromMilliseconds(-1)).IsCompleted());
}

TEST(TaskDelay, RealTimeSchedulerCompletesWithoutAnEngine) {
    // Without an installed scheduler, delays run on real time.
    SetDelayScheduler(nullptr);
    Task<> waited = Delay(1);
    EXPECT_TRUE(waited.Wait(20000));
}

TEST(TaskDelay, RealTimeCancelAfterRunsOutWhileTheInstalledClockStandsStill) {
    ScopedDelayScheduler standingClock;  // never advanced, like a blocked engine loop
    CancellationTokenSource onGameClock;
    onGameClock.CancelAfter(1);
    CancellationTokenSource onWallClock;
    onWallClock.CancelAfterRealTime(TimeSpan::FromMilliseconds(1));
    Testing::OneShotEvent canceled;
    // The registration is declared after the event and so is destroyed before it, which keeps the
    // callback from using a dead event.
    auto registration = onWallClock.Token().Register([&canceled] { canceled.Set(); });
    EXPECT_TRUE(canceled.Wait());
    EXPECT_FALSE(onGameClock.IsCancellationRequested());
    // Only CancelAfter asked the installed clock; the real-time timer went around it.
    EXPECT_EQ(standingClock->Requested().size(), 1u);
}

}  // namespace
}  // namespace Runtime
