#pragma once
// The player controller's reward factory: a master-configuration reward description read as
// reward data and built by the reward factory of the service locator, looked up at each call
// (the factory is made after the player controller).
//
// Main thread only.

#include <memory>
#include <tuple>

#include "player/ports/rewards/ConfiguredRewardFactory.h"

namespace Brask::Tezra::Rewards {

class IRewardFactoryProvider;

class ConfiguredRewardFactory final : public IConfiguredRewardFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;

    explicit ConfiguredRewardFactory(std::shared_ptr<IRewardFactoryProvider> factories);

    // InvalidOperationException while no reward factory is in the service locator.
    std::shared_ptr<IReward> CreateReward(const Player::RewardDictionary& description,
                                          GameServer::Common::Models::Rewards::RewardSource source) override;

private:
    std::shared_ptr<IRewardFactoryProvider> m_factories;
};

}  // namespace Brask::Tezra::Rewards
