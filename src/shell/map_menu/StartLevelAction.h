#pragma once
// The map's start of the current level, as the main menu's start-level button and the gamepad ask
// for it; the saga map's controller implements it and is reached through the service locator.
//
// Main thread only.

#include <functional>
#include <memory>

namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::StartScreen {

class IStartLevelAction {
public:
    virtual ~IStartLevelAction() = default;
    // `onActionComplete` may be empty.
    virtual std::shared_ptr<UI::UIOperation> OnStartLevelPressed(std::function<void()> onActionComplete) = 0;
};

}  // namespace Brask::Tezra::StartScreen
