#pragma once
// Guest birds: birds outside the core flock, each unlocked for good with a guest-bird key, of
// which the player takes one unlocked bird along. Keys come from fixed saga levels (the unlock
// levels) and from other sources. Here: the player's guest collection, the selected guest bird
// and the guest-bird flags, the bookkeeping of unlock levels and keys, the one-time repair of data
// of the older unlocking scheme and the guest-key pickup of the map.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "commons/persistence/IRepository.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "player/document/SmallSections.h"
#include "player/document/TutorialSections.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "runtime/Event.h"
#include "saga/catalogue/LevelPickupSource.h"

namespace Brask::Tezra::Cards {
class Card;
class ICardProvider;
class IPrioritizedGuestBirdUnlockController;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
struct StartEventRunInfo;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Player {
class ISagaLevelCompletionNotifier;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Saga {

using BirdUnlockSource = Player::Ports::Game::BirdUnlockSource;

class GuestBirdHelper {
public:
    GuestBirdHelper() = delete;
    // "EmptyCard" without data or for an empty stored id; else the stored id.
    static std::string GetSelectedGuestBird(const Player::GuestBirdData* data);
    // The first card of the selected guest bird; none while the feature is switched off or no
    // guest bird is selected.
    static std::shared_ptr<Cards::Card> GetSelectedGuestBirdCard(const std::vector<std::shared_ptr<Cards::Card>>& cards,
                                                                 const Player::GuestBirdData* data,
                                                                 const Flock::GuestBirdConfiguration& configuration);
};

// The player's guest birds: the document's "GuestBirdCollection" section, one entry (level 1) per
// unlocked guest bird.
class GuestBirdCollectionController final : public IGuestBirdCollectionController, public IGuestBirdCollection {
public:
    using CollectionProvider = Commons::Persistence::IPersistentDataProvider<Cards::CardSpecificationCollection>;
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::GuestBirdConfiguration>;

    struct Services {
        std::shared_ptr<CollectionProvider> Collection;
        // The maximum card level of the unlock event's card.
        std::shared_ptr<ProgressProvider> Progress;
        std::shared_ptr<ConfigurationProvider> Configuration;
        // Null: the service locator's at each unlock.
        std::shared_ptr<Cards::ICardProvider> Cards;
        // Null: the service locator's at each unlock.
        std::shared_ptr<GameStates::IEventManager> Events;
    };

    explicit GuestBirdCollectionController(Services services);

    bool IsValidId(const std::string& birdId) const;
    // False for an invalid id and while the feature is switched off.
    bool IsUnlocked(const std::string& birdId) override;
    void AddGuestBirdToCollection(const std::string& birdId, BirdUnlockSource source) override;
    // The key is spent (through the service locator's unlock data controller) after the bird is
    // added and before the event is sent.
    void AddGuestBirdToCollectionAndConsumeKey(const std::string& birdId, BirdUnlockSource source) override;
    // Removes every entry of the id; InvalidOperationException when it is not unlocked.
    void RemoveLegacyGuestBirdsFromCollection(const std::string& birdId);
    // Removes every stored entry of the id, whether it counts as unlocked or not.
    void RemoveStoredEntries(const std::string& birdId);
    // The ids of the collection's entries, in order (empty without the section).
    std::vector<std::string> GetGuestBirdsInCollection() const;
    int32_t GetUnlockedGuestBirdCount() override;
    int32_t GetNumberOfPrioritizedGuestBirdsInCollection() const;
    bool AreAllGuestBirdsUnlocked() const;
    bool AreNoGuestBirdsUnlocked() const;

private:
    void Add(const std::string& birdId, BirdUnlockSource source, bool consumeKey);
    std::shared_ptr<Cards::CardSpecificationCollection> Collection() const;

    Services m_services;
};

// The guest-bird fields of the document and the flags of the older unlocking scheme, as the
// repair of its data reads and writes them.
class IGuestBirdLegacyDataHandler {
public:
    virtual ~IGuestBirdLegacyDataHandler() = default;
    virtual std::optional<std::string> LegacyUnlockBirdIdFromEvent() const = 0;
    virtual void SetLegacyUnlockBirdIdFromEvent(std::optional<std::string> birdId) = 0;
    virtual bool HasShownPatchingStepPopup() const = 0;
    virtual void SetHasShownPatchingStepPopup(bool shown) = 0;
    virtual bool HasSeenLegacyUnlockingSequence(const std::string& birdId) = 0;
};

// The selected guest bird, the guest-bird flags of the flag store and the guest tutorial.
class GuestBirdController final : public IGuestBirdController,
                                  public IGuestBirdSelection,
                                  public IInitializableGuestBirdController,
                                  public IGuestBirdLegacyDataHandler {
public:
    using DataProvider = Commons::Persistence::IPersistentDataProvider<Player::GuestBirdData>;
    using Flags = Commons::Repositories::IRepository<bool>;

    // What a guest bird's tutorial run is made and played with.
    struct TutorialServices {
        // Asked at each tutorial start (the run's services come after this controller).
        std::function<GameStates::BirdTutorialServices()> Run;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::IUICore> UICore;
        std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> Play;
    };

    // Caches the current guest-bird section at once.
    GuestBirdController(std::shared_ptr<IGuestBirdCollection> collection, std::shared_ptr<DataProvider> data,
                        std::shared_ptr<Flags> flags, TutorialServices tutorial = {});

    void SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) override;
    // Re-caches the section from the data provider.
    void SetPlayerDataReferences();

    // Builds the bird's tutorial run with a leave handler back to `after`, marks the tutorial
    // seen and plays it. The run's errors (no tutorial level) reach the caller before the flag
    // is set.
    void StartGuestBirdTutorial(const std::string& birdId, ::Code::System::GameState after) override;
    // Stores the id unchecked (not saved) and sends Flock::GuestBirdSelectedEventArgs.
    void SetSelectedGuestBird(const std::string& birdId) override;
    std::string GetSelectedGuestBird() const override;
    GuestBirdSelectionCardState GetGuestBirdSelectionState(const std::string& birdId) override;
    bool IsGuestBirdUnlocked(const std::string& birdId) override { return m_collection->IsUnlocked(birdId); }
    bool IsGuestBirdActionable(const std::string& birdId);
    bool IsAnyGuestBirdActionable();

    bool HasSeenGuestBirdIntroFTUE();
    void SetHasSeenGuestBirdIntroFTUE(bool seen);
    bool HasSeenLegacyUnlockingSequence(const std::string& birdId) override;
    bool HasSeenBirdTutorial(const std::string& birdId);
    void SetSeenBirdTutorial(const std::string& birdId, bool seen);

    std::optional<std::string> LegacyUnlockBirdIdFromEvent() const override;
    void SetLegacyUnlockBirdIdFromEvent(std::optional<std::string> birdId) override;
    bool HasShownPatchingStepPopup() const override;
    void SetHasShownPatchingStepPopup(bool shown) override;
    bool IsPatchingForGuestBirdUnlocksResolved() const override;
    void SetPatchingForGuestBirdUnlocksResolved(bool resolved) override;

private:
    // The section the data provider holds now; InvalidOperationException without one.
    std::shared_ptr<Player::GuestBirdData> Current() const;

    std::shared_ptr<IGuestBirdCollection> m_collection;
    std::shared_ptr<DataProvider> m_data;
    std::shared_ptr<Flags> m_flags;
    TutorialServices m_tutorial;
    std::shared_ptr<Player::GuestBirdData> m_cached;
};

// Keeps the claimed unlock levels and the held guest keys in balance with the unlocked guest
// birds, and claims an unlock level when it is completed. It adds no key itself: keys are given by
// the bird-unlock flow.
class GuestBirdUnlockDataController final : public IGuestBirdUnlockDataController {
public:
    using BirdIdRepository = GameServer::Common::Models::Costumes::IBirdIdRepository;

    // Used when the configured levels hold one below 1 or a repeat.
    static const std::vector<int32_t>& FallbackUnlockLevels();

    // `playerCurrentSagaProgress`: the last unlocked level; unlock levels below it count as
    // claimed (they were passed before the feature existed).
    GuestBirdUnlockDataController(Player::ISagaLevelCompletionNotifier& sagaLevelCompletionNotifier,
                                  int32_t numGuestBirdsUnlocked, std::vector<int32_t> unlockLevels,
                                  std::shared_ptr<Player::BirdUnlockData> birdUnlockData,
                                  int32_t playerCurrentSagaProgress, std::shared_ptr<BirdIdRepository> birdIds,
                                  std::shared_ptr<GuestBirdCollectionController> collection,
                                  std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> prioritized);

    const std::vector<int32_t>& SagaLevelUnlocks() const override { return m_sagaLevelUnlocks; }
    bool ShouldVisuallyShowUnlock(int32_t level) const override;
    bool IsUnlockLevelClaimed(int32_t level) const override;
    void ConsumeGuestBirdKey(BirdUnlockSource source) override;
    // Unsubscribes from level completion.
    void Dispose() override;
    void UpdateLevelUnlocks(int32_t numGuestBirdsUnlocked) override;
    void ResetLastCompletedLevel() override { m_lastCompletedLevel = -1; }

private:
    void ValidateLevels();
    void ResolveUnclaimedLevels();
    void OnSagaLevelCompleted(int32_t level);
    void RequireUnlockLevel(int32_t level) const;

    std::vector<int32_t> m_sagaLevelUnlocks;
    std::shared_ptr<Player::BirdUnlockData> m_birdUnlockData;
    int32_t m_playerCurrentSagaProgress;
    std::shared_ptr<BirdIdRepository> m_birdIds;
    std::shared_ptr<GuestBirdCollectionController> m_collection;
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> m_prioritized;
    int32_t m_lastCompletedLevel = -1;
    Runtime::Connection m_levelCompleted;
};

class GuestBirdUnlockDataPatcher {
public:
    GuestBirdUnlockDataPatcher() = delete;
    // Keeps in the collection only the guest birds whose unlock sequence of the older scheme was
    // seen, remembers the last feather-swap event's bird that is not among them for a later
    // unlock, and empties the client events. A stored event whose data cannot be read is skipped
    // with a log line.
    static void PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents& clientEvents,
                                                       GuestBirdCollectionController& collection,
                                                       IGuestBirdLegacyDataHandler& legacyDataHandler);
};

// The guest-key pickup of an unlock level, while its unlock is unclaimed or was just claimed; it
// asks the service locator's unlock data controller at each call.
class GuestBirdUnlockLevelPickupProvider final : public ILevelPickupProvider {
public:
    std::optional<Levels::LevelPickup> TryGet(int32_t level) override;
};

// The player set-up's patching step and the unlock data controllers it makes.
class GuestBirdUnlocks final : public IGuestBirdUnlocks {
public:
    using PrioritizedFactory = std::function<std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController>()>;

    GuestBirdUnlocks(std::shared_ptr<GuestBirdCollectionController> collection,
                     std::shared_ptr<GuestBirdController> controller,
                     std::shared_ptr<GuestBirdUnlockDataController::BirdIdRepository> birdIds,
                     PrioritizedFactory prioritized);

    void PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents& clientEvents) override;
    std::shared_ptr<IGuestBirdUnlockDataController> CreateGuestBirdUnlockDataController(
        Player::PlayerController& sagaCompletionNotifier, int32_t numGuestBirdsUnlocked,
        std::vector<int32_t> unlockLevels, std::shared_ptr<Player::BirdUnlockData> birdUnlockData,
        int32_t playerCurrentSagaProgress) override;

private:
    std::shared_ptr<GuestBirdCollectionController> m_collection;
    std::shared_ptr<GuestBirdController> m_controller;
    std::shared_ptr<GuestBirdUnlockDataController::BirdIdRepository> m_birdIds;
    PrioritizedFactory m_prioritized;
};

}  // namespace Brask::Tezra::Saga
