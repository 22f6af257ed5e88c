#pragma once
// Tweener: the base of the widget toolkit's tween components. A tweener moves
// a factor between 0 (its start) and 1 (its end) over Duration() seconds,
// after Delay() seconds, and hands the eased factor to OnUpdate, where each
// kind applies it to what it animates (position, scale, alpha...).
//
// Timing: a tweener advances in its Update, by the frame's unscaled time
// when it ignores the time scale (the default, so UI tweens run while the
// game is paused) or by the scaled frame time otherwise. The first Update
// after it starts (enabled by Play, or after ResetToBeginning) begins the
// delay; the factor first moves in the Update where the delay has run out,
// by that whole frame's time. A tweener with no delay thus moves in its first
// Update. A duration of 0 ends in the first frame that moves.
//
// Styles: Once ends at the far end (factor 1 playing forward, 0 in reverse):
// it samples the end with isFinished set, disables itself and raises its
// finished callbacks (one-shot ones are then gone). Loop wraps around and
// PingPong bounces, reversing the direction; neither ever finishes.
//
// Easing: the factor goes through the curve (time 0..1 to eased factor) when
// the curve has keys; the default curve is the straight line.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/CallbackList.h"

namespace Engine {

enum class TweenStyle : int32_t {
    Once = 0,
    Loop = 1,
    PingPong = 2,
};

enum class TweenDirection : int32_t {
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};

class Tweener : public Behaviour {
public:
    ~Tweener() override;

    float Duration() const noexcept { return m_duration; }
    // Seconds, 0 or more (else ArgumentOutOfRangeException).
    void SetDuration(float seconds);
    float Delay() const noexcept { return m_delay; }
    void SetDelay(float seconds);
    TweenStyle Style() const noexcept { return m_style; }
    void SetStyle(TweenStyle style) noexcept { m_style = style; }
    int32_t TweenGroup() const noexcept { return m_tweenGroup; }
    void SetTweenGroup(int32_t group) noexcept { m_tweenGroup = group; }
    bool IgnoreTimeScale() const noexcept { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) noexcept { m_ignoreTimeScale = ignore; }
    const AnimationCurve& Curve() const noexcept { return m_curve; }
    void SetCurve(AnimationCurve curve) { m_curve = std::move(curve); }

    // The un-eased factor, 0..1.
    float TweenFactor() const noexcept { return static_cast<float>(m_factor); }
    // Sets the factor (clamped to 0..1) and samples it.
    void SetTweenFactor(float factor);
    // Forward or Reverse: where playing goes from here.
    TweenDirection Direction() const noexcept { return m_forward ? TweenDirection::Forward : TweenDirection::Reverse; }

    // Plays towards the end (forward) or the start, from the current factor.
    // A disabled tweener is enabled and starts afresh (its delay runs again);
    // the current factor is sampled at once.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays in the other direction than the current one.
    void Toggle();
    // Back to the start of the current direction (factor 0 forward, 1 in
    // reverse), sampled; the next Update begins the delay again.
    void ResetToBeginning();
    // Applies the eased factor (clamped to 0..1 first) without changing state.
    void Sample(float factor, bool isFinished);

    // Finished callbacks (see CallbackList): Once tweeners raise them when
    // they reach the end.
    int32_t AddOnFinished(CallbackList::Callback callback, bool oneShot = false) {
        return m_onFinished.Add(std::move(callback), oneShot);
    }
    bool RemoveOnFinished(int32_t id) { return m_onFinished.Remove(id); }
    // Replaces every finished callback by this one (kept).
    void SetOnFinished(CallbackList::Callback callback);
    size_t OnFinishedCount() const noexcept { return m_onFinished.Count(); }

    // Take the animated thing's current value as the start or the end.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    // Apply the start or the end.
    void SetCurrentValueToStart() { Sample(0.0f, false); }
    void SetCurrentValueToEnd() { Sample(1.0f, false); }

    // The tweener T of the object (added when it has none), restarted to play
    // forward once over `duration` after `delay`, its finished callbacks
    // cleared, and enabled. The kinds' own Begin set their end values too.
    template <class T>
        requires std::is_base_of_v<Tweener, T>
    static T* Begin(Engine::GameObject* gameObject, float duration, float delay = 0.0f) {
        T* tween = gameObject->GetComponent<T>();
        if (tween == nullptr) tween = gameObject->AddComponent<T>();
        tween->Restart(duration, delay);
        return tween;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("duration", s.m_duration);
        v("delay", s.m_delay);
        v("style", s.m_style);
        v("tweenGroup", s.m_tweenGroup);
        v("ignoreTimeScale", s.m_ignoreTimeScale);
        v("animationCurve", s.m_curve);
    }

protected:
    Tweener();

    // `factor` is the eased factor (may leave 0..1 when the curve does).
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void Update() override;

    // The end of a kind's Begin: a duration of 0 or less lands on the end at
    // once and disables the tweener.
    void FinishBeginIfInstant();

private:
    void Restart(float duration, float delay);
    void Finish();

    float m_duration = 1.0f;
    float m_delay = 0.0f;
    TweenStyle m_style = TweenStyle::Once;
    int32_t m_tweenGroup = 0;
    bool m_ignoreTimeScale = true;
    AnimationCurve m_curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    double m_factor = 0.0;
    bool m_forward = true;
    bool m_started = false;
    double m_delayLeft = 0.0;
    CallbackList m_onFinished;
};

}  // namespace Engine
