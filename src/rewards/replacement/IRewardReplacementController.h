#pragma once
// Swaps a reward description for the replacement of the active replacement
// event: the reward factory passes every description through it unless the
// description's exclusions say to ignore replacement events.

#include "rewards/core/RewardData.h"
#include "server/model/rewards/RewardSource.h"

namespace Core::Rewards {

class IRewardReplacementController {
public:
    virtual ~IRewardReplacementController() = default;
    // `data` itself, or the replacement's description. Never throws.
    virtual Brask::Tezra::Rewards::RewardData TryGetReplacementConfiguration(
        const Brask::Tezra::Rewards::RewardData& data,
        Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource source) = 0;
};

}  // namespace Core::Rewards
