#pragma once
// Runs the game's IGameInitializable as the one initializer of the
// GameSingletonInitialization group: it is resolved from the container when
// its turn comes, so the game singleton exists by then.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/Fwd.h"

namespace Brask::Tezra::Bootstrap {

class GameSingletonInitializableAdapter final : public IAsyncInitializable {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    using Interfaces = std::tuple<IAsyncInitializable>;

    // The container outlives the initializers it made.
    explicit GameSingletonInitializableAdapter(Runtime::DI::IObjectResolver& resolver);

    static void DescribeType(Runtime::TypeDescription<GameSingletonInitializableAdapter>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    Runtime::DI::IObjectResolver& m_resolver;
};

}  // namespace Brask::Tezra::Bootstrap
