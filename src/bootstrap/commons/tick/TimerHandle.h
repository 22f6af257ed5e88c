#pragma once
// TimerHandle: stops one scheduled timer. A small value; copies stop the same
// timer. Stopping a timer whose runner is gone, or that has already ended or
// been stopped, does nothing.

#include <memory>

#include "bootstrap/commons/tick/ActiveTimer.h"
#include "engine/scene/Ref.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::Commons::Tick {

class TimerRunner;

class TimerHandle final : public Runtime::IDisposable {
public:
    // A handle of no timer.
    TimerHandle() = default;
    // ArgumentNullException ("runner", "timer") for an empty runner or timer.
    TimerHandle(Engine::Ref<TimerRunner> runner, std::shared_ptr<ActiveTimer> timer);

    // Removes the timer from its runner.
    void Stop();
    void Dispose() override { Stop(); }

private:
    Engine::Ref<TimerRunner> m_runner;
    std::shared_ptr<ActiveTimer> m_timer;
};

}  // namespace Brask::Tezra::Commons::Tick
