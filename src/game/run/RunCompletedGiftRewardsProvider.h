#pragma once
// The rewards of the gift packs picked up in a completed run, one per pack in pick-up order, built
// by the reward factory as the caller walks them: a food pack gives the run's food (claimed by its
// id), a gacha gift pack one premium gacha. An unknown pack id raises ArgumentException when the
// walk reaches it. Every walk (each begin) starts over from the first pack the run holds then;
// resetting a walk raises NotSupportedException.
//
// Main thread only.

#include <functional>
#include <memory>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::Run {

class IRun;

// The gift rewards; each begin starts a new walk (ending the one before).
class GiftRewardSequence {
public:
    using Walk = std::function<Runtime::Generator<Rewards::RewardPtr>()>;

    explicit GiftRewardSequence(Walk walk) : m_walk(std::move(walk)) {}
    auto begin() {
        m_rewards = m_walk();
        return m_rewards.begin();
    }
    auto end() const noexcept { return m_rewards.end(); }
    // Not supported: a new walk comes from begin.
    [[noreturn]] void Reset();

private:
    Walk m_walk;
    Runtime::Generator<Rewards::RewardPtr> m_rewards;
};

class RunCompletedGiftRewardsProvider {
public:
    RunCompletedGiftRewardsProvider(IRun* run, std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
        : m_run(run), m_rewardFactory(std::move(rewardFactory)) {}

    GiftRewardSequence Get() const;

private:
    IRun* m_run;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::Run
