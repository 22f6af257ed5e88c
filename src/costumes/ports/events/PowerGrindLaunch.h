#pragma once
// What the tower-climb go-to asks of the live events: the first running event of a type that has a
// popup, and the tower-climb event's popup factory and start-screen launcher. Owned by the live
// events core and the tower-climb event (above the costumes), which implement them; the
// composition root binds the running events over the event controller, the tower-climb event
// puts its screen factory and launcher into the service locator. The go-to reads them from there.
//
// Main thread only.

#include <memory>

#include "costumes/ports/events/PowerGrindViewContext.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class PowerGrindEventConfiguration;
}

namespace Brask::Tezra::Events {

class IRunningEventsWithPopup {
public:
    virtual ~IRunningEventsWithPopup() = default;
    // The first running event of the type that has a popup, or null.
    virtual LiveEventPtr GetFirstOrDefaultRunningEventWithPopup(GameServer::Common::Models::Events::EventType type) = 0;
};

}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::PowerGrind {

// The tower-climb event popup's presenter, as its launcher takes it.
class IPowerGrindPopupPresenter {
public:
    virtual ~IPowerGrindPopupPresenter() = default;
};

class IPowerGrindPopupFactory {
public:
    virtual ~IPowerGrindPopupFactory() = default;
    // The event's screen, initialised and not shown.
    virtual std::shared_ptr<IPowerGrindPopupPresenter> CreatePopup(
        PowerGrindViewContext context, std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
                                           GameServer::Common::Models::Events::PowerGrindEventConfiguration>>
                                           event) = 0;
};

class IPowerGrindEventStartScreenLauncher {
public:
    virtual ~IPowerGrindEventStartScreenLauncher() = default;
    // Opens the tower-climb event screen of the presenter from the start screen.
    virtual Runtime::Task<void> LaunchAsync(std::shared_ptr<IPowerGrindPopupPresenter> presenter) = 0;
};

}  // namespace Brask::Tezra::PowerGrind
