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

// One hand-out of several given in turn (IRewardSystem::GiveRewardTurnsAsync).
struct RewardTurn {
    RewardList Rewards;
    RewardModels::RewardSource Source{};
    int32_t RenderQueue = -1;
};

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
    // Hands the turns out one after the other, each in a flow of its own (its source and render
    // queue; a turn without rewards is skipped), the rewards registered. The reward system
    // registers every turn's rewards before the first flow starts, so that a save on the way holds
    // all that is owed: when the application ends during an early turn, the later turns wait in
    // the saved list for the next start's claim. This default gives each turn to GiveRewardsAsync
    // in turn. Completes when the last flow has ended, faulted or cancelled as GiveRewardsAsync.
    virtual Runtime::Task<void> GiveRewardTurnsAsync(std::vector<RewardTurn> turns);
    virtual Engine::Routine ClaimUnclaimedRewards() = 0;
    virtual Engine::Routine HandoutFirstRegisteredRewardInQueue(RewardCallbackData callbackData) = 0;
    virtual bool IsHandoutFlowInProgress() const = 0;
    virtual void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()> task) = 0;
    virtual Engine::Routine CreateRepeatableFreeGachaReward() = 0;
    virtual Engine::Routine CreateFreeGatchaReward() = 0;
    virtual RewardList GetQueuedRewards(RewardModels::RewardType rewardType) = 0;
};

}  // namespace Brask::Tezra::Rewards
