#pragma once
// A plain reward of a type and an amount for the tower's tests.

#include <cstdint>
#include <memory>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::RezidEdUrereru::Testing {

inline Rewards::RewardPtr MakeReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount) {
    return std::make_shared<Rewards::BaseReward>(type, amount, "name", "description", "art");
}

}  // namespace Brask::Tezra::RezidEdUrereru::Testing
