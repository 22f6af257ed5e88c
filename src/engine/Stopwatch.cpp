/*
 * Adds up the time between starts and stops, reading a steady clock unless a test has installed
 * its own.
 */
#include "engine/Stopwatch.h"

#include <utility>

namespace Engine {
namespace {

Stopwatch::Clock& TestClock() {
    static Stopwatch::Clock clock;
    return clock;
}

}  // namespace

void Stopwatch::SetClockForTests(Clock clock) { TestClock() = std::move(clock); }

bool Stopwatch::UsesTestClock() { return static_cast<bool>(TestClock()); }

std::chrono::nanoseconds Stopwatch::Now() {
    if (const Clock& clock = TestClock()) return clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void Stopwatch::Reset() noexcept {
    m_accumulated = std::chrono::nanoseconds{0};
    m_running = false;
}

void Stopwatch::Start() {
    // A second start while running must not move m_startedAt, or the time since the first start
    // would be lost.
    if (m_running) return;
    m_startedAt = Now();
    m_running = true;
}

void Stopwatch::Stop() {
    if (!m_running) return;
    m_accumulated += Now() - m_startedAt;
    m_running = false;
}

std::chrono::nanoseconds Stopwatch::Elapsed() const {
    // Started at 10 ms, stopped at 25, started at 40 and read at 45, this gives 15 + 5 = 20 ms.
    return m_running ? m_accumulated + (Now() - m_startedAt) : m_accumulated;
}

double Stopwatch::ElapsedMilliseconds() const { return std::chrono::duration<double, std::milli>(Elapsed()).count(); }

}  // namespace Engine
