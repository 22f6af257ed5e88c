#pragma once
// Checks a reward; the tag names the context of the check.

#include <string>

#include "server/model/common/ValidationResult.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards {

class IRewardsValidator {
public:
    virtual ~IRewardsValidator() = default;
    // `result` with the reward's errors added.
    virtual ::Brask::Tezra::GameServer::Common::Validation::ValidationResult Validate(
        const ::Brask::Tezra::GameServer::Common::Models::Rewards::Reward& reward,
        ::Brask::Tezra::GameServer::Common::Validation::ValidationResult result, const std::string& tag) = 0;
};

}  // namespace Brask::Tezra::Rewards
