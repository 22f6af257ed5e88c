#pragma once
// RoutineTimeTicker: ticks on the real-time clock (unaffected by the time
// scale) from a routine of the shared routine helper, not bound to a scene.
// Disposing or destroying it stops the ticking; a subscriber may stop it (or
// drop it) from within a tick. Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/tick/ITicker.h"
#include "engine/routines/Coroutine.h"
#include "runtime/IDisposable.h"

namespace Brask::Tezra::Commons::Tick {

class RoutineTimeTicker final : public ITimeTicker, public Runtime::IDisposable {
public:
    using Interfaces = std::tuple<ITimeTicker>;

    RoutineTimeTicker();
    ~RoutineTimeTicker() override;
    RoutineTimeTicker(const RoutineTimeTicker&) = delete;
    RoutineTimeTicker& operator=(const RoutineTimeTicker&) = delete;

    Runtime::EventSource<>& OnTick() override;
    bool IsTicking() const override;
    void StartTick(float seconds) override;
    void StopTick() override;
    void Dispose() override { StopTick(); }

    // What the tick routine shares with the ticker, so that a ticker dropped
    // during a tick leaves the routine nothing dangling.
    struct TickState;

private:
    std::shared_ptr<TickState> m_state;
    Engine::Coroutine m_routine;
};

}  // namespace Brask::Tezra::Commons::Tick
