#pragma once
// Stopwatch: measures wall-clock time on a monotonic clock, for work that must stay within a
// budget of real time (not frame time). The clock is process-wide and may be replaced in tests
// (SetClockForTests) by one that answers scripted times; a null clock restores the steady clock.
//
// Threads: main thread only while a test clock is installed.

#include <chrono>
#include <functional>

namespace Engine {

class Stopwatch {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    // Replaces the monotonic clock every stopwatch reads; an empty function restores the real one.
    static void SetClockForTests(Clock clock);
    // Whether a test clock answers instead of the real one.
    static bool UsesTestClock();
    // The monotonic clock's current reading.
    static std::chrono::nanoseconds Now();

    // Zero elapsed time, stopped.
    void Reset() noexcept;
    // Starts measuring (again) from the current elapsed time.
    void Start();
    void Stop();
    bool IsRunning() const noexcept { return m_running; }
    std::chrono::nanoseconds Elapsed() const;
    double ElapsedMilliseconds() const;

private:
    std::chrono::nanoseconds m_accumulated{0};
    std::chrono::nanoseconds m_startedAt{0};
    bool m_running = false;
};

}  // namespace Engine
