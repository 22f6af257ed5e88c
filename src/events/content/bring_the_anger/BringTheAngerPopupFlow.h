#pragma once
// The bring-the-anger popup's opening from the start screen: a pig-pop counter of its own for the
// event (from its start, goal and end times and its pop target), the view model over that counter,
// the clock and the player's own count, and the popup shown with it. The counter's two routines run
// on the popup while it is open and are stopped once it has closed, gone, or the opening itself
// ends. Without the clock or the own count's controller the popup does not open, with a warning.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routines/Routine.h"
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Events::BringTheAnger {

class BringTheAngerEventController;

struct BringTheAngerPopupFlowServices {
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // The counter's draws; null: the engine's.
    std::shared_ptr<Commons::Stagebind::IRandom> Random;
    std::shared_ptr<BringTheAngerEventController> Counts;
    // The popup shown with the context; null when it cannot be made. None: on the UI core's popup
    // stack of the moment.
    std::function<GUIBringTheAngerEventPopup*(std::shared_ptr<GUIBringTheAngerPopupInitContext>)> ShowPopup;

    // The service locator's clock, random source and controller.
    static BringTheAngerPopupFlowServices FromServiceLocator();
};

Engine::Routine ShowBringTheAngerEventPopup(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                            BringTheAngerPopupFlowServices services);

}  // namespace Brask::Tezra::Events::BringTheAnger
