#pragma once
// SeasonPassRewardsClaimer turns claimed season-pass tiers, quests and end chests into rewards of
// the player's reward system, and announces every claimed reward through RewardClaimed.
// - Tier rewards: GetAllRewardsToClaimAsync walks the first `tier` tiers in TierNumber order on
//   the free track (and the premium one when owned), keeps the resources whose ids the server
//   reported claimed, maps them and announces each while the list is built, so a build that fails
//   later has already announced the rewards before the failing tier.
// - Quest rewards: merged, handed out one at a time; a points reward carries the player's place
//   before the claim and raises ReachedLastTier when it reaches the last tier. RewardClaimed
//   follows the hand-outs, once per quest reward as given.
// - End chests: the server claim and a hand-out with the caller's reward source.
//
// The server operations work at once; every hand-out needs the reward system that Initialize
// gives (its start-up unit does so when the season pass is enabled) and faults its task with an
// InvalidOperationException before that. Nothing is caught: failures reach the caller.
//
// One instance for the application. Main thread only; the screens run one reward flow at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/Event.h"
#include "season_pass/end_chest/SeasonEndChest.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
class IRewardMerger;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassClient;
}

namespace Brask::Tezra::SeasonPass::Rewards {

class SeasonPassRewardsClaimer : public EndChest::ISeasonPassRewardsClaimer {
public:
    using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    using Interfaces = std::tuple<EndChest::ISeasonPassRewardsClaimer>;
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Tezra::Rewards::IRewardMerger>,
                                    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper>,
                                    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient>>;

    SeasonPassRewardsClaimer(std::shared_ptr<::Brask::Tezra::Rewards::IRewardMerger> rewardMerger,
                             std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> rewardMapper,
                             std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient);
    ~SeasonPassRewardsClaimer() override = default;

    void Initialize(std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> rewardSystem);
    bool IsInitialized() const { return m_rewardSystem != nullptr; }

    Runtime::EventSource<const EndChest::SeasonPassRewardClaimedContext&>& RewardClaimed() override {
        return m_rewardClaimed;
    }
    Runtime::EventSource<bool>& ReachedLastTier() override { return m_reachedLastTier; }

    // The server's answer unchanged.
    Runtime::Task<std::vector<Runtime::Guid>> GetClaimedRewardsAsync(Runtime::Guid seasonId) override;
    Runtime::Task<void> ClaimEndChestAsync(Runtime::Guid seasonId) override;

    Runtime::Task<void> ShowHandoutAsync(int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint> tiers,
                                         bool isPremium, std::vector<Runtime::Guid> claimedRewardIds) override;
    Runtime::Task<void> ShowHandoutAsync(EndChest::RewardHandout rewards) override;
    // ArgumentOutOfRangeException "tier" for a tier above the number of tiers; ArgumentException
    // "Tried to claim invalid resource with id: {id}" for a claimed resource whose reward id is not
    // a non-empty GUID.
    Runtime::Task<EndChest::RewardHandout> GetAllRewardsToClaimAsync(
        int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint> tiers, bool isPremium,
        std::vector<Runtime::Guid> claimedRewardIds, std::set<RewardType> skipped) override;
    Runtime::Task<void> ShowClaimRewardHandoutFlow(EndChest::QuestRewards questRewards, int32_t currentSeasonPoints,
                                                   int32_t currentTier, std::map<int32_t, int32_t> nextTiers) override;
    Runtime::Task<void> ShowClaimRewardHandoutFlowAsync(std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards,
                                                        bool isPremium, int32_t tier, int32_t rewardSource) override;

    // Whether the reward takes the player from below the last tier to it: false when `currentTier`
    // already counts every threshold of `nextTiers` (none included).
    static bool HasUnlockedLastTier(int32_t currentSeasonPoints, int32_t currentTier,
                                    const std::map<int32_t, int32_t>& nextTiers,
                                    const ::Brask::Tezra::Rewards::IReward& reward);

private:
    using Track = std::vector<
        std::pair<const Blueprints::SeasonPassTierResource*, const std::optional<Blueprints::SeasonPassTierResource>*>>;

    EndChest::RewardHandout GetRewardsToClaim(int32_t tier, const Track& track, bool isPremium,
                                              const std::set<RewardType>* skipped);
    ::Brask::Tezra::Rewards::RewardPtr GetReward(const Blueprints::SeasonPassTierResource& resource,
                                                 const std::optional<Blueprints::SeasonPassTierResource>& replacement);
    // The reward system, or InvalidOperationException when Initialize was not called.
    ::Brask::Tezra::Rewards::IRewardSystem& RewardSystem() const;

    Runtime::Event<const EndChest::SeasonPassRewardClaimedContext&> m_rewardClaimed;
    Runtime::Event<bool> m_reachedLastTier;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardMerger> m_rewardMerger;
    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> m_seasonPassClient;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> m_rewardSystem;
    // The ids of the last GetAllRewardsToClaimAsync.
    std::vector<Runtime::Guid> m_rewardsToClaim;
};

}  // namespace Brask::Tezra::SeasonPass::Rewards
