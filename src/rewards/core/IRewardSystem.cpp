/*
 * Default hand-out of several turns, strictly in sequence.
 */
#include "rewards/core/IRewardSystem.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards {

Runtime::Task<void> IRewardSystem::GiveRewardTurnsAsync(std::vector<RewardTurn> turns) {
    for (RewardTurn& turn : turns) {
        if (turn.Rewards.empty()) continue;
        // The turn's list is left moved-from; an exception here ends the loop and skips the later
        // turns.
        co_await GiveRewardsAsync(std::move(turn.Rewards), turn.Source, RewardCallbackData{}, turn.RenderQueue, nullptr,
                                  true);
    }
}

}  // namespace Brask::Tezra::Rewards
