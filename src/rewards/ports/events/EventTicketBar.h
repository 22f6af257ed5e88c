#pragma once
// The event-ticket bar of the player info bar as the handout's event-ticket reward uses it: the
// icon of an event's tickets and the count animating to the new amount. Owned by the live event
// content, which implements it, registers it in the service locator and takes it over.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Events {

class IEventTicketBar {
public:
    virtual ~IEventTicketBar() = default;
    // The icon named after the event type ("<EventType>").
    virtual void ShowIcon(const std::string& iconName) = 0;
    // Counts the shown tickets from `from` to `to`.
    virtual void AnimateCount(int32_t from, int32_t to) = 0;
};

}  // namespace Brask::Tezra::Events
