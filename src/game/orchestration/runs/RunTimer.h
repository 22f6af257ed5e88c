#pragma once
// A countdown to an end time on the server clock: a tick every interval of real time with the time
// left, and a finish once that is zero or less. The first tick comes one interval after
// construction; a pause suspends the ticks but not the clock.
//
// Main thread only; the countdown runs on the shared routine helper.

#include <cstdint>
#include <functional>

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::GameStates {

class RunTimer final : public IRunTimer {
public:
    RunTimer(Runtime::DateTime endTime, int32_t tickSeconds, std::function<Runtime::DateTime()> serverNow);
    ~RunTimer() override;
    RunTimer(const RunTimer&) = delete;
    RunTimer& operator=(const RunTimer&) = delete;

    void Pause() override { m_isPaused = true; }
    void Resume() override { m_isPaused = false; }
    // No more ticks nor a finish: the countdown is stopped and every subscriber removed.
    void Stop() override;

    Runtime::TimeSpan TimeLeft;
    Runtime::Event<Runtime::TimeSpan> OnTick;

private:
    Engine::Routine Countdown(Runtime::DateTime endTime);

    Engine::Coroutine m_tickRoutine;
    int32_t m_tickSeconds;
    bool m_isPaused = false;
    bool m_running = true;
    std::function<Runtime::DateTime()> m_serverNow;
};

}  // namespace Brask::Tezra::GameStates
