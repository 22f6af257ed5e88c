#pragma once
// Hands out a collected daily subscription reward, then records the claim.
//
// Main thread only.

#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}

namespace Brask::Tezra::Shops::Gems::Subscription {

class ISubscriptionCollectHandler {
public:
    virtual ~ISubscriptionCollectHandler() = default;
    virtual Runtime::Task<void> Handle(std::string productId, Rewards::RewardList rewards) = 0;
};

class SubscriptionCollectHandler final : public ISubscriptionCollectHandler {
public:
    SubscriptionCollectHandler(std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                               std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController);

    // Awaits the handout (source DailyShopReward, render queue 4700, registered), then claims the
    // reward. A failed handout faults the task and claims nothing.
    Runtime::Task<void> Handle(std::string productId, Rewards::RewardList rewards) override;

private:
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
};

}  // namespace Brask::Tezra::Shops::Gems::Subscription
