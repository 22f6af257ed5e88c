#pragma once
// Stands for the backend login's initializer until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and does no work.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "backend/BackendInitializers.h"
#include "bootstrap/neighbours/player/GameDataInitializer.h"
#include "social/SocialInitializers.h"

namespace Brask::Tezra::Backend {

class PlayerLoginInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlayerLoginInitializer>& type) {
        type.Annotate(Bootstrap::InitializeAfter<Initializers::VantorLoginInitializer>()).Annotate(Bootstrap::InitializeAfter<Initializers::ServerTimeSyncInitializer>()).Annotate(Bootstrap::InitializeAfter<Initializers::VersionInformationInitializer>()).Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>()).Annotate(Bootstrap::InitializeAfter<Social::Initializers::FeatureUnlocksInitializer>());
    }

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::Backend
