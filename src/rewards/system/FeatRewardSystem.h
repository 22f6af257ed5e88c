#pragma once
// The feats' reward hand-out over the reward system: each feat reward (a reward type's name, an
// amount and, for feathers, the bird card) is built by the reward factory with the feats' source
// and the whole set is handed out in one flow. A reward whose type names no reward is logged and
// left out; the others are still handed out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "player/account/ports/progression/FeatsPorts.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards {

class IRewardFactory;
class IRewardSystem;

class FeatRewardSystem final : public Feats::IFeatRewardSystem {
public:
    using Interfaces = std::tuple<Feats::IFeatRewardSystem>;
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactory>, std::shared_ptr<IRewardSystem>>;

    FeatRewardSystem(std::shared_ptr<IRewardFactory> rewardFactory, std::shared_ptr<IRewardSystem> rewardSystem);

    // The rewards as the factory builds them, in the feat's order.
    RewardList CreateRewards(const std::vector<Feats::FeatReward>& rewards, int32_t source) const;
    Runtime::Task<void> GiveRewardsAsync(std::vector<Feats::FeatReward> rewards, int32_t source, int32_t renderQueue,
                                         bool shouldRegisterRewards) override;

private:
    std::shared_ptr<IRewardFactory> m_rewardFactory;
    std::shared_ptr<IRewardSystem> m_rewardSystem;
};

}  // namespace Brask::Tezra::Rewards
