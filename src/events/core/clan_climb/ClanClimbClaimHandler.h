#pragma once
// Hands out the clan climb's rewards and records the claims on the device (no server call). A
// claim of a milestone that is claimed or being claimed, and a placement claim when claimed or
// being claimed, is refused (the task yields false) and hands out nothing. A hand-out that fails
// faults the task, records nothing and clears the in-progress mark, so the claim can be tried
// again.
//
// The rewards are handed out with the cheat-menu reward source.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards {
class IRewardSystemProvider;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbPersistentDataController;

using RewardQuantityWithReplacement = GameServer::Common::Models::Rewards::RewardQuantityWithReplacement;

class ClanClimbClaimHandler {
public:
    // ArgumentNullException for a missing service.
    ClanClimbClaimHandler(std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider,
                          std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                          std::shared_ptr<ClanClimbPersistentDataController> persistentDataController);
    virtual ~ClanClimbClaimHandler() = default;

    // Hands out the rewards of `milestoneRewards[milestoneIndex]`, then records the index; true
    // when claimed now. ArgumentOutOfRangeException for an index outside the list.
    virtual Runtime::Task<bool> ClaimMilestoneAsync(const std::vector<MilestoneReward>& milestoneRewards,
                                                    int32_t milestoneIndex);
    // Hands out the rewards, then records the placement claim; true when claimed now.
    virtual Runtime::Task<bool> ClaimPlacementRewardsAsync(const PlacementReward& placementReward);
    virtual Runtime::Task<void> ClaimRewardsAsync(const std::vector<RewardQuantityWithReplacement>& listRewards);
    Rewards::RewardList GetRewardsForHandout(const std::vector<RewardQuantityWithReplacement>& rewards) const;

    bool IsClaimingMilestone(int32_t milestoneIndex) const { return m_claimingMilestones.contains(milestoneIndex); }
    bool IsClaimingPlacementRewards() const { return m_claimingPlacement; }

protected:
    // For test doubles that claim themselves.
    ClanClimbClaimHandler() = default;

private:
    std::shared_ptr<Rewards::IRewardSystemProvider> m_rewardSystemProvider;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<ClanClimbPersistentDataController> m_persistentDataController;
    std::set<int32_t> m_claimingMilestones;
    bool m_claimingPlacement = false;
};

}  // namespace Brask::Tezra::Events::ClanClimb
