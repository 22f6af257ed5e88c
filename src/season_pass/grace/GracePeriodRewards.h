#pragma once
// The rewards of an ended season that are still handed out during its grace period.
// GracePeriodRewardsController tells whether the claim of the ended season is due (its grace
// period runs and the player document does not record the claim as done, or records a tier
// claim of that season not settled yet) and runs it: the game server claims every claimable tier
// reward of the season, the season is recorded as done, the end chest is claimed when it is due,
// and all the rewards are handed out together. Sparkles of the ended season are claimed on the
// server but not given.
//
// The tier claim keeps the tier claim record of the rewards tab (season_pass/core/TierClaimRecord.h)
// for the ended season: a claim whose answer is lost is handed out from the server's claims of the
// season, once; a record of that season left by the rewards tab (its claim unsettled when the
// season ended) is settled first.
//
// The ended season's pass is read from the server itself: offline or when the read fails, the
// claim ends with an error before anything is claimed or recorded (an unread pass is not "nothing
// claimed": claiming against it would give earlier rewards again), and a record the claim left
// stays for the next run. The season is recorded as soon as the server's tier claim has answered;
// a failure before that leaves the claim due, a later one reaches the caller with the season recorded (the claim stays
// due while its record holds ids). The premium track is judged by the ended season's own premium
// resource (the pass record's SeasonId).
//
// Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/end_chest/SeasonEndChest.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::SeasonPass::Grace {

class GracePeriodRewardsController {
public:
    using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    using Dependencies = std::tuple<
        std::shared_ptr<EndChest::SeasonPassDataProvider>, std::shared_ptr<EndChest::PlayerResources>,
        std::shared_ptr<Players::PlayerSeasonPassCacheController>, std::shared_ptr<Tiers::SeasonPassTierController>,
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider>, std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>,
        std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<EndChest::EndChestRewardsClaimer>,
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>>;

    GracePeriodRewardsController(std::shared_ptr<EndChest::SeasonPassDataProvider> playerDataProvider,
                                 std::shared_ptr<EndChest::PlayerResources> playerResources,
                                 std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                 std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                 std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
                                 std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<EndChest::EndChestRewardsClaimer> endChestRewardsClaimer,
                                 std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    virtual ~GracePeriodRewardsController() = default;

    // Writes the player document to the device now (before the claim goes out); by default
    // through the player data controller of the service locator.
    std::function<void()> SaveDocument;

    virtual bool IsPreviousSeasonInGracePeriod() const;
    static bool CanTriggerGracePopupForSeasonId(const SeasonPassData& data,
                                                const Blueprints::SeasonPassBlueprint& season);
    // Completes after the hand-out, or at once when there is nothing to hand out.
    virtual Runtime::Task<void> TriggerRewardsClaimFlow();
    Runtime::Task<EndChest::RewardHandout> GetAllTierRewardsAsync(Players::PlayerSeasonPass pass,
                                                                  Blueprints::SeasonPtr season,
                                                                  std::vector<Runtime::Guid> rewardIds);
    Runtime::Task<EndChest::RewardHandout> GetEndChestRewardsAsync(Players::PlayerSeasonPass pass,
                                                                   Blueprints::SeasonPtr season);

private:
    const std::set<RewardType> m_rewardsBoundToPreviousSeason{RewardType::Sparkles};
    std::shared_ptr<EndChest::SeasonPassDataProvider> m_playerDataProvider;
    std::shared_ptr<EndChest::PlayerResources> m_playerResources;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<Tiers::SeasonPassTierController> m_seasonPassTierController;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_rewardsClaimer;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<EndChest::EndChestRewardsClaimer> m_endChestRewardsClaimer;
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> m_claimableRewardsProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::SeasonPass::Grace
