#include "rewards/screens/RewardScreensInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Gachas::Initializers {

void GachasInitializer::DescribeType(Runtime::TypeDescription<GachasInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> GachasInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Gachas::Initializers
