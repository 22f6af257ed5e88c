#pragma once
// The start-up units of the analytics and telemetry, each in its place in the start-up order (its
// group and the units it runs after). None does its work yet: each completes at once until the
// analytics and telemetry fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Analytics::Initializers {

// Initializes every registered analytics event handler.
class AnalyticsEventHandlerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<AnalyticsEventHandlerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Start-up of the rate-the-app prompt.
class RateApplicationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<RateApplicationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Start-up of the player backup.
class PlayerBackupInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlayerBackupInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Analytics::Initializers
