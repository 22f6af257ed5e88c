#pragma once
// The guest birds as the player set-up reads them, until the saga map replaces this with its
// guest bird controller, collection controller and unlock data patcher. It reads the installed
// document: the unlocked guest birds are the records of its guest bird collection. It patches
// nothing and builds no unlock data controller, so it answers the patching of older unlocks as
// resolved without writing that to the document: the real patcher still runs once on the first
// set-up after it takes over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "player/ports/saga/GuestBirdUnlocks.h"

namespace Brask::Tezra::Saga {

class StandInGuestBirds final : public IInitializableGuestBirdController,
                                public IGuestBirdCollectionController,
                                public IGuestBirdUnlocks {
public:
    using Interfaces = std::tuple<IInitializableGuestBirdController, IGuestBirdCollectionController, IGuestBirdUnlocks>;

    void SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) override;
    bool IsPatchingForGuestBirdUnlocksResolved() const override { return true; }
    void SetPatchingForGuestBirdUnlocksResolved(bool) override {}

    // The records of the document's guest bird collection; 0 before a document is set.
    int32_t GetUnlockedGuestBirdCount() override;

    // Never asked while the patching answers resolved; raises NotSupportedException.
    void PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents& clientEvents) override;
    // None: the service locator keeps no unlock data controller until the saga map builds one.
    std::shared_ptr<IGuestBirdUnlockDataController> CreateGuestBirdUnlockDataController(
        Player::PlayerController& sagaCompletionNotifier, int32_t numGuestBirdsUnlocked,
        std::vector<int32_t> unlockLevels, std::shared_ptr<Player::BirdUnlockData> birdUnlockData,
        int32_t playerCurrentSagaProgress) override;

private:
    std::shared_ptr<::PlayerData> m_playerData;
};

}  // namespace Brask::Tezra::Saga
