#pragma once
// The opener of the generic live-event popup as the start-up actions use it, until the event
// content feature brings its own: it shows the popup with the context the actions fill in.
// The feature implements the opener and registers it in the service locator; without one no event
// popup opens (the actions log that).
//
// Main thread only.

#include <memory>

#include "events/content/popups/GUIEventPopupContexts.h"

namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
}

namespace Brask::Tezra::Events {

class IEventPopupOpener {
public:
    virtual ~IEventPopupOpener() = default;
    // Shows the generic event popup on the full-screen popup stack; it raises ExitStarted when it
    // begins to close and Exited when it has closed. Null when it cannot be shown.
    virtual UI::GUIFullscreenPopup* ShowEventPopup(std::shared_ptr<GUIEventPopupInitContext> context) = 0;
};

}  // namespace Brask::Tezra::Events
