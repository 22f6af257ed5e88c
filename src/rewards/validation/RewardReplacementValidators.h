#pragma once
// What live-event validation uses of the single-reward check and of the
// check of a reward-replacement table; the rewards subsystem implements them.

#include <string>
#include <unordered_map>
#include <vector>

#include "server/model/common/ValidationResult.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards {

class IRewardValidator {
public:
    virtual ~IRewardValidator() = default;
    // `result` with the reward's errors added; `tag` names the property.
    virtual GameServer::Common::Validation::ValidationResult Validate(
        const GameServer::Common::Models::Rewards::Reward& reward,
        GameServer::Common::Validation::ValidationResult result, const std::string& tag) = 0;
};

class IRewardReplacementValidator {
public:
    virtual ~IRewardReplacementValidator() = default;
    // Checks the replacements of rewards of the given types, in list order.
    virtual GameServer::Common::Validation::ValidationResult Validate(
        const std::unordered_map<std::string, GameServer::Common::Models::Rewards::Reward>& replacement,
        const std::vector<GameServer::Common::Models::Rewards::RewardType>& rewardTypes,
        GameServer::Common::Validation::ValidationResult result, const std::string& tag) = 0;
};

}  // namespace Brask::Tezra::Rewards
