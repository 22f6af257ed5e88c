#pragma once
// What the player controller asks of the reward factory (the rewards model, which builds on the
// player state and implements it): a reward built from a reward description of the master
// configuration, with the source it is given for.
//
// Main thread only.

#include <memory>

#include "player/config/FeatureUnlockConfiguration.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Rewards {

class IReward;

class IConfiguredRewardFactory {
public:
    virtual ~IConfiguredRewardFactory() = default;
    // Null when the factory builds no reward for the description.
    virtual std::shared_ptr<IReward> CreateReward(const Player::RewardDictionary& description,
                                                  GameServer::Common::Models::Rewards::RewardSource source) = 0;
};

}  // namespace Brask::Tezra::Rewards
