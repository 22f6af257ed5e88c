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
    // The event screens' face: shows `value` at once and holds the bar in; `Hide` lets go of
    // that hold (the bar slides out once no other owner holds it).
    virtual void Show(int32_t value, bool animate) = 0;
    virtual void Hide(bool animate) = 0;
};

}  // namespace Brask::Tezra::Events
