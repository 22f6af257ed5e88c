/*
 * Advances a factor each Update and passes it through the curve to the derived class's OnUpdate.
 * Play, ResetToBeginning and Restart set the direction, factor and started flag that Update then
 * reads; clearing the started flag is what makes the delay run again. Reaching the end of a Once
 * run goes through Finish, which samples, disables and then raises the callbacks.
 */
#include "engine/tween/Tweener.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "runtime/Exception.h"

namespace Engine {

Tweener::Tweener() = default;

Tweener::~Tweener() = default;

void Tweener::SetDuration(float seconds) {
    if (!(seconds >= 0.0f)) throw Runtime::ArgumentOutOfRangeException("The duration cannot be negative.", "seconds");
    m_duration = seconds;
}

void Tweener::SetDelay(float seconds) {
    if (!(seconds >= 0.0f)) throw Runtime::ArgumentOutOfRangeException("The delay cannot be negative.", "seconds");
    m_delay = seconds;
}

void Tweener::SetTweenFactor(float factor) {
    m_factor = Mathf::Clamp01(factor);
    Sample(static_cast<float>(m_factor), false);
}

void Tweener::Sample(float factor, bool isFinished) {
    // Clamped before the curve and not after it, so a curve may still overshoot 0..1.
    const float clamped = Mathf::Clamp01(factor);
    const float eased = m_curve.Length() > 0 ? m_curve.Evaluate(clamped) : clamped;
    OnUpdate(eased, isFinished);
}

void Tweener::Play(bool forward) {
    m_forward = forward;
    if (!Enabled()) {
        // Cleared only when the tweener was disabled, so reversing a running one does not wait out
        // the delay again.
        m_started = false;
        SetEnabled(true);
    }
    Sample(static_cast<float>(m_factor), false);
}

void Tweener::Toggle() { Play(!m_forward); }

void Tweener::ResetToBeginning() {
    m_started = false;
    m_factor = m_forward ? 0.0 : 1.0;
    Sample(static_cast<float>(m_factor), false);
}

void Tweener::SetOnFinished(CallbackList::Callback callback) {
    m_onFinished.Clear();
    m_onFinished.Add(std::move(callback));
}

void Tweener::Restart(float duration, float delay) {
    // Negative values become 0 here, where the setters would throw. Nothing is sampled, since a
    // kind's Begin may still have to set its end values.
    SetDuration(Mathf::Max(duration, 0.0f));
    SetDelay(Mathf::Max(delay, 0.0f));
    m_started = false;
    m_factor = 0.0;
    m_forward = true;
    m_style = TweenStyle::Once;
    m_onFinished.Clear();
    SetEnabled(true);
}

void Tweener::FinishBeginIfInstant() {
    if (m_duration > 0.0f) return;
    m_factor = 1.0;
    // Uses the end values, so they must be set before this call. The finished callbacks are not
    // raised on this path.
    Sample(1.0f, true);
    SetEnabled(false);
}

void Tweener::Update() {
    const double delta = m_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!m_started) {
        m_started = true;
        // Loaded without subtracting this frame: with a 0.1 s delay and 0.04 s frames the
        // remainder goes 0.1, 0.06, 0.02, -0.02, and the fourth Update moves by its full 0.04 s.
        m_delayLeft = m_delay;
    } else if (m_delayLeft > 0.0) {
        m_delayLeft -= delta;
    }
    if (m_delayLeft > 0.0) return;

    const double step = m_duration > 0.0f ? delta / m_duration : 1000.0;
    m_factor += m_forward ? step : -step;

    switch (m_style) {
        case TweenStyle::Loop:
            // Keeps the fractional part in both directions: 1.25 becomes 0.25 and -0.25 becomes
            // 0.75.
            if (m_factor > 1.0 || m_factor < 0.0) m_factor -= std::floor(m_factor);
            break;
        case TweenStyle::PingPong:
            if (m_factor > 1.0) {
                // The overshoot is reflected: 1.25 becomes 0.75, now moving back; below, -0.25
                // becomes 0.25, moving forward.
                m_factor = 1.0 - (m_factor - std::floor(m_factor));
                m_forward = false;
            } else if (m_factor < 0.0) {
                m_factor = -m_factor;
                m_factor -= std::floor(m_factor);
                m_forward = true;
            }
            break;
        case TweenStyle::Once:
            if (m_forward ? m_factor >= 1.0 : m_factor <= 0.0) {
                Finish();
                return;
            }
            break;
    }
    Sample(static_cast<float>(m_factor), false);
}

void Tweener::Finish() {
    // Drops any overshoot, so the last sample lands exactly on the end.
    m_factor = m_forward ? 1.0 : 0.0;
    Sample(static_cast<float>(m_factor), true);
    // Disabled before the callbacks so that one of them may play it again.
    SetEnabled(false);
    m_onFinished.Raise();
}

}  // namespace Engine
