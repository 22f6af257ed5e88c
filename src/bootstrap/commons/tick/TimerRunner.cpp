/*
 * Advances the scheduled timers by the frame's scaled time and calls those that are due. Update
 * walks a copy of the list while callbacks may change the real one, and IsScheduled checks the
 * real one before a timer is touched.
 */
#include "bootstrap/commons/tick/TimerRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Commons::Tick {

namespace {

void Call(const ActiveTimer& timer) {
    if (!timer.Callback) return;
    try {
        timer.Callback();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace

void TimerRunner::Awake() { Engine::Object::DontDestroyOnLoad(GameObject()); }

bool TimerRunner::IsScheduled(const std::shared_ptr<ActiveTimer>& timer) const {
    return std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end();
}

void TimerRunner::Update() {
    // Callbacks may change the list; the walk covers the timers scheduled when
    // it began and skips those stopped meanwhile.
    const std::vector<std::shared_ptr<ActiveTimer>> walk = m_timers;
    const float deltaTime = Engine::Time::DeltaTime();
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        const std::shared_ptr<ActiveTimer>& timer = *it;
        // The copy shares ownership, so a timer erased by a callback stays valid until the walk
        // ends.
        if (!IsScheduled(timer)) continue;
        if (timer->IntervalDelay == 0.0f) {
            Call(*timer);
            ++timer->ExecutedCallCount;
            continue;
        }
        timer->TotalElapsedTime += deltaTime;
        if (timer->IntervalDelay < 0.0f) {
            if (timer->TotalElapsedTime >= timer->InitialDelay) {
                // Erased before the call, so a callback that stops its own timer finds nothing
                // left to remove.
                m_timers.erase(std::find(m_timers.begin(), m_timers.end(), timer));
                Call(*timer);
            }
            continue;
        }
        // Catch-up: a long frame makes every call that fell due in it.
        const auto due =
            static_cast<int32_t>(std::floor((timer->TotalElapsedTime - timer->InitialDelay) / timer->IntervalDelay));
        // With InitialDelay 1, IntervalDelay 0.5 and 2.2 s elapsed, due is floor(2.4) = 2, so a
        // timer not called yet gets both calls now. Before InitialDelay has passed, due is
        // negative and nothing runs.
        while (timer->ExecutedCallCount < due && IsScheduled(timer)) {
            Call(*timer);
            ++timer->ExecutedCallCount;
        }
    }
}

}  // namespace Brask::Tezra::Commons::Tick
