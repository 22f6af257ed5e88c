#pragma once
// The generic live-event popup as the start-up actions open it, until the event content feature
// brings the popup itself: what the actions fill in, and the opener that shows the popup with it.
// The feature implements the opener and registers it in the service locator; without one no event
// popup opens (the actions log that).
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::StartScreen {
class StartScreenStateInfo;
}
namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
}

namespace Brask::Tezra::Events {

// What every event popup is opened with.
struct GUIEventPopupBaseInitContext {
    virtual ~GUIEventPopupBaseInitContext() = default;

    std::shared_ptr<const GameServer::Common::Models::Events::Event> Event;
    // Where the popup opens from, and where its go-to opens the next screen from; none: the centre.
    Engine::Transform* PopupOrigin = nullptr;
    Engine::Transform* GoToPopupOrigin = nullptr;
    // Called when the popup leaves the start screen for another game state; may be empty.
    std::function<void()> OnSwitchState;
    std::shared_ptr<StartScreen::StartScreenStateInfo> StartScreenContext;
    // Called with the event's type when the player leaves through the go-to button, after the
    // popup's own go-to handling.
    std::function<void(GameServer::Common::Models::Events::EventType)> OnGoToPressed;
    bool HasShownOnStartup = false;
    bool IsGoToEnabled = false;
};

struct GUIEventPopupInitContext : GUIEventPopupBaseInitContext {
    bool OverridePopupModules = false;
    // The object template of the popup's body; none: the popup's default body.
    std::optional<std::string> ContentTemplate;
    bool IsAnniversaryEvent = false;
};

class IEventPopupOpener {
public:
    virtual ~IEventPopupOpener() = default;
    // Shows the generic event popup on the full-screen popup stack; it raises ExitStarted when it
    // begins to close and Exited when it has closed. Null when it cannot be shown.
    virtual UI::GUIFullscreenPopup* ShowEventPopup(std::shared_ptr<GUIEventPopupInitContext> context) = 0;
};

}  // namespace Brask::Tezra::Events
