#include "saga/SagaInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Saga::Initializers {

void PigFightInitializer::DescribeType(Runtime::TypeDescription<PigFightInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PigFightInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void PigsTreasureTroveInitializer::DescribeType(Runtime::TypeDescription<PigsTreasureTroveInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PigsTreasureTroveInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Saga::Initializers
