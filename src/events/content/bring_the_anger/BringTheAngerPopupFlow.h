#pragma once
// The bring-the-anger popup's opening from the start screen: the view model over the global
// pig-pop tracker, the clock and the player's own count, the popup shown with it, and the end once
// the popup has closed or gone. Without a pig-pop tracker (or the own count's controller) the
// popup does not open, with a warning.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routines/Routine.h"
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"
#include "social/home/RealTimeDataTracker.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Events::BringTheAnger {

class BringTheAngerEventController;

struct BringTheAngerPopupFlowServices {
    std::shared_ptr<Social::IRealTimeDataTracker<int64_t>> PigPops;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<BringTheAngerEventController> Counts;
    // The popup shown with the context; null when it cannot be made. None: on the UI core's popup
    // stack of the moment.
    std::function<GUIBringTheAngerEventPopup*(std::shared_ptr<GUIBringTheAngerPopupInitContext>)> ShowPopup;

    // The service locator's tracker, clock and controller.
    static BringTheAngerPopupFlowServices FromServiceLocator();
};

Engine::Routine ShowBringTheAngerEventPopup(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                            BringTheAngerPopupFlowServices services);

}  // namespace Brask::Tezra::Events::BringTheAnger
