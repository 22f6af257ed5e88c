#pragma once
// The timer service: schedules on one shared TimerRunner, made on first use
// (again when its scene object has been destroyed; handles of the old runner
// then stop nothing). Main thread only.

#include <tuple>

#include "bootstrap/commons/tick/ITimerService.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Tick {

class TimerRunner;

class TimerService final : public ITimerService {
public:
    using Interfaces = std::tuple<ITimerService>;

    TimerHandle Schedule(std::function<void()> callback, float initialDelay, float intervalDelay) override;
    TimerHandle ScheduleOnce(std::function<void()> callback, float delay) override;

private:
    TimerRunner& Runner();

    Engine::Ref<TimerRunner> m_runner;
};

}  // namespace Brask::Tezra::Commons::Tick
