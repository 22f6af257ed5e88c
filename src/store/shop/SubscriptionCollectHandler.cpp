/*
 * Gives out the rewards of a collected subscription product and, once that has finished, claims
 * the product at the subscription controller. Both steps run in one coroutine, so the order holds
 * across the wait.
 */
#include "store/shop/SubscriptionCollectHandler.h"

#include <utility>

#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Shops::Gems::Subscription {

SubscriptionCollectHandler::SubscriptionCollectHandler(
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
    std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController)
    : m_rewardSystem(std::move(rewardSystem)), m_subscriptionController(std::move(subscriptionController)) {
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_subscriptionController) throw Runtime::ArgumentNullException("subscriptionController");
}

Runtime::Task<void> SubscriptionCollectHandler::Handle(std::string productId, Rewards::RewardList rewards) {
    // The services, not this handler, are held across the handout.
    auto rewardSystem = m_rewardSystem;
    // After the await only these locals and the by-value productId are read, all kept in the
    // coroutine frame, so the handler itself may be gone by then.
    auto subscriptionController = m_subscriptionController;
    Runtime::Task<void> handout = rewardSystem->GiveRewardsAsync(
        std::move(rewards), Rewards::RewardModels::RewardSource::DailyShopReward, {}, 4700, nullptr, true);
    // An exception from the handout leaves the coroutine here, before the claim.
    co_await handout;
    subscriptionController->ClaimReward(productId);
}

}  // namespace Brask::Tezra::Shops::Gems::Subscription
