/*
 * Evaluates a named easing curve at a clamped fraction. The curves are written in their "In" form,
 * except bounce, whose base is the "Out" form. Out and InOut derive the other forms by mirroring
 * an "In" function passed as a pointer, so changing one base formula changes its whole family.
 * Everything here is a pure function with no shared state.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine::Tweening {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness, meeting at height 1. Since n equals d squared, the first
// reaches 1 at t = 1/d; the later ones are centred on 1.5/d, 2.25/d and 2.625/d with their low
// points at 0.75, 0.9375 and 0.984375. At t = 2/d, for example, the third gives 0.0625 + 0.9375 =
// 1, so there is no jump between branches.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Squeezes the curve into the first half and its point reflection into the second, meeting at 0.5.
// With InQuad, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The power alone would give 2^-10, about 0.001, at t = 0; the test makes the curve start exactly
// at 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Needs t within -1..1, or the root is of a negative number; the clamp in Evaluate ensures it.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// Negative until t is about 0.63, with a low of about -0.1 near t = 0.42, so callers must accept
// results outside 0..1.
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float InElastic(float t) {
    // Both ends are returned exactly, as the formula leaves a small remainder at 0 and may round
    // at 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float Out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
    // Clamps the input, not the result: the Back and Elastic curves still leave 0..1 in between.
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad:
            return Out(t, InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(t, InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(t, InQuart);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(t, InQuint);
        case Ease::InOutQuint:
            return InOut(t, InQuint);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(t, InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(t, InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(t, InElastic);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached by a value that names no enumerator, such as a number cast to Ease; it is treated as
    // linear.
    return t;
}

}  // namespace Engine::Tweening
