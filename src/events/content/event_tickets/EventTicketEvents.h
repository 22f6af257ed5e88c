#pragma once
// The running events and their ticket counts as the ticket reward reads them, over the event
// controller: the first running event of a type, and its data component when that component
// holds tickets.
//
// Main thread only.

#include <memory>

#include "rewards/ports/events/EventRewardFactories.h"

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::EventTickets {

class EventTicketEvents final : public IEventTicketEvents {
public:
    explicit EventTicketEvents(std::shared_ptr<EventController> controller);

    LiveEventPtr GetRunningEvent(GameServer::Common::Models::Events::EventType eventType) override;
    std::shared_ptr<IEventTicketData> GetEventTicketData(const LiveEvent& event) override;

private:
    std::shared_ptr<EventController> m_controller;
};

}  // namespace Brask::Tezra::Events::EventTickets
