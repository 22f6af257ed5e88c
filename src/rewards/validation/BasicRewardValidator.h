#pragma once
// Checks one server reward record of a live-event configuration: present, of
// a type that is not retired, and of a type that the sides this validator
// stands for can grant. Problems go into the validation result; nothing is
// thrown.

#include <string>
#include <tuple>

#include "rewards/IRewardsValidator.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards {

class IBasicRewardValidator {
public:
    virtual ~IBasicRewardValidator() = default;
    // `reward` may be null. `tag` names the validated property in the
    // messages.
    virtual GameServer::Common::Validation::ValidationResult Validate(
        const GameServer::Common::Models::Rewards::Reward* reward,
        GameServer::Common::Validation::ValidationResult result, const std::string& tag) = 0;
};

class BasicRewardValidator final : public IBasicRewardValidator, public IRewardsValidator {
public:
    using Interfaces = std::tuple<IBasicRewardValidator, IRewardsValidator>;

    explicit BasicRewardValidator(GameServer::Common::Models::Rewards::RewardResolver resolver) : _resolver(resolver) {}

    GameServer::Common::Validation::ValidationResult Validate(const GameServer::Common::Models::Rewards::Reward* reward,
                                                              GameServer::Common::Validation::ValidationResult result,
                                                              const std::string& tag) override;
    GameServer::Common::Validation::ValidationResult Validate(const GameServer::Common::Models::Rewards::Reward& reward,
                                                              GameServer::Common::Validation::ValidationResult result,
                                                              const std::string& tag) override {
        return Validate(&reward, std::move(result), tag);
    }

private:
    GameServer::Common::Models::Rewards::RewardResolver _resolver;
};

}  // namespace Brask::Tezra::Rewards
