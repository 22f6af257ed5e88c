#pragma once
// FrameLimiter60: paces frames at 60 per second by blocking the main thread at
// the end of each frame until the next 1/60 s slot begins, first with a coarse
// millisecond sleep, then by spinning on a stopwatch. The clock, sleep,
// stopwatch and spin come through IFrameTiming so the pacing can be driven by
// a test clock. A late frame restarts the schedule from the present; a wait of
// more than 0.25 s is cut to one slot.
//
// Main thread only.

#include <cstdint>
#include <memory>

namespace Brask::Tezra::Platform::Frame {

class IFrameTiming {
public:
    virtual ~IFrameTiming() = default;
    // Seconds of real time since start-up (not scaled by the game's time scale).
    virtual double RealtimeNow() = 0;
    virtual void SleepMilliseconds(int32_t ms) = 0;
    // Restarts the high-resolution stopwatch; StopwatchSeconds reads it.
    virtual void StartStopwatch() = 0;
    virtual double StopwatchSeconds() = 0;
    // A short busy wait of `iterations` turns.
    virtual void Spin(int32_t iterations) = 0;
};

// The process's own timing: the engine's monotonic clock (Engine::Stopwatch), a thread sleep and a
// short busy spin.
class SystemFrameTiming final : public IFrameTiming {
public:
    double RealtimeNow() override;
    void SleepMilliseconds(int32_t ms) override;
    void StartStopwatch() override;
    double StopwatchSeconds() override;
    void Spin(int32_t iterations) override;

private:
    double m_stopwatchStart = 0.0;
};

class FrameLimiter60 {
public:
    static constexpr double kDelta = 1.0 / 60.0;
    static constexpr double kMaxWait = 0.25;

    explicit FrameLimiter60(std::shared_ptr<IFrameTiming> timing);

    // At the end of each rendered frame; the first call only marks the frame.
    void OnEndOfFrame();
    // On resume the schedule restarts from the present.
    void OnApplicationPause(bool pause);
    double Next() const noexcept { return m_next; }

    // Blocks for `sec`: sleeps one millisecond less than its whole
    // milliseconds, then spins for the rest. Below 2 ms nothing is slept and
    // the spin lasts `sec` plus the negative millisecond count's complement.
    static void SleepAccurate(IFrameTiming& timing, double sec);

private:
    std::shared_ptr<IFrameTiming> m_timing;
    double m_next = 0.0;
    bool m_started = false;
};

}  // namespace Brask::Tezra::Platform::Frame
