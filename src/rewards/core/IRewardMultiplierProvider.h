#pragma once
// An integer factor per reward type that inner factories apply to amounts.

#include <cstdint>

#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

class IRewardMultiplierProvider {
public:
    virtual ~IRewardMultiplierProvider() = default;
    virtual int32_t GetMultiplier(GameServer::Common::Models::Rewards::RewardType rewardType) = 0;
};

}  // namespace Brask::Tezra::Rewards
