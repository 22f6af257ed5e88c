#pragma once
// Finds the running hat adventure (a gameplay event with reward tiles) that still offers a hat
// to the player.
//
// Main thread only. Keeps no state between calls.

#include <memory>

#include "rewards/ports/events/EventServices.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Events {
class GameplayTileCostumeAvailabilityProvider;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class AdventureHatEventProvider {
public:
    // ArgumentNullException for a missing collaborator.
    AdventureHatEventProvider(std::shared_ptr<Events::IEventFetcher> events,
                              std::shared_ptr<Events::GameplayTileCostumeAvailabilityProvider> tiles);
    virtual ~AdventureHatEventProvider() = default;

    // The first running gameplay event, in the fetcher's order, with a tile whose reward is this
    // hat and still available: put into `event`, answer true. None: `event` null, answer false.
    // An exception of a tile test propagates.
    virtual bool TryGetAvailableEvent(const Costumes::CostumePartId& partId, Events::LiveEventPtr& event);

private:
    std::shared_ptr<Events::IEventFetcher> m_events;
    std::shared_ptr<Events::GameplayTileCostumeAvailabilityProvider> m_tiles;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
