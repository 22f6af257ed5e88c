#include "flock/FlockInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Flock::Initializers {

void AvatarAssetInitializer::DescribeType(Runtime::TypeDescription<AvatarAssetInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

Runtime::Task<void> AvatarAssetInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Flock::Initializers
