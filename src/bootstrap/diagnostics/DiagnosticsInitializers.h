#pragma once
// The start-up units of the crash diagnostics and the run action recorder, each in its place in the
// start-up order (its group and the units it runs after). None does its work yet: each completes at
// once until the crash diagnostics and the run action recorder fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers {

// Subscribes the game-state metadata collector to the event bus.
class GameStateMetadataCollectorInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<GameStateMetadataCollectorInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Loads the crash filters of "CrashFilters.txt" into the crash handler.
class CrashHandlerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<CrashHandlerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the run action recorder when the tuning asks for it.
class CrashUtilInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<CrashUtilInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers
