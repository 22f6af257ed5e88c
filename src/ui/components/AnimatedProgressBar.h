#pragma once
// AnimatedProgressBar: drives a toolkit progress bar towards a goal instead
// of jumping to it. A soft follow closes part of the gap every frame; a timed
// run goes from the current amount to a target over a duration (optionally
// through a curve), firing value listeners as it passes their triggers, and
// suspends the soft follow while it runs. Both may start a play-tween and end
// with the done callback. Everything runs on unscaled frame time.
//
// Stopping a timed run (StopOngoingAnimation, or the object's deactivation,
// which ends its routines) hands the bar back to the soft follow.
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "ui/popups/AnimatedProgressBarPort.h"

namespace Brask::Tezra::UI::Components {

struct ValueListener {
    float ValueTrigger = 0.0f;
    std::function<void()> Callback;
};

class AnimatedProgressBar : public Engine::Behaviour, public IAnimatedProgressBar {
public:
    Engine::Widgets::ProgressBar* ProgressBar() const { return m_progressBar.Get(); }
    void SetProgressBar(Engine::Widgets::ProgressBar* bar) {
        m_progressBar = Engine::Ref<Engine::Widgets::ProgressBar>(bar);
    }
    void SetPlayTween(Engine::PlayTween* tween) { m_playTween = Engine::Ref<Engine::PlayTween>(tween); }
    void SetUpdateSpeed(float seconds) noexcept { m_updateSpeed = seconds; }
    void SetAnimationCurve(Engine::AnimationCurve curve, bool use) {
        m_animationCurve = std::move(curve);
        m_useAnimationCurve = use;
    }

    float GoalAmount() const noexcept { return m_amount; }
    const Engine::Coroutine& CurrentActiveAnimation() const noexcept { return m_currentAnimation; }
    bool StopAnimationOnSetAmount() const noexcept { return m_stopAnimationOnSetAmount; }
    void SetStopAnimationOnSetAmount(bool stop) noexcept override { m_stopAnimationOnSetAmount = stop; }
    bool CapDeltaTime() const noexcept { return m_capDeltaTime; }
    void SetCapDeltaTime(bool cap) noexcept override { m_capDeltaTime = cap; }
    const std::function<void()>& AnimationDoneCallback() const noexcept { return m_animationDoneCallback; }
    void SetAnimationDoneCallback(std::function<void()> callback) { m_animationDoneCallback = std::move(callback); }

    const std::vector<ValueListener>& EventCallbacks() const noexcept { return m_eventCallbacks; }
    void AddValueListener(ValueListener listener) { m_eventCallbacks.push_back(std::move(listener)); }
    void SetAmount(float amount, bool animate, float delay) override;
    void SetAmountOverDuration(float amount, float duration, float delay = 0.0f) override;
    void StopOngoingAnimation() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_progressBar", s.m_progressBar);
        v("m_playTween", s.m_playTween);
        v("m_updateSpeed", s.m_updateSpeed);
        v("m_animationCurve", s.m_animationCurve);
        v("m_useAnimationCurve", s.m_useAnimationCurve);
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine DelayRoutine(float delay);
    Engine::Routine DelayedGoal(float amount, float delay);
    Engine::Routine TimedRun(float targetAmount, float duration, float delay);
    float Value() const;
    void SetValue(float value);
    void PlayTweenForward();

    Engine::Ref<Engine::Widgets::ProgressBar> m_progressBar;
    Engine::Ref<Engine::PlayTween> m_playTween;
    float m_updateSpeed = 1.0f;
    Engine::AnimationCurve m_animationCurve;
    bool m_useAnimationCurve = false;
    float m_amount = 0.0f;
    bool m_ignoreUpdateLoop = false;
    Engine::Coroutine m_currentAnimation;
    bool m_stopAnimationOnSetAmount = false;
    bool m_capDeltaTime = false;
    std::function<void()> m_animationDoneCallback;
    std::vector<ValueListener> m_eventCallbacks;
};

}  // namespace Brask::Tezra::UI::Components
