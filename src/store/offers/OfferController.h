#pragma once
// The owner of the player's active offers. At start-up it rebuilds them from the saved state; when
// the start screen or the map asks (TryActivateNewOffer) it starts every template that passes the
// activation rules; it drops offers once they expire unless a screen holds them pinned; it names
// the promoted offer; and it tells its listeners when the active offers change.
//
// The rules read the player's progress and collection through IOfferRuleSources, the store prices
// through the payment service.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/helpers/ISpriteAssetDownloader.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/platform/PlatformAvailability.h"
#include "runtime/Event.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "saga/ports/store/Offers.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Payment {
class IPaymentService;
}
namespace Brask::Tezra::Store {
class PaymentProduct;
class IPaymentControllerEvents;
}  // namespace Brask::Tezra::Store
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Offers {

// What the activation rules read of the player and the game.
class IOfferRuleSources {
public:
    virtual ~IOfferRuleSources() = default;
    virtual int32_t LastLevelUnlocked() = 0;
    virtual int32_t CurrentStarRank() = 0;
    virtual int32_t TotalTimesWatchedVideoAd() = 0;
    virtual bool HasReceivedPrivateProfile() = 0;
    virtual bool AllowedOnRunningPlatform(Bootstrap::PlatformAvailability platforms) = 0;
    // Some hat set of the tier lacks exactly one part.
    virtual bool AllButOnePartOwned(int32_t costumeTier) = 0;
    virtual bool HasCoreBirdCard(const std::string& birdName) = 0;
    // The hatchling is known, starving offers are allowed, it cannot be fed and it is sad or dying.
    virtual bool IsHatchlingStarving() = 0;
    virtual bool IsPartOwned(const Costumes::CostumePartId& part) = 0;
    virtual bool IsMaxEvolutionOwned(const Costumes::CostumePartId& part) = 0;
    virtual int32_t Gems() = 0;
    virtual int32_t CurrentEnergy() = 0;
    virtual bool HasBirdKey(int32_t levelNumber) = 0;
    virtual bool IsBossLevel(int32_t levelNumber) = 0;
    virtual bool IsLastLevelInChapter(int32_t levelNumber) = 0;
    // Uniform from 0 to 100, both included.
    virtual int32_t RollPercent() = 0;
};

// The start-screen entry action that activated each offer, in the device preferences under
// "Offer-Origin-" + the offer's Id.
class OfferAnalyticsOriginStorage {
public:
    static std::string GetOfferOriginKey(const std::string& offerId);
    static void StoreOfferOrigin(const std::string& offerId, int32_t origin);
    // 0 when none was stored.
    static int32_t GetOfferOrigin(const std::string& offerId);
    static void RemoveOffersFromStorage(const std::vector<std::string>& offerIds);
};

class OfferController : public IOfferController {
public:
    using PaymentConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Payment::PaymentConfiguration>;
    using Listener = std::function<void(const std::vector<std::shared_ptr<OfferBase>>&)>;

    struct Services {
        std::shared_ptr<IOfferRuleSources> Rules;
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Storage;
        std::shared_ptr<OfferConfigurationProvider> OfferConfiguration;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<PaymentConfigurationProvider> PaymentConfiguration;
        std::shared_ptr<Payment::IPaymentService> PaymentService;
        std::shared_ptr<OfferDataProvider> OfferData;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        // Optional: hears OfferClaimedEventArgs, LoyaltyPointsChangedEventArgs and PlayerDataChanged,
        // and tells of each game state's start.
        std::shared_ptr<GameStates::IEventManager> Events;
        // Optional: without it no loyalty points are granted.
        std::shared_ptr<LoyaltyProgram::LoyaltyProgramController> LoyaltyProgram;
        // Optional: its ABGroupDisableLoyaltyPoints switches the loyalty points off.
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>
            TweakData;
        // Optional: the offers' cloud textures; without it nothing is downloaded and no texture is found.
        std::shared_ptr<Commons::Assets::ISpriteAssetDownloader> AssetDownloader;
    };

    explicit OfferController(Services services);
    ~OfferController() override;
    OfferController(const OfferController&) = delete;
    OfferController& operator=(const OfferController&) = delete;

    // Loads the saved offers and drops expired ones at every game state's start.
    void Initialize();
    // Claims each purchase the payment controller reports, for as long as this controller lives.
    void ListenToPurchases(Store::IPaymentControllerEvents& payments);

    OfferFactory& Factory() { return m_offerFactory; }
    // The downloaded textures by collection id (the template's Id) and asset key; null without a
    // downloader that provides them.
    std::shared_ptr<Commons::Assets::ISpriteAssetProvider> AssetProvider() const;
    // Downloads the cloud textures every template names (templates naming none are left out).
    Runtime::Task<void> DownloadCloudAssets();

    void LoadOffers();
    // The offers that may still be claimed, in the order they were added.
    std::vector<std::shared_ptr<OfferBase>> ActiveOffers() override;
    // Returns a handle for RemoveListener.
    int32_t AddListener(Listener listener);
    void RemoveListener(int32_t handle);
    void OnActiveOffersChanged();

    void AddOffer(const std::shared_ptr<OfferBase>& offer);
    void AddOffers(const std::vector<std::shared_ptr<OfferBase>>& offers);
    void RemoveOffer(const std::shared_ptr<OfferBase>& offer);
    void RemoveOffers(const std::vector<std::shared_ptr<OfferBase>>& offers);
    // Removes the offers that are no longer running.
    void ValidateOffers();

    std::shared_ptr<OfferBase> GetOffer(const std::string& offerId);
    // The active offer of the first matching template, else a fresh offer of the first matching
    // template (added unless offers are switched off), else none.
    std::shared_ptr<OfferBase> GetOffer(const std::function<bool(const OfferTemplateBase&)>& predicate);
    std::shared_ptr<OfferBase> GetPromotedOffer();
    void PinOffer(const OfferBase& offer);
    void UnpinOffer(const OfferBase& offer);

    // Starts every template that passes the rules; `offer` is the dearest one started.
    bool TryActivateNewOffer(int32_t levelNumber, int32_t entryAction, bool isSpender, bool isLevelCompleted,
                             std::shared_ptr<OfferBase>& offer);
    bool CanOfferBeActivated(const OfferTemplateBase& offerTemplate, int32_t levelNumber, int32_t entryAction,
                             bool isSpender, bool isLevelCompleted);
    std::vector<std::shared_ptr<OfferTemplateBase>> OrderByPrice(
        std::vector<std::shared_ptr<OfferTemplateBase>> templates);
    float OfferTemplateBasePrice(const OfferTemplateBase* offerTemplate) const;

    // The store delivered `product`: claims the offer the purchase intent names (for a
    // subscription, the single offer selling it).
    void OnSuccessfulPurchase(const Store::PaymentProduct& product);
    void OnSucessfullNormalPurchase(const std::shared_ptr<Offer>& offer, const Store::PaymentProduct& product);
    void OnSucessfullSetPurchase(const std::shared_ptr<OfferSet>& set, const Store::PaymentProduct& product);
    // Nothing for 0 points or with loyalty points switched off; else adds them and tells the bus.
    void AddLoyaltyPoints(int32_t points, const std::string& productId);
    // Marks the set's prize as taken; the screen hands the prize out.
    void ClaimOfferSetPrize(OfferSet& set);

    // Swallows every error: a failing check must not stop a game-state change.
    void OnGameStateBegan();

private:
    bool OffersSwitchedOff();
    bool PassesConditions(const OfferTemplateBase& offerTemplate, int32_t levelNumber, int32_t entryAction,
                          bool isLevelCompleted);
    float ReferencePrice(const std::string& productId) const;
    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;
    void SaveLocally() const;

    Services m_services;
    OfferFactory m_offerFactory;
    std::vector<std::shared_ptr<OfferBase>> m_offers;
    std::vector<std::string> m_pinnedOfferIds;
    std::vector<std::pair<int32_t, Listener>> m_listeners;
    int32_t m_nextListener = 1;
    int32_t m_offersActivatedDuringSession = 0;
    std::optional<int32_t> m_previousTimesWatchedVideoAd;
    uint64_t m_gameStateHandler = 0;
    Runtime::Connection m_purchaseSucceeded;
};

}  // namespace Brask::Tezra::Offers
