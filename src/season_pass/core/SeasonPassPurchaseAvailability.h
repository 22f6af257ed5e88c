#pragma once
// Whether the current season's premium pass can be bought: the season pass is on, a season with a
// sparkle pack runs, and the player holds none of its "PremiumSeasonPass-" resource. A season
// without a pack sells no pass.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}

namespace Brask::Tezra::SeasonPass::Purchases {

class SeasonPassPurchaseAvailabilityProvider {
public:
    using PlayerResources = ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<ConfigurationProvider>, std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<PlayerResources>>;
    SeasonPassPurchaseAvailabilityProvider(std::shared_ptr<ConfigurationProvider> configuration,
                                           std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                                           std::shared_ptr<PlayerResources> playerResources);
    virtual ~SeasonPassPurchaseAvailabilityProvider() = default;

    // The season on sale, or none.
    Blueprints::SeasonPtr SeasonOnSale() const;
    virtual bool Get() const;
    bool HasPurchasedCurrentPass() const;

private:
    int64_t PremiumAmount(const Blueprints::SeasonPassBlueprint& season) const;

    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasons;
    std::shared_ptr<PlayerResources> m_playerResources;
};

}  // namespace Brask::Tezra::SeasonPass::Purchases
