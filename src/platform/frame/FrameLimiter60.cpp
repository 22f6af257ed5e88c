/*
 * Holds the end of each frame back until a deadline that advances by 1/60 s per frame. Because the
 * deadline moves on from the previous deadline and not from the current time, a wait that runs
 * slightly long shortens the next one.
 */
#include "platform/frame/FrameLimiter60.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/Stopwatch.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Platform::Frame {

double SystemFrameTiming::RealtimeNow() { return std::chrono::duration<double>(Engine::Stopwatch::Now()).count(); }

void SystemFrameTiming::SleepMilliseconds(int32_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemFrameTiming::StartStopwatch() { m_stopwatchStart = RealtimeNow(); }

double SystemFrameTiming::StopwatchSeconds() { return RealtimeNow() - m_stopwatchStart; }

void SystemFrameTiming::Spin(int32_t iterations) {
    // The volatile writes keep the compiler from removing the otherwise empty loop.
    volatile int32_t sink = 0;
    for (int32_t i = 0; i < iterations; ++i) sink = i;
    (void)sink;
}

FrameLimiter60::FrameLimiter60(std::shared_ptr<IFrameTiming> timing) : m_timing(std::move(timing)) {
    if (!m_timing) throw Runtime::ArgumentNullException("timing");
    m_next = m_timing->RealtimeNow();
}

void FrameLimiter60::OnEndOfFrame() {
    // The first call leaves `m_next` at the constructor's reading, so the second call aims one
    // slot after that.
    if (!m_started) {
        m_started = true;
        return;
    }
    m_next += kDelta;
    double now = m_timing->RealtimeNow();
    double remaining = m_next - now;
    // A wait above 0.25 s, or fifteen slots, means the schedule is far ahead of the clock.
    if (remaining > kMaxWait) {
        m_next = now + kDelta;
        remaining = m_next - now;
    }
    if (remaining > 0) {
        SleepAccurate(*m_timing, remaining);
    } else {
        m_next = now;
    }
}

void FrameLimiter60::OnApplicationPause(bool pause) {
    if (!pause) m_next = m_timing->RealtimeNow();
}

void FrameLimiter60::SleepAccurate(IFrameTiming& timing, double sec) {
    // For 0.0067 s this sleeps 5 ms and leaves 0.0017 s to spin.
    auto ms = static_cast<int32_t>(sec * 1000.0) - 1;
    if (ms >= 1) timing.SleepMilliseconds(ms);
    timing.StartStopwatch();
    double target = sec - ms / 1000.0;
    while (timing.StopwatchSeconds() < target) timing.Spin(100);
}

}  // namespace Brask::Tezra::Platform::Frame
