#pragma once
// One connecting popup at a time for the routines of one flow: a second show while one is open
// does nothing, and the close takes the open one down after its tween.

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Hatchling::Wirework {

struct SingleConnectingPopup {
    std::function<void()> Show;
    std::function<Engine::Routine()> Close;
};

// `stack` is asked at each show; without one the show logs an error under `logTag` and does nothing.
SingleConnectingPopup MakeSingleConnectingPopup(std::function<std::shared_ptr<UI::IConnectingPopupStack>()> stack,
                                                std::string logTag);

}  // namespace Brask::Tezra::Hatchling::Wirework
