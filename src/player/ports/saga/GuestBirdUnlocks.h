#pragma once
// What the player set-up uses of the saga map's guest birds, which uses the player state and
// implements these: the guest bird controller that reads the installed document, the guest bird
// collection, the one-time patching of older guest-bird unlocks, and the unlock data controller
// that the service locator holds (a new one after each set-up and each master-data set-up).
// Declared here in the owner's namespace; the owner takes them over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "player/ports/PlayerDataNeighbours.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "runtime/IDisposable.h"

class PlayerData;

namespace Brask::Tezra::Player {
class BirdUnlockData;
class PersistentClientEvents;
class PlayerController;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Saga {

class IInitializableGuestBirdController {
public:
    virtual ~IInitializableGuestBirdController() = default;
    // From here on the controller reads the sections of `playerData`.
    virtual void SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) = 0;
    virtual bool IsPatchingForGuestBirdUnlocksResolved() const = 0;
    virtual void SetPatchingForGuestBirdUnlocksResolved(bool resolved) = 0;
};

class IGuestBirdCollectionController {
public:
    virtual ~IGuestBirdCollectionController() = default;
    virtual int32_t GetUnlockedGuestBirdCount() = 0;
};

// The saga level unlocks of guest birds; disposed when a new one takes its place. The levels
// asked of IsUnlockLevelClaimed and ShouldVisuallyShowUnlock must be unlock levels
// (InvalidOperationException otherwise).
class IGuestBirdUnlockDataController : public Player::Ports::IGuestBirdUnlockDataController,
                                       public Runtime::IDisposable {
public:
    // The unlock levels in ascending order.
    virtual const std::vector<int32_t>& SagaLevelUnlocks() const = 0;
    // The level is the one whose unlock was claimed last since this controller was made.
    virtual bool ShouldVisuallyShowUnlock(int32_t level) const = 0;
    virtual bool IsUnlockLevelClaimed(int32_t level) const = 0;
    // One guest key less (never below 0); nothing for a legacy-event unlock.
    virtual void ConsumeGuestBirdKey(Player::Ports::Game::BirdUnlockSource source) = 0;
    virtual void ResetLastCompletedLevel() = 0;
};

class IGuestBirdUnlocks {
public:
    virtual ~IGuestBirdUnlocks() = default;
    // The patching step of older guest-bird unlocks over the client events, the guest bird
    // collection controller and the guest bird controller in its legacy-data role.
    virtual void PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents& clientEvents) = 0;
    // A new unlock data controller over these values, the bird ids, the guest bird collection
    // controller and a new prioritized guest-bird unlock controller; `sagaCompletionNotifier`
    // tells it of completed and failed saga levels.
    virtual std::shared_ptr<IGuestBirdUnlockDataController> CreateGuestBirdUnlockDataController(
        Player::PlayerController& sagaCompletionNotifier, int32_t numGuestBirdsUnlocked,
        std::vector<int32_t> unlockLevels, std::shared_ptr<Player::BirdUnlockData> birdUnlockData,
        int32_t playerCurrentSagaProgress) = 0;
};

}  // namespace Brask::Tezra::Saga
