/*
 * Answers the hat shop's questions about buying a part's next evolution, by combining ownership,
 * evolution tiers and configured prices. Two kinds of tier meet here: the costume's own tier,
 * whose text is the key into the price table, and the evolution tier, which picks the price within
 * that row. GetPurchaseAvailability is the question to ask first, since GetPrice and
 * GetRequiredEvolutionLevelForNextEvolution throw where there is nothing left to buy. No call
 * changes the player's data.
 */
#include "costumes/evolution/purchase/EvolutionDirectPurchaseDataProvider.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Costumes::Evolution {

namespace DirectPurchaseModels = ::Brask::Tezra::GameServer::Common::Models::Costumes;

EvolutionDirectPurchaseDataProvider::EvolutionDirectPurchaseDataProvider(
    std::shared_ptr<ICostumeInventoryController> costumeController,
    std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> masterData,
    std::shared_ptr<IEvolutionController> evolutionController,
    std::shared_ptr<DirectPurchaseModels::IBirdIdRepository> birdIds)
    : m_costumeController(std::move(costumeController)),
      m_masterData(std::move(masterData)),
      m_evolutionController(std::move(evolutionController)),
      m_birdIds(std::move(birdIds)) {
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
    if (!m_masterData) throw Runtime::ArgumentNullException("masterData");
    if (!m_evolutionController) throw Runtime::ArgumentNullException("evolutionController");
    if (!m_birdIds) throw Runtime::ArgumentNullException("birdIds");
}

std::shared_ptr<const ::Brask::Tezra::Flock::CostumeConfiguration> EvolutionDirectPurchaseDataProvider::Configuration()
    const {
    std::shared_ptr<const ::Brask::Tezra::Flock::CostumeConfiguration> configuration =
        m_masterData->CostumeConfiguration();
    // Callers dereference the result unchecked, so it must never be null. The defaults are made
    // once, on first need, and shared as const from then on.
    if (configuration) return configuration;
    static const auto defaults = std::make_shared<const ::Brask::Tezra::Flock::CostumeConfiguration>();
    return defaults;
}

bool EvolutionDirectPurchaseDataProvider::IsDirectPurchaseAvailable(const std::string& costumeId) const {
    // This is the costume's tier, not its evolution tier. The table is keyed by the enum's text,
    // so a key that differs from EnumToString's output is not found and the costume is not for
    // sale.
    const std::string tier = Runtime::EnumToString(m_costumeController->GetTierIdByCostumeName(costumeId));
    const auto configuration = Configuration();
    return configuration->CostumeTiersWithDirectPurchasableEvolution.find(tier) !=
           configuration->CostumeTiersWithDirectPurchasableEvolution.end();
}

EvolutionDirectPurchaseAvailability EvolutionDirectPurchaseDataProvider::GetPurchaseAvailability(
    const CostumePartId& part) const {
    CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
    // The order matters: the tests stop at the first failure, and the last one also fills in the
    // owned tier used below. Ownership is asked of the costume controller as well, because an
    // evolution entry can exist with an amount of 0.
    if (!IsDirectPurchaseAvailable(part.SetId) || !m_costumeController->IsPartOwned(part) ||
        m_evolutionController->IsMaxEvolutionOwned(part) || !m_evolutionController->TryGetOwnedEvolution(part, owned)) {
        return EvolutionDirectPurchaseAvailability::Unavailable;
    }
    // The set is measured against the tier this part has now, not the one for sale. For a part at
    // Upgraded, one core bird still at Basic gives Locked; once all are at Upgraded or higher,
    // Final is Allowed.
    return AllSetIsUpgraded(part.SetId, owned) ? EvolutionDirectPurchaseAvailability::Allowed
                                               : EvolutionDirectPurchaseAvailability::Locked;
}

bool EvolutionDirectPurchaseDataProvider::AllSetIsUpgraded(const std::string& setId, CostumeEvolutionTier tier) const {
    for (const DirectPurchaseModels::BirdId& bird : m_birdIds->Get(DirectPurchaseModels::BirdType::Core)) {
        const CostumePartId part(setId, bird.Id);
        CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
        // One missing or lagging part decides the answer, so the loop stops there. With no core
        // birds the result is true.
        if (!m_costumeController->IsPartOwned(part) || !m_evolutionController->TryGetOwnedEvolution(part, owned) ||
            owned < tier) {
            return false;
        }
    }
    return true;
}

EvolutionDirectPurchaseDataProvider::CostumeEvolutionTier
EvolutionDirectPurchaseDataProvider::GetRequiredEvolutionLevelForNextEvolution(const CostumePartId& part) const {
    const CostumeEvolutionTier highest = m_evolutionController->GetMaxEvolutionTier(part);
    CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
    // A part the player doesn't own is treated as Basic, even if an evolution entry says more, so
    // its next level is Upgraded when the set goes that far. A set whose highest tier is Basic has
    // no next level and ends in the exception.
    if (!m_costumeController->IsPartOwned(part) || !m_evolutionController->TryGetOwnedEvolution(part, owned)) {
        owned = CostumeEvolutionTier::Basic;
    }
    if (owned < highest) return static_cast<CostumeEvolutionTier>(static_cast<int32_t>(owned) + 1);
    throw Runtime::InvalidOperationException(
        Runtime::Format("Max evolution tier {0} is already owned for ", Runtime::EnumToString(highest)) + part.BirdId +
        " " + part.SetId + ", can't return required level for next evolution");
}

int32_t EvolutionDirectPurchaseDataProvider::GetPrice(const CostumePartId& part) const {
    // These tests leave only owned parts below their maximum. The other birds' tiers are not
    // looked at, so a Locked part still gets a price.
    if (!m_costumeController->IsPartOwned(part) || m_evolutionController->IsMaxEvolutionOwned(part)) {
        throw Runtime::InvalidOperationException("Can't retrieve upgrade price for " + part.BirdId + " " + part.SetId +
                                                 ", costume isn't owned or is already fully upgraded");
    }
    const std::string tier = Runtime::EnumToString(m_costumeController->GetTierIdByCostumeName(part.SetId));
    const auto configuration = Configuration();
    const auto& prices = configuration->CostumeTiersWithDirectPurchasableEvolution;
    const auto found = prices.find(tier);
    if (found == prices.end()) {
        throw Runtime::InvalidOperationException(Runtime::Format(
            "Tier {0} isn't configured as upgradable from the hat shop, price can't be retrieved", tier));
    }
    CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
    // The result can be ignored: an owned part without an evolution entry stays at Basic and is
    // priced for its first step.
    m_evolutionController->TryGetOwnedEvolution(part, owned);
    int32_t price = 0;
    // The price is for the single next step, not a running total. With 100 for Upgraded and 250
    // for Final, a Basic part costs 100 and an Upgraded one 250.
    if (owned == CostumeEvolutionTier::Basic) {
        price = found->second.UpgradedEvolutionPrice;
    } else if (owned == CostumeEvolutionTier::Upgraded) {
        price = found->second.FinalEvolutionPrice;
    } else {
        throw Runtime::InvalidOperationException(Runtime::Format(
            "Owned evolution can't be {0} at this point, something went wrong", Runtime::EnumToString(owned)));
    }
    // A price of 0 passes and is returned as it is. The error is logged before the throw, so it is
    // on record even if a caller catches the exception.
    if (price < 0) {
        const std::string message = Runtime::Format(
            "The direct evolution price of tier {0} is {1}, below 0; the evolution can't be sold", tier, price);
        ::Brask::Tezra::Commons::Logging::KXDebug::LogError(message);
        throw Runtime::InvalidOperationException(message);
    }
    return price;
}

}  // namespace Brask::Tezra::Costumes::Evolution
