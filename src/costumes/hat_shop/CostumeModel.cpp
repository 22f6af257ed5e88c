/*
 * Turns the current game state into the data a hat card shows. A refill queries the places,
 * unlock, ownership, evolution and equip sources, asks the injected button provider, and finally
 * condenses the gathered fields into one state. The button and the state are judged separately, so
 * a card can be in a buyable state with an inactive button. Both judge affordability through the
 * same pearl comparison, which reads the wallet afresh on each call.
 */
#include "costumes/hat_shop/CostumeModel.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "costumes/hat_shop/CostumeLocationProvider.h"
#include "costumes/ports/events/BlackPearlWhirl.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

namespace {

// Takes the pointer by value and hands it back, so a constructor can check and store a
// collaborator in one initialiser. A null one throws before the object exists, which is why the
// methods below dereference their members without testing them.
template <class T>
std::shared_ptr<T> CostumeModelRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

// The black pearls are at least the set's price (equal is enough). A player without a wallet holds none.
bool CostumeModelCanAfford(Costumes::CostumeController& costumes, Player::IPlayerTransactions& player,
                           const std::string& setId) {
    // The local pointer keeps the wallet alive while its balance is read. With no wallet the
    // balance counts as 0, so a set priced at 0 still passes and a set priced at 1 does not.
    const std::shared_ptr<Player::Wallet> wallet = player.GetWallet();
    const int32_t pearls = wallet ? wallet->SecondaryCurrency : 0;
    return pearls >= costumes.GetPrice(setId);
}

}  // namespace

// Works from fields already in the model and asks the controllers just for what the model does not
// hold: whether the set is for sale, whether the whirl can spin, and the price. Returns at the
// first rule that applies, so the order of the tests is part of the result.
CostumeState CostumeStateProvider::Get(const CostumeModel& model, Costumes::CostumeController& costumes,
                                       Player::IPlayerTransactions& player,
                                       Events::Currency::IBlackPearlWhirlController& whirl) {
    // Compares the whole value, not one bit: `HatShop` with `Gacha` is 1 + 64 = 65, which differs
    // from 1, so that hat does not count as sold by the shop alone.
    const bool shopOnly = model.CostumeLocationType == CostumeLocationType::HatShop;
    // Has to come before the whirl and pearl tests, which would otherwise report a set that is not
    // for sale as available in the shop.
    if (!costumes.IsSetPurchaseAbleInHatShop(model.CostumePartId.SetId) && !model.IsPartOwned && shopOnly)
        return model.IsBirdUnlocked ? CostumeState::UnavailableToPurchase : CostumeState::BirdLocked;
    // Placed before the ownership test, so an owned hat of a locked bird is still reported as
    // `BirdLocked`.
    if (!model.IsBirdUnlocked) return CostumeState::BirdLocked;
    if (model.IsPartOwned)
        return model.EvolutionDirectPurchaseAvailability ==
                       Costumes::Evolution::EvolutionDirectPurchaseAvailability::Allowed
                   ? CostumeState::OwnedAndUpgradeAllowed
                   : CostumeState::OwnedAndUpgradeNotAllowed;
    // From here on the hat is unowned and its bird unlocked. A hat with another source stops here,
    // and its price is not looked at even if the hat shop sells it too.
    if (!shopOnly) return CostumeState::AvailableOutsideShop;
    // A lack of pearls changes the state just while the whirl can spin. With 30 pearls and a price
    // of 50, a spinnable whirl gives `AvailableInHatShopGetMorePearls`, otherwise the result is
    // `AvailableInHatShop`.
    if (!whirl.CanSpinWheel()) return CostumeState::AvailableInHatShop;
    return CostumeModelCanAfford(costumes, player, model.CostumePartId.SetId)
               ? CostumeState::AvailableInHatShop
               : CostumeState::AvailableInHatShopGetMorePearls;
}

CostumeModelProvider::CostumeModelProvider(
    std::shared_ptr<Player::IPlayerTransactions> player, std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
    std::shared_ptr<Costumes::CostumeController> costumes,
    std::shared_ptr<Costumes::Evolution::IEvolutionDirectPurchaseDataProvider> evolutionPurchase,
    std::shared_ptr<ICostumeLocationProvider> locations,
    std::shared_ptr<ICostumePurchaseCardButtonStateProvider> buttonState,
    std::shared_ptr<Events::Currency::IBlackPearlWhirlController> whirl)
    : m_player(CostumeModelRequired(std::move(player), "playerController")),
      m_unlockedBirds(CostumeModelRequired(std::move(unlockedBirds), "playerUnlockedBirds")),
      m_costumes(CostumeModelRequired(std::move(costumes), "costumeController")),
      m_evolutionPurchase(CostumeModelRequired(std::move(evolutionPurchase), "evolutionDirectPurchaseDataProvider")),
      m_locations(CostumeModelRequired(std::move(locations), "costumeLocationProvider")),
      m_buttonState(CostumeModelRequired(std::move(buttonState), "buttonStateProvider")),
      m_whirl(CostumeModelRequired(std::move(whirl), "blackPearlWhirlController")) {}

// Sets the part before the refill because every query there is keyed by it. `IsOnFocus` keeps its
// default of false.
CostumeModel CostumeModelProvider::GetCostumeModel(const Costumes::CostumePartId& part) {
    CostumeModel model;
    model.CostumePartId = part;
    UpdateCostumeModel(model);
    return model;
}

void CostumeModelProvider::UpdateCostumeModel(CostumeModel& model) {
    // A reference into the model being refilled, so `CostumePartId` must not be reassigned before
    // the last query below.
    const Costumes::CostumePartId& part = model.CostumePartId;
    // Comes first because both the button and the state are derived from the places. If one of the
    // calls here throws, the fields before it are already new while the later ones, `State`
    // included, keep their old values.
    model.CostumeLocationType = m_locations->GetCostumeLocationType(part);
    model.IsBirdUnlocked = m_unlockedBirds->UnlockedBird(part.BirdId);
    model.IsPartOwned = m_costumes->IsPartOwned(part);
    model.EvolutionDirectPurchaseAvailability = m_evolutionPurchase->GetPurchaseAvailability(part);
    model.IsButtonActive = m_buttonState->IsActive(part, model.CostumeLocationType);
    model.IsEquipped = m_costumes->IsPartEquipped(part);
    // Must stay last: it reads the places, unlock, ownership and evolution fields written above,
    // and would judge stale values if moved up.
    model.State = CostumeStateProvider::Get(model, *m_costumes, *m_player, *m_whirl);
}

CostumePurchaseCardButtonStateProvider::CostumePurchaseCardButtonStateProvider(
    std::shared_ptr<Costumes::CostumeController> costumes,
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> dailyScoreChallenge,
    std::shared_ptr<Player::IPlayerTransactions> player, std::shared_ptr<Saga::IFeatureUnlockData> featureUnlocks,
    std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration)
    : m_costumes(CostumeModelRequired(std::move(costumes), "costumeController")),
      m_dailyScoreChallenge(CostumeModelRequired(std::move(dailyScoreChallenge), "dailyScoreChallengeLauncher")),
      m_player(CostumeModelRequired(std::move(player), "playerController")),
      m_featureUnlocks(CostumeModelRequired(std::move(featureUnlocks), "featureUnlockDataProvider")),
      m_arenaConfiguration(CostumeModelRequired(std::move(arenaConfiguration), "arenaConfigurationProvider")) {}

// The first matching place settles the answer, even when that answer is false. A hat with
// `ArenaShop` and `Gacha` is inactive while the arena shop is disabled, although `Gacha` alone
// would make it active. Ownership and the bird's unlock play no part.
bool CostumePurchaseCardButtonStateProvider::IsActive(const Costumes::CostumePartId& part,
                                                      CostumeLocationType locations) {
    if (HasLocation(locations, CostumeLocationType::EventShop)) return true;
    if (HasLocation(locations, CostumeLocationType::ArenaShop))
        return m_arenaConfiguration->GetConfiguration().ArenaShopConfiguration.IsEnabled &&
               m_featureUnlocks->IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock::Arena);
    if (HasLocation(locations, CostumeLocationType::AqbCostume)) return m_dailyScoreChallenge->IsDailyScoreUnlocked();
    // The mask is 2 + 8 + 64 = 74, and one shared bit is enough, hence `HasAnyLocation`;
    // `HasLocation` would demand all three. `HatShop` with `Adventure` is 129, shares no bit with
    // 74, and so falls through to the pearl comparison.
    constexpr CostumeLocationType alwaysActive =
        CostumeLocationType::TofCostume | CostumeLocationType::SagaCostume | CostumeLocationType::Gacha;
    if (HasAnyLocation(locations, alwaysActive)) return true;
    return CostumeModelCanAfford(*m_costumes, *m_player, part.SetId);
}

CostumeVendorCardButtonStateProvider::CostumeVendorCardButtonStateProvider(
    std::shared_ptr<Costumes::CostumeController> costumes, std::shared_ptr<Player::IPlayerTransactions> player)
    : m_costumes(CostumeModelRequired(std::move(costumes), "costumeController")),
      m_player(CostumeModelRequired(std::move(player), "playerController")) {}

// The places are ignored, so an unaffordable gacha hat is inactive here while the purchase card's
// provider reports it active.
bool CostumeVendorCardButtonStateProvider::IsActive(const Costumes::CostumePartId& part, CostumeLocationType) {
    return CostumeModelCanAfford(*m_costumes, *m_player, part.SetId);
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
