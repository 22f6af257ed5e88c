#include "events/EventsInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::Initializers {

void EventsInitializer::DescribeType(Runtime::TypeDescription<EventsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> EventsInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void EventsLateInitializer::DescribeType(Runtime::TypeDescription<EventsLateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> EventsLateInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void BirdFeverInitializer::DescribeType(Runtime::TypeDescription<BirdFeverInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> BirdFeverInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void EventLeaderboardInitializer::DescribeType(Runtime::TypeDescription<EventLeaderboardInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> EventLeaderboardInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void EventSourcesInitializer::DescribeType(Runtime::TypeDescription<EventSourcesInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> EventSourcesInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Events::Initializers
