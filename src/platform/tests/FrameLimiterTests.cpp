/*
 * Tests the 60 Hz limiter on its own, with a fake clock that the tests set by hand to make frames
 * early, late or resumed. SleepAccurate is checked first, since the pacing depends on its mix of
 * coarse sleep and fine spin. The other tests call OnEndOfFrame in sequence; the first call only
 * sets the schedule, and later ones wait for their slot or move it. End times are checked as
 * ranges because a spin can overshoot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/frame/FrameLimiter60.h"

namespace {

using Brask::Tezra::Platform::Frame::FrameLimiter60;
using Brask::Tezra::Platform::Frame::IFrameTiming;

constexpr double kSpinStep = 0.0001;

// A clock that only moves when the limiter sleeps or spins (or the test sets it).
class FakeTiming final : public IFrameTiming {
public:
    double RealtimeNow() override { return now; }
    void SleepMilliseconds(int32_t ms) override {
        sleeps.push_back(ms);
        now += ms / 1000.0;
    }
    void StartStopwatch() override { stopwatchStart = now; }
    double StopwatchSeconds() override { return now - stopwatchStart; }
    void Spin(int32_t iterations) override {
        EXPECT_EQ(iterations, 100);
        now += kSpinStep;
        spun += kSpinStep;
    }

    double now = 0.0;
    double stopwatchStart = 0.0;
    // Kept apart from now so that time spent spinning can be told from time spent asleep.
    double spun = 0.0;
    std::vector<int32_t> sleeps;
};

TEST(FrameLimiter, SleepAccurateSleepsAllButTheLastMillisecondThenSpins) {
    struct Case {
        double sec;
        std::vector<int32_t> sleeps;
        double spin;
    };
    // One millisecond is held back and the rest is cut to whole milliseconds: 16.6 ms sleeps 15
    // and spins 1.6. At 1.5 ms nothing whole is left to sleep, and a request of 0.5 ms still spins
    // for 1.5.
    for (const Case& c :
         {Case{0.010, {9}, 0.001}, Case{0.0005, {}, 0.0015}, Case{0.0015, {}, 0.0015}, Case{0.0166, {15}, 0.0016}}) {
        SCOPED_TRACE(c.sec);
        FakeTiming timing;
        FrameLimiter60::SleepAccurate(timing, c.sec);
        EXPECT_EQ(timing.sleeps, c.sleeps);
        EXPECT_GE(timing.spun, c.spin - 1e-9);
        EXPECT_LT(timing.spun, c.spin + kSpinStep + 1e-9);
    }
}

TEST(FrameLimiter, ALateFrameIsNotDelayedAndTheNextSlotEndsOneSlotAfterIt) {
    auto timing = std::make_shared<FakeTiming>();
    FrameLimiter60 limiter(timing);
    limiter.OnEndOfFrame();
    EXPECT_TRUE(timing->sleeps.empty()) << "the first frame only starts the schedule";

    // The slot has long ended, so the limiter does not wait and restarts the schedule from 0.05.
    // The frame at 0.055 then waits only for the rest of a slot counted from there.
    timing->now = 0.05;
    limiter.OnEndOfFrame();
    EXPECT_EQ(timing->now, 0.05);
    EXPECT_EQ(limiter.Next(), 0.05);

    timing->now = 0.055;
    limiter.OnEndOfFrame();
    EXPECT_GE(timing->now, 0.05 + FrameLimiter60::kDelta);
    EXPECT_LT(timing->now, 0.05 + FrameLimiter60::kDelta + 2 * kSpinStep);
}

TEST(FrameLimiter, AWaitOfMoreThanAQuarterSecondIsCutToOneSlot) {
    auto timing = std::make_shared<FakeTiming>();
    timing->now = 1.0;
    FrameLimiter60 limiter(timing);
    limiter.OnEndOfFrame();
    // The clock goes backwards, leaving a wait above the 0.25 s limit. The slot is then counted
    // from the current time, which gives 0.7 + kDelta.
    timing->now = 0.7;  // 0.3 s before the slot ends
    limiter.OnEndOfFrame();
    EXPECT_DOUBLE_EQ(limiter.Next(), 0.7 + FrameLimiter60::kDelta);
    EXPECT_GE(timing->now, 0.7 + FrameLimiter60::kDelta);
    EXPECT_LT(timing->now, 0.7 + FrameLimiter60::kDelta + 2 * kSpinStep);
}

TEST(FrameLimiter, AfterAResumeTheNextFrameEndsNoEarlierThanOneSlotLater) {
    auto timing = std::make_shared<FakeTiming>();
    FrameLimiter60 limiter(timing);
    limiter.OnEndOfFrame();
    limiter.OnApplicationPause(true);
    timing->now = 5.0;
    // Resuming restarts the schedule at 5.0, so the frame at 5.001 waits. Against the schedule
    // from before the pause it would count as late and end at once.
    limiter.OnApplicationPause(false);
    timing->now = 5.001;
    limiter.OnEndOfFrame();
    EXPECT_GE(timing->now, 5.0 + FrameLimiter60::kDelta);
    EXPECT_LT(timing->now, 5.0 + FrameLimiter60::kDelta + 2 * kSpinStep);
}

}  // namespace
