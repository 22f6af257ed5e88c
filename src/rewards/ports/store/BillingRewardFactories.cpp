/*
 * Wraps an amount as a random feathers reward, through a factory that registers for that one type.
 * Code handling mixed rewards has to check the type before asking for a name, description or data
 * form, because these throw instead of returning something empty.
 */
#include "rewards/ports/store/BillingRewardFactories.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::BillingSystem {

using Rewards::RewardModels::RewardType;

RewardType RandomFeatherReward::RewardType() const { return RewardType::RandomFeathers; }

std::string RandomFeatherReward::RewardName() const { throw Runtime::NotImplementedException(); }

std::string RandomFeatherReward::RewardDescription() const { throw Runtime::NotImplementedException(); }

Rewards::RewardData RandomFeatherReward::ToDictionary() const { throw Runtime::NotImplementedException(); }

// Throws without calling onConsume, so a caller gets an exception, not a false result.
void RandomFeatherReward::Consume(Rewards::RewardSourceInfoPtr, std::function<void(Rewards::RewardPtr, bool)>) {
    throw Runtime::NotImplementedException();
}

std::vector<RewardType> RandomFeatherRewardFactory::RewardTypes() { return {RewardType::RandomFeathers}; }

// The requested type is ignored: the result is a RandomFeathers reward regardless.
Rewards::RewardPtr RandomFeatherRewardFactory::Create(RewardType, int32_t amount, const Rewards::RewardData&,
                                                      Rewards::RewardModels::RewardSource,
                                                      Rewards::IRewardMultiplierProvider&, Rewards::IRewardFactory&) {
    return std::make_shared<RandomFeatherReward>(amount);
}

}  // namespace Brask::Tezra::BillingSystem
