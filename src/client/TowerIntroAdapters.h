#pragma once
// What the tower screen's intro reads from the store: the open currency event it reports as
// started in the hat-event intro.

#include <functional>
#include <memory>

#include "rewards/ports/events/EventServices.h"
#include "store/shop/EventShopHelper.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Client {

// The first running currency event (grace period included) while its event shop is open, else
// null; null as well when a service is missing. Fills `EntryViewServices::OpenCurrencyEvent`.
std::function<Events::LiveEventPtr()> MakeOpenCurrencyEventLookup(
    std::shared_ptr<Events::IEventFetcher> events, std::shared_ptr<Commons::ServerTime::IServerTime> clock,
    std::shared_ptr<::EventShopHelper::EventCurrencyConfigurationProvider> configuration);

}  // namespace Brask::Tezra::Client
