#pragma once
// Input: the pointer, touch and key state of the current frame, polled by the
// game. The state changes once a frame, when the loop raises InputUpdate
// (step 2 of a frame, see EngineLoop.h): "down" and "up" hold for the frame in
// which a button, key or touch changed, "held" for as long as it stays down.
// Headless, the state comes from an input source (ScriptedInput); without one
// nothing is ever pressed.
//
// The mouse counts as present from its first event on; touches are separate
// from the mouse (a touch does not move or press the mouse).
//
// Threads: main thread only. Without an EngineLoop every query answers
// "nothing pressed".

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

// Key codes as the engine numbers them (a subset).
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch {
    int32_t fingerId = 0;
    // Screen pixels.
    Vector2 position;
    // Since the previous frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The buttons of a connected gamepad: the four face buttons (A south, B east, X west, Y north),
// Start, Select, the directional pad and joystick button 12 (the power button).
enum class GamepadButton : int32_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    Start = 4,
    Select = 5,
    DPadUp = 6,
    DPadDown = 7,
    DPadLeft = 8,
    DPadRight = 9,
    JoystickButton12 = 10,
};
inline constexpr int32_t kGamepadButtonCount = 11;

class Input {
public:
    // Buttons 0 (left), 1 (right) and 2 (middle); others answer false.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Screen pixels; z is 0.
    static Vector3 MousePosition();
    // The wheel's movement in this frame (y is the usual wheel).
    static Vector2 MouseScrollDelta();
    static bool MousePresent();

    static int32_t TouchCount();
    // Throws ArgumentOutOfRangeException outside 0..TouchCount()-1.
    static Touch GetTouch(int32_t index);
    static std::vector<Touch> Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / gone down this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    // Virtual buttons by name: "Fire1" is the left mouse button. Another
    // name throws ArgumentException.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // Virtual axes by name: "Mouse ScrollWheel" is the wheel's movement of
    // this frame (y). Another name throws ArgumentException.
    static float GetAxis(std::string_view axisName);
    // Drops what went down, up or scrolled in this frame, so that later
    // readers of this frame see no press (held buttons stay held).
    static void ResetInputAxes();

    // Whether a gamepad is connected; its buttons answer false while none is.
    static bool IsGamepadConnected();
    static bool GetGamepadButton(GamepadButton button);
    // Went down in this frame.
    static bool GetGamepadButtonDown(GamepadButton button);
};

}  // namespace Engine
