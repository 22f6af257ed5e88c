#pragma once
// What the hat shop's go-to asks of the currency event: open the shop of a running event. The
// currency event subsystem (above the costumes) implements it and registers it in the container.
//
// Main thread only.

#include "rewards/ports/events/EventServices.h"

namespace Brask::Tezra::Events {

class IEventShopViewLauncher {
public:
    virtual ~IEventShopViewLauncher() = default;
    // Builds the event shop's presenter for the event and shows its popup; needs an event.
    virtual void Open(LiveEventPtr currencyEvent) = 0;
};

}  // namespace Brask::Tezra::Events
