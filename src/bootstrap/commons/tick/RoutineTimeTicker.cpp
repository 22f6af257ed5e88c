/*
 * Runs a routine for each StartTick that waits, raises onTick and repeats while isTicking holds.
 * Ticker and routine share one TickState, whose flag both blocks a second start and ends the loop.
 */
#include "bootstrap/commons/tick/RoutineTimeTicker.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/routines/Routine.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Tick {

struct RoutineTimeTicker::TickState {
    Runtime::Event<> onTick;
    bool isTicking = false;
};

namespace {

Engine::Routine Tick(std::shared_ptr<RoutineTimeTicker::TickState> state, float seconds) {
    while (state->isTicking) {
        co_yield Engine::WaitForSecondsRealtime(seconds);
        // Subscribers may stop or drop the ticker in here; the routine's own `state` keeps the
        // flag readable for the next loop test.
        state->onTick.Raise();
    }
}

}  // namespace

RoutineTimeTicker::RoutineTimeTicker() : m_state(std::make_shared<TickState>()) {}

RoutineTimeTicker::~RoutineTimeTicker() { StopTick(); }

Runtime::EventSource<>& RoutineTimeTicker::OnTick() { return m_state->onTick; }

bool RoutineTimeTicker::IsTicking() const { return m_state->isTicking; }

void RoutineTimeTicker::StartTick(float seconds) {
    if (m_state->isTicking) throw Runtime::InvalidOperationException("Can't start ticking since it is already active");
    // Set before the routine starts, since its loop tests the flag first and would end without a
    // tick.
    m_state->isTicking = true;
    m_routine = RoutineHelper::RunRoutine(Tick(m_state, seconds), false);
}

void RoutineTimeTicker::StopTick() {
    if (!m_state->isTicking) return;
    // The destructor also comes here, possibly after the helper is gone.
    if (!RoutineHelper::IsDestroyed()) RoutineHelper::StopRoutine(m_routine);
    m_routine = {};
    m_state->isTicking = false;
}

}  // namespace Brask::Tezra::Commons::Tick
