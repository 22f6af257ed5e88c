#pragma once
// What the hat shop asks of a hat adventure's reward tiles. Declared here because the costumes sit
// below the live event content, which implements it (GameplayEvent::GameplayTileCostumeAvailability)
// and the composition root binds.
//
// Main thread only.

#include "server/model/events/EventConfigurationRecords.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Events {

class GameplayTileCostumeAvailabilityProvider {
public:
    virtual ~GameplayTileCostumeAvailabilityProvider() = default;
    // True when the tile's reward is this very hat and the hat is still available to the player
    // (its bird unlocked, the part not owned).
    virtual bool TileHasAvailableCostume(const GameServer::Common::Models::Events::GameplayTileSettings& tile,
                                         const Costumes::CostumePartId& partId) = 0;
};

}  // namespace Brask::Tezra::Events
