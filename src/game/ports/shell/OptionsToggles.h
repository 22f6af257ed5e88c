#pragma once
// What the run's pause menu uses of the options screen's music, sound and haptics toggles: scene
// components of the shell (start_screen/GUIOptions.h) that the menu's template places, each over
// its own button. Found on the toggle's object as a component of this type.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

class IOptionsToggle {
public:
    virtual ~IOptionsToggle() = default;
    // Binds the toggle's button on `layer`.
    virtual void Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Flips the setting, as a press of the toggle's button does.
    virtual std::shared_ptr<UI::UIOperation> Toggle() = 0;
};

}  // namespace Brask::Tezra::StartScreen
