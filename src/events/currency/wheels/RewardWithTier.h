#pragma once
// One slot of a reward wheel: the reward it pays out, the tier of the reward set it came from,
// whether it is the jackpot, and the reward data the reward was created from. The reward is
// replaced in place when the slot is refreshed for the next spin; the rest stays.

#include <cstdint>
#include <utility>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"

namespace Brask::Tezra::Events::Currency::Wheels {

struct RewardWithTier {
    RewardWithTier() = default;
    RewardWithTier(Rewards::RewardPtr reward, Rewards::RewardData rewardData, int32_t tier, bool isJackpot)
        : Reward(std::move(reward)), Tier(tier), IsJackpot(isJackpot), RewardData(std::move(rewardData)) {}

    Rewards::RewardPtr Reward;
    int32_t Tier = 0;
    bool IsJackpot = false;
    Rewards::RewardData RewardData;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
