#pragma once
// The current season's sparkle trails in play. Initialize picks the season's pack (its SparkleId)
// when the season pass is on and a season with a pack runs; TryGet then gives a bird its trail
// when the player owns the bird's sparkles resource ("Sparkles-" + pack + "-" + bird, spaces
// removed). An owned bird the pack does not list has no trail: that is logged, not raised, since
// the question comes from a run's bird effects.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::Flock::Sparkles {
class SparklesAssetsProvider;
struct BirdSparklesConfiguration;
}  // namespace Brask::Tezra::Flock::Sparkles
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}

namespace Brask::Tezra::SeasonPass::Sparkles {

class SeasonPassBirdSparklesProvider final : public Gameplay::VFX::IBirdSparklesProvider {
public:
    using PlayerResources = ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<Gameplay::VFX::IBirdSparklesProvider>;
    using Dependencies = std::tuple<std::shared_ptr<PlayerResources>, std::shared_ptr<ConfigurationProvider>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider>,
                                    std::shared_ptr<Commons::Logging::IDebugLogger>>;

    SeasonPassBirdSparklesProvider(std::shared_ptr<PlayerResources> playerResourcesRepository,
                                   std::shared_ptr<ConfigurationProvider> seasonPassConfig,
                                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
                                   std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> assetsProvider,
                                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // A failure of the pack's lookup reaches the caller and keeps the previous pack.
    Runtime::Task<void> Initialize() override;
    // The trail template is the pack's object template of that name.
    bool TryGet(const std::string& birdId, Gameplay::VFX::BirdSparkles& sparkles) const override;
    bool HasResource(const std::string& birdId, const std::string& sparkleId) const;
    static std::string GetResourceId(const std::string& birdId, const std::string& sparkleId);

private:
    std::shared_ptr<PlayerResources> m_playerResourcesRepository;
    std::shared_ptr<ConfigurationProvider> m_seasonPassConfig;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> m_assetsProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<const Flock::Sparkles::BirdSparklesConfiguration> m_sparklesConfiguration;
    std::string m_activeSparkleId;
};

}  // namespace Brask::Tezra::SeasonPass::Sparkles
