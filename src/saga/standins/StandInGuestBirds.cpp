/*
 * Keeps a shared reference to the player document and counts its guest bird records anew on each
 * call, so later changes to the collection show up.
 */
#include "saga/standins/StandInGuestBirds.h"

#include "player/document/PlayerData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

void StandInGuestBirds::SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) {
    m_playerData = playerData;
}

int32_t StandInGuestBirds::GetUnlockedGuestBirdCount() {
    // A missing document or collection counts as zero birds.
    if (!m_playerData || !m_playerData->GuestBirdCollection) return 0;
    return static_cast<int32_t>(m_playerData->GuestBirdCollection->CardSpecifications().size());
}

void StandInGuestBirds::PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents&) {
    throw Runtime::NotSupportedException("The guest bird unlock patching is not available yet.");
}

std::shared_ptr<IGuestBirdUnlockDataController> StandInGuestBirds::CreateGuestBirdUnlockDataController(
    Player::PlayerController&, int32_t, std::vector<int32_t>, std::shared_ptr<Player::BirdUnlockData>, int32_t) {
    // Callers must accept null here; all the arguments are ignored.
    return nullptr;
}

}  // namespace Brask::Tezra::Saga
