#pragma once
// Stands for the master configuration's loader until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and does no work. Client commons
// units start after it, so it is declared here; the player subsystem, which
// implements it, gives its own edges (DescribeType) in player/GameDataInitializer.cpp.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player {

class GameDataInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<GameDataInitializer>& type);

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::Player
