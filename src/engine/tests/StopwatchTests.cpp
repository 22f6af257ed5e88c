/*
 * Drives a stopwatch by a hand-moved clock, so elapsed times are exact and no test has to sleep.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Stopwatch.h"

namespace Engine {
namespace {

TEST(StopwatchTest, MeasuresTheInjectedClockWhileRunningAndResetsToZero) {
    std::chrono::nanoseconds now{std::chrono::milliseconds(100)};
    Stopwatch::SetClockForTests([&] { return now; });
    Stopwatch watch;
    watch.Start();
    now += std::chrono::milliseconds(3);
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 3.0);
    watch.Stop();
    now += std::chrono::milliseconds(50);
    // The 50 ms passed while stopped are not counted; the next run adds its 2 ms to the 3 kept.
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 3.0);
    watch.Start();
    now += std::chrono::milliseconds(2);
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 5.0);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 0.0);
    // The injected lambda refers to the local now, so it must be replaced before the test returns.
    Stopwatch::SetClockForTests({});
    const auto a = Stopwatch::Now();
    EXPECT_LE(a, Stopwatch::Now());
}

}  // namespace
}  // namespace Engine
