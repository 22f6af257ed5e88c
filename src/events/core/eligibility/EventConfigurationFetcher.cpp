/*
 * Scans the running events for the first one whose kind matches the kind fixed at construction;
 * the header's typed lookup runs this scan and then asks the event it found for its configuration.
 */
#include "events/core/eligibility/EventConfigurationFetcher.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

EventConfigurationFetcher::EventConfigurationFetcher(std::shared_ptr<IEventFetcher> eventFetcher,
                                                     GameServer::Common::Models::Events::EventType eventType)
    : m_eventFetcher(std::move(eventFetcher)), m_eventType(eventType) {
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
}

bool EventConfigurationFetcher::TryGetEvent(LiveEventPtr& selectedEvent) const {
    selectedEvent = nullptr;
    // Every kind's configuration implements IEventConfiguration: this is every running event.
    for (const LiveEventPtr& event :
         m_eventFetcher->GetRunningEvents<GameServer::Common::Models::Events::IEventConfiguration>()) {
        // Null entries are skipped, and a later event of the same kind is never reached.
        if (event && event->Type == m_eventType) {
            selectedEvent = event;
            return true;
        }
    }
    return false;
}

}  // namespace Brask::Tezra::Events
