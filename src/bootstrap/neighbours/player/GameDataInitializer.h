#pragma once
// Stands for the master configuration's loader until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and does no work.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "backend/BackendInitializers.h"

namespace Brask::Tezra::Player {

class GameDataInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<GameDataInitializer>& type) {
        type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>()).Annotate(Bootstrap::InitializeAfter<Backend::Initializers::ForceUpdateInitializer>());
    }

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::Player
