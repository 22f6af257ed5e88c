/*
 * Builds a pair of show and close functions that share one heap-held slot for the open popup, so
 * copies of the pair still act on the same popup.
 */
#include "pet/SingleConnectingPopup.h"

#include <utility>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Hatchling::Wirework {

SingleConnectingPopup MakeSingleConnectingPopup(std::function<std::shared_ptr<UI::IConnectingPopupStack>()> stack,
                                                std::string logTag) {
    auto open = std::make_shared<std::shared_ptr<UI::IConnectingPopup>>();
    SingleConnectingPopup popup;
    popup.Show = [stack = std::move(stack), open, logTag = std::move(logTag)] {
        if (*open) return;
        auto connecting = stack ? stack() : nullptr;
        if (!connecting) {
            Engine::Debug::LogError(logTag + " No connecting popup stack is bound.");
            return;
        }
        *open =
            connecting->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    };
    popup.Close = [open]() -> Engine::Routine {
        // Emptying the slot before the tween is yielded lets a show during the tween open a new
        // popup, while a second close finds nothing to take down.
        auto shown = std::move(*open);
        *open = nullptr;
        if (shown) {
            if (auto closing = shown->BackAfterTween()) co_yield closing;
        }
    };
    return popup;
}

}  // namespace Brask::Tezra::Hatchling::Wirework
