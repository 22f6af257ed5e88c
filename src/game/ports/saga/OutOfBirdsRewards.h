#pragma once
// What the run asks the saga when a saga level runs out of birds: the rewards the player loses by
// giving the run up, shown by the out-of-birds popup and its give-up confirmation. Declared here
// in the owner's namespace; the saga implements it.
//
// Main thread only.

#include <cstdint>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Saga {

class ISagaOutOfBirdsRewardProvider {
public:
    virtual ~ISagaOutOfBirdsRewardProvider() = default;
    // For the level of that total number; empty for nothing at stake.
    virtual Rewards::RewardList Get(int32_t levelNumber) = 0;
};

}  // namespace Brask::Tezra::Saga
