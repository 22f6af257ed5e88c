#pragma once
// ScriptedInput: the input source of tests (and of a headless host): pointer,
// key and wheel events written down in advance for chosen frames, applied
// when the loop reaches them (see Input.h). Frames are numbered as
// Time::FrameCount() numbers them, so the next frame to run is NextFrame().
//
// Pointers: kMouse is the left mouse button; 0 and up are touches (finger
// ids). A pointer's events of one frame apply in the order written, except
// that a release written for the frame of its press is carried to the next
// frame, so every press lasts at least one frame.
//
// Lifetime: constructing one makes it the running loop's input source (one at
// a time: a second throws InvalidOperationException, as does constructing one
// without a loop); destroying it removes it. Events still pending are dropped
// with it.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/math/Vector.h"
#include "engine/ui/Input.h"

namespace Engine {

namespace Detail {
struct InputData;
}

class ScriptedInput {
public:
    static constexpr int32_t kMouse = -1;

    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Time::FrameCount() + 1.
    static int32_t NextFrame();

    // Each takes the frame the event belongs to; a frame that has already
    // begun throws ArgumentOutOfRangeException.
    void PointerDown(int32_t frame, Vector2 position, int32_t pointer = kMouse);
    // Moves a held pointer (for the mouse also one that is up: hovering).
    void PointerMove(int32_t frame, Vector2 position, int32_t pointer = kMouse);
    void PointerUp(int32_t frame, Vector2 position, int32_t pointer = kMouse);
    // Down on `frame`, up on the next frame, both at `position`. Answers the
    // frame of the release.
    int32_t Tap(int32_t frame, Vector2 position, int32_t pointer = kMouse);
    // Down at `from` on `frame`, then `steps` (at least 1) even moves on the
    // following frames ending at `to`, then up at `to` on the frame after the
    // last move. Answers the frame of the release.
    int32_t Drag(int32_t frame, Vector2 from, Vector2 to, int32_t steps, int32_t pointer = kMouse);
    void KeyDown(int32_t frame, KeyCode key);
    void KeyUp(int32_t frame, KeyCode key);
    // Adds `delta` to the wheel's movement of that frame.
    void Scroll(int32_t frame, float delta);
    // The platform took a held touch away (phase Canceled for that frame).
    void PointerCancel(int32_t frame, int32_t pointer);
    // A gamepad comes or goes; going releases its buttons.
    void GamepadConnected(int32_t frame, bool connected);
    // Needs a connected gamepad at that frame; otherwise ignored.
    void GamepadButtonDown(int32_t frame, GamepadButton button);
    void GamepadButtonUp(int32_t frame, GamepadButton button);

    // Events not yet applied.
    size_t PendingCount() const noexcept { return m_events.size(); }

    // For the loop: applies the events of `frame` to the input state.
    void Apply(int32_t frame, Detail::InputData& input);

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Scroll, Cancel, Gamepad, PadDown, PadUp };
    struct Event {
        int32_t frame = 0;
        Kind kind = Kind::Move;
        int32_t pointer = kMouse;
        Vector2 position;
        KeyCode key = KeyCode::None;
        float amount = 0.0f;
        GamepadButton button = GamepadButton::A;
    };
    void Add(Event event);

    // By frame, in the order written within a frame. A frame takes its events off the front, so
    // what is left waiting is not moved each frame.
    std::deque<Event> m_events;
};

}  // namespace Engine
