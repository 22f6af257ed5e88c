#pragma once
// The configuration of the first running event of one kind, read afresh on every call.
//
// Main thread only.

#include <memory>

#include "rewards/ports/events/EventServices.h"
#include "server/model/events/EventType.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Events {

class EventConfigurationFetcher {
public:
    // `eventFetcher` must not be null.
    EventConfigurationFetcher(std::shared_ptr<IEventFetcher> eventFetcher,
                              GameServer::Common::Models::Events::EventType eventType);

    // The first running event of the kind, in the controller's order; false (and null) when none
    // runs.
    bool TryGetEvent(LiveEventPtr& selectedEvent) const;

    // The first running event's configuration when it is a T; false (and null) when no event of
    // the kind runs or its configuration is not a T or holds nothing.
    template <class T>
    bool TryGetConfiguration(std::shared_ptr<T>& eventConfiguration) const {
        eventConfiguration = nullptr;
        LiveEventPtr selectedEvent;
        if (!TryGetEvent(selectedEvent)) return false;
        return selectedEvent->TryGetConfiguration(*selectedEvent, eventConfiguration);
    }

private:
    std::shared_ptr<IEventFetcher> m_eventFetcher;
    GameServer::Common::Models::Events::EventType m_eventType;
};

}  // namespace Brask::Tezra::Events
