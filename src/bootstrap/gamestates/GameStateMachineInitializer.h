#pragma once
// Puts the game-state machine into its empty state at the very start, so that
// every later move has a state to end.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/system/GameState.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::GameStates {

class IGameStateMachine;

class GameStateMachineInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<IGameStateMachine>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit GameStateMachineInitializer(std::shared_ptr<IGameStateMachine> stateMachine);

    static void DescribeType(Runtime::TypeDescription<GameStateMachineInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IGameStateMachine> m_stateMachine;
};

}  // namespace Brask::Tezra::GameStates
