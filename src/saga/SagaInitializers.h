#pragma once
// The start-up units of the saga map, its events, energy and streak, each in its place in the
// start-up order (its group and the units it runs after). None does its work yet: each completes at
// once until the saga map, its events, energy and streak fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Saga::Initializers {

// Starts the pig fight map event.
class PigFightInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PigFightInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the pigs' treasure trove map event.
class PigsTreasureTroveInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PigsTreasureTroveInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Saga::Initializers
