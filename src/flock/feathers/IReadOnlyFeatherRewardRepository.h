#pragma once
// What live-event validation reads of the bird-feather rewards: their ids.
// The flock subsystem implements it.

#include <vector>

#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::Flock {

class IReadOnlyFeatherRewardRepository {
public:
    virtual ~IReadOnlyFeatherRewardRepository() = default;
    // The ids of every feather reward.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardId> GetAllIds() = 0;
};

}  // namespace Brask::Tezra::Flock
