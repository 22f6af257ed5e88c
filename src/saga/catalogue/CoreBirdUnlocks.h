#pragma once
// Core birds opened along the saga. In the key-based mode fixed levels carry a bird key (a Card
// pickup) and the claimed key levels are kept in the player's bird-unlock record; in the
// bird-specific mode the configuration names the bird each level opens (a BirdUnlock pickup).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "player/document/TutorialSections.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/saga/ILevelResources.h"
#include "saga/catalogue/LevelPickupSource.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Cards {
class CardCollection;
}

namespace Brask::Tezra::Saga {

// The level id of a total level number (counted from 1 over the chapters in order), or "" when
// the saga has no such level.
std::string LevelIdForTotalLevelNumber(const ILevelResources& levels, int32_t totalLevelNumber);
// The level of a total level number, or none.
std::optional<LevelMetaData> LevelForTotalLevelNumber(const ILevelResources& levels, int32_t totalLevelNumber);

class CoreBirdUnlockLevelController {
public:
    using BirdUnlockDataProvider = Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>;
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    // The sections are read through their providers at each call, so a replaced player document
    // is seen at once.
    CoreBirdUnlockLevelController(Flock::BirdUnlockConfiguration configuration,
                                  std::shared_ptr<BirdUnlockDataProvider> birdUnlockData,
                                  std::shared_ptr<ProgressProvider> progress,
                                  std::shared_ptr<const ILevelResources> levels);

    // The saved list of key levels whose key was claimed (empty without a record).
    std::vector<int32_t> ClaimedUnlocks() const;
    // A key level whose key was neither claimed nor, when the configuration counts saga progress
    // as consumption, collected with the level's pickup.
    bool HasUnclaimedBirdKey(int32_t level) const;
    // The player's saved score of the level has its pickup collected.
    bool HasClaimedLevelPickup(int32_t level) const;
    // Records the level's key as claimed; the key count is the bird-unlock flow's. A level that
    // carries no key is logged as an error and changes nothing.
    void ClaimBirdKey(int32_t level);

private:
    bool IsKeyLevel(int32_t level) const;

    Flock::BirdUnlockConfiguration m_configuration;
    std::shared_ptr<BirdUnlockDataProvider> m_birdUnlockData;
    std::shared_ptr<ProgressProvider> m_progress;
    std::shared_ptr<const ILevelResources> m_levels;
};

class ICardLevelPickupAvailabilityService {
public:
    virtual ~ICardLevelPickupAvailabilityService() = default;
    virtual bool CanShowCard() const = 0;
    // Called once for each key pickup the map places.
    virtual void IncreaseShownCardAmount() = 0;
};

// Caps the key pickups on the map at the core birds still to be opened with keys not yet held.
// The count holds for this object's life: the pickup provider makes a new one when it is made.
class CoreBirdLevelPickupAvailabilityService final : public ICardLevelPickupAvailabilityService {
public:
    // `coreBirdCount`: the number of released core birds (CoreBirds::All()).
    CoreBirdLevelPickupAvailabilityService(const Cards::CardCollection& coreBirdCollection, int32_t birdKeys,
                                           int32_t coreBirdCount);
    bool CanShowCard() const override;
    void IncreaseShownCardAmount() override;

private:
    int32_t m_lockedBirds;
    int32_t m_cardShownCount = 0;
};

class CoreBirdLevelPickupProvider final : public ILevelPickupProvider {
public:
    CoreBirdLevelPickupProvider(std::shared_ptr<CoreBirdUnlockLevelController> controller,
                                std::shared_ptr<ICardLevelPickupAvailabilityService> availability);
    // A Card pickup of one unspecified card ("") on a level with an unclaimed key while the cap
    // allows.
    std::optional<Levels::LevelPickup> TryGet(int32_t level) override;

private:
    std::shared_ptr<CoreBirdUnlockLevelController> m_controller;
    std::shared_ptr<ICardLevelPickupAvailabilityService> m_availability;
};

class BirdUnlockLevelPickupProvider final : public ILevelPickupProvider {
public:
    BirdUnlockLevelPickupProvider(Flock::BirdUnlockConfiguration configuration,
                                  std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds);
    // A BirdUnlock pickup naming the level's configured bird while the player lacks it.
    std::optional<Levels::LevelPickup> TryGet(int32_t level) override;

private:
    Flock::BirdUnlockConfiguration m_configuration;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
};

// Where the next bird key or bird lies on the saga, as a level number in decimal text, or "".
class BirdKeyLocator {
public:
    using BirdType = GameServer::Common::Models::Costumes::BirdType;

    BirdKeyLocator() = delete;

    // In the bird-specific mode the next locked bird of the type; otherwise the first of the
    // unlock levels, in list order, at or past the current level.
    static std::string GetNextBirdKeyLocation(int32_t currentPlayerLevel, const std::vector<int32_t>& unlockLevels,
                                              BirdType type);
    // The lowest configured level whose bird is of the type (any bird for another type) and not
    // yet unlocked. A level key that is no integer is skipped with a log line.
    static std::string GetNextBirdLocation(BirdType type);
    // The bird-specific mode flag of the global master data (false without master data).
    static bool UseSpecificBirdUnlocks();

    // The forms above with the configuration and the player's birds given.
    static std::string GetNextBirdKeyLocation(int32_t currentPlayerLevel, const std::vector<int32_t>& unlockLevels,
                                              BirdType type, const Flock::BirdUnlockConfiguration& configuration,
                                              Player::IPlayerUnlockedBirds& unlockedBirds);
    static std::string GetNextBirdLocation(BirdType type, const Flock::BirdUnlockConfiguration& configuration,
                                           Player::IPlayerUnlockedBirds& unlockedBirds);
};

}  // namespace Brask::Tezra::Saga
