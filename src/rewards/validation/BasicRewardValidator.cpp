/*
 * Validates one reward record against two tables built from the reward type's metadata: the
 * retired types, and the resolver that each type needs. Validate takes the result by value, adds
 * its errors and hands it back, so calls can be chained. A null reward or a type outside the table
 * ends the check early; otherwise the needed resolver bits are compared with those the validator
 * was built with.
 */
#include "rewards/validation/BasicRewardValidator.h"

#include <unordered_map>
#include <unordered_set>

#include "runtime/Enum.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

using GameServer::Common::Models::Rewards::RewardResolver;
using GameServer::Common::Models::Rewards::RewardType;
using GameServer::Common::Models::Rewards::RewardTypeAttributes;
using GameServer::Common::Validation::ValidationResult;

namespace {

// Both tables come from the reward type's own metadata, so a new member is
// covered without a change here.
const std::unordered_set<RewardType>& ObsoleteRewards() {
    // The lambda runs once, on the first call, and the language makes that initialization
    // thread-safe; later calls only read the table.
    static const std::unordered_set<RewardType> table = [] {
        std::unordered_set<RewardType> obsolete;
        for (RewardType type : Runtime::EnumValues<RewardType>())
            if (RewardTypeAttributes::IsDeprecated(type)) obsolete.insert(type);
        return obsolete;
    }();
    return table;
}

const std::unordered_map<RewardType, RewardResolver>& RewardResolvers() {
    static const std::unordered_map<RewardType, RewardResolver> table = [] {
        std::unordered_map<RewardType, RewardResolver> resolvers;
        for (RewardType type : Runtime::EnumValues<RewardType>())
            resolvers.emplace(type, RewardTypeAttributes::GetRewardAttribute(type)->Resolver);
        return resolvers;
    }();
    return table;
}

}  // namespace

ValidationResult BasicRewardValidator::Validate(const GameServer::Common::Models::Rewards::Reward* reward,
                                                ValidationResult result, const std::string& tag) {
    if (!reward) {
        result.AddError("reward", tag + ".cannot be null.");
        return result;
    }
    const auto resolver = RewardResolvers().find(reward->Type);
    // A number without a member is as unusable as a retired type.
    if (resolver == RewardResolvers().end() || ObsoleteRewards().contains(reward->Type))
        result.AddError("Type", tag + ".Unsupported/deprecated Type)");
    // A type without an entry has no resolver to compare. A retired type goes on, so it can
    // collect a second error below.
    if (resolver == RewardResolvers().end()) return result;
    const RewardResolver required = resolver->second;
    // Bits that the type needs and this validator lacks: required 11 against _resolver 01 leaves
    // 10, an error.
    if ((required & ~_resolver) != RewardResolver::None)
        result.AddError("Type", tag + ".Invalid Resolver, Required " + Runtime::EnumToString(required) + ")");
    return result;
}

}  // namespace Brask::Tezra::Rewards
