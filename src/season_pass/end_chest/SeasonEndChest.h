#pragma once
// The season end chest: the season points collected after the last tier fill it, and each claim
// empties it.
// - CollectedEndSeasonPointsProvider: the chest's points (the score beyond the latest claim's, or
//   beyond the last tier's running sum before any claim; never below 0) and the points the chest
//   popup showed last time.
// - EndChestStateProvider: the chest is there when the season lists end chests and every tier is
//   reached.
// - EndChestRewardsClaimer: the contents for the player's track (premium owners get the premium
//   rewards only; amounts of 0 are left out), the claim with the game server, and EndChestClaimed,
//   raised only after the server took the claim.
// - NotificationBadgeStateResolver (one per season) and its provider, which makes one for the
//   season running at its first Initialize and keeps it.
//
// The latest claim's score is 64-bit; its low 32 bits take part in the chest's points.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassTierController;
class SeasonPassClaimableRewardsProvider;
}  // namespace Brask::Tezra::SeasonPass::Tiers

namespace Brask::Tezra::SeasonPass::EndChest {

using PlayerResources = ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
using SeasonPassDataProvider = Commons::Persistence::IPersistentDataProvider<SeasonPassData>;

// One reward the rewards claimer hands out; QuestId is empty for a tier reward.
struct SeasonPassRewardClaimedContext {
    ::Brask::Tezra::Rewards::RewardPtr Reward;
    Runtime::Guid QuestId;
    int32_t Tier = 0;
    bool IsPremium = false;
    bool GivenOnGracePeriod = false;
};

// Rewards with their sources, in hand-out order.
using RewardHandout =
    std::vector<std::pair<::Brask::Tezra::Rewards::RewardPtr, ::Brask::Tezra::Rewards::RewardSourceInfoPtr>>;

// The rewards of claimed quests by quest id, in claim order.
using QuestRewards = std::vector<std::pair<Runtime::Guid, std::vector<::Brask::Tezra::Rewards::RewardPtr>>>;

// What the season pass needs of its rewards claimer: the end chest's claim and hand-out, the
// grace-period claim of an ended season, and the notifications the analytics hear.
class ISeasonPassRewardsClaimer {
public:
    virtual ~ISeasonPassRewardsClaimer() = default;
    // Raised for every reward handed out.
    virtual Runtime::EventSource<const SeasonPassRewardClaimedContext&>& RewardClaimed() = 0;
    // Raised while quest rewards are handed out when a points reward reaches the last tier.
    virtual Runtime::EventSource<bool>& ReachedLastTier() = 0;
    // Has the game server claim every claimable tier reward of the season; the ids claimed now.
    virtual Runtime::Task<std::vector<Runtime::Guid>> GetClaimedRewardsAsync(Runtime::Guid seasonId) = 0;
    // The rewards of the first `tier` tiers whose ids are in `claimedRewardIds` (the premium track
    // too when `isPremium`), leaving out the types in `skipped`; nothing is given.
    virtual Runtime::Task<RewardHandout> GetAllRewardsToClaimAsync(
        int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint> tiers, bool isPremium,
        std::vector<Runtime::Guid> claimedRewardIds,
        std::set<::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType> skipped) = 0;
    // Gives the rewards and completes after the hand-out.
    virtual Runtime::Task<void> ShowHandoutAsync(RewardHandout rewards) = 0;
    // Gives the rewards of the first `tier` tiers whose ids are in `claimedRewardIds` (the premium
    // track too when `isPremium`) and completes after the hand-out.
    virtual Runtime::Task<void> ShowHandoutAsync(int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint> tiers,
                                                 bool isPremium, std::vector<Runtime::Guid> claimedRewardIds) = 0;
    // Hands out the claimed quests' rewards, merged, one after another; `currentSeasonPoints` and
    // `currentTier` (the milestone index) are the player's place before the claim and
    // `nextTiers` the season's thresholds by 0-based tier position. RewardClaimed is raised for
    // every quest's rewards as given, after the hand-outs.
    virtual Runtime::Task<void> ShowClaimRewardHandoutFlow(QuestRewards questRewards, int32_t currentSeasonPoints,
                                                           int32_t currentTier,
                                                           std::map<int32_t, int32_t> nextTiers) = 0;
    // Checks the connection and has the game server claim the season's end chests; failures
    // reach the caller.
    virtual Runtime::Task<void> ClaimEndChestAsync(Runtime::Guid seasonId) = 0;
    // Hands the rewards out and completes when the hand-out is done.
    virtual Runtime::Task<void> ShowClaimRewardHandoutFlowAsync(std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards,
                                                                bool isPremium, int32_t tier, int32_t rewardSource) = 0;
};

struct SeasonPassEndChestClaimedContext {
    int64_t SeasonPoints = 0;
    int32_t Tier = 0;
    bool IsPremium = false;
    bool GivenOnGracePeriod = false;
};

class CollectedEndSeasonPointsProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                                    std::shared_ptr<Tiers::SeasonPassTierController>, std::shared_ptr<PlayerResources>,
                                    std::shared_ptr<SeasonPassDataProvider>>;
    CollectedEndSeasonPointsProvider(std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                     std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                     std::shared_ptr<PlayerResources> playerResources,
                                     std::shared_ptr<SeasonPassDataProvider> seasonPassData);
    virtual ~CollectedEndSeasonPointsProvider() = default;

    // With the cached pass; 0 before the cache's first refresh.
    virtual int32_t GetPointsCollected(const Blueprints::SeasonPassBlueprint& season) const;
    // 0 without a pass.
    virtual int32_t GetPointsCollected(const Blueprints::SeasonPassBlueprint& season,
                                       const Players::PlayerSeasonPass* pass) const;
    // The points shown last (0 when more than latestScore: claimed since); latestScore is kept for
    // the next time and saved with the player document.
    virtual int32_t GetPreviouslySavedCollectablePoints(int32_t latestScore);
    virtual Runtime::Task<void> RefreshAsync(Runtime::CancellationToken cancellationToken);

private:
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cache;
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<PlayerResources> m_playerResources;
    std::shared_ptr<SeasonPassDataProvider> m_seasonPassData;
};

class EndChestStateProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                                    std::shared_ptr<Tiers::SeasonPassTierController>, std::shared_ptr<PlayerResources>>;
    EndChestStateProvider(std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                          std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                          std::shared_ptr<PlayerResources> playerResources);
    virtual ~EndChestStateProvider() = default;

    bool IsCurrentSeasonAvailable(const Blueprints::SeasonPassBlueprint& season) const;
    // False without end chests or without a pass.
    virtual bool IsAvailable(const Blueprints::SeasonPassBlueprint& season,
                             const Players::PlayerSeasonPass* pass) const;

private:
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cache;
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<PlayerResources> m_playerResources;
};

class EndChestRewardsClaimer {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ISeasonPassRewardsClaimer>,
                   std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>, std::shared_ptr<EndChestStateProvider>,
                   std::shared_ptr<CollectedEndSeasonPointsProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                   std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper>>;
    EndChestRewardsClaimer(std::shared_ptr<ISeasonPassRewardsClaimer> rewardsClaimer,
                           std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                           std::shared_ptr<EndChestStateProvider> state,
                           std::shared_ptr<CollectedEndSeasonPointsProvider> points,
                           std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                           std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> rewardMapper);

    virtual ~EndChestRewardsClaimer() = default;

    std::function<void(const SeasonPassEndChestClaimedContext&)> EndChestClaimed;

    virtual bool CanClaim(const Blueprints::SeasonPassBlueprint& season, const Players::PlayerSeasonPass* pass) const;
    // The contents are fixed from the points known here, before the server is asked. A failed
    // connection check or server claim faults the task before EndChestClaimed.
    virtual Runtime::Task<std::vector<::Brask::Tezra::Rewards::RewardPtr>> ClaimEndChestAsync(
        Blueprints::SeasonPtr season);
    virtual Runtime::Task<void> ShowHandoutAsync(Blueprints::SeasonPtr season,
                                                 std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards,
                                                 Players::PlayerSeasonPass pass);
    std::vector<::Brask::Tezra::Rewards::RewardPtr> GetRewards(const Blueprints::SeasonPassBlueprint& season,
                                                               const Players::PlayerSeasonPass* pass) const;
    // Entries of amount 0 are left out.
    virtual std::vector<::Brask::Tezra::Rewards::RewardPtr> GetIRewardsFromRewardId(
        const std::vector<Blueprints::RewardQuantity>& rewards) const;
    // The cached pass when it is the season's, else the one the cache fetches for the season.
    Runtime::Task<Players::PlayerSeasonPass> GetPlayerSeasonPassAsync(Blueprints::SeasonPtr season);
    void TriggerChestClaimed(const Blueprints::SeasonPassBlueprint& season, const Players::PlayerSeasonPass& pass,
                             int32_t seasonPoints);

private:
    std::shared_ptr<ISeasonPassRewardsClaimer> m_rewardsClaimer;
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> m_claimableRewards;
    std::shared_ptr<EndChestStateProvider> m_state;
    std::shared_ptr<CollectedEndSeasonPointsProvider> m_points;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cache;
    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> m_rewardMapper;
};

// Whether the end chest wants the player's attention: the last tier is reached and either the
// season's chest is not yet recorded as unlocked or points came in since the latest claim.
class NotificationBadgeStateResolver final : public Badges::INotificationBadgeStateResolver {
public:
    NotificationBadgeStateResolver(std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                   std::shared_ptr<PlayerResources> playerResources,
                                   std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                   Blueprints::SeasonPtr season,
                                   std::shared_ptr<SeasonPassDataProvider> seasonPassData);
    // The cache's error "Player season pass is null" when it needs the pass before the first refresh.
    bool Resolve() override;

private:
    std::shared_ptr<Tiers::SeasonPassTierController> m_seasonPassTierController;
    std::shared_ptr<PlayerResources> m_playerResourceRepository;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    Blueprints::SeasonPtr m_seasonPassBlueprint;
    std::shared_ptr<SeasonPassDataProvider> m_seasonPassDataProvider;
};

class NotificationBadgeStateResolverProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                                    std::shared_ptr<Tiers::SeasonPassTierController>, std::shared_ptr<PlayerResources>>;
    NotificationBadgeStateResolverProvider(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                                           std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                           std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                           std::shared_ptr<PlayerResources> playerResources);
    // Makes the resolver for the season running now at the first call; later calls keep it.
    void Initialize(std::shared_ptr<SeasonPassDataProvider> seasonPassData);
    bool CanProvide() const;
    std::shared_ptr<NotificationBadgeStateResolver> Get() const { return m_resolver; }
    bool HasInitialized() const { return m_resolver != nullptr; }

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasons;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cache;
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<PlayerResources> m_playerResources;
    std::shared_ptr<NotificationBadgeStateResolver> m_resolver;
};

}  // namespace Brask::Tezra::SeasonPass::EndChest
