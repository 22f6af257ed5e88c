/*
 * Checks the easing curves, the coroutines that play and rewind a tween, and the planes of a
 * camera's view. The curves are tested in two ways: a shared table runs them through the same
 * end-point and clamping checks, and single values then pin down their shapes. The tween test
 * steps an engine loop to let its coroutines finish, while the plane test compares with planes
 * taken from the combined camera matrix.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Camera.h"
#include "ui/widgets/AnimationHelpers.h"

namespace {

using namespace Brask::Tezra::UI;

// Empty on purpose: it only supplies a component on which StartCoroutine can be called.
class AnimationHelperTestsRunner : public Engine::Behaviour {};

// A curve with its shape parameters already bound, leaving time and mode open; the name goes into
// the failure trace.
struct NamedCurve {
    std::string name;
    std::function<float(float, EasingMode)> ease;
};

// The last two rows hold edge parameters, a negative number of bounces and a bounciness of exactly
// 1, which must still give finite curves from 0 to 1.
std::array<NamedCurve, 6> Curves() {
    return {{
        {"quadratic", [](float t, EasingMode m) { return Easing::EaseQuadratic(t, m); }},
        {"quartic", [](float t, EasingMode m) { return Easing::EaseQuartic(t, m); }},
        {"back", [](float t, EasingMode m) { return Easing::EaseBack(t, 1.7f, m); }},
        {"bounce", [](float t, EasingMode m) { return Easing::EaseBounce(t, 3, 2.0f, m); }},
        {"bounce with no bounces", [](float t, EasingMode m) { return Easing::EaseBounce(t, -2, 3.0f, m); }},
        {"bounce of bounciness 1", [](float t, EasingMode m) { return Easing::EaseBounce(t, 2, 1.0f, m); }},
    }};
}

TEST(Easing, EveryCurveRunsFromZeroToOneInEveryModeAndClampsItsInput) {
    for (const NamedCurve& curve : Curves()) {
        for (EasingMode mode : {EasingMode::EaseIn, EasingMode::EaseOut, EasingMode::EaseInOut}) {
            SCOPED_TRACE(curve.name + " mode " + std::to_string(static_cast<int>(mode)));
            EXPECT_NEAR(curve.ease(0.0f, mode), 0.0f, 1e-4f);
            EXPECT_NEAR(curve.ease(1.0f, mode), 1.0f, 1e-4f);
            // Exact equality is right here: a clamped 1.5 enters the curve as 1, so both sides
            // compute the same thing. The end points above get a tolerance for float rounding.
            EXPECT_EQ(curve.ease(1.5f, mode), curve.ease(1.0f, mode));
            EXPECT_EQ(curve.ease(-0.5f, mode), curve.ease(0.0f, mode));
        }
    }
}

TEST(Easing, CurvesTakeTheirShapeFromTheirParameters) {
    // The first half is the ease-in at double speed and half height: 0.25 doubles to 0.5, squares
    // to 0.25 and halves to 0.125. The second half mirrors it, so 0.75 gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(Easing::EaseQuadratic(0.25f, EasingMode::EaseInOut), 0.125f);
    EXPECT_FLOAT_EQ(Easing::EaseQuadratic(0.75f, EasingMode::EaseInOut), 0.875f);
    EXPECT_FLOAT_EQ(Easing::EaseQuartic(0.5f, EasingMode::EaseIn), 0.0625f);
    EXPECT_FLOAT_EQ(Easing::EaseQuadratic(0.25f, EasingMode::EaseOut), 1.0f - 0.75f * 0.75f);
    for (float t : {0.2f, 0.5f, 0.9f}) {
        // A negative second argument counts as 0 and leaves the plain cube, 0.125 at t = 0.5. A
        // positive one pulls the curve below that.
        EXPECT_FLOAT_EQ(Easing::EaseBack(t, -1.0f, EasingMode::EaseIn), t * t * t);
        EXPECT_LT(Easing::EaseBack(t, 1.0f, EasingMode::EaseIn), t * t * t);
    }
    // A bounciness of 1 or below computes as 1.001.
    for (float t : {0.1f, 0.45f, 0.8f}) {
        const float expected = Easing::EaseBounce(t, 3, 1.001f, EasingMode::EaseIn);
        EXPECT_FLOAT_EQ(Easing::EaseBounce(t, 3, 1.0f, EasingMode::EaseIn), expected);
        EXPECT_FLOAT_EQ(Easing::EaseBounce(t, 3, 0.5f, EasingMode::EaseIn), expected);
    }
    EXPECT_TRUE(Easing::BounceEase::IsOne(1.0f));
    // The substitute 1.001 must not itself count as one.
    EXPECT_FALSE(Easing::BounceEase::IsOne(1.001f));
}

TEST(AnimatorHelper, TweenersPlayForwardUnlessReversedAndARewindKeepsTheirTiming) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("tween");
    auto* tween = object->AddComponent<Engine::PositionTween>();
    tween->SetTo(Engine::Vector3(10.0f, 0.0f, 0.0f));
    tween->SetDuration(0.5f);
    tween->SetDelay(0.2f);
    // Switched off first, so that finding it enabled below proves that the helper did it.
    tween->SetEnabled(false);
    auto* runner = object->AddComponent<AnimationHelperTestsRunner>();
    // StartCoroutine runs the routine up to its first wait, which is why direction and enabled
    // state can be checked without a frame. Toggle is played as Forward.
    runner->StartCoroutine(AnimatorHelper::PlayTweenerInternal(tween, Engine::TweenDirection::Toggle, 0.0f));
    EXPECT_EQ(tween->Direction(), Engine::TweenDirection::Forward);
    EXPECT_TRUE(tween->Enabled());

    bool rewound = false;
    // The tween and the flag come in as parameters because a coroutine copies those into its
    // frame; captures would stay in the lambda object. The flag is set only once the inner rewind
    // has finished.
    auto rewind = [](Engine::Tweener* t, bool* done) -> Engine::Routine {
        co_yield AnimatorHelper::RewindTweener(t);
        *done = true;
    };
    runner->StartCoroutine(rewind(tween, &rewound));
    EXPECT_EQ(tween->Direction(), Engine::TweenDirection::Reverse);
    // The rewind borrows the tween with a duration of 0.1 and no delay. Three frames of 0.05 make
    // 0.15 seconds, enough to end it, after which the 0.5 and 0.2 set above must be back.
    EXPECT_FLOAT_EQ(tween->Duration(), 0.1f);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.0f);
    loop.RunFrames(3, 0.05);
    EXPECT_TRUE(rewound);
    EXPECT_FLOAT_EQ(tween->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.2f);
    EXPECT_FLOAT_EQ(object->Transform()->LocalPosition().x, 0.0f);
}

}  // namespace

namespace {

TEST(CameraUtil, PlanesBoundWhatTheCameraSees) {
    Engine::EngineLoop loop;
    auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
    // Away from the origin, so that planes which ignore the camera's position would show wrong
    // distances.
    camera->Transform()->SetLocalPosition(Engine::Vector3(1.0f, 2.0f, -10.0f));
    std::array<Engine::Plane, 6> planes;
    CameraUtil::CalculateFrustumPlanes(*camera, planes);
    std::array<Engine::Plane, 6> expected;
    Engine::CalculateFrustumPlanes(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), expected);
    for (size_t i = 0; i < planes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(planes[i].normal.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-4f);
        // For unit normals a dot product of 1 means the same direction, so a flipped plane would
        // give -1 and fail.
        EXPECT_NEAR(Engine::Vector3::Dot(planes[i].normal, expected[i].normal), 1.0f, 1e-5f);
        EXPECT_TRUE(planes[i].GetSide(Engine::Vector3(1.0f, 2.0f, 0.0f)));  // in front of the camera
    }
    // The camera stands at z = -10, so this point lies 1 unit behind it, and the plane at index 4
    // must reject it.
    EXPECT_FALSE(planes[4].GetSide(Engine::Vector3(1.0f, 2.0f, -11.0f)));  // behind it
}

}  // namespace
