/*
 * Decides on the premium pass in two steps: find a season on sale, then look at how much of its
 * premium resource the player holds. Get and HasPurchasedCurrentPass share both steps and are
 * opposites only while a season is on sale; without one, both are false.
 */
#include "season_pass/core/SeasonPassPurchaseAvailability.h"

#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

namespace Brask::Tezra::SeasonPass::Purchases {

SeasonPassPurchaseAvailabilityProvider::SeasonPassPurchaseAvailabilityProvider(
    std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons, std::shared_ptr<PlayerResources> playerResources)
    : m_configuration(std::move(configuration)),
      m_seasons(std::move(seasons)),
      m_playerResources(std::move(playerResources)) {}

Blueprints::SeasonPtr SeasonPassPurchaseAvailabilityProvider::SeasonOnSale() const {
    if (!m_configuration->GetConfiguration().IsEnabled) return nullptr;
    Blueprints::SeasonPtr season = m_seasons->GetCurrent();
    // The order matters: the null test must come first, as SparkleId is read through the season
    // pointer.
    if (Blueprints::SeasonalBlueprintProvider::IsNull(season) || season->SparkleId.empty()) return nullptr;
    return season;
}

bool SeasonPassPurchaseAvailabilityProvider::Get() const {
    const Blueprints::SeasonPtr season = SeasonOnSale();
    return season && PremiumAmount(*season) < 1;
}

bool SeasonPassPurchaseAvailabilityProvider::HasPurchasedCurrentPass() const {
    const Blueprints::SeasonPtr season = SeasonOnSale();
    return season && PremiumAmount(*season) > 0;
}

// A resource the player has no record of counts as 0, which leaves the pass open for purchase.
int64_t SeasonPassPurchaseAvailabilityProvider::PremiumAmount(const Blueprints::SeasonPassBlueprint& season) const {
    const auto resource =
        m_playerResources->Get(SeasonPass::Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(season.Id()));
    return resource ? resource->Amount() : 0;
}

}  // namespace Brask::Tezra::SeasonPass::Purchases
