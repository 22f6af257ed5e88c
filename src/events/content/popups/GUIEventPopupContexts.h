#pragma once
// What an event popup is opened with: the event, where it opens from, how the start screen was
// entered, and the opener's callbacks. The generic popup adds the template of its content.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::StartScreen {
class StartScreenStateInfo;
}

namespace Brask::Tezra::Events {

struct GUIEventPopupBaseInitContext : UI::GUIPopup::InitContextBase {
    std::shared_ptr<const GameServer::Common::Models::Events::Event> Event;
    // Where the go-to opens the next screen from; none: the centre.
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

// Also what the popup hands its content: the content may set IsAnniversaryEvent and IsGoToEnabled.
struct GUIEventPopupInitContext : GUIEventPopupBaseInitContext {
    bool OverridePopupModules = false;
    // The object template of the popup's body; none: the popup's default body.
    std::optional<std::string> ContentTemplate;
    bool IsAnniversaryEvent = false;
};

}  // namespace Brask::Tezra::Events
