/*
 * Turns frame time into a position on the punch curve and raises the value there, with Play arming
 * the timer that Update advances.
 */
#include "ui/widgets/PunchTween.h"

#include <algorithm>

#include "engine/Time.h"

namespace Brask::Tezra::UI {

PunchTween::PunchTween() : punchCurve(std::vector<Engine::Keyframe>{{0.0f, 1.0f}, {0.4f, 1.25f}, {1.0f, 1.0f}}) {}

void PunchTween::Play() {
    if (m_playing) return;
    m_punchElapsedTime = 0.0f;
    m_playing = true;
}

void PunchTween::Update() {
    if (!m_playing) return;
    // Tested before time is added, so the curve's end is still raised: at 0.25 s with 0.1 s frames
    // the parts are 0.4, 0.8 and 1, and the fourth Update stops.
    if (m_punchElapsedTime > punchDuration) {
        m_playing = false;
        return;
    }
    m_punchElapsedTime += Engine::Time::DeltaTime();
    // A duration of 0 lands on the curve's end at once.
    const float part = punchDuration > 0.0f ? std::clamp(m_punchElapsedTime / punchDuration, 0.0f, 1.0f) : 1.0f;
    m_onPunchValue.Raise(punchCurve.Evaluate(part));
}

}  // namespace Brask::Tezra::UI
