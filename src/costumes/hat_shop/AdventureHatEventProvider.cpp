/*
 * Walks the running gameplay events tile by tile and stops at the first tile for which the
 * availability provider accepts the hat. The fetcher supplies the candidates and the tile provider
 * judges each tile, so the class itself only sets the order of the search.
 */
#include "costumes/hat_shop/AdventureHatEventProvider.h"

#include <vector>

#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

AdventureHatEventProvider::AdventureHatEventProvider(
    std::shared_ptr<Events::IEventFetcher> events,
    std::shared_ptr<Events::GameplayTileCostumeAvailabilityProvider> tiles)
    : m_events(std::move(events)), m_tiles(std::move(tiles)) {
    if (!m_events) throw Runtime::ArgumentNullException("events");
    if (!m_tiles) throw Runtime::ArgumentNullException("tiles");
}

bool AdventureHatEventProvider::TryGetAvailableEvent(const Costumes::CostumePartId& partId,
                                                     Events::LiveEventPtr& event) {
    using Adventure = GameServer::Common::Models::Events::GameplayEventConfiguration;
    // Cleared before the fetch, so a caller that reuses one variable does not keep the previous
    // call's event when the fetch or a tile test throws.
    event = nullptr;
    // The list is owned here, so an exception of a tile test leaves nothing behind.
    const std::vector<Events::LiveEventPtr> running = m_events->GetRunningEvents<Adventure>();
    for (const Events::LiveEventPtr& candidate : running) {
        if (!candidate) continue;
        std::shared_ptr<Adventure> configuration = candidate->ToEvent<Adventure>().Configuration();
        // An event without a configuration has no tiles to test; it is passed over and the search
        // goes on with the next one.
        if (!configuration) continue;
        for (const auto& tile : configuration->TilesOrEmpty()) {
            if (m_tiles->TileHasAvailableCostume(tile, partId)) {
                event = candidate;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
