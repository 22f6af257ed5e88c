/*
 * Puts the player document behind one controller and a set of narrow interfaces, so a feature can
 * depend on just the slice it needs. Accessors read through the shared document pointer, while
 * card, spell and guest-bird methods work on maps that pair stored entries with live card objects.
 * Flat lists are cached from those maps, so code that changes a map or a spell count also has to
 * drop the matching cache. Control arrives either by direct calls or through the bus handlers, and
 * the controller answers with its own bus events and saga callbacks. A replaced document needs
 * LateInit before the card methods can be used again.
 */
#pragma once
// Owns the player document for the life of the application and is where
// gameplay changes it: it hears the game's events on the event bus (runs,
// pickups, pig kills, resets), keeps level scores and counters, energy,
// currencies, cards and spells, writes the document to local storage and
// starts cloud synchronisation.
//
// The save rule: an operation said to save calls the virtual
// SaveToLocalStorage exactly once, at the point stated, which writes the
// document and then sends PlayerDataChanged; every other operation changes
// the document in memory only.
//
// The card maps are keyed by the stored card record objects. Until LateInit
// has run after ResetPlayerData only GetCoreBirdsCollection copes with the
// absent maps.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/controller/RepickDetails.h"
#include "player/sections/flock/cards/Card.h"
#include "player/controller/RootPlayerServices.h"
#include "player/document/PlayerData.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

class GameStateChangeEventArgs;
class StateInfo;
namespace Code::System {
// A fixed underlying type makes this declaration enough to pass the enum by value, as
// NotifyGameStateChange does. The definition has to name the same int32_t, or the two declarations
// conflict.
enum class GameState : int32_t;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Store {
class PaymentProduct;
}
namespace Brask::Tezra::Player::Storage {
class IPlayerStorageController;
class IVersionInformation;
}  // namespace Brask::Tezra::Player::Storage

namespace Brask::Tezra::Player {

// Only the name is needed here because the controller holds the provider by shared_ptr. A source
// file that calls it must include the full interface, as the card code does for CardProvider.
class IGameDataProvider;

// A different type from Commons::Persistence::IPlayerDataStorageController, which the controller
// also implements. Inside the controller the bare name would be ambiguous between the two bases,
// so qualify it there.
class IPlayerDataStorageController {
public:
    virtual ~IPlayerDataStorageController() = default;
    virtual void SaveToLocalStorage() = 0;
};

// The player document and its progress section, as features read them.
class IPlayerDocumentProvider {
public:
    virtual ~IPlayerDocumentProvider() = default;
    // The pointer shares ownership of the document in use at the time of the call. A caller that
    // keeps it past a document change goes on reading the earlier document, so fetch it again
    // instead of storing it.
    virtual std::shared_ptr<::PlayerData> GetDocument() = 0;
    virtual std::shared_ptr<PlayerProgress> GetProgress() = 0;
};

// Lets a feature ask about a single bonus without gaining access to the rest of the player
// document.
class IPlayerFeatureBonusDataProvider {
public:
    virtual ~IPlayerFeatureBonusDataProvider() = default;
    virtual bool HasUnlockedFeatureBonus(FeatureBonus bonus) = 0;
};

// Raises the saga level callbacks of the run handling: (levelNumber,
// timesCompleted, nextLevelUnlocked) after a win and (levelNumber,
// isLastUnlockedLevel) after a loss that cost a life.
class ISagaLevelCompletionNotifier {
public:
    virtual ~ISagaLevelCompletionNotifier() = default;
    // The reference points at an event stored inside the implementing object, so a subscriber must
    // not use it after that object is gone.
    virtual Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() = 0;
    virtual Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() = 0;
};

class IVideoAdDataController {
public:
    virtual ~IVideoAdDataController() = default;
    virtual int32_t GetTotalTimesWatchedVideoAd() const = 0;
};

// Offers the same synchronisation in two forms: a task for code that can await it, and a callback
// for code that cannot.
class IPlayerDataCloudSync {
public:
    virtual ~IPlayerDataCloudSync() = default;
    virtual Runtime::Task<> SynchronizeWithCloudAsync() = 0;
    // Callers of this interface must pass a function object, which may be empty. The controller's
    // own declaration has a default for it, but default arguments follow the static type of the
    // call, so it does not apply here.
    virtual void SynchronizeWithCloud(std::function<void()> onFinished) = 0;
};

class IPlayerDataBirdsController {
public:
    virtual ~IPlayerDataBirdsController() = default;
    // The amount is signed: a positive one adds keys, a negative one takes them away, and zero
    // does nothing at all.
    virtual void GiveBirdKeys(int32_t amount, InventoryChangeType type) = 0;
    // Works on a counter separate from GiveBirdKeys. The identifier may be empty; otherwise it is
    // entered in, or taken out of, the list of prioritized birds according to the sign of the
    // amount.
    virtual void GiveExtraBirdKeys(int32_t amount, InventoryChangeType type, const std::string& identifier) = 0;
    virtual void UnlockBird(const std::string& birdIdentifier, Ports::Game::BirdUnlockSource source) = 0;
};

// One object stands behind all these interfaces, so they share the same document, maps and caches,
// and a change made through one is visible through the others. Methods reach the document's
// sections without testing them for null, so a complete document has to be in place before they
// are called.
class PlayerDataController : public IPlayerDataStorageController,
                             public Commons::Persistence::IPlayerDataStorageController,
                             public ISagaLevelCompletionNotifier,
                             public IVideoAdDataController,
                             public IPlayerDataCloudSync,
                             public IPlayerDataBirdsController,
                             public IPlayerDataProvider,
                             public IPlayerDocumentProvider,
                             public IPlayerFeatureBonusDataProvider,
                             public IPlayerDataController,
                             public IPlayerBirdQueries {
public:
    using Card = Cards::Card;
    using CardPtr = std::shared_ptr<Card>;
    using SpecPtr = std::shared_ptr<Cards::CardSpecification>;
    using CardMap = std::vector<std::pair<SpecPtr, CardPtr>>;
    using CardCollection = std::vector<CardPtr>;
    using RunType = Run::RunType;
    using BirdUnlockSource = Ports::Game::BirdUnlockSource;
    using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
    using RewardType = GameServer::Common::Models::Rewards::RewardType;

    static constexpr const char* WAS_LOGGED_ON_FACEBOOK_KEY = "WasLoggedOnFacebook";
    static constexpr const char* ENERGY_RECHARGE_KEY = "energy_recharge";
    static constexpr const char* STARS_GAINED_KEY = "StarsGained";
    // 1800 seconds is 30 minutes. Code that needs the time in force should go through
    // EnergyReplenishTimeInSeconds rather than read this default.
    static constexpr int32_t DefaultEnergyReplenishTimeInSeconds = 1800;

    // Registers the event handlers; builds no card maps.
    PlayerDataController(std::shared_ptr<::PlayerData> playerData, std::shared_ptr<IGameDataProvider> gameDataProvider,
                         std::shared_ptr<Storage::IPlayerStorageController> playerStorageController,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                         std::shared_ptr<Storage::IVersionInformation> versionInformation,
                         std::shared_ptr<Ports::Game::ICanLoseEnergyProviderFactory> canLoseEnergyProviderFactory,
                         std::shared_ptr<Storage::IPlayerDataCloudSynchronizer> playerDataCloudSynchronizer,
                         std::shared_ptr<GameStates::IEventManager> eventManager,
                         std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                         Ports::PlayerDataNeighbours neighbours = {},
                         std::shared_ptr<IPlayerUnlockedBirds> unlockedBirds = nullptr);
    ~PlayerDataController() override;
    // A copy would share the document but carry its own maps, caches and unregister actions, and
    // the two would drift apart at the first card change. The object is therefore passed around by
    // pointer or interface.
    PlayerDataController(const PlayerDataController&) = delete;
    PlayerDataController& operator=(const PlayerDataController&) = delete;

    // Saga level callbacks: (levelNumber, timesCompleted, nextLevelUnlocked)
    // and (levelNumber, isLastUnlockedLevel).
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return m_onSagaLevelCompleted; }
    // Outside code receives the EventSource side for subscribing, while the Event object itself
    // stays a private member.
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return m_onSagaLevelFailed; }

    // --- document lifecycle
    void ResetPlayerData(std::shared_ptr<::PlayerData> playerData);
    // Has to follow ResetPlayerData before card, spell or guest-bird methods are used. Most of
    // those read their map with optional::value, which throws std::bad_optional_access while the
    // map is absent.
    void LateInit(bool patchProgress);

    // --- document access (no side effects)
    std::shared_ptr<IPlayerDataLoadState> GetPlayerData() override { return m_playerData; }
    // Gives the same object as GetPlayerData, but typed as the full document instead of its load
    // state.
    std::shared_ptr<::PlayerData> GetDocument() override { return m_playerData; }
    // The sections handed out here and below are the live objects, not copies. A change made
    // through them is in the document at once, but it reaches storage only with the next save.
    std::shared_ptr<PlayerProgress> GetProgress() override { return m_playerData->PlayerProgress; }
    std::shared_ptr<Player::Wallet> GetWallet() { return m_playerData->Wallet; }
    // Takes the number of the last unlocked level as the count, which holds as long as levels are
    // numbered from 1 without gaps: a last level of 12 answers 12.
    int32_t NumUnlockedLevels() const { return m_playerData->PlayerProgress->LastLevelUnlocked(); }
    bool HasUnlockedFeatureBonus(FeatureBonus bonus) override;
    std::shared_ptr<BirdUnlockData> GetBirdUnlockData() { return m_playerData->BirdUnlockData; }
    std::shared_ptr<FTUEData> GetFTUEData() { return m_playerData->FTUEData; }
    std::shared_ptr<Saga::ArenaPlayerState> GetArenaPlayerState() { return m_playerData->ArenaPlayerState; }
    std::shared_ptr<Commons::Persistence::PersistentData::PersistentDirurEzorData> GetDirurEzorData() {
        return m_playerData->DirurEzorData;
    }
    std::shared_ptr<GuestBirdData> GetGuestBirdSelectionData() { return m_playerData->GuestBirdData; }
    std::shared_ptr<Cards::CardSpecificationCollection> GetCardSpecCollection() {
        return m_playerData->CardSpecCollection;
    }
    int32_t GetTotalTimesWatchedVideoAd() const override {
        return m_playerData->PlayerProgress->TotalTimesWatchedVideoAd;
    }
    Storage::CloudSyncStatus CloudSyncStatus() const;
    // Static, so it can be asked without a controller or a loaded document.
    static bool WasLoggedOnFacebook();
    static void SetWasLoggedOnFacebook(bool value);

    // The root's view.
    const PlayerProgress& Progress() const override { return *m_playerData->PlayerProgress; }

    // --- saving and synchronising
    void SaveToLocalStorage() override;
    // SaveToLocalStorage, answering whether the document reached the device
    // (false as well when the storage has not answered by the return).
    bool SaveToLocalStorageNow();
    Runtime::Task<> SynchronizeWithCloudAsync() override;
    // Starts the sync; a fault is logged. The callback (may be empty) runs
    // when it ends.
    void SynchronizeWithCloud(std::function<void()> onFinished = {}) override;

    // --- event handlers (registered on the bus; public for the game's adapters)
    void NotifyGameStateChange(::Code::System::GameState requestedState,
                               const std::shared_ptr<const ::StateInfo>& stateInfo);
    void OnRunStateChanged(const Ports::Game::RunFinishedEventArgs& e);
    void OnRunStarted(const Ports::Game::RunStartedEventArgs& e);
    void OnSpellReward(const SpellRewardEventArgs& e);
    void OnPopPig(const Ports::Game::DestructibleDiedEventArgs& e);
    void OnBirdSlinged(const Ports::Game::FireSlingshotEventArgs& e);
    void OnCardChanged(const Ports::Game::ShootableAttachedEventArgs& e);
    void OnResetPlayer(const ResetPlayerEventArgs& e);
    void OnBorrowedCard(const Ports::Game::BorrowedCardEventArgs& e);
    void OnEnergyCooldownCompleted(const Ports::Game::EnergyCooldownCompleteEventArgs& e);
    void OnEnergyReplenishSingleLife(const Ports::Game::EnergyReplenishSingleFreeLifeEventArgs& e);
    void OnLevelPickupCollected(const Ports::Game::LevelPickupEventArgs& e);
    void OnProgressPlayer(const Ports::Game::ProgressPlayerEventArgs& e);
    void OnDiveAbilityTriggered(const Ports::Game::DiveLoopEventArgs& e);
    void OnHeadPop(const Ports::Game::FlairEventArgs& e);
    void OnGiveAdQuizReward(const Ports::Game::GiveAdQuizRewardEventArgs& e);
    void OnGuestBirdAdded(const Ports::Game::GuestBirdUnlockedEventArgs& e);

    // --- energy
    int32_t GetMaxAmountOfEnergy() const;
    bool IsOutOfEnergy() const { return false; }
    bool AtFullEnergy() const;
    Runtime::DateTime GetTimeWhenEnergyWillBeFullyReplenished() const;
    Runtime::TimeSpan GetTimeUntilNextEnergyGain() const;
    void RefillEnergy();
    PurchaseStatus PurchaseEnergyRefill(bool freeRefill);
    PurchaseStatus PurchaseSagaEnergyRefill();
    void ResetDailyChallengeEnergy();
    // Daily challenge energy has its own maximum and its own add and remove operations, so this
    // answer says nothing about ordinary energy.
    bool IsOutOfDailyChallengeEnergy() const;
    int32_t GetDailyChallengeEnergyRefillCost() const;
    PurchaseStatus PurchaseDailyChallengeEnergyRefill();
    bool ShouldGetFreeCardRefill() const;
    void UseFreeBirdRefill();
    // Static because the run type alone decides; no player state enters into it.
    static bool ShouldAddEnergy(RunType runType);
    // Decided from the two arguments alone, so the same run type and level number give the same
    // answer for any player.
    static bool ShouldHandlePlayerProgress(RunType runType, int32_t totalLevelNumber);
    void CheatAddDailyChallengeEnergy(int32_t energy) { AddDailyChallengeEnergy(energy); }
    void CheatRemoveDailyChallengeEnergy(int32_t energy) { RemoveDailyChallengeEnergy(energy); }
    // Passes on the maximum, not the amount left: with a maximum of 5 and 3 left, RemoveEnergy is
    // asked for 5.
    void CheatDepleteAllEnergy() { RemoveEnergy(GetMaxAmountOfEnergy()); }
    void CheatAddAllEnergy();

    // --- cards and spells
    std::vector<CardPtr> GetCoreBirdsCollection();
    // The vector is a copy, but the cards in it are shared with the map, so changing a card
    // changes it for everyone who holds it.
    std::vector<CardPtr> GetGuestBirdCollection();
    // Built afresh on each call, with one card per spell name however many copies the player
    // holds. Use GetSpellCards when the counts matter.
    std::vector<CardPtr> GetSpellCardsCollection() const;
    // Returns a reference into the cache. Adding or removing a spell, or rebuilding the maps,
    // drops that cache and leaves the reference dangling, so copy the list before making such a
    // change.
    const std::vector<std::pair<CardPtr, int32_t>>& GetSpellCards();
    std::shared_ptr<Player::SpellCollection> GetSpellCollection() { return m_playerData->NewSpellCollection; }
    // Looks through guest birds, core birds and spells in that order, and answers null when none
    // matches.
    CardPtr GetCard(const std::string& cardId);
    // The maximum level is kept in the progress field TotalCardLevelsCountDuringLastSession. Card
    // creation passes this value on, so set it before building cards that should follow it.
    int32_t GetMaxCardLevel() const { return m_playerData->PlayerProgress->TotalCardLevelsCountDuringLastSession; }
    void SetNewMaxCardLevelAndUpdateCards(int32_t newMaxCardLevel);
    void RefreshMappedGuestBirdCollection();
    // Saves once at the end, even when the identifier yields no card or the bird is already in the
    // collection.
    void UnlockBird(const std::string& birdIdentifier, BirdUnlockSource source) override;
    // Changes memory only. A card listed twice takes away two copies, if that many are held.
    void RemoveSpellsFromCollection(const std::vector<CardPtr>& spells);
    void GiveSpellCard(const std::vector<CardPtr>& cards);
    // Reaches core and guest birds but not spells, and does not save. ConsumeFeathers wraps it for
    // callers that also need the save.
    void IncrementTokensOnCard(const std::string& identifier, int32_t amount, RewardSource source, RewardType type,
                               const std::optional<RepickDetails>& repickInfo,
                               const std::optional<std::map<std::string, std::string>>& metadata);
    // Hands the amount on with its sign unchanged, saves once, then reports the action to the
    // quest processor if there is one.
    void ConsumeFeathers(int32_t amount, const std::string& birdIdentifier, RewardSource source, RewardType type,
                         const std::optional<RepickDetails>& repickInfo,
                         const std::optional<std::map<std::string, std::string>>& metadata);
    void GiveBirdKeys(int32_t amount, InventoryChangeType type) override;
    void GiveExtraBirdKeys(int32_t amount, InventoryChangeType type, const std::string& identifier) override;
    // Debug operations.
    void CheatGiveSomeCards() { CheatGiveAllCards(); }
    // Replaces the core birds by those of the all-cards configuration; saves.
    void CheatGiveAllCards();
    // Replaces the core and spell maps without touching the document, so the next rebuild from the
    // document discards what was set here.
    void CheatSetMappedCardCollection(const CardMap& cards);
    void CheatRemoveCoreBirdCard(const std::string& birdId);
    void CheatRemoveGuestBirdCard(const std::string& birdId);
    // True only when a record was added. The card map is not rebuilt, so the bird stays out of the
    // card lists until a remap such as CheatUpdateCardCollection.
    bool CheatAddCoreBirdSpec(const std::string& birdId);
    bool CheatAddGuestBirdSpec(const std::string& birdId);
    void CheatAddCoreBirdCard(const std::string& birdId);
    void CheatAddGuestBirdCard(const std::string& birdId);
    void CheatUpdateCardCollection();
    // The core card with the fewest tokens (first on ties); "DarEzid" without one.
    std::string GetBirdIdentifierOfLowestBirdInDeck() override;

    // --- currencies
    PurchaseStatus RequestGemWithdrawal(int32_t amount, InventoryChangeType type, const std::string& details);
    // Takes the request as one ready-made record, for callers that already hold the inventory
    // change arguments.
    PurchaseStatus RequestGemWithdrawal(const InventoryChangeEventArgs& args);
    PurchaseStatus RequestBlackPearlsWithdrawal(int32_t amount, InventoryChangeType type, const std::string& details);
    PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, InventoryChangeType type, const std::string& details);
    PurchaseStatus RequestTOFExpressTicketWithdrawal(int32_t amount, InventoryChangeType type,
                                                     const std::string& details);
    PurchaseStatus RequestTOFEntryTicketWithdrawal(int32_t amount, InventoryChangeType type,
                                                   const std::string& details);
    void GiveBlackPearls(int32_t amount, InventoryChangeType type, const std::string& details,
                         const std::optional<RepickDetails>& repickInfo);
    void AddPlayerGems(int32_t gemsToEarn, InventoryChangeType type, const std::string& details);
    // The callback receives the progress section, so a caller can change other progress as part of
    // the same operation as the gem gain.
    void AddPlayerGems(int32_t amount, InventoryChangeType type, const std::string& reason,
                       const std::function<void(PlayerProgress&)>& alsoChange) override;
    // Answers whether the document that holds the purchase reached the device.
    // Fills in the food amount of a food product that has none.
    bool StorePurchaseLoot(Store::PaymentProduct& product, Ports::VoucherSourceType source);
    int32_t CalculateFinalGemAmountForSubscriptionPurchase(int32_t basicGemAmount);
    Configuration::ProductFilter GetActiveProductFilter(const std::function<bool(const std::string&)>& isActiveOffer,
                                                        float moneySpent, float maxPurchaseMade) const;
    std::shared_ptr<Configuration::ProductFilter> GetFallbackProductFilter() const;
    void IncrementGachaClaimCount(GachaType gachaType);

    // --- stored dates (none saves)
    virtual void SetDailyChallengeActivationTime(const Runtime::DateTime& value);
    virtual Runtime::DateTime DailyChallengeActivationTime() const;
    virtual void SetDailyChallengeActivationStartDate(const Runtime::DateTime& value);
    virtual Runtime::DateTime DailyChallengeActivationStartDate() const;
    void SetDailyChallengeProActivationTime(const Runtime::DateTime& value);
    Runtime::DateTime DailyChallengeProActivationTime() const;
    void SetDailyChallengeProActivationStartDate(const Runtime::DateTime& value);
    Runtime::DateTime DailyChallengeProActivationStartDate() const;
    void SetLastDateDailyChallengeEventWasCompleted(const Runtime::DateTime& value);
    Runtime::DateTime LastDateDailyChallengeEventWasCompleted() const;
    void SetLastDateDailyChallengeProEventWasCompleted(const Runtime::DateTime& value);
    Runtime::DateTime LastDateDailyChallengeProEventWasCompleted() const;
    static Runtime::DateTime PatchOldDefaultActivationTime(const Runtime::DateTime& activationTime);
    void UpdateLastPlayedDateOffline(const Runtime::DateTime& now);

private:
    void HandleRunCompletePlayerProgress(const Ports::Game::RunFinishedEventArgs& e);
    void HandleRunFailedPlayerProgress(const Ports::Game::RunFinishedEventArgs& e);
    bool CanLoseEnergy(RunType runType) const;
    bool UsesDailyChallengeEnergy(RunType runType) const;
    void AddEnergy(int32_t energy);
    void RemoveEnergy(int32_t energy);
    void TryGainEnergy();
    int32_t EnergyReplenishTimeInSeconds() const;
    int32_t GetMaxAmountOfDailyChallengeEnergy() const;
    void AddDailyChallengeEnergy(int32_t energy);
    void RemoveDailyChallengeEnergy(int32_t energy);
    bool ConsumeGemsForPurchase(int32_t cost, InventoryChangeType type);

    // Derives the core, guest and spell maps anew from the current document and drops their
    // caches. Card pointers taken earlier stay valid but no longer belong to the maps.
    void RebuildMaps();
    // Only builds and returns the map. The caller has to store it and reset the matching cache, as
    // RebuildMaps does.
    CardMap CreateMappedCollection(const Cards::CardSpecificationCollection& collection) const;
    CardPtr CreateCard(const std::string& identifier) const;
    void AddCardToCollection(const CardPtr& card, BirdUnlockSource source);
    void GiveCardReward(const CardPtr& card, BirdUnlockSource source);
    void AddSpellToCollection(const CardPtr& card);
    void RemoveSpellFromCollection(const CardPtr& card);
    // Adds at most one bird per call: the first of the given type that the passed collection does
    // not hold yet.
    void AddBirdCardsToCollection(const Levels::LevelPickup& item, const Cards::CardSpecificationCollection& current,
                                  GameServer::Common::Models::Costumes::BirdType type);
    void ApplyBatchPickup(const Levels::LevelPickup& pickup);

    using WalletField = int32_t Player::Wallet::*;
    // The pointer to member picks which wallet counter to use, so one routine serves several
    // currencies. The field and the currency type have to name the same currency, since nothing in
    // the signature ties them together.
    PurchaseStatus RequestWithdrawal(WalletField field, InventoryChangeCurrencyType currency, int32_t amount,
                                     InventoryChangeType type, const std::string& details);
    // The delta is signed and describes a change already made; in the key methods the counter is
    // updated first and this is called last.
    void SendInventoryChange(int32_t delta, InventoryChangeType type, InventoryChangeCurrencyType currency,
                             std::string details = {}, std::string originalSource = {});

    void PatchFeatureUnlockData();
    void PatchLevelPickupData();
    void PatchBirdUnlocks();
    static void PatchBuildYourDeckFeatureUnlock(
        const std::shared_ptr<Ports::Game::IBuildYourDeckFeatureUnlock>& unlock);
    Runtime::DateTime GetActivationStartDateFromActivationTimeBeforeUtcMigration(const Runtime::DateTime& utc) const;

    Configuration::TweakDataConfiguration& Tweak() const;
    // Sends on the bus; without one (a program that has none) nothing is sent.
    template <class T>
    void SendEvent(const T& event) {
        if (m_eventManager) m_eventManager->Send(event);
    }

    Runtime::Event<int32_t, int32_t, bool> m_onSagaLevelCompleted;
    Runtime::Event<int32_t, bool> m_onSagaLevelFailed;
    // The source of the card provider, which can itself be null. The card code tests the provider
    // before it creates anything.
    std::shared_ptr<IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Storage::IPlayerStorageController> m_playerStorageController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Storage::IVersionInformation> m_versionInformation;
    std::shared_ptr<Ports::Game::ICanLoseEnergyProviderFactory> m_canLoseEnergyProviderFactory;
    std::shared_ptr<Storage::IPlayerDataCloudSynchronizer> m_playerDataCloudSynchronizer;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    // May be null, so test it before each use, as the card code does.
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    // Empty by default, and each neighbour may be null on its own. Test the one you need; without
    // it, its step is skipped.
    Ports::PlayerDataNeighbours m_neighbours;
    std::shared_ptr<IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<::PlayerData> m_playerData;
    // Absent between ResetPlayerData and LateInit.
    std::optional<CardMap> m_mappedCardCollection;
    // A flat copy of the cards in the core map, filled on first read. An empty optional means it
    // must be rebuilt, which differs from a stored empty list for a player without core birds.
    std::optional<std::vector<CardPtr>> m_cachedCardCollection;
    // One entry per spell name, without a count. The counts live in the document's spell
    // collection, and an entry stays when its count falls to zero.
    std::optional<std::vector<std::pair<std::string, CardPtr>>> m_mappedSpellCollection;
    // Holds copied counts, so it goes stale with every change of a count and not just when a new
    // spell appears.
    std::optional<std::vector<std::pair<CardPtr, int32_t>>> m_cachedSpellCollection;
    // The guest-bird counterpart of the core map. Both hold the document's own record objects, so
    // writing to a record through a map changes the document.
    std::optional<CardMap> m_mappedGuestBirdCollection;
    std::optional<std::vector<CardPtr>> m_cachedGuestBirdCollection;
    // Callables for undoing registrations of this object's handlers; they have to run while the
    // object is alive. Being the last member, the list is destroyed first, while the event manager
    // pointer is still held.
    std::vector<std::function<void()>> m_unregister;
};

}  // namespace Brask::Tezra::Player
