#pragma once
// The start-up units of the player state, storage and master configuration, each in its place in
// the start-up order (its group and the units it runs after). None does its work yet: each
// completes at once until the player state, storage and master configuration fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Player::Initializers {

// Builds the merge heuristics of saved player documents from the master configuration.
class PlayerDataMergeResolverInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlayerDataMergeResolverInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Finishes the player data controller before the first screen.
class PlayerControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlayerControllerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the backend player controller.
class BackendPlayerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BackendPlayerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the hashed file system of the local save.
class HashedFileSystemInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<HashedFileSystemInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Player::Initializers
