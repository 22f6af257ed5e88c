/*
 * Queues input events by frame and replays them into the loop's input state. The script methods
 * each build events and pass them to Add, which refuses frames already begun and keeps the queue
 * sorted. When the loop calls Apply, the due events come off the front and change the held state,
 * the one-frame down and up marks, and the touches. A release due in the frame of its press goes
 * back into the queue for the next frame, so the order of the queue matters to both Add and Apply.
 */
#include "engine/ui/ScriptedInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/ui/detail/UiLoopState.h"
#include "runtime/Exception.h"

namespace Engine {

// Registers a raw pointer to this object with the loop, which is why the class can't be copied and
// the destructor has to withdraw it.
ScriptedInput::ScriptedInput() {
    Detail::UiLoopState* state = Detail::UiLoopState::Current();
    if (state == nullptr) throw Runtime::InvalidOperationException("Scripted input needs a running engine loop.");
    if (state->source != nullptr) {
        throw Runtime::InvalidOperationException("The engine loop already has an input source.");
    }
    state->source = this;
}

ScriptedInput::~ScriptedInput() {
    // Existing may answer null when the loop state is already gone, and the source is cleared only
    // if it is still this object.
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state != nullptr && state->source == this) state->source = nullptr;
}

int32_t ScriptedInput::NextFrame() { return Time::FrameCount() + 1; }

void ScriptedInput::Add(Event event) {
    if (event.frame <= Time::FrameCount()) {
        throw Runtime::ArgumentOutOfRangeException(
            "frame", "Input can only be scripted for frames that have not begun; the next frame is " +
                         std::to_string(NextFrame()) + ".");
    }
    // upper_bound finds the place after the events of the same frame, which keeps them in the
    // order written. With frames 3, 5, 5, 8 queued, a new event for 5 goes in just before the 8.
    auto after = std::upper_bound(m_events.begin(), m_events.end(), event.frame,
                                  [](int32_t frame, const Event& existing) { return frame < existing.frame; });
    m_events.insert(after, event);
}

void ScriptedInput::PointerDown(int32_t frame, Vector2 position, int32_t pointer) {
    Add({frame, Kind::Down, pointer, position, KeyCode::None, 0.0f});
}

void ScriptedInput::PointerMove(int32_t frame, Vector2 position, int32_t pointer) {
    Add({frame, Kind::Move, pointer, position, KeyCode::None, 0.0f});
}

void ScriptedInput::PointerUp(int32_t frame, Vector2 position, int32_t pointer) {
    Add({frame, Kind::Up, pointer, position, KeyCode::None, 0.0f});
}

int32_t ScriptedInput::Tap(int32_t frame, Vector2 position, int32_t pointer) {
    PointerDown(frame, position, pointer);
    // The frame after the press, so Apply has no need to carry the release over.
    PointerUp(frame + 1, position, pointer);
    return frame + 1;
}

// Drag(10, (0,0), (100,0), 4) queues the press for frame 10, moves to x 25, 50, 75 and 100 for
// frames 11 to 14, and the release for frame 15, which is the answer. The step count is checked
// before anything is queued, so a bad count leaves no lone press behind.
int32_t ScriptedInput::Drag(int32_t frame, Vector2 from, Vector2 to, int32_t steps, int32_t pointer) {
    if (steps < 1) throw Runtime::ArgumentOutOfRangeException("steps", "A drag needs at least one move.");
    PointerDown(frame, from, pointer);
    for (int32_t step = 1; step <= steps; ++step) {
        float t = static_cast<float>(step) / static_cast<float>(steps);
        PointerMove(frame + step, Vector2::LerpUnclamped(from, to, t), pointer);
    }
    PointerUp(frame + steps + 1, to, pointer);
    return frame + steps + 1;
}

void ScriptedInput::KeyDown(int32_t frame, KeyCode key) { Add({frame, Kind::KeyDown, kMouse, {}, key, 0.0f}); }

void ScriptedInput::KeyUp(int32_t frame, KeyCode key) { Add({frame, Kind::KeyUp, kMouse, {}, key, 0.0f}); }

void ScriptedInput::Scroll(int32_t frame, float delta) { Add({frame, Kind::Scroll, kMouse, {}, KeyCode::None, delta}); }

void ScriptedInput::PointerCancel(int32_t frame, int32_t pointer) {
    Add({frame, Kind::Cancel, pointer, {}, KeyCode::None, 0.0f});
}

// The flag travels in the event's amount, where Apply reads anything but zero as connected.
void ScriptedInput::GamepadConnected(int32_t frame, bool connected) {
    Add({frame, Kind::Gamepad, kMouse, {}, KeyCode::None, connected ? 1.0f : 0.0f});
}

void ScriptedInput::GamepadButtonDown(int32_t frame, GamepadButton button) {
    Add({frame, Kind::PadDown, kMouse, {}, KeyCode::None, 0.0f, button});
}

void ScriptedInput::GamepadButtonUp(int32_t frame, GamepadButton button) {
    Add({frame, Kind::PadUp, kMouse, {}, KeyCode::None, 0.0f, button});
}

// Works through the due events in queue order. The three lists live for one call only: they record
// which pointers went down in this pass and which events have to wait because of that.
void ScriptedInput::Apply(int32_t frame, Detail::InputData& input) {
    std::vector<Event> carried;
    std::vector<int32_t> pressedNow;  // pointers pressed in this frame
    std::vector<int32_t> deferred;    // pointers whose later events wait for the next frame
    auto contains = [](const std::vector<int32_t>& list, int32_t pointer) {
        return std::find(list.begin(), list.end(), pointer) != list.end();
    };
    size_t used = 0;
    // Events for earlier frames are taken too, so one whose frame was passed over is applied late
    // instead of blocking the front of the queue.
    for (; used < m_events.size() && m_events[used].frame <= frame; ++used) {
        const Event& event = m_events[used];
        bool pointerEvent = event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up ||
                            event.kind == Kind::Cancel;
        // Once a pointer's release is put off, its later events must wait as well. For down, up,
        // down in one frame, the second press would otherwise be applied before the release it
        // follows.
        if (pointerEvent && contains(deferred, event.pointer)) {
            carried.push_back(event);
            continue;
        }
        switch (event.kind) {
            case Kind::Down:
                if (event.pointer == kMouse) {
                    input.mousePresent = true;
                    input.mousePosition = event.position;
                    // Pressing a button that is already held moves the cursor but marks no second
                    // press, and isn't noted in pressedNow.
                    if (!input.mouseHeld[0]) {
                        input.mouseHeld[0] = true;
                        input.mouseDown[0] = true;
                        pressedNow.push_back(kMouse);
                    }
                } else if (input.FindTouch(event.pointer) == nullptr) {
                    Touch touch;
                    touch.fingerId = event.pointer;
                    touch.position = event.position;
                    touch.deltaTime = Time::UnscaledDeltaTime();
                    touch.phase = TouchPhase::Began;
                    input.touches.push_back(touch);
                    pressedNow.push_back(event.pointer);
                } else {
                    Debug::LogWarning("Scripted input: finger " + std::to_string(event.pointer) +
                                      " is already down; the second press is ignored.");
                }
                break;
            case Kind::Move:
                if (event.pointer == kMouse) {
                    input.mousePresent = true;
                    input.mousePosition = event.position;
                } else if (Touch* touch = input.FindTouch(event.pointer)) {
                    // Adds up the movement over several moves in one pass: from x 10 to 15 and
                    // then to 30 adds 5 and 15. The delta needs the old position, so it is taken
                    // before that is overwritten. A finger that isn't down is ignored.
                    touch->deltaPosition += event.position - touch->position;
                    touch->position = event.position;
                    touch->phase = TouchPhase::Moved;
                }
                break;
            case Kind::Up:
                // A press and a release both due in frame 7 would leave nothing held for the game
                // to see, so the release moves to frame 8. A press from an earlier frame is
                // released at once.
                if (contains(pressedNow, event.pointer)) {
                    carried.push_back(event);
                    deferred.push_back(event.pointer);
                } else if (event.pointer == kMouse) {
                    input.mousePosition = event.position;
                    if (input.mouseHeld[0]) {
                        input.mouseHeld[0] = false;
                        input.mouseUp[0] = true;
                    }
                } else if (Touch* touch = input.FindTouch(event.pointer)) {
                    // The lift may be at a new place, so its last stretch counts as movement. The
                    // touch stays in the list with phase Ended instead of being removed here.
                    touch->deltaPosition += event.position - touch->position;
                    touch->position = event.position;
                    touch->phase = TouchPhase::Ended;
                }
                break;
            case Kind::KeyDown:
                // The insert reports whether the key was new, so repeating a key that is held
                // marks no further press. Release works the same way: only a key that was held is
                // marked as up.
                if (input.keysHeld.insert(static_cast<int32_t>(event.key)).second) {
                    input.keysDown.insert(static_cast<int32_t>(event.key));
                }
                break;
            case Kind::KeyUp:
                if (input.keysHeld.erase(static_cast<int32_t>(event.key)) != 0) {
                    input.keysUp.insert(static_cast<int32_t>(event.key));
                }
                break;
            case Kind::Scroll:
                input.mousePresent = true;
                // Added, not assigned, so several wheel events in one frame sum up.
                input.scrollDelta.y += event.amount;
                break;
            case Kind::Cancel:
                // Put off like a release, so a touch cancelled in the frame it began is still seen
                // as begun first.
                if (contains(pressedNow, event.pointer)) {
                    carried.push_back(event);
                    deferred.push_back(event.pointer);
                } else if (Touch* touch = input.FindTouch(event.pointer)) {
                    touch->phase = TouchPhase::Canceled;
                }
                break;
            case Kind::Gamepad:
                input.gamepadConnected = event.amount != 0.0f;
                if (!input.gamepadConnected) input.gamepadHeld.fill(false);
                break;
            case Kind::PadDown:
                if (input.gamepadConnected) {
                    auto index = static_cast<size_t>(event.button);
                    // The cast turns a negative button value into a huge index, so this one
                    // comparison covers both ends of the array. A button already held gives no new
                    // press.
                    if (index < input.gamepadHeld.size() && !input.gamepadHeld[index]) {
                        input.gamepadHeld[index] = true;
                        input.gamepadDown[index] = true;
                    }
                }
                break;
            case Kind::PadUp:
                if (static_cast<size_t>(event.button) < input.gamepadHeld.size()) {
                    input.gamepadHeld[static_cast<size_t>(event.button)] = false;
                }
                break;
        }
    }
    // The used events must go before the carried ones are put back, or the erase would remove the
    // wrong entries.
    m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(used));
    // A release in the frame of its press, and what follows it for that
    // pointer, go to the front of the next frame in their order.
    for (Event& event : carried) event.frame = frame + 1;
    // What remains in the queue is for frame + 1 or later, so placing the carried events in front
    // keeps the queue sorted and lets them run before events written for that next frame.
    m_events.insert(m_events.begin(), carried.begin(), carried.end());
}

}  // namespace Engine
