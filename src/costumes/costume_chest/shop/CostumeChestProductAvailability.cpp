/*
 * Decides whether one shop item is shown by turning its exchange reward into a reward object and
 * testing that object against what the player owns. Evaluate checks the purchase cap, then the
 * mapping, then takes the branch for a hat or for an evolution. The evaluator keeps nothing but
 * its five services, so an answer holds for the moment of the call and has to be asked again after
 * a purchase. The factory makes evaluators either over services handed to it or over services
 * looked up anew for each evaluator.
 */
#include "costumes/costume_chest/shop/CostumeChestProductAvailability.h"

#include <string>
#include <utility>

#include "bootstrap/diagnostics/PerformanceBlocks.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/PlayerController.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using AvailabilityTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// Reports an absent service by a readable name before the evaluator's constructor would report it
// by parameter name. The name goes only into the message.
template <class T>
std::shared_ptr<T> AvailabilityLocated(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The hat-coin shop's offers need the ") + name +
                                                 ", which the service locator does not hold");
    }
    return service;
}

// Whether an owned hat at `owned` offers the evolution to `target`: only the next tier.
bool AvailabilityOffersEvolution(AvailabilityTier owned, AvailabilityTier target) {
    // An owned Basic hat gives false for a Final target, so Upgraded cannot be skipped. A target
    // equal to or below the owned tier gives false too, so a tier already held is not offered
    // again.
    switch (owned) {
        case AvailabilityTier::Basic:
            return target == AvailabilityTier::Upgraded;
        case AvailabilityTier::Upgraded:
            return target == AvailabilityTier::Final;
        case AvailabilityTier::Final:
            return false;
    }
    // Reached only by a value outside the three enumerators, since each case returns. Evaluate
    // calls this outside its try block, so the exception goes to Evaluate's caller instead of
    // hiding the item.
    throw Runtime::ArgumentOutOfRangeException(
        "ownedTier", "The owned evolution tier " + std::to_string(static_cast<int32_t>(owned)) + " is no tier");
}

}  // namespace

CostumeChestProductAvailabilityEvaluator::CostumeChestProductAvailabilityEvaluator(
    CostumeChestProductAvailabilityServices services)
    : m_services(std::move(services)) {
    // Checked once here so that Evaluate can use the services without null tests.
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.RewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_services.Costumes) throw Runtime::ArgumentNullException("costumeInventory");
    if (!m_services.Evolutions) throw Runtime::ArgumentNullException("evolutionController");
    if (!m_services.Cards) throw Runtime::ArgumentNullException("gameCardAvailabilityEvaluator");
}

Shop::ShopProductAvailability CostumeChestProductAvailabilityEvaluator::Evaluate(const Shop::ShopItem& shopItem) {
    Frameworks::Diagnostics::Performance::TimerBlock timing(ProfilingLabel);
    using Shop::ShopProductAvailability;
    // An item without a cap passes. With a cap of 3, a count of 2 passes and a count of 3 hides
    // the item.
    if (shopItem.Cap && shopItem.PurchaseCount >= *shopItem.Cap) return ShopProductAvailability::Hidden;

    Rewards::RewardPtr reward;
    try {
        reward = m_services.RewardMapper->Map(shopItem.ExchangeRewardQuantity,
                                              Rewards::RewardModels::RewardSource::CostumeChest);
    } catch (const Runtime::Exception& error) {
        // An item whose reward this client cannot make is not offered; the rest of the shop stays.
        Engine::Debug::LogWarning("[CostumeChestProductAvailabilityEvaluator] The shop item " + shopItem.Id.ToString() +
                                  " maps to no reward (" + error.Message() + "); it is hidden.");
    }
    // Covers a null from the mapper as well as the exception logged above, which leaves the reward
    // empty.
    if (!reward) return ShopProductAvailability::Hidden;

    if (auto* hat = dynamic_cast<Rewards::Classes::CostumeReward*>(reward.get())) {
        const Costumes::CostumePartId part = hat->CostumePartId();
        // The card test counts only while the configuration flag is set; with the flag off,
        // ownership of the hat alone decides.
        if (m_services.Configuration->GetConfiguration().DisableLockedBirdCostumeSale &&
            !m_services.Cards->HasCard(part.BirdId)) {
            return ShopProductAvailability::Hidden;
        }
        return m_services.Costumes->IsPartOwned(part) ? ShopProductAvailability::Hidden
                                                      : ShopProductAvailability::Available;
    }
    if (auto* evolution = dynamic_cast<Rewards::Classes::CostumeEvolutionReward*>(reward.get())) {
        const Costumes::CostumePartId part = evolution->CostumePartId();
        // Has to come before the tier test: the Basic default below would otherwise offer the
        // Upgraded evolution of a hat the player does not own.
        if (!m_services.Costumes->IsPartOwned(part)) return ShopProductAvailability::Hidden;
        // The call's result is ignored, so Basic is the tier that stands when no other is written.
        AvailabilityTier owned = AvailabilityTier::Basic;
        (void)m_services.Evolutions->TryGetOwnedEvolution(part, owned);
        return AvailabilityOffersEvolution(owned, evolution->TargetEvolutionTier()) ? ShopProductAvailability::Available
                                                                                    : ShopProductAvailability::Hidden;
    }
    return ShopProductAvailability::Hidden;
}

std::shared_ptr<Shop::IShopProductAvailabilityEvaluator>
CostumeChestProductAvailabilityEvaluatorFactory::CreateEvaluator(const Shop::ShopItem&) {
    // With fixed services the locator is not asked, and the evaluators made share the same service
    // objects.
    if (m_fixed) return std::make_shared<CostumeChestProductAvailabilityEvaluator>(m_services);
    CostumeChestProductAvailabilityServices services;
    services.Costumes = AvailabilityLocated<Costumes::IReadOnlyCostumeInventoryController>("costume inventory");
    services.RewardMapper = AvailabilityLocated<Rewards::Mapping::RewardMapper>("reward mapper");
    services.Evolutions = AvailabilityLocated<Costumes::IEvolutionController>("evolution controller");
    services.Cards = AvailabilityLocated<Player::PlayerController>("player controller");
    services.Configuration = std::make_shared<Player::ConfigurationDataProvider<Costumes::CostumeChestConfiguration>>(
        AvailabilityLocated<Player::IGameDataProvider>("game data provider"));
    return std::make_shared<CostumeChestProductAvailabilityEvaluator>(std::move(services));
}

}  // namespace Brask::Tezra::CostumeChest
