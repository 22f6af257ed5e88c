/*
 * Moves a progress bar by two drivers that share m_amount and m_ignoreUpdateLoop. Update eases the
 * bar towards m_amount while the flag is clear; TimedRun, once its delay is over, sets the flag
 * and writes both m_amount and the bar itself. DelayedGoal changes m_amount and leaves the
 * movement to Update. Whatever ends a timed run early must clear the flag, or Update stays
 * switched off.
 */
#include "ui/components/AnimatedProgressBar.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/ProgressBar.h"

namespace Brask::Tezra::UI::Components {

float AnimatedProgressBar::Value() const { return m_progressBar ? m_progressBar->Value() : 0.0f; }

void AnimatedProgressBar::SetValue(float value) {
    if (Engine::Widgets::ProgressBar* bar = m_progressBar.Get()) bar->SetValue(value);
}

void AnimatedProgressBar::PlayTweenForward() {
    if (Engine::PlayTween* tween = m_playTween.Get()) tween->Play(true);
}

void AnimatedProgressBar::Update() {
    if (m_ignoreUpdateLoop || !m_progressBar) return;
    float value = Value();
    // The step is a share of the remaining gap: from 0.2 towards 1.0, with a frame of 0.02 s and
    // m_updateSpeed 1, it is 0.8 * 0.02, giving 0.216. The clamp keeps a long frame from
    // overshooting.
    SetValue(value + (m_amount - value) * Engine::Mathf::Clamp01(Engine::Time::UnscaledDeltaTime() / m_updateSpeed));
}

void AnimatedProgressBar::OnDisable() {
    // Deactivation ended the routines: nothing owns the bar any more.
    if (!GameObject()->ActiveInHierarchy()) {
        m_ignoreUpdateLoop = false;
        m_currentAnimation = {};
    }
}

void AnimatedProgressBar::SetAmount(float amount, bool animate, float delay) {
    if (!animate || !GameObject()->ActiveInHierarchy()) {
        m_amount = amount;
        SetValue(amount);
        return;
    }
    if (m_stopAnimationOnSetAmount) StopOngoingAnimation();
    m_currentAnimation = StartCoroutine(DelayedGoal(amount, delay));
}

void AnimatedProgressBar::SetAmountOverDuration(float amount, float duration, float delay) {
    if (m_stopAnimationOnSetAmount) StopOngoingAnimation();
    m_currentAnimation = StartCoroutine(TimedRun(amount, duration, delay));
}

void AnimatedProgressBar::StopOngoingAnimation() {
    if (m_currentAnimation) StopCoroutine(m_currentAnimation);
    m_currentAnimation = {};
    m_ignoreUpdateLoop = false;
}

Engine::Routine AnimatedProgressBar::DelayRoutine(float delay) {
    while (delay > 0.0f) {
        delay -= Engine::Time::UnscaledDeltaTime();
        co_yield nullptr;
    }
}

Engine::Routine AnimatedProgressBar::DelayedGoal(float amount, float delay) {
    co_yield DelayRoutine(delay);
    m_amount = amount;
    PlayTweenForward();
    co_yield DelayRoutine(m_updateSpeed);
    if (m_animationDoneCallback) m_animationDoneCallback();
}

Engine::Routine AnimatedProgressBar::TimedRun(float targetAmount, float duration, float delay) {
    co_yield DelayRoutine(delay);
    PlayTweenForward();
    m_ignoreUpdateLoop = true;
    float t = 0.0f;
    const float start = m_amount;
    float previous = m_amount;
    while (t < 1.0f) {
        float dt = Engine::Time::UnscaledDeltaTime();
        const int32_t targetRate = Engine::Application::TargetFrameRate();
        // At a target of 60 frames per second a frame counts for at most 2 / 60, about 0.033 s, so
        // a hitch slows the run instead of making it jump.
        if (m_capDeltaTime && targetRate > 0) dt = std::min(dt, 2.0f / static_cast<float>(targetRate));
        t = duration > 0.0f ? std::min(t + dt / duration, 1.0f) : 1.0f;
        float eased = m_useAnimationCurve ? m_animationCurve.Evaluate(t) : t;
        m_amount = start + (targetAmount - start) * Engine::Mathf::Clamp01(eased);
        SetValue(m_amount);
        // By index: a callback may add listeners.
        for (size_t i = 0; i < m_eventCallbacks.size(); ++i) {
            const float trigger = m_eventCallbacks[i].ValueTrigger;
            // A copy, because a listener added by the callback can reallocate the vector and
            // destroy the function being run.
            std::function<void()> callback = m_eventCallbacks[i].Callback;
            // Fires on the way up only, once per crossing: moving from 0.2 to 0.5 fires a trigger
            // at 0.5, and the next frame, starting at 0.5, does not.
            if (previous < trigger && trigger <= m_amount && callback) callback();
        }
        previous = m_amount;
        co_yield nullptr;
    }
    if (m_animationDoneCallback) m_animationDoneCallback();
    m_ignoreUpdateLoop = false;
}

}  // namespace Brask::Tezra::UI::Components
