/*
 * Reads the named axis through MouseScrollDelta and clears the one-frame input flags in the loop
 * state that the other Input queries read.
 */
#include <string>

#include "engine/ui/Input.h"
#include "engine/ui/detail/UiLoopState.h"
#include "runtime/Exception.h"

namespace Engine {

float Input::GetAxis(std::string_view axisName) {
    if (axisName != "Mouse ScrollWheel") {
        throw Runtime::ArgumentException("Input Axis " + std::string(axisName) + " is not setup.", "axisName");
    }
    return MouseScrollDelta().y;
}

void Input::ResetInputAxes() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    // Without a loop there is nothing to clear, so the call does nothing.
    if (state == nullptr) return;
    Detail::InputData& input = state->input;
    input.mouseDown.fill(false);
    input.mouseUp.fill(false);
    input.scrollDelta = Vector2();
    input.keysDown.clear();
    input.keysUp.clear();
    input.gamepadDown.fill(false);
}

}  // namespace Engine
