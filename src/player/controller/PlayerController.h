#pragma once
// The one facade through which features reach the player: the login session, the saved document
// (nearly every read or write goes on to the player data controller), the social manager and the
// private spending cache. A small status machine keeps login and player set-up from
// overlapping: each long operation takes a busy status at its start (an illegal-status error when
// the facade is not idle) and gives it back, whatever happens, before it calls back; exactly one
// of its callbacks runs, once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/sdk/VantorTypes.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerEnergyController.h"
#include "player/controller/PrivateProfileLocalCache.h"
#include "player/controller/RootPlayerServices.h"
#include "player/controller/SocialManager.h"
#include "player/controller/StarRankCalculator.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/ports/events/LiveEventPlayerStatus.h"
#include "player/ports/flock/BirdPowerServices.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "player/storage/PlayerDataMerge.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "server/model/players/PrivatePlayerProfile.h"

namespace Brask::Tezra::Backend::Compliance {
class IConsentController;
}
namespace Brask::Tezra::Commons::Vantor {
class EraserController;
}
namespace Brask::Tezra::Costumes {
class ICostumeSetController;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::Rewards {
class IConfiguredRewardFactory;
class IReward;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Player::Storage {
class StorageProvider;
class IPlayerStorageController;
}  // namespace Brask::Tezra::Player::Storage
namespace Brask::Tezra::Store::Billing {
class IProductPriceLookup;
}

namespace Brask::Tezra::Frameworks::VersionInformation {

struct VersionInformationUpdateResult {
    bool NewLevelsReleased = false;
    bool NewCardLevelsReleased = false;
};

}  // namespace Brask::Tezra::Frameworks::VersionInformation

namespace Brask::Tezra::Player {

// One more day played: the login feat counts it.
struct LastDatePlayedChangedEventArgs {
    Runtime::DateTime Date;
};

class IMaxCardLevelProvider {
public:
    virtual ~IMaxCardLevelProvider() = default;
    virtual int32_t GetMaxCardLevel() = 0;
};

class IPlayerTransactions {
public:
    virtual ~IPlayerTransactions() = default;
    virtual std::shared_ptr<Player::Wallet> GetWallet() = 0;
    virtual PurchaseStatus RequestGemWithdrawal(int32_t amount, InventoryChangeType type,
                                                const std::string& details) = 0;
};

// Spending free bird tokens (the out-of-birds continue pays with one).
class IPlayerFreeBirdTokens {
public:
    virtual ~IPlayerFreeBirdTokens() = default;
    virtual PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, InventoryChangeType type,
                                                          const std::string& details) = 0;
};

// The narrower views of the player that features take instead of the whole facade (the
// energy's is in PlayerEnergyController.h).
class IPlayerFacebookController {
public:
    virtual ~IPlayerFacebookController() = default;
    virtual bool IsConnectedToFacebook() const = 0;
};

class IPlayerUnlockedSpell {
public:
    virtual ~IPlayerUnlockedSpell() = default;
    virtual bool UnlockedSpell(const std::string& identifier) = 0;
};

class IGameCardAvailabilityEvaluator {
public:
    virtual ~IGameCardAvailabilityEvaluator() = default;
    virtual bool HasCard(const std::string& cardIdentifier) = 0;
};

class IPrivateProfileProvider {
public:
    virtual ~IPrivateProfileProvider() = default;
    virtual bool HasReceivedPrivateProfile() const = 0;
    virtual std::optional<float> GetBundlePricePrediction() const = 0;
};

class IPlayerAvatarIdProvider {
public:
    virtual ~IPlayerAvatarIdProvider() = default;
    virtual int32_t AvatarId() = 0;
    virtual int32_t FallbackAvatarId() = 0;
};

class IPlayerSpells {
public:
    virtual ~IPlayerSpells() = default;
    virtual const std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>& GetSpellCards() = 0;
    virtual void RemoveSpellsFromCollection(const std::vector<std::shared_ptr<Cards::Card>>& cards) = 0;
};

class PlayerController final : public IPlayerController,
                               public IPlayerEnergyController,
                               public IPlayerEnergyTimer,
                               public IPlayerFacebookController,
                               public IPlayerUnlockedSpell,
                               public IGameCardAvailabilityEvaluator,
                               public IPrivateProfileProvider,
                               public IPlayerAvatarIdProvider,
                               public IPlayerSpells,
                               public Cards::IGameCardRepository,
                               public IPlayerLoginController,
                               public IPlayerCloudSetup,
                               public IMaxCardLevelProvider,
                               public IPlayerTransactions,
                               public IPlayerFreeBirdTokens,
                               public ILocalPlayerIdentity,
                               public IUsersProgressionUpdater,
                               public ISagaLevelCompletionNotifier,
                               public std::enable_shared_from_this<PlayerController> {
public:
    enum class Status : int32_t { Idle = 0, LoggingInOrOut = 1, SettingUpPlayer = 2 };
    TEZRA_NESTED_ENUM(Status, Idle, LoggingInOrOut, SettingUpPlayer)

    using UpdateResult = Frameworks::VersionInformation::VersionInformationUpdateResult;
    using LoginError = std::function<void(Backend::Vantor::SessionErrorCode, Backend::Vantor::LoginErrorContext)>;
    using CardPtr = PlayerDataController::CardPtr;

    static constexpr const char* LOCAL_PROFILE_STORAGE_KEY = "PrivatePlayerProfileLocalCache";
    static constexpr const char* DefaultBirdIdentifier = "DarEzid";

    // What the facade works with besides the player data controller and its storage.
    struct Services {
        std::shared_ptr<Backend::Vantor::ISessionManager> SessionManager;
        std::shared_ptr<IGameDataProvider> GameData;
        // The device store; only the spending cache is read from it.
        std::shared_ptr<Storage::StorageProvider> LocalStorage;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Commons::Vantor::IVersionInformation> VersionInformation;
        std::shared_ptr<Backend::Compliance::IConsentController> ConsentController;
        // The container's merge resolver, for the login step's set-up.
        std::shared_ptr<Storage::IPlayerDataMergeResolver> MergeResolver;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        // Filled into each new social manager.
        SocialServices Social;
        // The local player's costume controller: told of each new document, which then records
        // the slingshot's completed sets. Without it the document's record stays as it is.
        std::shared_ptr<Costumes::ICostumeSetController> CostumeController;
        // Refreshed after each new document.
        std::shared_ptr<Commons::Vantor::EraserController> Eraser;
        // The clans feature's gate.
        std::shared_ptr<Saga::IFeatureGateLocator> FeatureGates;
        // The bird power helpers' card powers and total flock powers.
        std::shared_ptr<Cards::IBirdPowers> BirdPowers;
        std::shared_ptr<Flock::ITotalFlockPowers> FlockPowers;
        // The saga map's guest birds: the controller that reads the installed document, the
        // collection, and the unlock data controllers the set-up makes. Without the collection
        // or the unlocks no unlock data controller is made.
        std::shared_ptr<Saga::IInitializableGuestBirdController> GuestBirdController;
        std::shared_ptr<Saga::IGuestBirdCollectionController> GuestBirdCollectionController;
        std::shared_ptr<Saga::IGuestBirdUnlocks> GuestBirdUnlocks;
        // The start screen's live-event player status report.
        std::shared_ptr<Events::ILiveEventPlayerStatusAnalytics> LiveEventStatus;
        // Every core bird's id, for whether a regular bird can still be unlocked.
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
        // Builds the star ranks' rewards.
        std::shared_ptr<Rewards::IConfiguredRewardFactory> RewardFactory;
    };

    // Subscribes to the data controller's saga level events, makes a first social manager and
    // loads the spending cache.
    PlayerController(Services services, std::shared_ptr<PlayerDataController> playerDataController,
                     std::shared_ptr<Storage::IPlayerStorageController> playerStorageController);
    ~PlayerController() override;
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    Status CurrentStatus() const;

    // --- login and set-up
    void Login(std::function<void()> onSuccess, LoginError onError,
               std::optional<::Vantor::NetworkCredentials> credentials, bool forceNetworkLogin);
    void LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials> credentials,
                                     std::function<void()> onSuccess, LoginError onError);
    // Loads the device copy, merges it with the cloud copy, installs the document, starts consent
    // and a new social manager. The document stays installed when consent or the social manager
    // fails; a load or merge that fails calls onError.
    void SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                     std::shared_ptr<Storage::IPlayerDataMergeResolver> resolver,
                                     Storage::PlayerDataMergeContext context);
    bool IsLoggedInToVantor() const override;

    // --- IPlayerLoginController (the application root)
    void Login(std::function<void()> onSuccess, std::function<void(int32_t errorCode)> onError,
               bool forceNetworkLogin) override;
    void UpdateLastPlayedDate() override;
    ISocialManager& SocialManager() override { return *m_socialManager; }
    std::shared_ptr<Player::SocialManager> CurrentSocialManager() const { return m_socialManager; }

    // --- IPlayerCloudSetup (the login step)
    void Update(const Commons::Vantor::IVersionInformation& versionInformation) override;
    void SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                     const PlayerLoginIdentities& identities) override;
    bool IsLocalSynchronizedWithCloud() override;
    Runtime::Task<void> SynchronizeWithCloudAsync() override;

    // --- start-up's view
    std::string CustomerId() const override;
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return shared_from_this(); }

    // --- versions
    // Raises the saved level count to the released levels and the maximum card level to the
    // newest released one; without an argument the container's version information serves.
    UpdateResult UpdateVersionInformation(const Commons::Vantor::IVersionInformation* versionInformation);
    const UpdateResult& CachedInformationUpdateResult() const { return m_cachedInformationUpdateResult; }

    // --- session and names
    std::string PlayerId() override;
    // The session's name when it has one (the empty name included); else the nickname when
    // nicknames are on and the player has one; else none.
    std::optional<std::string> GetName() override;
    // The session's avatar; the saved one when the session says -1.
    int32_t AvatarId() override;
    int32_t FallbackAvatarId() override;
    bool IsCoppaProtected() const;
    // The clans gate is open, the player has a game-server record and is not protected by age.
    bool CanPlayClans();
    // The costume sets owned whole that count for the slingshot become the document's record of
    // sets rewarded, replacing the old one.
    void PostMergeEvaluateCostumeDataAndSetSlingshotLevel();
    // Whether the backend player controller holds the player's game-server record.
    static bool HasTEZRAOnlineProfile();
    bool IsSessionConnectedToFacebook() const;
    bool IsSessionConnectedToGooglePlay() const;
    bool IsSessionConnectedToApple() const;
    bool IsSessionConnectedToGameCenter() const;
    // The local player's social id from the session; empty when there is none.
    std::string FacebookId() const;
    int32_t FrameXp() const;
    int32_t LastSeason() const;

    // --- social
    void CheckFacebookConnectionStatus(std::function<void(bool)> callback);
    void UpdateUsersProgression(const std::vector<TEZRAUserPtr>& users, std::function<void()> updateCompleted) override;
    bool IsConnectedToFacebook() const override { return m_socialManager->IsConnectedToFacebook(); }

    // --- the document, forwarded
    PlayerDataController& GetPlayerDataController() { return *m_playerDataController; }
    IVideoAdDataController& VideoAdDataController() { return *m_playerDataController; }
    int32_t LastRunUnlocked() const;
    std::shared_ptr<PlayerProgress> GetProgress() { return m_playerDataController->GetProgress(); }
    std::string GetBirdIdentifierOfLowestBirdInDeck();
    std::unordered_map<std::string, int32_t> GetBirdCardLevels();
    std::vector<CardPtr> GetCards(const std::vector<std::string>& birdsId);
    // --- the card repository: the document's core birds, guest birds and spells
    std::vector<CardPtr> GetCards(Cards::CardTypes cardTypes) override;
    CardPtr GetCard(const std::string& identifier) override { return m_playerDataController->GetCard(identifier); }
    bool CanUnlockABird(const std::vector<CardPtr>& cards, const std::vector<std::string>& identifiers) const;
    // Some core bird is not in the core bird collection yet.
    bool CanUnlockRegularBird();

    // --- bird power (the local player when `user` is none; `hatchling` none without one). Without
    // the bird power or flock power services these raise InvalidOperationException.
    using Hatchling = Cards::IBirdPowers::Hatchling;
    // The power of the card `cardId` as the run deck's providers of mode 0 answer it.
    int32_t GetCardPower(const std::string& cardId, const std::shared_ptr<TEZRAUser>& user,
                         const std::optional<Hatchling>& hatchling, bool isLocalPlayer);
    // 0 without a card; for a spell, the bonus of the bird with the lowest bird power; for a bird,
    // its total flock power less its card power.
    int32_t GetTotalBonusScoreMultiplierWithCostume(const CardPtr& card, const std::shared_ptr<TEZRAUser>& user,
                                                    const std::optional<Hatchling>& hatchling);
    int32_t GetTotalBonusScoreMultiplier(const CardPtr& card, const std::shared_ptr<TEZRAUser>& user,
                                         const std::optional<Hatchling>& hatchling);
    // Over the user's bird cards (the local core birds when the user has no cards), the first of
    // the lowest level plus bonus; spells are passed over; a zero record when there is no bird.
    Saga::CardMultiplierInfo GetCardMultiplierInfoForBirdWithLowestBirdpower(const std::shared_ptr<TEZRAUser>& user,
                                                                             const std::optional<Hatchling>& hatchling);
    // The level of the first local core bird with the lowest score multiplier plus bonus; 0 when
    // there is no core bird.
    int32_t GetLevelOfLowestFinalScoreMultiplierBird();
    int32_t GetCurrentAmountOfEnergy() override;
    void RefillEnergy() override { m_playerDataController->RefillEnergy(); }
    int32_t GetMaxAmountOfEnergy() override { return m_playerDataController->GetMaxAmountOfEnergy(); }
    Runtime::TimeSpan GetTimeUntilNextEnergyGain() override {
        return m_playerDataController->GetTimeUntilNextEnergyGain();
    }
    bool UnlockedSpell(const std::string& identifier) override;
    const std::vector<std::pair<CardPtr, int32_t>>& GetSpellCards() override {
        return m_playerDataController->GetSpellCards();
    }
    void RemoveSpellsFromCollection(const std::vector<CardPtr>& cards) override {
        m_playerDataController->RemoveSpellsFromCollection(cards);
    }
    bool IsOutOfEnergyInDailyChallenge();
    bool HasCard(const std::string& cardIdentifier) override;
    int32_t GetMaxCardLevel() override { return m_playerDataController->GetMaxCardLevel(); }
    std::shared_ptr<Player::Wallet> GetWallet() override { return m_playerDataController->GetWallet(); }
    PurchaseStatus RequestGemWithdrawal(int32_t amount, InventoryChangeType type, const std::string& details) override {
        return m_playerDataController->RequestGemWithdrawal(amount, type, details);
    }
    PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, InventoryChangeType type,
                                                  const std::string& details) override {
        return m_playerDataController->RequestFreeBirdTokenWithdrawal(amount, type, details);
    }
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return m_onSagaLevelCompleted; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return m_onSagaLevelFailed; }

    // --- guest birds
    // Patches older guest-bird unlocks once when `patchData` is set (and saves), disposes the
    // service locator's unlock data controller and installs a new one there.
    void CreateGuestBirdUnlockDataController(bool patchData = true);

    // --- analytics: the current document's live-event player status (nothing without the live events).
    void SendLiveEventPlayerStatusAnalytics();

    // --- star rank (the calculator is made from the tuning values at the first call and kept)
    int32_t CalculateCurrentStarRank();
    int32_t GetStarsRequiredForNextStarRank(int32_t rank);
    int32_t GetTotalStarsRequiredForStarRank(int32_t rank);
    // The reward of the first configured star-rank band holding `rank`, built with the source
    // StarRankUpgrade; null when no band holds it. A band that holds it without a reward factory
    // raises InvalidOperationException.
    std::shared_ptr<Rewards::IReward> GetStarRankRewardForRank(int32_t rank);

    // --- the private spending cache
    const PrivateProfileLocalCache& PrivateProfileCache() const { return m_privateProfileCache; }
    const std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile>& PrivateProfile() const {
        return m_privateProfile;
    }
    // None clears the stored cache (the cache in memory stays).
    void UpdatePrivatePlayerProfile(
        const std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile>& profile);
    bool HasReceivedPrivateProfile() const override { return m_privateProfile.has_value(); }
    std::optional<float> GetBundlePricePrediction() const override;
    float GetMoneySpent() const { return m_privateProfileCache.MoneySpent(); }
    bool IsSpender() const { return GetMoneySpent() > 0.0f; }
    float GetMostExpensivePurchase() const { return m_privateProfileCache.MaxPurchaseSeen; }
    void UpdateMoneyStatus(float usdPrice);
    void StorePurchaseLoot(Store::PaymentProduct& product, Ports::VoucherSourceType source,
                           Store::Billing::IProductPriceLookup* paymentController);
    double GetLastPurchasePrice(Store::Billing::IProductPriceLookup* paymentController) const;
    Configuration::ProductFilter GetActiveProductFilter(
        const std::function<bool(const std::string&)>& isActiveOffer) const;
    // The stored cache text; none for the empty text (a cleared cache) or one that cannot be read.
    static std::optional<PrivateProfileLocalCache> ReadPrivateProfileCache(const std::string& text);

private:
    class StatusLease;
    struct StatusState;

    // Moves from idle to `busy`; throws the illegal-status error otherwise.
    std::shared_ptr<StatusLease> BeginBusy(Status busy);
    void ChangeStatus(Status newStatus);
    void OnMerged(const std::shared_ptr<StatusLease>& lease, Storage::PlayerDataMergeOutcome outcome,
                  const Storage::PlayerDataMergeContext& context, std::function<void()> onSuccess,
                  std::function<void()> onError);
    void StartSocialManager(const std::shared_ptr<StatusLease>& lease, std::function<void()> onSuccess,
                            std::function<void()> onError);
    void Fail(const std::shared_ptr<StatusLease>& lease, const std::function<void()>& onError);
    void LoadPrivateProfileCache();
    void SavePrivateProfileCache();
    void UpdateLastPlayedDateOnline(const Runtime::DateTime& now);
    std::vector<CardPtr> CoreBirdCards();
    const StarRankCalculator& StarCalculator();
    template <class T>
    void Send(const T& event) {
        if (m_services.EventManager) m_services.EventManager->Send(event);
    }

    Runtime::Event<int32_t, int32_t, bool> m_onSagaLevelCompleted;
    Runtime::Event<int32_t, bool> m_onSagaLevelFailed;
    std::shared_ptr<StatusState> m_currentStatus;
    Services m_services;
    std::shared_ptr<PlayerDataController> m_playerDataController;
    std::shared_ptr<Storage::IPlayerStorageController> m_playerStorageController;
    std::shared_ptr<Player::SocialManager> m_socialManager;
    std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile> m_privateProfile;
    PrivateProfileLocalCache m_privateProfileCache;
    UpdateResult m_cachedInformationUpdateResult;
    std::optional<StarRankCalculator> m_starCalculator;
    std::vector<Runtime::Connection> m_connections;
    // The master-data set-up's handler, added at the first set-up that has the master data.
    Runtime::Connection m_gameMasterDataSetup;
};

}  // namespace Brask::Tezra::Player
