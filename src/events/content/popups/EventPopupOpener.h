#pragma once
// The opener of the generic live-event popup, as the start screen's event actions use it: it shows
// the popup from its template on the full-screen popup stack with the context the actions fill in.
// The live-event content registers EventPopupOpener in the service locator; without one no event
// popup opens (the actions log that).
//
// Main thread only.

#include <memory>

#include "events/content/popups/GUIEventPopupContexts.h"

namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
class IFullScreenPopupStack;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events {

class IEventPopupOpener {
public:
    virtual ~IEventPopupOpener() = default;
    // Shows the generic event popup on the full-screen popup stack; it raises ExitStarted when it
    // begins to close and Exited when it has closed. Null when it cannot be shown.
    virtual UI::GUIFullscreenPopup* ShowEventPopup(std::shared_ptr<GUIEventPopupInitContext> context) = 0;
};

namespace Content {

// Opens GUIEventPopup from the template the UI configuration maps to it, on the popup stack of the
// service locator's UI core (looked up at each opening). A missing context, a missing popup stack
// or a popup that fails to set itself up (its template or its content template missing, a content
// template without EventContent) is logged and answers null; a popup that failed half-way is
// destroyed, so nothing of it stays on screen.
class EventPopupOpener final : public IEventPopupOpener {
public:
    UI::GUIFullscreenPopup* ShowEventPopup(std::shared_ptr<GUIEventPopupInitContext> context) override;

private:
    static UI::IFullScreenPopupStack* PopupStack();
};

}  // namespace Content

}  // namespace Brask::Tezra::Events
