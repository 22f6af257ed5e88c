#pragma once
// A hat card of the hat shop as its screen sees it: which hat it shows, where the hat can be had,
// whether the player owns or wears it, whether its bird is unlocked, whether its next evolution can
// be bought with black pearls, whether the card's button is active, and one summarising state.
// The model provider fills a model and refills it when asked; nothing refreshes a model by itself,
// so whoever shows the card asks again after a purchase, an equip or a change of the wallet.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "costumes/hat_shop/CostumeLocationType.h"
#include "runtime/Enum.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {
class CostumeController;
}
namespace Brask::Tezra::Costumes::Evolution {
enum class EvolutionDirectPurchaseAvailability : int32_t;
class IEvolutionDirectPurchaseDataProvider;
}  // namespace Brask::Tezra::Costumes::Evolution
namespace Brask::Tezra::Player {
class IPlayerTransactions;
class IPlayerUnlockedBirds;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Events::Currency {
class IBlackPearlWhirlController;
}
namespace Brask::Tezra::Competitive {
class IDailyScoreChallengeLauncher;
struct ArenaConfiguration;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Saga {
class IFeatureUnlockData;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class ICostumeLocationProvider;

enum class CostumeState : int32_t {
    // The hat's bird is not unlocked yet.
    BirdLocked = 0,
    // Owned; the next evolution can be bought directly.
    OwnedAndUpgradeAllowed = 1,
    // Owned; no direct evolution purchase now.
    OwnedAndUpgradeNotAllowed = 2,
    // Not owned; some source besides the hat shop offers it.
    AvailableOutsideShop = 3,
    // Not owned; bought here with black pearls.
    AvailableInHatShop = 4,
    // Not owned; sold here, the player lacks the pearls and the black-pearl whirl can still be spun.
    AvailableInHatShopGetMorePearls = 5,
    // Not owned; its set is not for sale in the hat shop and nothing else offers it.
    UnavailableToPurchase = 6,
};
TEZRA_ENUM(CostumeState, BirdLocked, OwnedAndUpgradeAllowed, OwnedAndUpgradeNotAllowed, AvailableOutsideShop,
           AvailableInHatShop, AvailableInHatShopGetMorePearls, UnavailableToPurchase)

// A plain mutable record owned by the screen that shows the card.
struct CostumeModel {
    CostumeState State = CostumeState::BirdLocked;
    Costumes::CostumePartId CostumePartId;
    bool IsBirdUnlocked = false;
    bool IsPartOwned = false;
    // The hat is the one its bird wears.
    bool IsEquipped = false;
    Costumes::Evolution::EvolutionDirectPurchaseAvailability EvolutionDirectPurchaseAvailability{};
    // Every place where the hat can be had (HatShop at least, once filled).
    CostumePurchase::CostumeLocationType CostumeLocationType{};
    bool IsButtonActive = false;
    // Kept for the screen that shows the card; the provider never touches it.
    bool IsOnFocus = false;
};

// Whether a card's action button is active, given the hat and the places it can be had.
class ICostumePurchaseCardButtonStateProvider {
public:
    virtual ~ICostumePurchaseCardButtonStateProvider() = default;
    virtual bool IsActive(const Costumes::CostumePartId& part, CostumePurchase::CostumeLocationType locations) = 0;
};

// The summarising state of a filled model (every field but State read), first rule that applies:
// 1. a set the hat shop does not sell, a hat not owned and offered by the hat shop alone:
//    UnavailableToPurchase for an unlocked bird, else BirdLocked;
// 2. a locked bird: BirdLocked;
// 3. owned: OwnedAndUpgradeAllowed when the evolution may be bought, else OwnedAndUpgradeNotAllowed;
// 4. offered anywhere besides the hat shop: AvailableOutsideShop;
// 5. a whirl that cannot be spun: AvailableInHatShop;
// 6. fewer black pearls than the set's price: AvailableInHatShopGetMorePearls, else AvailableInHatShop.
class CostumeStateProvider final {
public:
    static CostumeState Get(const CostumeModel& model, Costumes::CostumeController& costumes,
                            Player::IPlayerTransactions& player, Events::Currency::IBlackPearlWhirlController& whirl);
};

// Builds the hat cards' models from the current game state.
class CostumeModelProvider final {
public:
    // ArgumentNullException naming the first collaborator missing.
    CostumeModelProvider(std::shared_ptr<Player::IPlayerTransactions> player,
                         std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                         std::shared_ptr<Costumes::CostumeController> costumes,
                         std::shared_ptr<Costumes::Evolution::IEvolutionDirectPurchaseDataProvider> evolutionPurchase,
                         std::shared_ptr<ICostumeLocationProvider> locations,
                         std::shared_ptr<ICostumePurchaseCardButtonStateProvider> buttonState,
                         std::shared_ptr<Events::Currency::IBlackPearlWhirlController> whirl);

    // A new model of the hat, already filled.
    CostumeModel GetCostumeModel(const Costumes::CostumePartId& part);
    // Refills every field but CostumePartId and IsOnFocus, in this order: the places, the bird's
    // unlock, the ownership, the evolution purchase, the button, the equip, and last the state.
    void UpdateCostumeModel(CostumeModel& model);

private:
    std::shared_ptr<Player::IPlayerTransactions> m_player;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<Costumes::Evolution::IEvolutionDirectPurchaseDataProvider> m_evolutionPurchase;
    std::shared_ptr<ICostumeLocationProvider> m_locations;
    std::shared_ptr<ICostumePurchaseCardButtonStateProvider> m_buttonState;
    std::shared_ptr<Events::Currency::IBlackPearlWhirlController> m_whirl;
};

// The hat shop's cards, by the first place present: the event shop is always active; the arena
// shop while it is switched on and the arena unlocked; the bootcamp while the daily score challenge
// is unlocked; a Tower of Fortune, saga or gacha hat always; else (the hat shop alone, perhaps with
// an adventure) while the black pearls are at least the set's price.
class CostumePurchaseCardButtonStateProvider final : public ICostumePurchaseCardButtonStateProvider {
public:
    using ArenaConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Competitive::ArenaConfiguration>;

    // ArgumentNullException naming the first collaborator missing.
    CostumePurchaseCardButtonStateProvider(
        std::shared_ptr<Costumes::CostumeController> costumes,
        std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreChallenge,
        std::shared_ptr<Player::IPlayerTransactions> player, std::shared_ptr<Saga::IFeatureUnlockData> featureUnlocks,
        std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration);

    bool IsActive(const Costumes::CostumePartId& part, CostumePurchase::CostumeLocationType locations) override;

private:
    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> m_dailyScoreChallenge;
    std::shared_ptr<Player::IPlayerTransactions> m_player;
    std::shared_ptr<Saga::IFeatureUnlockData> m_featureUnlocks;
    std::shared_ptr<ArenaConfigurationProvider> m_arenaConfiguration;
};

// The costume event vendor's cards: active while the black pearls are at least the set's price,
// whatever the places.
class CostumeVendorCardButtonStateProvider final : public ICostumePurchaseCardButtonStateProvider {
public:
    // ArgumentNullException naming the first collaborator missing.
    CostumeVendorCardButtonStateProvider(std::shared_ptr<Costumes::CostumeController> costumes,
                                         std::shared_ptr<Player::IPlayerTransactions> player);

    bool IsActive(const Costumes::CostumePartId& part, CostumePurchase::CostumeLocationType locations) override;

private:
    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<Player::IPlayerTransactions> m_player;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
