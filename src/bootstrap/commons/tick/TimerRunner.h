#pragma once
// TimerRunner: the one component that walks every scheduled timer once a
// frame (in its Update), from the last scheduled to the first. Its scene
// object survives scene loads. A callback that throws is logged and the walk
// goes on; a callback may stop timers (its own included) and schedule new
// ones, which are first walked in the next frame. Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/tick/ActiveTimer.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Commons::Tick {

class TimerRunner final : public Engine::Behaviour {
public:
    // In scheduling order.
    std::vector<std::shared_ptr<ActiveTimer>>& Timers() noexcept { return m_timers; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsScheduled(const std::shared_ptr<ActiveTimer>& timer) const;

    std::vector<std::shared_ptr<ActiveTimer>> m_timers;
};

}  // namespace Brask::Tezra::Commons::Tick
