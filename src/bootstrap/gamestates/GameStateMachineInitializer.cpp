/*
 * Moves the state machine to Null in the EarlyInitialization group; the work is synchronous, so
 * the returned task is already complete.
 */
#include "bootstrap/gamestates/GameStateMachineInitializer.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {

GameStateMachineInitializer::GameStateMachineInitializer(std::shared_ptr<IGameStateMachine> stateMachine)
    : m_stateMachine(std::move(stateMachine)) {}

void GameStateMachineInitializer::DescribeType(Runtime::TypeDescription<GameStateMachineInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> GameStateMachineInitializer::InitializeAsync() {
    // Runs before a task exists, so an exception thrown here would leave InitializeAsync directly.
    m_stateMachine->MoveTo(Code::System::GameState::Null);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::GameStates
