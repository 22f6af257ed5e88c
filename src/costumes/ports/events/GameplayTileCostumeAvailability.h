#pragma once
// What the hat shop asks of a hat adventure's reward tiles. Owned by the live event content
// subsystem (above the costumes), which implements it and takes the declaration over; until then
// the composition root binds the stand-in below.
//
// Main thread only.

#include <memory>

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

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}

namespace Brask::Tezra::Events::StandIns {

// A tile holds the hat when its reward is a hat whose data names the part (entry 0 the set id,
// entry 1 the bird id); the hat is available while its bird is unlocked and the part not owned.
class GameplayTileCostumeAvailabilityStandIn final : public GameplayTileCostumeAvailabilityProvider {
public:
    // ArgumentNullException for a missing collaborator.
    GameplayTileCostumeAvailabilityStandIn(std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                                           std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory);

    bool TileHasAvailableCostume(const GameServer::Common::Models::Events::GameplayTileSettings& tile,
                                 const Costumes::CostumePartId& partId) override;

private:
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_inventory;
};

}  // namespace Brask::Tezra::Events::StandIns
