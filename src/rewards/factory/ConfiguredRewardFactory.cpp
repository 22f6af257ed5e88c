/*
 * Turns a configured reward description into a reward by converting it to reward data and passing
 * it to whatever reward factory the provider returns.
 */
#include "rewards/factory/ConfiguredRewardFactory.h"

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

ConfiguredRewardFactory::ConfiguredRewardFactory(std::shared_ptr<IRewardFactoryProvider> factories)
    : m_factories(std::move(factories)) {
    if (!m_factories) throw Runtime::ArgumentNullException("factories");
}

std::shared_ptr<IReward> ConfiguredRewardFactory::CreateReward(
    const Player::RewardDictionary& description, GameServer::Common::Models::Rewards::RewardSource source) {
    // May still be null at this point, which the constructor can't detect: it can only reject a
    // missing provider.
    auto factory = m_factories->Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory to build a configured reward.");
    return factory->CreateReward(ToRewardData(description), source);
}

}  // namespace Brask::Tezra::Rewards
