/*
 * Both ways of scheduling append an ActiveTimer to the runner's list and return a handle that
 * shares it.
 */
#include "bootstrap/commons/tick/TimerService.h"

#include "bootstrap/commons/tick/TimerRunner.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Commons::Tick {

TimerRunner& TimerService::Runner() {
    // The reference tests empty once the component is destroyed, so a lost runner is replaced
    // here; its timers are not carried over.
    if (!m_runner) m_runner = Engine::GameObject::Create("TimerRunner")->AddComponent<TimerRunner>();
    return *m_runner;
}

TimerHandle TimerService::Schedule(std::function<void()> callback, float initialDelay, float intervalDelay) {
    TimerRunner& runner = Runner();
    auto timer = std::make_shared<ActiveTimer>();
    timer->InitialDelay = initialDelay;
    timer->IntervalDelay = intervalDelay;
    timer->Callback = std::move(callback);
    runner.Timers().push_back(timer);
    return TimerHandle(Engine::Ref<TimerRunner>(&runner), std::move(timer));
}

TimerHandle TimerService::ScheduleOnce(std::function<void()> callback, float delay) {
    // Any negative interval means a single call; -1 is a marker and not a duration.
    return Schedule(std::move(callback), delay, -1.0f);
}

}  // namespace Brask::Tezra::Commons::Tick
