#pragma once
// Ease curves, a camera's clipping planes and waits for animator states and
// tweeners, shared by screens, the map camera and level code.
//
// Main thread only: Easing's operations set parameters on shared instances.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Plane.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweener.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine

namespace Brask::Tezra::UI {

enum class EasingMode : int32_t {
    EaseIn = 0,
    EaseOut = 1,
    EaseInOut = 2,
};

class Easing {
public:
    Easing() = delete;

    class EaseFunction {
    public:
        virtual ~EaseFunction() = default;
        // t is clamped to 0..1 first; out and in-out are built from EaseIn.
        float Ease(float t, EasingMode mode) const;
        virtual float EaseIn(float t) const = 0;
    };

    class BackEase final : public EaseFunction {
    public:
        float Amplitude = 0.0f;
        float EaseIn(float t) const override;
    };

    class BounceEase final : public EaseFunction {
    public:
        int32_t Bounces = 0;
        float Bounciness = 0.0f;
        float EaseIn(float t) const override;
        static bool IsOne(float value);
    };

    class QuadraticEase final : public EaseFunction {
    public:
        float EaseIn(float t) const override { return t * t; }
    };

    class QuarticEase final : public EaseFunction {
    public:
        float EaseIn(float t) const override { return t * t * t * t; }
    };

    static float EaseBack(float t, float amplitude, EasingMode mode);
    static float EaseBounce(float t, int32_t bounces, float bounciness, EasingMode mode);
    static float EaseQuadratic(float t, EasingMode mode);
    static float EaseQuartic(float t, EasingMode mode);
};

class CameraUtil {
public:
    CameraUtil() = delete;
    // Left, right, bottom, top, near, far, each normalised by its normal's length.
    static void CalculateFrustumPlanes(const Engine::Camera& camera, std::array<Engine::Plane, 6>& planes);
};

class AnimatorHelper {
public:
    AnimatorHelper() = delete;

    // Plays the state, then waits its clip's length of game time (or one frame
    // when `wait` is false). Nothing happens without an animator.
    static Engine::Routine PlayAnimation(Engine::Animator* animator, std::string animationName, bool wait);
    static Runtime::Task<void> PlayAnimationAsync(Engine::Animator* animator, std::string animationName, bool wait);
    // The first clip of the controller with that name; InvalidOperationException without one.
    static float GetAnimationLength(const Engine::Animator& animator, const std::string& animationName);
    static Engine::Routine WaitUntilStateIsActive(Engine::Animator* animator, std::string stateName,
                                                  int32_t layerIndex = 0);
    // Completes normally when cancellation is seen before a frame wait, and as
    // cancelled when it arrived during one.
    static Runtime::Task<void> WaitUntilStateIsActiveAsync(Engine::Animator* animator, std::string stateName,
                                                           Runtime::CancellationToken cancellationToken,
                                                           int32_t layerIndex = 0);

    static Engine::Routine PlayTweener(Engine::Tweener* tweener,
                                       Engine::TweenDirection direction = Engine::TweenDirection::Forward,
                                       bool wait = true, bool includeDelay = false);
    static Runtime::Task<void> PlayTweenerAsync(Engine::Tweener* tweener,
                                                Engine::TweenDirection direction = Engine::TweenDirection::Forward,
                                                bool wait = true, bool includeDelay = false);
    // Reverse plays in reverse; Forward and Toggle play forward. Waits game time.
    static Engine::Routine PlayTweenerInternal(Engine::Tweener* tweener, Engine::TweenDirection direction,
                                               float waitDuration);
    // Snaps back to the start over 0.1 s, then restores the delay and duration.
    static Engine::Routine RewindTweener(Engine::Tweener* tweener);

private:
    static float TweenerWait(const Engine::Tweener& tweener, bool wait, bool includeDelay);
};

}  // namespace Brask::Tezra::UI
