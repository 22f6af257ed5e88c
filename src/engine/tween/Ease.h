#pragma once
// The standard ease curves of the tweening library: each maps the elapsed
// fraction t of a tween (0..1) to the travelled fraction, 0 at t = 0 and 1 at
// t = 1. "In" curves start slowly, "Out" curves end slowly, "InOut" do both;
// Back overshoots (by the usual 1.70158), Elastic springs, Bounce bounces.
// Unset stands for the library's default, OutQuad.

#include <cstdint>

namespace Engine::Tweening {

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace Engine::Tweening
