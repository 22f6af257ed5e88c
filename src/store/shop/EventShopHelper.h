#pragma once
// The event shop of a currency event as other features read it: whether it is open and which
// hats it sells.
//
// Main thread only.

#include <memory>
#include <vector>

#include "rewards/ports/events/EventServices.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
struct EventCurrencyConfiguration;
}

class EventShopHelper {
public:
    using EventCurrencyConfigurationProvider = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        ::Brask::Tezra::Events::EventCurrencyConfiguration>;

    EventShopHelper() = delete;

    // For every item of the event's shop whose reward is a hat, in shop order, the part from the
    // reward's data (entry 0 the set id, entry 1 the bird id); an entry with fewer data is left
    // out. Empty without an event, a currency configuration or a shop.
    static std::vector<::Brask::Tezra::Costumes::CostumePartId> GetEventShopHats(
        const ::Brask::Tezra::Events::LiveEventPtr& currencyEvent);

    // True when `hats` holds a valid part with the same set id and bird id (ordinal comparison).
    static bool MatchingHatInShopItems(const std::vector<::Brask::Tezra::Costumes::CostumePartId>& hats,
                                       const ::Brask::Tezra::Costumes::CostumePartId& hat);

    // False without an event or while currency events are not allowed; otherwise true unless the
    // server's now is later than the event's end minus its grace period (that moment still counts).
    static bool IsShopOpen(::Brask::Tezra::Commons::ServerTime::IServerTime& serverTime,
                           EventCurrencyConfigurationProvider& configuration,
                           const ::Brask::Tezra::Events::LiveEventPtr& currencyEvent);
};
