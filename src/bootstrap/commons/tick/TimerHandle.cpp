/*
 * Ties a timer to its runner and stops it by erasing it from the runner's list, where it is found
 * by pointer identity.
 */
#include "bootstrap/commons/tick/TimerHandle.h"

#include <algorithm>

#include "bootstrap/commons/tick/TimerRunner.h"
#include "commons/system/ObjectExtensions.h"

namespace Brask::Tezra::Commons::Tick {

TimerHandle::TimerHandle(Engine::Ref<TimerRunner> runner, std::shared_ptr<ActiveTimer> timer)
    : m_runner(Brask::Commons::System::ObjectExtensions::VerifyNotNull(std::move(runner), "runner")),
      m_timer(Brask::Commons::System::ObjectExtensions::VerifyNotNull(std::move(timer), "timer")) {}

void TimerHandle::Stop() {
    // Null for a default-made handle too.
    TimerRunner* runner = m_runner.Get();
    if (runner == nullptr) return;
    auto& timers = runner->Timers();
    auto found = std::find(timers.begin(), timers.end(), m_timer);
    // A one-shot that has fired is no longer in the list.
    if (found != timers.end()) timers.erase(found);
}

}  // namespace Brask::Tezra::Commons::Tick
