/*
 * Bridges the game's synchronous set-up into the asynchronous start-up sequence, looking the
 * object up only when it is run.
 */
#include "bootstrap/scheduling/GameSingletonInitializableAdapter.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/scheduling/IGameInitializable.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

GameSingletonInitializableAdapter::GameSingletonInitializableAdapter(Runtime::DI::IObjectResolver& resolver)
    : m_resolver(resolver) {}

void GameSingletonInitializableAdapter::DescribeType(
    Runtime::TypeDescription<GameSingletonInitializableAdapter>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::GameSingletonInitialization));
}

Runtime::Task<void> GameSingletonInitializableAdapter::InitializeAsync() {
    // This is no coroutine, so an error thrown here leaves the call directly instead of through
    // the returned task.
    m_resolver.Resolve<IGameInitializable>()->Initialize();
    // The work is already done, so the caller gets a finished task.
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Bootstrap
