#pragma once
// What the online part of start-up asks of the reward mapper (rewards builds on the backend):
// initialise it. The rewards' mapper initializer implements it (rewards/RewardsInitializers.h).

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards {

class IRewardMapperInitialization {
public:
    virtual ~IRewardMapperInitialization() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

}  // namespace Brask::Tezra::Rewards
