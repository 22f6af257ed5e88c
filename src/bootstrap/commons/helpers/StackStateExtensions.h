#pragma once
// Waiting for a full-screen popup to reach the top of the popup stack. Main thread only.

#include <memory>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
class IPopupStackTop;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Commons::UI {

class StackStateExtensions {
public:
    StackStateExtensions() = delete;
    // Checks now and then once a frame; completes when the popup is on top (at once when it already
    // is), never when it never gets there. The token ends the wait cancelled, so that a caller that
    // goes away can stop it.
    static Runtime::Task<void> WaitUntilTopOfStackAsync(const Tezra::UI::GUIFullscreenPopup* popup,
                                                        std::shared_ptr<Tezra::UI::IPopupStackTop> popupStack,
                                                        Runtime::CancellationToken cancellationToken);
};

}  // namespace Brask::Tezra::Commons::UI
