// The virtual "Fire1" button, the gamepad's buttons, cancelled touches and the
// camera's frustum planes.
#include <gtest/gtest.h>

#include <array>

#include "engine/math/Plane.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/Exception.h"

namespace {

using Engine::GamepadButton;
using Engine::Input;
using Engine::ScriptedInput;

// Each test queues its input events for given frame numbers, then runs the loop up to those frames
// and reads Input. An event has to be queued before the loop reaches its frame.
class GameInput : public EngineTests::EngineTest {
protected:
    // Steps only while the frame count is below the target, so a target already reached runs
    // nothing and the loop cannot go back. Tests must therefore ask for their frames in rising
    // order.
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }
    ScriptedInput input;
};

TEST_F(GameInput, Fire1IsTheLeftMouseButtonAndOtherNamesAreRefused) {
    // Frames are counted on from NextFrame rather than from a fixed number, so the test does not
    // depend on how many frames have already run.
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, {10.0f, 10.0f});
    StepTo(frame);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    // Nothing is scripted for this second frame: the press is still held, but it is no longer new.
    StepTo(frame + 1);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_THROW(Input::GetButtonDown("Jump"), Runtime::ArgumentException);
}

TEST_F(GameInput, TheGamepadsButtonGoesDownForOneFrameOnlyWhileConnected) {
    int32_t frame = ScriptedInput::NextFrame();
    input.GamepadButtonDown(frame, GamepadButton::A);  // not connected yet: ignored
    input.GamepadConnected(frame + 1, true);
    input.GamepadButtonDown(frame + 1, GamepadButton::A);
    StepTo(frame);
    EXPECT_FALSE(Input::IsGamepadConnected());
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    StepTo(frame + 1);
    EXPECT_TRUE(Input::IsGamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::B));
    StepTo(frame + 2);
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    // The pad is disconnected while A is still held and no release is scripted, so losing the
    // connection alone has to clear the held state.
    input.GamepadConnected(frame + 3, false);
    StepTo(frame + 3);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
}

// Each button takes two frames, down on the first and up on the second, so no earlier button is
// still held when the next one is pressed. The seven buttons use 14 frames.
TEST_F(GameInput, EveryPadButtonIsReadOnItsOwn) {
    const GamepadButton buttons[] = {GamepadButton::Start,           GamepadButton::Select,   GamepadButton::DPadUp,
                                     GamepadButton::DPadDown,        GamepadButton::DPadLeft, GamepadButton::DPadRight,
                                     GamepadButton::JoystickButton12};
    int32_t frame = ScriptedInput::NextFrame();
    input.GamepadConnected(frame, true);
    for (GamepadButton button : buttons) {
        input.GamepadButtonDown(frame, button);
        input.GamepadButtonUp(frame + 1, button);
        StepTo(frame);
        // Sweeps the whole range of button values, not just those listed above, so a press that
        // also shows up under another button fails here.
        for (int32_t other = 0; other < Engine::kGamepadButtonCount; ++other) {
            const bool same = other == static_cast<int32_t>(button);
            EXPECT_EQ(Input::GetGamepadButton(static_cast<GamepadButton>(other)), same) << other;
            EXPECT_EQ(Input::GetGamepadButtonDown(static_cast<GamepadButton>(other)), same) << other;
        }
        StepTo(frame + 1);
        EXPECT_FALSE(Input::GetGamepadButton(button));
        frame += 2;
    }
    // The count is one past the last button value; asking for it must read as not pressed.
    EXPECT_FALSE(Input::GetGamepadButton(static_cast<GamepadButton>(Engine::kGamepadButtonCount)));
}

TEST_F(GameInput, ACancelledTouchReportsItsPhaseForOneFrameAndIsThenGone) {
    int32_t frame = ScriptedInput::NextFrame();
    input.PointerDown(frame, {5.0f, 5.0f}, 0);
    input.PointerCancel(frame, 0);  // carried to the next frame, as a release is
    StepTo(frame);
    // Stops the test here if there is no touch, since GetTouch(0) below relies on one.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Began);
    StepTo(frame + 1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Canceled);
    StepTo(frame + 2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(GameInput, TheFrustumPlanesKeepBoxesInViewAndRejectThoseOutside) {
    Engine::GameObject* object = Make("Camera");
    object->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // The size is half the view's height, so the view spans y from -5 to 5. The box centred at 7
    // starts at 6.5 and is outside, while the one at 5.4 starts at 4.9 and still counts.
    camera->SetOrthographicSize(5.0f);
    std::array<Engine::Plane, 6> planes;
    camera->CalculateFrustumPlanes(planes);
    struct Case {
        Engine::Vector3 center;
        Engine::Vector3 size;
        bool visible;
    };
    // Half the view's width follows from the aspect ratio, so the box beside the view is placed
    // relative to it and stays outside at any screen shape.
    float halfWidth = 5.0f * camera->Aspect();
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{0.0f, 7.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 5.4f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},  // straddles the top edge
        {{halfWidth + 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 0.0f, -20.0f}, {1.0f, 1.0f, 1.0f}, false},   // behind the camera
        {{0.0f, 0.0f, 2000.0f}, {1.0f, 1.0f, 1.0f}, false},  // beyond the far plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::TestPlanesAABB(planes, Engine::Bounds(c.center, c.size)), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    }
    // Unit normals make a plane's distance to a point a true length, which a box test alone would
    // not reveal.
    for (const Engine::Plane& plane : planes) EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
}

}  // namespace
