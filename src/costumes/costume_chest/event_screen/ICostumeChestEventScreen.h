#pragma once
// Opens the costume chest event screen for a running costume chest event; the start-up action of
// that event reaches it through the service locator (bound by the composition root).
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::CostumeChest {

class ICostumeChestEventScreen {
public:
    virtual ~ICostumeChestEventScreen() = default;
    // Ends when the screen has closed: true after the back button or the event's end, false when
    // the screen went away without closing. Faults when the screen cannot be made (the event is
    // not a costume chest event, a service is missing).
    virtual Runtime::Task<bool> Open(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                     bool hasShownOnStartup) = 0;
};

}  // namespace Brask::Tezra::CostumeChest
