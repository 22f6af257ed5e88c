#include "rewards/validation/BasicRewardValidator.h"

#include "runtime/Enum.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

using GameServer::Common::Models::Rewards::RewardResolver;
using GameServer::Common::Models::Rewards::RewardTypeAttributes;
using GameServer::Common::Validation::ValidationResult;

ValidationResult BasicRewardValidator::Validate(const GameServer::Common::Models::Rewards::Reward* reward,
                                                ValidationResult result, const std::string& tag) {
    if (!reward) {
        result.AddError("reward", tag + ".cannot be null.");
        return result;
    }
    const auto* attribute = RewardTypeAttributes::GetRewardAttribute(reward->Type);
    // A number without a member is as unusable as a retired type.
    if (!attribute || RewardTypeAttributes::IsDeprecated(reward->Type)) {
        result.AddError("Type", tag + ".Unsupported/deprecated Type)");
        if (!attribute) return result;
    }
    const RewardResolver required = attribute->Resolver;
    if ((required & ~_resolver) != RewardResolver::None)
        result.AddError("Type", tag + ".Invalid Resolver, Required " + Runtime::EnumToString(required) + ")");
    return result;
}

}  // namespace Brask::Tezra::Rewards
