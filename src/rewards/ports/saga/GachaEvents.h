#pragma once
// Sent on the global event bus when a chest is opened (its first card
// picked). Owned by the saga map subsystem, which takes the declaration over.

#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "rewards/screens/GachaType.h"

namespace Brask::Tezra::Saga {

struct GachaOpenedEventArgs {
    Rewards::RewardPtr Reward;
    Rewards::Screens::GachaType Type = Rewards::Screens::GachaType::Free;
    // The analytics name of the source.
    std::string Source;
    Rewards::RewardSourceInfoPtr RewardSourceInfo;
};

}  // namespace Brask::Tezra::Saga
