/*
 * Places two start-up units in their groups and gives their start-up steps, which finish before
 * they return, so the task handed back is already complete.
 */
#include "analytics/AnalyticsInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics::Initializers {

void AnalyticsEventHandlerInitializer::DescribeType(Runtime::TypeDescription<AnalyticsEventHandlerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

Runtime::Task<void> AnalyticsEventHandlerInitializer::InitializeAsync() {
    // This is a plain function, not a coroutine, so a handler's exception reaches the caller
    // directly, before there is a task to await.
    for (const auto& handler : m_handlers) handler->Initialize();
    return Runtime::CompletedTask();
}

void PlayerBackupInitializer::DescribeType(Runtime::TypeDescription<PlayerBackupInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> PlayerBackupInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Analytics::Initializers
