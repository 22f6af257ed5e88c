/*
 * Answers the game's polling queries from the InputData held in the UI loop's state. Each query
 * fetches that data afresh through CurrentInputData and keeps nothing itself, so its answer is
 * only as current as the loop's last update. When there is no loop state, queries fall back to
 * false, zero or an empty list, while GetTouch throws. The virtual button queries translate a name
 * to a mouse button and then go through the mouse queries.
 */
#include "engine/ui/Input.h"

#include <string>

#include "engine/ui/detail/UiLoopState.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// Null when no loop state exists, so callers must test the pointer before reading through it. The
// pointer leads into the loop's own state and is fetched anew for each query, not stored.
const Detail::InputData* CurrentInputData() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    return state != nullptr ? &state->input : nullptr;
}

// Must be tested before the button is cast to size_t for indexing: -1 would become a huge index.
bool ValidButton(int32_t button) { return button >= 0 && button < 3; }

// The mouse button behind a virtual button.
int32_t VirtualButton(std::string_view name) {
    if (name == "Fire1") return 0;
    // An unknown name is an error here, unlike an out-of-range button number, which merely answers
    // false.
    throw Runtime::ArgumentException("Input Button " + std::string(name) + " is not setup.", "buttonName");
}

// An enum with a fixed underlying type can hold values outside its enumerators, so the range is
// checked before indexing: 10 passes, 11 does not.
bool ValidGamepadButton(GamepadButton button) {
    return static_cast<int32_t>(button) >= 0 && static_cast<int32_t>(button) < kGamepadButtonCount;
}

}  // namespace

bool Input::GetMouseButton(int32_t button) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && ValidButton(button) && data->mouseHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int32_t button) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && ValidButton(button) && data->mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int32_t button) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && ValidButton(button) && data->mouseUp[static_cast<size_t>(button)];
}

Vector3 Input::MousePosition() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr ? Vector3(data->mousePosition) : Vector3::Zero();
}

Vector2 Input::MouseScrollDelta() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr ? data->scrollDelta : Vector2::Zero();
}

bool Input::MousePresent() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->mousePresent;
}

int32_t Input::TouchCount() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr ? static_cast<int32_t>(data->touches.size()) : 0;
}

Touch Input::GetTouch(int32_t index) {
    const Detail::InputData* data = CurrentInputData();
    // Without loop data there are no touches, so every index is refused, 0 included.
    if (data == nullptr || index < 0 || index >= static_cast<int32_t>(data->touches.size())) {
        throw Runtime::ArgumentOutOfRangeException("index", "Index out of bounds.");
    }
    return data->touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::Touches() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr ? data->touches : std::vector<Touch>();
}

bool Input::GetKey(KeyCode key) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->keysHeld.contains(static_cast<int32_t>(key));
}

bool Input::GetKeyDown(KeyCode key) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->keysDown.contains(static_cast<int32_t>(key));
}

bool Input::GetKeyUp(KeyCode key) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->keysUp.contains(static_cast<int32_t>(key));
}

// Mouse buttons and keys are kept apart, so both are looked at; touches and gamepad buttons do not
// count.
bool Input::AnyKey() {
    const Detail::InputData* data = CurrentInputData();
    if (data == nullptr) return false;
    for (bool held : data->mouseHeld) {
        if (held) return true;
    }
    return !data->keysHeld.empty();
}

bool Input::AnyKeyDown() {
    const Detail::InputData* data = CurrentInputData();
    if (data == nullptr) return false;
    for (bool down : data->mouseDown) {
        if (down) return true;
    }
    return !data->keysDown.empty();
}

// The name is resolved before any state is read, so an unknown name throws even when there is no
// loop.
bool Input::GetButton(std::string_view buttonName) { return GetMouseButton(VirtualButton(buttonName)); }

bool Input::GetButtonDown(std::string_view buttonName) { return GetMouseButtonDown(VirtualButton(buttonName)); }

bool Input::GetButtonUp(std::string_view buttonName) { return GetMouseButtonUp(VirtualButton(buttonName)); }

bool Input::IsGamepadConnected() {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->gamepadConnected;
}

// The connection is tested first, so a flag still set in gamepadHeld is not reported while no
// gamepad is connected.
bool Input::GetGamepadButton(GamepadButton button) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->gamepadConnected && ValidGamepadButton(button) &&
           data->gamepadHeld[static_cast<size_t>(button)];
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    const Detail::InputData* data = CurrentInputData();
    return data != nullptr && data->gamepadConnected && ValidGamepadButton(button) &&
           data->gamepadDown[static_cast<size_t>(button)];
}

}  // namespace Engine
