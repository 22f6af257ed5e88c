/*
 * Steps an engine loop frame by frame and checks when timers, tickers and waiters run their
 * callbacks. TimerService gives out handles, while a TimerRunner living in the scene holds the
 * active timers and walks them once a frame, so tests schedule first, then advance frames, then
 * inspect the runner. Setting the time scale to zero or one half separates what runs on game time
 * from what runs on real or unscaled time.
 */
#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "bootstrap/commons/tick/TimerRunner.h"
#include "bootstrap/commons/tick/TimerService.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/Time.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::Tick {
namespace {

using ClientCommonsTests::FrameTest;

class TimerTests : public FrameTest {
protected:
    // The game time of each call, rounded to milliseconds.
    std::function<void()> RecordTimes(std::vector<int>* times) {
        // Rounding hides floating-point error, so times compare as whole numbers. The callback
        // keeps the bare pointer, so the vector must outlive the timer's last call.
        return [times] { times->push_back(static_cast<int>(std::lround(Engine::Time::ScaledTime() * 1000.0))); };
    }
    // Searches the scene on each call, because the runner can be destroyed and replaced during a
    // test.
    static TimerRunner* Runner() { return Engine::Object::FindObjectOfType<TimerRunner>(); }

    TimerService timers;
};

TEST_F(TimerTests, RepeatingTimersFirstFireOneIntervalAfterTheInitialDelay) {
    struct Case {
        float initialDelay;
        float intervalDelay;
        std::vector<int> expected;  // ms of game time, within 4 s
    };
    // The first call comes at initial delay plus interval, so 1 + 1 gives 2000. A negative
    // interval means a single call after the initial delay, here at 500.
    const Case cases[] = {
        {0.0f, 1.0f, {1000, 2000, 3000, 4000}},
        {1.0f, 1.0f, {2000, 3000, 4000}},
        {0.5f, -1.0f, {500}},
    };
    for (const Case& c : cases) {
        // Expected times count from zero, and the previous case's timer points to a vector that no
        // longer exists, so it must not run again.
        RestartLoop();
        std::vector<int> times;
        timers.Schedule(RecordTimes(&times), c.initialDelay, c.intervalDelay);
        Frames(16, 0.25);
        EXPECT_EQ(times, c.expected) << c.initialDelay << " / " << c.intervalDelay;
    }
}

TEST_F(TimerTests, ALongFrameCatchesUpEveryCallThatFellDueInIt) {
    // Raises the cap on a frame's length so that the 3.5 s frame counts in full. Calls fall due at
    // 1, 2 and 3 s, which makes three in one frame.
    Engine::Time::SetMaximumDeltaTime(10.0f);
    int calls = 0;
    timers.Schedule([&calls] { ++calls; }, 0.0f, 1.0f);
    Frame(3.5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Runner()->Timers().at(0)->ExecutedCallCount, 3);
}

TEST_F(TimerTests, EveryFrameAndImmediateOnceTimersRunInTheFirstWalk) {
    int everyFrame = 0;
    int once = 0;
    // An interval of zero means once per frame, and the initial delay of 5 s is then ignored.
    timers.Schedule([&everyFrame] { ++everyFrame; }, 5.0f, 0.0f);
    timers.ScheduleOnce([&once] { ++once; }, 0.0f);
    Frame();
    EXPECT_EQ(everyFrame, 1);
    EXPECT_EQ(once, 1);
    // The single-call timer left the list in the same walk that ran it; the every-frame timer
    // remains.
    EXPECT_EQ(Runner()->Timers().size(), 1u);
    Frames(2);
    EXPECT_EQ(everyFrame, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(TimerTests, AtTimeScaleZeroOnlyEveryFrameTimersFire) {
    Engine::Time::SetTimeScale(0.0f);
    int repeating = 0;
    int once = 0;
    int everyFrame = 0;
    timers.Schedule([&repeating] { ++repeating; }, 0.0f, 0.5f);
    timers.ScheduleOnce([&once] { ++once; }, 0.5f);
    timers.Schedule([&everyFrame] { ++everyFrame; }, 0.0f, 0.0f);
    // Game time stands still over these 20 frames, so no delay can run out, while the every-frame
    // timer is called 20 times.
    Frames(20, 0.1);
    EXPECT_EQ(repeating, 0);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(everyFrame, 20);
}

TEST_F(TimerTests, TheWalkGoesFromTheLastTimerToTheFirstAndSurvivesAThrowingCallback) {
    // The throwing callback is logged.
    TestSupport::ExpectLoggedErrors expected("timer broke");
    std::vector<std::string> calls;
    timers.Schedule([&calls] { calls.push_back("A"); }, 0.0f, 0.0f);
    // Stands between A and B, so A is recorded only if the walk goes on past the exception.
    timers.Schedule([] { throw Runtime::InvalidOperationException("timer broke"); }, 0.0f, 0.0f);
    timers.Schedule([&calls] { calls.push_back("B"); }, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "timer broke"));
}

TEST_F(TimerTests, ACallbackMayStopItsOwnTimerOrAnotherOneOfTheSameWalk) {
    Engine::Time::SetMaximumDeltaTime(10.0f);
    int own = 0;
    int other = 0;
    // Scheduled first and therefore walked last: the other callback stops it before its turn, so
    // it is never called.
    TimerHandle otherHandle = timers.Schedule([&other] { ++other; }, 0.0f, 0.0f);
    TimerHandle ownHandle;
    // Assigned after its declaration because the callback refers to the handle, which is filled by
    // the time a frame runs.
    ownHandle = timers.Schedule(
        [&] {
            ++own;
            ownHandle.Stop();
            otherHandle.Stop();
        },
        0.0f, 1.0f);
    // This frame owes three calls at 1, 2 and 3 s; the stop inside the first cancels the other
    // two.
    Frame(3.5);
    Frame(1.0);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(Runner()->Timers().empty());
}

TEST_F(TimerTests, ADestroyedRunnerIsReplacedAndItsOldHandlesStopNothing) {
    int oldCalls = 0;
    int newCalls = 0;
    TimerHandle old = timers.Schedule([&oldCalls] { ++oldCalls; }, 0.0f, 0.0f);
    Engine::Object::DestroyImmediate(Runner()->GameObject());
    timers.Schedule([&newCalls] { ++newCalls; }, 0.0f, 0.0f);
    // The old handle belongs to the destroyed runner, so stopping it must not touch the timer on
    // the new one.
    old.Stop();
    Frame();
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    EXPECT_THROW(TimerHandle(Engine::Ref<TimerRunner>(), std::make_shared<ActiveTimer>()),
                 Runtime::ArgumentNullException);
}

TEST_F(TimerTests, TheTimeTickerTicksOnRealTimeUntilStoppedEvenFromATick) {
    Engine::Time::SetTimeScale(0.0f);
    RoutineTimeTicker ticker;
    std::vector<int> ticks;
    Runtime::Connection subscription = ticker.OnTick().Subscribe([&] {
        ticks.push_back(static_cast<int>(std::lround(Engine::Time::RealtimeSinceStartup() * 1000.0)));
        // Stopping from inside a tick must work. The frames cover 10 s, so without this stop,
        // ticks at 8000 and 10000 would follow.
        if (ticks.size() == 3) ticker.StopTick();
    });
    ticker.StartTick(2.0f);
    EXPECT_THROW(ticker.StartTick(1.0f), Runtime::InvalidOperationException);
    Frames(20, 0.5);
    EXPECT_EQ(ticks, (std::vector<int>{2000, 4000, 6000}));
    EXPECT_FALSE(ticker.IsTicking());
    ticker.StartTick(1.0f);
    EXPECT_TRUE(ticker.IsTicking());
}

TEST_F(TimerTests, AFrameAwaiterGivesTheNextFramesDurationAndEndsCancelledWithoutAHost) {
    Engine::Time::SetTimeScale(0.5f);
    auto* host = MakeHost();
    FrameAwaiter scaled(host, false);
    FrameAwaiter unscaled(host, true);
    Runtime::Task<float> scaledWait = scaled.WaitUntilNextTick();
    Runtime::Task<float> unscaledWait = unscaled.WaitUntilNextTick();
    // At half speed the 0.2 s frame is 0.1 s of game time, which the scaled awaiter returns; the
    // unscaled one returns the full 0.2.
    Frame(0.2);
    ASSERT_TRUE(scaledWait.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(scaledWait.Result(), 0.1f);
    EXPECT_FLOAT_EQ(unscaledWait.Result(), 0.2f);

    Runtime::Task<float> orphaned = scaled.WaitUntilNextTick();
    // Destroying the host cancels the wait under way, and later waits on it come back already
    // cancelled, so no caller hangs.
    Engine::Object::DestroyImmediate(host->GameObject());
    EXPECT_TRUE(orphaned.IsCanceled());
    EXPECT_TRUE(scaled.WaitUntilNextTick().IsCanceled());
}

TEST_F(TimerTests, TheTaskWaiterWaitsWholeMillisecondsOfUnscaledTime) {
    Engine::Time::SetTimeScale(0.0f);
    TaskTimeWaiter waiter;
    Runtime::Task<> half = waiter.WaitForSecondsAsync(0.5f);
    EXPECT_TRUE(waiter.WaitForMillisecondsAsync(0).IsCompletedSuccessfully());
    // Half a second is 500 ms: four frames reach 400 and leave it waiting, the fifth completes it.
    Frames(4, 0.1);
    EXPECT_FALSE(half.IsCompleted());
    Frame(0.1);
    EXPECT_TRUE(half.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Tick
