#pragma once
// Game modes that open up along the saga: the configured level-to-feature table, the record of
// unlocked features (made when a feature's level is completed), one gate per feature, the
// feature-unlock pickup of a level until the unlock has been shown, and the queued and seen
// feature tutorials. Level numbers are total level numbers.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/document/FeatureUnlock.h"
#include "player/document/TutorialSections.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Event.h"
#include "saga/catalogue/LevelPickupSource.h"

namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::BuildYourDeck {
class IBuildYourDeckFeatureUnlockTracker;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class ISagaLevelCompletionNotifier;
class PlayerProgress;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Saga {

using Feature = FeatureUnlock::FeatureUnlock;

// Whether the player-age rules let a feature be unlocked at all.
class ISagaMapFeatureAccessController {
public:
    virtual ~ISagaMapFeatureAccessController() = default;
    virtual bool CanAccess(Feature feature) = 0;
};

// Asks the age rules for the arena, the eagle bootcamp and clans; every other feature may be
// unlocked.
class SagaMapFeatureAccessController final : public ISagaMapFeatureAccessController {
public:
    explicit SagaMapFeatureAccessController(std::shared_ptr<Backend::Compliance::IFeatureAccessController> access);
    bool CanAccess(Feature feature) override;

private:
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_access;
};

class IFeatureUnlockConfigProvider {
public:
    virtual ~IFeatureUnlockConfigProvider() = default;
    virtual std::optional<Feature> TryGetFeatureUnlockForLevel(int32_t level) const = 0;
    // 0 for a feature no level unlocks.
    virtual int32_t GetLevelForFeatureUnlock(Feature feature) const = 0;
    // The level-gated features, in feature order.
    virtual std::vector<Feature> GetAllLevelFeatureUnlocks() const = 0;
};

// The two maps of the configuration's FeatureUnlockLevels, rebuilt after each master-data set-up.
// The server's table is checked here: a name that is no feature, or a second feature at one
// level, is skipped with a log line (the first entry wins).
class FeatureUnlockConfigProvider final : public IFeatureUnlockConfigProvider {
public:
    using ConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Player::FeatureUnlockConfiguration>;

    explicit FeatureUnlockConfigProvider(std::shared_ptr<ConfigurationProvider> configuration);
    // Builds the maps now and after each master-data set-up.
    void Initialize(Player::IGameDataProvider& gameData);
    void Rebuild();

    std::optional<Feature> TryGetFeatureUnlockForLevel(int32_t level) const override;
    int32_t GetLevelForFeatureUnlock(Feature feature) const override;
    std::vector<Feature> GetAllLevelFeatureUnlocks() const override;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::map<Feature, int32_t> m_levelByFeature;
    std::map<int32_t, Feature> m_featureByLevel;
    Runtime::Connection m_masterDataSetup;
};

class AlwaysPassFeatureGate final : public IFeatureGate {
public:
    FeatureAccessResult RequestAccess() override { return {true, 0, {}}; }
};

// Open once the player has moved past the feature's level, or when the unlock was recorded.
class SagaLevelFeatureGate final : public IFeatureGate {
public:
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    // `unlockData` null: the service locator's at each request. `localization` null: the
    // application's.
    SagaLevelFeatureGate(Feature feature, std::shared_ptr<ProgressProvider> progress,
                         std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                         std::shared_ptr<IFeatureUnlockData> unlockData = nullptr,
                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr);

    FeatureAccessResult RequestAccess() override;
    int32_t GetUnlockLevel() const;
    // The localised "Unlock-Message" with the unlock level as its argument.
    std::string GetLockedLocalizedString(int32_t level) const;

private:
    Feature m_feature;
    std::shared_ptr<ProgressProvider> m_progress;
    std::shared_ptr<const IFeatureUnlockConfigProvider> m_configuration;
    std::shared_ptr<IFeatureUnlockData> m_unlockData;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// One gate per level-gated feature, rebuilt after each master-data set-up (after the config
// provider's maps); the shared always-pass gate for every other feature.
class FeatureGateLocator final : public IFeatureGateLocator {
public:
    using ProgressProvider = SagaLevelFeatureGate::ProgressProvider;

    FeatureGateLocator(std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                       std::shared_ptr<ProgressProvider> progress);
    void Initialize(Player::IGameDataProvider& gameData);
    void Rebuild();
    std::shared_ptr<IFeatureGate> GetGate(Feature feature) override;
    // InvalidOperationException when the feature has a gate already.
    void RegisterFeatureGate(Feature feature, std::shared_ptr<IFeatureGate> gate);

private:
    std::shared_ptr<const IFeatureUnlockConfigProvider> m_configuration;
    std::shared_ptr<ProgressProvider> m_progress;
    std::map<Feature, std::shared_ptr<IFeatureGate>> m_gates;
    std::shared_ptr<IFeatureGate> m_alwaysPass = std::make_shared<AlwaysPassFeatureGate>();
    Runtime::Connection m_masterDataSetup;
};

// Features just recorded as unlocked whose unlock the map has not shown yet; in memory only,
// without duplicates, emptied by each master-data set-up.
class IRecentFeatureUnlockQueue {
public:
    virtual ~IRecentFeatureUnlockQueue() = default;
    virtual void EnqueueFeatureUnlock(Feature feature) = 0;
    // Removes the feature wherever it stands; answers whether it was there.
    virtual bool TryDequeueFeatureUnlock(Feature feature) = 0;
    virtual bool ContainsFeatureUnlock(Feature feature) const = 0;
};

class RecentFeatureUnlockQueue final : public IRecentFeatureUnlockQueue {
public:
    void Initialize(Player::IGameDataProvider& gameData);
    void EnqueueFeatureUnlock(Feature feature) override;
    bool TryDequeueFeatureUnlock(Feature feature) override;
    bool ContainsFeatureUnlock(Feature feature) const override;

private:
    std::vector<Feature> m_features;
    Runtime::Connection m_masterDataSetup;
};

// The saved record of unlocked features; a completed level unlocks its feature.
class FeatureUnlockDataProvider final : public IFeatureUnlockData {
public:
    using DataProvider = Commons::Persistence::IPersistentDataProvider<Player::FeatureUnlockData>;

    FeatureUnlockDataProvider(std::shared_ptr<DataProvider> data,
                              std::shared_ptr<ISagaMapFeatureAccessController> access,
                              std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                              std::shared_ptr<IRecentFeatureUnlockQueue> recent,
                              std::shared_ptr<GameStates::IEventManager> events);
    // From here on each completed level with a feature tries to record it.
    void Initialize(Player::ISagaLevelCompletionNotifier& notifier);

    bool IsFeatureAlreadyUnlocked(Feature feature) override;
    // False when listed already or when the age rules refuse it; else lists it, queues it as a
    // recent unlock and sends FeatureUnlockedEventArgs. Saving is the document's own cycle.
    bool SetFeatureUnlocked(Feature feature, Player::FeatureUnlockSource source) override;
    std::vector<Feature> PreviouslyUnlockedFeatures() const;

private:
    std::shared_ptr<Player::FeatureUnlockData> Data() const;

    std::shared_ptr<DataProvider> m_data;
    std::shared_ptr<ISagaMapFeatureAccessController> m_access;
    std::shared_ptr<const IFeatureUnlockConfigProvider> m_configuration;
    std::shared_ptr<IRecentFeatureUnlockQueue> m_recent;
    std::shared_ptr<GameStates::IEventManager> m_events;
    Runtime::Connection m_levelCompleted;
};

// The feature-unlock pickup of a level: while the feature is locked, while its unlock has not
// been shown, or while the feature pod invites the player to try it. It asks the service
// locator's config provider, gate locator, recent-unlock queue and feature pod launch service at
// each call.
class FeatureUnlockLevelPickupProvider final : public ILevelPickupProvider {
public:
    std::optional<Levels::LevelPickup> TryGet(int32_t level) override;
    std::optional<Feature> TryGetFeatureUnlockForLevel(int32_t level) const;
    // Takes the level's feature out of the recent-unlock queue.
    void ClearRecentUnlocksForLevel(int32_t level);
};

class IFeatureUnlockTutorialController {
public:
    virtual ~IFeatureUnlockTutorialController() = default;
    virtual std::optional<Feature> TryGetQueuedTutorial() = 0;
    virtual bool QueueTutorialForFeature(Feature feature) = 0;
    virtual bool SetTutorialSeen(Feature feature) = 0;
    virtual bool IsTutorialQueuedForFeature(Feature feature) = 0;
};

// The queued and seen feature tutorials of the saved record.
class FeatureUnlockTutorialController final : public IFeatureUnlockTutorialController {
public:
    using DataProvider = FeatureUnlockDataProvider::DataProvider;

    explicit FeatureUnlockTutorialController(std::shared_ptr<DataProvider> data);
    std::optional<Feature> TryGetQueuedTutorial() override;
    // Appends when not queued; answers whether it did.
    bool QueueTutorialForFeature(Feature feature) override;
    // Removes every queued entry; appends to the seen list when absent and answers whether it did.
    bool SetTutorialSeen(Feature feature) override;
    bool IsTutorialQueuedForFeature(Feature feature) override;

private:
    std::shared_ptr<Player::FeatureUnlockData> Data() const;
    std::shared_ptr<DataProvider> m_data;
};

// Renews the deck-building unlock tracker now and after each master-data set-up.
class FeatureGateServiceContainer {
public:
    using TrackerFactory = std::function<std::shared_ptr<BuildYourDeck::IBuildYourDeckFeatureUnlockTracker>()>;

    // `factory` null: the deck-building feature's own factory over the service locator.
    explicit FeatureGateServiceContainer(Player::IGameDataProvider& gameData, TrackerFactory factory = nullptr);
    ~FeatureGateServiceContainer();
    void RegisterServices();

private:
    TrackerFactory m_factory;
    std::shared_ptr<BuildYourDeck::IBuildYourDeckFeatureUnlockTracker> m_tracker;
    Runtime::Connection m_masterDataSetup;
};

}  // namespace Brask::Tezra::Saga
