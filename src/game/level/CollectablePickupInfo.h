#pragma once
// A run pickup as the run records it: the marker's identifier and the rewards it holds.

#include <string>
#include <vector>

#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Run {

struct CollectablePickupInfo {
    std::string Id;
    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> Rewards;
};

}  // namespace Brask::Tezra::Run
