#pragma once
// The one place where rewards are queued and handed to the player. The
// handout operations are frame routines; the ...Async forms wrap them in
// tasks.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Fwd.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards {

// Rewards with their sources, in handout order.
using RewardsWithSources = std::vector<std::pair<RewardPtr, RewardSourceInfoPtr>>;

class IRewardSystem {
public:
    virtual ~IRewardSystem() = default;

    virtual void RegisterReward(RewardPtr reward, RewardSourceInfoPtr rewardSourceInfo, bool addFirstInQueue) = 0;
    virtual void RegisterRewards(const RewardList& rewards, RewardSourceInfoPtr info) = 0;
    virtual void BeginHandoutFlow(int32_t renderQueue, RewardModels::RewardSource source) = 0;
    virtual Engine::Routine EndHandoutFlow(RewardModels::RewardSource source) = 0;
    virtual Engine::Routine HandoutRegisteredRewards(RewardCallbackData callbackData) = 0;
    virtual Engine::Routine GiveRewards(RewardList rewards, RewardModels::RewardSource source,
                                        RewardCallbackData callbackData, int32_t renderQueue,
                                        RewardSourceInfoPtr rewardSourceInfo, bool shouldRegisterRewards) = 0;
    virtual Runtime::Task<void> GiveRewardsAsync(RewardList rewards, RewardModels::RewardSource source,
                                                 RewardCallbackData callbackData, int32_t renderQueue,
                                                 RewardSourceInfoPtr rewardSourceInfo, bool shouldRegisterRewards) = 0;
    virtual Runtime::Task<void> GiveRewardsAsync(RewardsWithSources rewards, RewardCallbackData callbackData,
                                                 int32_t renderQueue) = 0;
    virtual Engine::Routine ClaimUnclaimedRewards() = 0;
    virtual Engine::Routine HandoutFirstRegisteredRewardInQueue(RewardCallbackData callbackData) = 0;
    virtual bool IsHandoutFlowInProgress() const = 0;
    virtual void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()> task) = 0;
    virtual Engine::Routine CreateRepeatableFreeGachaReward() = 0;
    virtual Engine::Routine CreateFreeGatchaReward() = 0;
    virtual RewardList GetQueuedRewards(RewardModels::RewardType rewardType) = 0;
};

}  // namespace Brask::Tezra::Rewards
