#pragma once
// A season's numbered tiers. Each tier asks for its threshold of season points beyond the tiers
// before it; the milestone is the number of tiers whose running sum the points reach. The tier
// controller announces newly reached tiers (TierChanged, with the 1-based tier) and reads the
// season points ("SeasonPassPoints-" + season id; missing counts as 0). The claimable-rewards
// provider lists the reached, unclaimed tier rewards, free and premium interleaved per tier, and
// answers whether the premium track is open: the pass resource ("PremiumSeasonPass-" + season id)
// above 0, or offline the device's memory of a bought pass of the current season
// ("SeasonPassBoughtStatus"), which CachePremium writes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "season_pass/SeasonPassServices.h"
#include "season_pass/core/SeasonalBlueprints.h"

class IObjectStore;
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}

namespace Brask::Tezra::SeasonPass::Tiers {

using PlayerResources = ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;

// One reward row of the rewards tab, copied from its tier.
struct RewardTierElement {
    Blueprints::SeasonPassTierResource FreeResource;
    std::optional<Blueprints::SeasonPassTierResource> FreeReplacementResource;
    Blueprints::SeasonPassTierResource PremiumResource;
    std::optional<Blueprints::SeasonPassTierResource> PremiumReplacementResource;
    int32_t RequiredTierThreshold = 0;
};

class SeasonPassTierController {
public:
    using Dependencies = std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Commons::ServerTime::IServerTime>>;

    SeasonPassTierController(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
                             std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    virtual ~SeasonPassTierController() = default;

    std::function<void(int32_t tier)> TierChanged;

    // ArgumentException "Invalid tier reward on tier number: {0} free reward id: … premium reward
    // id: …" for a tier whose free or premium resource names no reward.
    std::vector<RewardTierElement> GetRewardTierElements(const Blueprints::SeasonPassBlueprint& season) const;
    virtual int32_t GetCurrentMilestoneIndex(int64_t points,
                                             const std::vector<Blueprints::SeasonPassTierBlueprint>& tiers) const;
    // Raises TierChanged for each tier above `milestoneBefore` that `points` reach, in order.
    virtual void UpdateMilestoneIndex(int64_t points, int32_t milestoneBefore);
    std::vector<Blueprints::SeasonPassTierBlueprint> GetSeasonPointsTier() const;
    // The current season's end is at or before now (so too without a season).
    bool HasSeasonPassEnded() const;
    // The points of the cached pass's season; the cache's error before its first refresh.
    virtual int64_t GetCurrentSeasonScore(PlayerResources& resources,
                                          const Players::PlayerSeasonPassCacheController& cache) const;
    virtual int64_t GetSeasonScore(PlayerResources& resources, const Players::PlayerSeasonPass& pass) const;

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

class SeasonPassClaimableRewardsProvider : public ISeasonPassPremiumCache {
public:
    static constexpr const char* SEASONPASS_LAST_BOUGHT_KEY = "SeasonPassBoughtStatus";
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<ISeasonPassPremiumCache>;
    using Dependencies =
        std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>, std::shared_ptr<SeasonPassTierController>,
                   std::shared_ptr<ConfigurationProvider>, std::shared_ptr<Backend::Vantor::IOfflineModeChecker>,
                   std::shared_ptr<PlayerResources>, std::shared_ptr<IObjectStore>>;

    SeasonPassClaimableRewardsProvider(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                       std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                       std::shared_ptr<SeasonPassTierController> tierController,
                                       std::shared_ptr<ConfigurationProvider> configuration,
                                       std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                                       std::shared_ptr<PlayerResources> playerResources,
                                       std::shared_ptr<IObjectStore> objectStore);

    // Empty without a cached pass.
    std::vector<Runtime::Guid> Get() const;
    int32_t GetCurrentMilestone() const;
    virtual bool IsPremiumAvailable() const;
    // A read that fails counts as no pass.
    virtual bool IsPremiumSeasonPassAvailable(const Runtime::Guid& seasonId) const;
    bool HasCurrentSeasonPremiumCached(const Blueprints::SeasonPassBlueprint& season) const;
    void CachePremium() override;

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<SeasonPassTierController> m_tierController;
    std::shared_ptr<ConfigurationProvider> m_seasonPassConfigurationProvider;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<PlayerResources> m_playerResourceHttpRepository;
    std::shared_ptr<IObjectStore> m_objectStore;
};

}  // namespace Brask::Tezra::SeasonPass::Tiers
