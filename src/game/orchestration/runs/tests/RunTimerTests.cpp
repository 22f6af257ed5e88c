/*
 * Checks a countdown timer against a hand-driven clock: Frames moves engine time on, while the
 * timer reads server time through a lambda. The tests collect what OnTick and OnFinish deliver.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/orchestration/runs/RunTimer.h"

namespace Brask::Tezra::GameStates {
namespace {

class RunTimerTest : public ClientCommonsTests::FrameTest {
protected:
    // The lambdas read this field at each call, so a test moves the server clock by assigning to
    // it.
    Runtime::DateTime now = Runtime::DateTime(2026, 3, 1, 12, 0, 0);
};

TEST_F(RunTimerTest, TimerWhoseEndHasPassedFinishesAtItsFirstTickOneSecondAfterConstruction) {
    RunTimer timer(now - Runtime::TimeSpan::FromSeconds(5), 1, [this] { return now; });
    int finished = 0;
    std::vector<double> ticks;
    auto finish = timer.OnFinish.Subscribe([&] { ++finished; });
    auto tick = timer.OnTick.Subscribe([&](Runtime::TimeSpan left) { ticks.push_back(left.TotalSeconds()); });
    // Nine frames make 0.9 s, short of the one-second interval; three more reach 1.2 s, and the
    // single tick carries end minus now, -5.
    Frames(9, 0.1);
    EXPECT_EQ(finished, 0);
    Frames(3, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ticks, std::vector<double>{-5.0});
    Frames(30, 0.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(RunTimerTest, TicksMeasureAgainstTheServerClockAndStopEndsThem) {
    RunTimer timer(now + Runtime::TimeSpan::FromSeconds(10), 1, [this] { return now; });
    std::vector<double> ticks;
    int finished = 0;
    auto tick = timer.OnTick.Subscribe([&](Runtime::TimeSpan left) { ticks.push_back(left.TotalSeconds()); });
    auto finish = timer.OnFinish.Subscribe([&] { ++finished; });
    // 1.1 s gives the first tick with 10 s left. The clock then jumps 4 s, so the second tick
    // reads 6 after about one more second of frames.
    Frames(11, 0.1);
    now = now + Runtime::TimeSpan::FromSeconds(4);
    Frames(10, 0.1);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], 10.0);
    EXPECT_EQ(ticks[1], 6.0);

    // The interval already being waited out still ticks; then the pause holds.
    timer.Pause();
    Frames(30, 0.1);
    ASSERT_EQ(ticks.size(), 3u);
    Frames(30, 0.1);
    EXPECT_EQ(ticks.size(), 3u);
    timer.Resume();
    timer.Stop();
    now = now + Runtime::TimeSpan::FromSeconds(60);
    Frames(30, 0.1);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(timer.OnTick.HasSubscribers()) << "a stopped timer lets its subscribers go";
    EXPECT_FALSE(timer.OnFinish.HasSubscribers());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
