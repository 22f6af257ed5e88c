/*
 * Computes easing curves and camera planes, and pairs animator or tweener playback with a wait.
 * Each curve supplies only its ease-in shape, and Ease derives the other modes from it. The static
 * Ease helpers evaluate shared instances, with back and bounce writing their parameters just
 * before use. The playback helpers start the animation first and then wait for a computed time, as
 * a routine or as a task.
 */
#include "ui/widgets/AnimationHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bootstrap/commons/async/Awaitable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Camera.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI {

namespace {

// Not const, because EaseBack writes Amplitude before each evaluation. The value stays until the
// next call, so nothing may rely on it in between.
Easing::BackEase& SharedBack() {
    static Easing::BackEase instance;
    return instance;
}
Easing::BounceEase& SharedBounce() {
    static Easing::BounceEase instance;
    return instance;
}
const Easing::QuadraticEase& SharedQuadratic() {
    static const Easing::QuadraticEase instance;
    return instance;
}
const Easing::QuarticEase& SharedQuartic() {
    static const Easing::QuarticEase instance;
    return instance;
}

}  // namespace

float Easing::EaseFunction::Ease(float t, EasingMode mode) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (mode) {
        case EasingMode::EaseIn:
            return EaseIn(t);
        case EasingMode::EaseOut:
            return 1.0f - EaseIn(1.0f - t);
        case EasingMode::EaseInOut:
            // Each half runs the ease-in at double speed and half height, the second one mirrored,
            // so they meet at 0.5. With the quadratic curve, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            if (t < 0.5f) return EaseIn(t * 2.0f) / 2.0f;
            return (1.0f - EaseIn((1.0f - t) * 2.0f)) / 2.0f + 0.5f;
    }
    return EaseIn(t);
}

float Easing::BackEase::EaseIn(float t) const {
    const float amplitude = std::max(0.0f, Amplitude);
    // The sine term vanishes at both ends, so the curve still runs from 0 to 1 but may dip below
    // zero between: amplitude 1 at t = 0.5 gives 0.125 - 0.5 = -0.375. Callers must accept
    // negative results. An amplitude of zero or less leaves a plain cubic.
    return t * t * t - amplitude * t * std::sin(std::numbers::pi_v<float> * t);
}

bool Easing::BounceEase::IsOne(float value) { return std::fabs(value - 1.0f) < Engine::Mathf::Epsilon; }

float Easing::BounceEase::EaseIn(float t) const {
    float b = Bounciness;
    // A bounciness of exactly 1 would make both oneMinusB and the logarithm of b zero, and both
    // are divisors below.
    if (b < 1.0f || IsOne(b)) b = 1.001f;
    const float n = static_cast<float>(std::max(0, Bounces));
    const float p = std::pow(b, n);
    const float oneMinusB = 1.0f - b;
    // Bounce widths grow as 1, b, b² and so on, and the last one counts only up to its peak. With
    // b = 2 and two bounces, p is 4 and the total is 1 + 2 + 2 = 5 units.
    const float units = (1.0f - p) / oneMinusB + p * 0.5f;
    const float unitsConcerningT = t * units;
    // Inverts the sum of widths to find the bounce that holds t. Continuing the example, t = 0.5
    // is 2.5 units, the base 2 logarithm of 3.5 is about 1.8, and so k = 1, a bounce from 0.2 to
    // 0.6.
    const double logarithm =
        std::log(static_cast<double>(1.0f - oneMinusB * unitsConcerningT)) / std::log(static_cast<double>(b));
    const float k = static_cast<float>(std::floor(logarithm));
    const float start = (1.0f - std::pow(b, k)) / (oneMinusB * units);
    const float end = (1.0f - std::pow(b, k + 1.0f)) / (oneMinusB * units);
    const float mid = (start + end) * 0.5f;
    const float radius = mid - start;
    const float amplitude = std::pow(1.0f / b, n - k);
    // A parabola that is zero at both ends of the bounce and reaches amplitude in the middle. In
    // the example the amplitude is 0.5 and the result 0.375. The last bounce has its middle at t =
    // 1 and amplitude 1, so the curve ends on 1.
    return (-amplitude / (radius * radius)) * (t - mid - radius) * (t - mid + radius);
}

float Easing::EaseBack(float t, float amplitude, EasingMode mode) {
    SharedBack().Amplitude = amplitude;
    return SharedBack().Ease(t, mode);
}

float Easing::EaseBounce(float t, int32_t bounces, float bounciness, EasingMode mode) {
    SharedBounce().Bounces = bounces;
    SharedBounce().Bounciness = bounciness;
    return SharedBounce().Ease(t, mode);
}

float Easing::EaseQuadratic(float t, EasingMode mode) { return SharedQuadratic().Ease(t, mode); }

float Easing::EaseQuartic(float t, EasingMode mode) { return SharedQuartic().Ease(t, mode); }

void CameraUtil::CalculateFrustumPlanes(const Engine::Camera& camera, std::array<Engine::Plane, 6>& planes) {
    // Including the view matrix gives planes in world space rather than camera space.
    const Engine::Matrix4x4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const auto row = [&m](int32_t r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const std::array<float, 4> w = row(3);
    for (int32_t i = 0; i < 6; ++i) {
        const std::array<float, 4> other = row(i / 2);
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float values[4];
        // A point is inside when each clip coordinate lies between -w and w, so w plus or minus a
        // row is positive inside. The normals therefore point into the view volume.
        for (int32_t c = 0; c < 4; ++c) values[c] = w[c] + sign * other[c];
        // Only the normal's three parts count towards the length. Dividing the fourth by it as
        // well turns the distance into world units.
        const float length = std::sqrt(values[0] * values[0] + values[1] * values[1] + values[2] * values[2]);
        planes[i].normal = Engine::Vector3(values[0] / length, values[1] / length, values[2] / length);
        planes[i].distance = values[3] / length;
    }
}

float AnimatorHelper::GetAnimationLength(const Engine::Animator& animator, const std::string& animationName) {
    if (animator.Controller() != nullptr) {
        for (const Engine::AnimationClip& clip : animator.Controller()->Clips())
            if (clip.name == animationName) return clip.length;
    }
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

Engine::Routine AnimatorHelper::PlayAnimation(Engine::Animator* animator, std::string animationName, bool wait) {
    if (animator == nullptr) co_return;
    animator->Play(animationName);
    // One name serves as both state and clip name, so the two must match when waiting. If no clip
    // matches, the exception comes after Play has already been called.
    co_yield Engine::WaitForSeconds(wait ? GetAnimationLength(*animator, animationName) : 0.0f);
}

Runtime::Task<void> AnimatorHelper::PlayAnimationAsync(Engine::Animator* animator, std::string animationName,
                                                       bool wait) {
    if (animator == nullptr) co_return;
    animator->Play(animationName);
    const float seconds = wait ? GetAnimationLength(*animator, animationName) : 0.0f;
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(seconds);
}

// Ends without yielding if the state is already active. There is no time limit, and the animator
// is read on every pass, so it must be non-null and stay alive until the state is reached.
Engine::Routine AnimatorHelper::WaitUntilStateIsActive(Engine::Animator* animator, std::string stateName,
                                                       int32_t layerIndex) {
    while (!animator->GetCurrentAnimatorStateInfo(layerIndex).IsName(stateName)) co_yield nullptr;
}

Runtime::Task<void> AnimatorHelper::WaitUntilStateIsActiveAsync(Engine::Animator* animator, std::string stateName,
                                                                Runtime::CancellationToken cancellationToken,
                                                                int32_t layerIndex) {
    while (!animator->GetCurrentAnimatorStateInfo(layerIndex).IsName(stateName)) {
        // Serves a token cancelled before the first wait, as later passes have already been
        // through the throw below. An active state ends the loop before the token is looked at.
        if (cancellationToken.IsCancellationRequested()) co_return;
        co_await Commons::Async::Awaitable::NextFrameAsync(cancellationToken);
        cancellationToken.ThrowIfCancellationRequested();
    }
}

float AnimatorHelper::TweenerWait(const Engine::Tweener& tweener, bool wait, bool includeDelay) {
    if (!wait) return 0.0f;
    return tweener.Duration() + (includeDelay ? tweener.Delay() : 0.0f);
}

Engine::Routine AnimatorHelper::PlayTweener(Engine::Tweener* tweener, Engine::TweenDirection direction, bool wait,
                                            bool includeDelay) {
    // Yields the inner routine, so this one resumes only after the inner wait is over.
    co_yield PlayTweenerInternal(tweener, direction, TweenerWait(*tweener, wait, includeDelay));
}

Runtime::Task<void> AnimatorHelper::PlayTweenerAsync(Engine::Tweener* tweener, Engine::TweenDirection direction,
                                                     bool wait, bool includeDelay) {
    tweener->Play(direction != Engine::TweenDirection::Reverse);
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(TweenerWait(*tweener, wait, includeDelay));
}

Engine::Routine AnimatorHelper::PlayTweenerInternal(Engine::Tweener* tweener, Engine::TweenDirection direction,
                                                    float waitDuration) {
    tweener->Play(direction != Engine::TweenDirection::Reverse);
    co_yield Engine::WaitForSeconds(waitDuration);
}

Engine::Routine AnimatorHelper::RewindTweener(Engine::Tweener* tweener) {
    tweener->ResetToBeginning();
    // Both values must be read before they are overwritten. PlayTweener then takes its wait from
    // the temporary duration, and the restore runs only if this routine is left to finish.
    const float delay = tweener->Delay();
    const float duration = tweener->Duration();
    tweener->SetDelay(0.0f);
    tweener->SetDuration(0.1f);
    co_yield PlayTweener(tweener, Engine::TweenDirection::Reverse, true, false);
    tweener->SetDelay(delay);
    tweener->SetDuration(duration);
}

}  // namespace Brask::Tezra::UI
