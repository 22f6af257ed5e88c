#include "season_pass/SeasonPassInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::SeasonPass::Initializers {

void CustomCriteriaInitializer::DescribeType(Runtime::TypeDescription<CustomCriteriaInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> CustomCriteriaInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::SeasonPass::Initializers

namespace Brask::Tezra::SeasonPass::Rewards::Initializers {

void SeasonPassRewardsClaimerInitializer::DescribeType(
    Runtime::TypeDescription<SeasonPassRewardsClaimerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> SeasonPassRewardsClaimerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::SeasonPass::Rewards::Initializers
