/*
 * Runs the countdown as a routine started in the constructor. A pass waits one interval, works out
 * the time left from the server clock and raises the tick, then the finish once nothing is left.
 * Stopping clears the running flag, the subscribers and the routine handle, and the destructor
 * stops the timer too.
 */
#include "game/orchestration/runs/RunTimer.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

RunTimer::RunTimer(Runtime::DateTime endTime, int32_t tickSeconds, std::function<Runtime::DateTime()> serverNow)
    : m_tickSeconds(tickSeconds), m_serverNow(std::move(serverNow)) {
    if (!m_serverNow) throw Runtime::ArgumentNullException("serverNow");
    m_tickRoutine = ::RoutineHelper::RunRoutine(Countdown(endTime));
}

RunTimer::~RunTimer() { Stop(); }

void RunTimer::Stop() {
    // Stopped for good: nothing is raised from now on, and the subscribers are let go.
    m_running = false;
    OnTick = Runtime::Event<Runtime::TimeSpan>();
    OnFinish = Runtime::Event<>();
    if (m_tickRoutine) {
        ::RoutineHelper::StopRoutine(m_tickRoutine);
        m_tickRoutine = {};
    }
}

Engine::Routine RunTimer::Countdown(Runtime::DateTime endTime) {
    while (m_running) {
        if (m_isPaused) {
            co_yield nullptr;
            continue;
        }
        co_yield Engine::WaitForSecondsRealtime(static_cast<float>(m_tickSeconds));
        if (!m_running) co_return;
        // Taken afresh from the clock, so late frames don't add up: an end at 12:05:00 read at
        // 12:04:58 gives 2 s.
        TimeLeft = endTime - m_serverNow();
        OnTick.Raise(TimeLeft);
        if (TimeLeft.TotalSeconds() <= 0.0) {
            m_running = false;
            OnFinish.Raise();
        }
    }
}

}  // namespace Brask::Tezra::GameStates
