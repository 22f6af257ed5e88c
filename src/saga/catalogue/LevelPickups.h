#pragma once
// The one pickup a saga level shows. Pickups come from several sources (core-bird keys or bird
// unlocks, guest-bird keys, the server's configured rewards, feature unlocks, and the level's own
// definition); the first source that has one wins among the sources, and that pickup is ranked
// against the level's own by priority. Level numbers are total level numbers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/CardCollection.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/saga/config/LevelPickupsConfiguration.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/LevelPickupSource.h"

namespace Brask::Tezra::Saga {

using LevelPickupResult = std::optional<Levels::LevelPickup>;

class ILevelPickupsDataController {
public:
    virtual ~ILevelPickupsDataController() = default;
    virtual bool IsEnabled() = 0;
    // The configured pickup of the level while pickups are enabled; the claimed mark is not
    // consulted.
    virtual LevelPickupResult TryGetLevelPickup(int32_t level) = 0;
    // Configured and above the claimed mark; the switch is not consulted.
    virtual bool IsPickupVisible(int32_t level) = 0;
    // Raises the claimed mark to the level (it never falls). Saving is the caller's.
    virtual void ClaimPickup(int32_t level) = 0;
};

// The server's configured level pickups and the player's claimed mark, read at each call.
class LevelPickupsDataController final : public ILevelPickupsDataController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<LevelPickupsConfiguration>;
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    LevelPickupsDataController(std::shared_ptr<ConfigurationProvider> configuration,
                               std::shared_ptr<ProgressProvider> progress);
    bool IsEnabled() override;
    LevelPickupResult TryGetLevelPickup(int32_t level) override;
    bool IsPickupVisible(int32_t level) override;
    void ClaimPickup(int32_t level) override;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<ProgressProvider> m_progress;
};

// The configured pickups as a source; it asks the service locator's data controller at each call.
class LevelPickupProvider final : public ILevelPickupProvider {
public:
    LevelPickupResult TryGet(int32_t level) override;
};

class SagaPickupPrioritizer {
public:
    // 6 for a bird unlock down to 2 for a spell, 1 for every other type, 0 for none.
    static int32_t GetPickupPriority(const LevelPickupResult& pickup);
    static bool HasHigherThanGenericPriority(const LevelPickupResult& pickup);
    // The pickup of higher priority; on a tie the providers' pickup. The loser is named in a
    // warning only when it ranks above generic.
    LevelPickupResult GetPickupWithHighestPriority(const LevelPickupResult& providerPickup,
                                                   const LevelPickupResult& levelPickup, int32_t level) const;
};

class SagaPickupLocator {
public:
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    SagaPickupLocator(std::shared_ptr<const ILevelResources> levels, std::shared_ptr<ProgressProvider> progress);

    // The first source's pickup, the feature-unlock provider asked last; a later pickup above
    // generic is named in a warning and dropped, a later generic one is dropped silently.
    LevelPickupResult TryGetPickupFromProviders(int32_t level,
                                                const std::vector<std::shared_ptr<ILevelPickupProvider>>& providers,
                                                ILevelPickupProvider& featureUnlockProvider) const;
    // The first pickup of the level's definition unless the player collected it; a Card there is
    // no longer honoured (logged).
    LevelPickupResult TryGetPickupFromLevel(int32_t level) const;
    static bool ForceAllLevelPickups() { return false; }

private:
    std::shared_ptr<const ILevelResources> m_levels;
    std::shared_ptr<ProgressProvider> m_progress;
};

// Which pickup a level shows. The sources, the key-pickup cap and (in the key-based mode) the
// core-bird key controller are fixed when this is made: a change of the bird-unlock mode or of
// the keys held takes effect with the next one. Made over a source of its services, it reads them
// again at each map build's setup, so one made before the master configuration and the player
// were loaded still sees them once the map is built.
class SagaPickupProvider {
public:
    struct Services {
        Flock::BirdUnlockConfiguration BirdUnlocks;
        std::shared_ptr<Saga::CoreBirdUnlockLevelController::BirdUnlockDataProvider> BirdUnlockData;
        std::shared_ptr<Saga::CoreBirdUnlockLevelController::ProgressProvider> Progress;
        std::shared_ptr<const ILevelResources> Levels;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        // The player's core birds when this is made.
        Cards::CardCollection CoreBirdCollection;
        // The number of released core birds.
        int32_t CoreBirdCount = 0;
    };
    using ServicesSource = std::function<Services()>;

    explicit SagaPickupProvider(Services services);
    explicit SagaPickupProvider(ServicesSource source);

    // Makes the key-pickup cap anew from the player's keys now, with no card shown yet: the map
    // calls it before each build, whose card pickups count against it again. Made over a source,
    // the sources, the cap and the key controller are all made anew from what it reads now (the
    // feature-unlock queue is kept).
    void SetupCoreBirdLevelPickupService();
    LevelPickupResult TryGetPickupForLevel(int32_t level) const;
    // Takes the level's feature out of the recent-unlock queue once the map has shown it.
    void RemoveRecentFeatureUnlock(int32_t level);

    const std::shared_ptr<Saga::CoreBirdLevelPickupAvailabilityService>& CoreBirdLevelPickupAvailabilityService()
        const {
        return m_availability;
    }
    // None in the bird-specific mode.
    const std::shared_ptr<Saga::CoreBirdUnlockLevelController>& CoreBirdUnlockLevelController() const {
        return m_coreBirdUnlocks;
    }

private:
    void Build(const Services& services);

    ServicesSource m_source;
    SagaPickupPrioritizer m_prioritizer;
    SagaPickupLocator m_locator{nullptr, nullptr};
    std::shared_ptr<Saga::CoreBirdLevelPickupAvailabilityService> m_availability;
    std::shared_ptr<Saga::CoreBirdUnlockLevelController> m_coreBirdUnlocks;
    std::vector<std::shared_ptr<ILevelPickupProvider>> m_providers;
    std::shared_ptr<FeatureUnlockLevelPickupProvider> m_featureUnlocks;
    std::shared_ptr<Saga::CoreBirdUnlockLevelController::BirdUnlockDataProvider> m_birdUnlockData;
    Cards::CardCollection m_coreBirdCollection;
    int32_t m_coreBirdCount = 0;
};

}  // namespace Brask::Tezra::Saga
