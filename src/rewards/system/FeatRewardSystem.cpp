/*
 * Turns the rewards of feats into reward objects and passes them as one batch to the reward
 * system, which queues and shows them. GiveRewardsAsync runs CreateRewards to its end first and
 * then returns the reward system's own task, so completion and errors of the hand-out reach the
 * caller through that task.
 */
#include "rewards/system/FeatRewardSystem.h"

#include <utility>

#include "engine/Debug.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards {

FeatRewardSystem::FeatRewardSystem(std::shared_ptr<IRewardFactory> rewardFactory,
                                   std::shared_ptr<IRewardSystem> rewardSystem)
    : m_rewardFactory(std::move(rewardFactory)), m_rewardSystem(std::move(rewardSystem)) {
    // Both services are refused here when null, so the methods below use them unchecked.
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
}

RewardList FeatRewardSystem::CreateRewards(const std::vector<Feats::FeatReward>& rewards, int32_t source) const {
    const auto rewardSource = static_cast<RewardModels::RewardSource>(source);
    RewardList made;
    for (const Feats::FeatReward& reward : rewards) {
        RewardData data;
        // An empty identifier is left out, so the factory finds no key instead of an empty value.
        if (!reward.Identifier.empty()) data.insert_or_assign(RewardDataKeys::Identifier, Box(reward.Identifier));
        RewardPtr created;
        // A false result and a true one without an object are treated alike: from A, unknown, B
        // the list keeps A and B.
        if (!m_rewardFactory->TryCreateReward(reward.RewardType, reward.Amount, rewardSource, &data, created) ||
            !created) {
            Engine::Debug::LogError("The feat reward \"" + reward.RewardType + "\" (" + std::to_string(reward.Amount) +
                                    ") names no reward and is not handed out.");
            continue;
        }
        made.push_back(std::move(created));
    }
    return made;
}

Runtime::Task<void> FeatRewardSystem::GiveRewardsAsync(std::vector<Feats::FeatReward> rewards, int32_t source,
                                                       int32_t renderQueue, bool shouldRegisterRewards) {
    RewardList made = CreateRewards(rewards, source);
    return m_rewardSystem->GiveRewardsAsync(std::move(made), static_cast<RewardModels::RewardSource>(source),
                                            RewardCallbackData{}, renderQueue, nullptr, shouldRegisterRewards);
}

}  // namespace Brask::Tezra::Rewards
