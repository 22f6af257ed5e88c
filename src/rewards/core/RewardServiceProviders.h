#pragma once
// Access to the reward services at the moment of use, for code the container
// does not build or that must not hold the service from its construction.
// Each Get asks the service locator every time (null when none is
// registered).

#include <memory>

#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"

namespace Brask::Tezra::Rewards {

class IRewardFactoryProvider {
public:
    virtual ~IRewardFactoryProvider() = default;
    virtual std::shared_ptr<IRewardFactory> Get() = 0;
};

class IRewardSystemProvider {
public:
    virtual ~IRewardSystemProvider() = default;
    virtual std::shared_ptr<IRewardSystem> Get() = 0;
};

class RewardFactoryProvider final : public IRewardFactoryProvider {
public:
    std::shared_ptr<IRewardFactory> Get() override;
};

class RewardSystemProvider final : public IRewardSystemProvider {
public:
    std::shared_ptr<IRewardSystem> Get() override;
};

class JackpotEggProvider final {
public:
    std::shared_ptr<JackpotEgg::IJackpotEggController> Get();
};

}  // namespace Brask::Tezra::Rewards
