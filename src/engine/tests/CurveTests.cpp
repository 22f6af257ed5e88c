// Animation curves: Hermite segments, steps, wrapping and key editing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "runtime/Exception.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WrapMode;

TEST(CurveTest, HermiteSegmentsThroughTheKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² - 2s³
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    // Tangents in value per second: a rise of 2 over 1 s with tangents 0 and 4.
    const AnimationCurve custom({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(1.0f, 2.0f, 4.0f, 0.0f)});
    // h01·2 + h11·4 at s = 0.5: 0.5·2 + (-0.125)·4.
    EXPECT_FLOAT_EQ(custom.Evaluate(0.5f), 0.5f);

    // An infinite out tangent turns the segment into a step: 1 holds right up to the next key, and
    // at exactly t = 1 that key's own value counts.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(2.0f, 7.0f)}).Evaluate(-1.0f), 7.0f);
}

TEST(CurveTest, WrapModesOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // A ramp from 0 at t = 1 to 1 at t = 3.
    const Case cases[] = {
        {WrapMode::Clamp, 5.0f, 1.0f},    {WrapMode::ClampForever, -4.0f, 0.0f}, {WrapMode::Loop, 3.5f, 0.25f},
        {WrapMode::Loop, 0.0f, 0.5f},     {WrapMode::PingPong, 3.5f, 0.75f},     {WrapMode::PingPong, 0.0f, 0.5f},
        {WrapMode::Default, 10.0f, 1.0f},
    };
    // Both ends get the mode because the times lie on either side of the keys. The period is 2:
    // Loop takes 3.5 to 1.5, hence 0.25, while PingPong mirrors 3.5 at 3 to 2.5, hence 0.75.
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(CurveTest, KeysStaySortedAndDistinct) {
    // Of two keys at one time the first given wins, so value 9 is dropped.
    AnimationCurve curve({Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 9.0f)});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve[1].value, 1.0f);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 4.0f), -1);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 3.0f)), 2);
    // A refused move leaves key 0 at time 0. Had it been lost, RemoveKey(0) would take the key at
    // 1 and leave 2 in front.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.0f, 3.0f)), -1);
    curve.RemoveKey(0);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    EXPECT_THROW(curve[5], Runtime::ArgumentOutOfRangeException);
}

}  // namespace
