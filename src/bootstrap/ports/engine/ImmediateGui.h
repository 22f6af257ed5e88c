#pragma once
// Immediate-mode controls: a component's OnGUI draws its controls every time
// the controls are drawn, and a control answers whether the player used it
// since the last drawing. Headless, the drawing is recorded for the host and
// tests, and the host presses a button by its text.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {

class ImmediateGui {
public:
    ImmediateGui() = delete;

    struct DrawnButton {
        Rect position;
        std::string text;
    };

    // How a label's text is drawn.
    struct Style {
        int32_t fontSize = 0;
        Color textColor = Color::White();
    };

    struct DrawnLabel {
        Rect position;
        std::string text;
        Style style;
    };

    static void Label(Rect position, std::string text, const Style& style) {
        Get().labels.push_back({position, std::move(text), style});
    }

    // Draws a button at `position` (pixels, origin at the top-left corner);
    // true once after PressButton(text).
    static bool Button(Rect position, std::string text) {
        State& state = Get();
        bool pressed = false;
        for (auto it = state.pressed.begin(); it != state.pressed.end(); ++it) {
            if (*it == text) {
                state.pressed.erase(it);
                pressed = true;
                break;
            }
        }
        state.drawn.push_back({position, std::move(text)});
        return pressed;
    }

    // Host side.
    static void PressButton(std::string text) { Get().pressed.push_back(std::move(text)); }
    static const std::vector<DrawnButton>& DrawnButtons() { return Get().drawn; }
    static const std::vector<DrawnLabel>& DrawnLabels() { return Get().labels; }
    // Forgets what was drawn and every press no button has taken yet.
    static void Clear() {
        Get().drawn.clear();
        Get().labels.clear();
        Get().pressed.clear();
    }

private:
    struct State {
        std::vector<DrawnButton> drawn;
        std::vector<DrawnLabel> labels;
        std::vector<std::string> pressed;
    };
    static State& Get() {
        static State s_state;
        return s_state;
    }
};

}  // namespace Engine
