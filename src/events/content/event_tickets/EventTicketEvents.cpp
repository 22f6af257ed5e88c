/*
 * Looks up the running event of a type and its ticket data through the event controller, answering
 * null when there is no controller, no such event or no ticket data.
 */
#include "events/content/event_tickets/EventTicketEvents.h"

#include <utility>
#include <vector>

#include "events/core/controller/EventController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::EventTickets {

EventTicketEvents::EventTicketEvents(std::shared_ptr<EventController> controller)
    : m_controller(std::move(controller)) {}

LiveEventPtr EventTicketEvents::GetRunningEvent(GameServer::Common::Models::Events::EventType eventType) {
    if (!m_controller) return nullptr;
    std::vector<SourceEventPtr> running = m_controller->GetRunningEvents(eventType);
    if (running.empty()) return nullptr;
    // When several events of the type run at once, the controller's order decides and the later
    // ones are ignored.
    return running.front();
}

std::shared_ptr<IEventTicketData> EventTicketEvents::GetEventTicketData(const LiveEvent& event) {
    if (!m_controller) return nullptr;
    try {
        return m_controller->GetEventDataComponent<IEventTicketData>(event);
    } catch (const Runtime::InvalidCastException&) {
        // The event's kind keeps no tickets.
        return nullptr;
    }
}

}  // namespace Brask::Tezra::Events::EventTickets
