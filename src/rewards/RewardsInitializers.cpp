/*
 * Puts the loading of the reward mapper in the late start-up group and passes each request on to
 * the shared mapper, whose own task goes back to the caller.
 */
#include "rewards/RewardsInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::Initializers {

void RewardMapperInitializer::DescribeType(Runtime::TypeDescription<RewardMapperInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> RewardMapperInitializer::InitializeAsync() { return m_rewardMapper->InitializeAsync(); }

}  // namespace Brask::Tezra::Rewards::Initializers
