/*
 * Tells whether a reward tile offers one given hat that the player can still obtain. The tile's
 * costume reward is matched against the part id first, and only a match leads to the questions
 * about the unlocked bird and the owned part.
 */
#include "costumes/ports/events/GameplayTileCostumeAvailability.h"

#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::StandIns {

GameplayTileCostumeAvailabilityStandIn::GameplayTileCostumeAvailabilityStandIn(
    std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory)
    : m_unlockedBirds(std::move(unlockedBirds)), m_inventory(std::move(inventory)) {
    if (!m_unlockedBirds) throw Runtime::ArgumentNullException("unlockedBirds");
    if (!m_inventory) throw Runtime::ArgumentNullException("inventory");
}

bool GameplayTileCostumeAvailabilityStandIn::TileHasAvailableCostume(
    const GameServer::Common::Models::Events::GameplayTileSettings& tile, const Costumes::CostumePartId& partId) {
    if (!tile.Reward || tile.Reward->Type != GameServer::Common::Models::Rewards::RewardType::Costume) return false;
    const std::vector<std::string>& data = tile.Reward->RewardData;
    // The set id is expected at index 0 and the bird id at index 1. The size test comes first so
    // that a shorter list answers false instead of being read past its end; further entries are
    // ignored.
    if (data.size() < 2 || data[0] != partId.SetId || data[1] != partId.BirdId) return false;
    return m_unlockedBirds->UnlockedBird(partId.BirdId) && !m_inventory->IsPartOwned(partId);
}

}  // namespace Brask::Tezra::Events::StandIns
