/*
 * Runs slow motion as a countdown advanced once per frame: delay first, then the hold, then the
 * ramp. Each active frame renews its time scale request, and the stop withdraws it.
 */
#include "game/run/SlowmotionController.h"

#include <algorithm>

#include "game/objects/time/TimeManager.h"

namespace Brask::Tezra::Run {

using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;

void SlowmotionController::StartSlowmotion(float duration, float timeScale, float delay) {
    if (timeScale <= 0.0f) return;
    m_slowmotionTimeScale = timeScale;
    // A duration of 4 at scale 0.25 gives a timer of 1.0: half is held, half is ramp.
    m_slowmotionTimer = duration * timeScale;
    m_delayTimer = delay;
    Send(SlowmotionStartedEventArgs{duration, timeScale, delay});
}

void SlowmotionController::HandleSlowmotion(float deltaTime) {
    if (m_delayTimer > 0.0f) {
        m_delayTimer -= deltaTime;
        // The frame that uses up the delay also ends here, so slowing begins on the next call.
        return;
    }
    if (m_slowmotionTimer <= 0.0f) return;
    if (!m_slowmotionIsActive) {
        m_slowmotionIsActive = true;
        Send(SlowmotionActivatedEventArgs{});
    }
    m_slowmotionTimer -= deltaTime;
    const float t = m_slowmotionTimer;
    if (t > m_timeLeftWhenSpeedUp) {
        TimeManager::RequestActivateTimeScaleChange(m_slowmotionTimeScale, TimeScaleState::Slowmotion);
    } else {
        // At scale 0.25 with 0.25 left, r is 0.5 and the requested scale 0.625. The clamp matters
        // on the last frame, when t can fall below 0.
        const float r = std::clamp(1.0f - t / m_timeLeftWhenSpeedUp, 0.0f, 1.0f);
        TimeManager::RequestActivateTimeScaleChange(m_slowmotionTimeScale + (1.0f - m_slowmotionTimeScale) * r,
                                                    TimeScaleState::Slowmotion);
        if (!m_slowmotionIsDeactivating) {
            m_slowmotionIsDeactivating = true;
            Send(SlowmotionDeactivatedEventArgs{});
        }
    }
    if (t <= 0.0f) StopSlowmotion();
}

void SlowmotionController::StopSlowmotion() {
    TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState::Slowmotion);
    // A delay still pending runs down, but with this at 0 nothing follows it.
    m_slowmotionTimer = 0.0f;
    m_slowmotionIsActive = false;
    m_slowmotionIsDeactivating = false;
}

}  // namespace Brask::Tezra::Run
