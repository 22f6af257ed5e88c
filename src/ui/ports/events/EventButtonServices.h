#pragma once
// What the start screen's event buttons use of the live-events core: the running events that have a
// popup with the refresh notice, the events' notification switch and the icon names of a button.
// The live-events core (above the UI) implements them; they sit in a namespace of their own beside
// the reward model's narrow views of the same core.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::StartScreenPorts {

using LiveEvent = GameServer::Common::Models::Events::Event;
using LiveEventPtr = std::shared_ptr<const LiveEvent>;

class IEventFetcher {
public:
    virtual ~IEventFetcher() = default;
    // Raised after each refresh of the events.
    virtual Runtime::EventSource<>& OnRefreshEventsCompleted() = 0;
    // The running events that have a popup, in the fetcher's order.
    virtual std::vector<LiveEventPtr> GetRunningEventsWithPopup() = 0;
};

class IEventNotificationService {
public:
    virtual ~IEventNotificationService() = default;
    // The event id and the new flag.
    virtual Runtime::EventSource<Runtime::Guid, bool>& EventNotificationEnabledChanged() = 0;
    // Whether any of the event's notification dates has come.
    virtual bool IsNotificationEnabled(const Runtime::Guid& eventId) = 0;
};

// Names the icons of one event button.
class IIconNameProvider {
public:
    virtual ~IIconNameProvider() = default;
    virtual std::string GetIconNameByEvent(const LiveEvent& event) = 0;
    // Every name the provider can give.
    virtual std::vector<std::string> GetAllIconNames() = 0;
};

class IIconNameProviderFactory {
public:
    virtual ~IIconNameProviderFactory() = default;
    virtual std::shared_ptr<IIconNameProvider> Create(GameServer::Common::Models::Events::EventType eventType) = 0;
};

}  // namespace Brask::Tezra::Events::StartScreenPorts
