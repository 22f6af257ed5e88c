#pragma once
// The start-up units of the backend services, each in its place in the start-up order (its group
// and the units it runs after). None does its work yet: each completes at once until the backend
// services fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Backend::Initializers {

// Bootstraps the backend-services SDK through the hub.
class CloudInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<CloudInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Applies the master configuration's switch of the backend SDK's internal logger.
class VantorLoggingOverrideInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<VantorLoggingOverrideInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Parses and compares the application versions.
class VersionInformationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<VersionInformationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the game-performance manager.
class GamePerformanceInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<GamePerformanceInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// The backend-services login step.
class VantorLoginInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<VantorLoginInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the tracker of the player id the device started with.
class InitialPlayerIdTrackerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<InitialPlayerIdTrackerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Synchronises the server clock after the login.
class ServerTimeSyncInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ServerTimeSyncInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Stops an outdated client before the game data loads.
class ForceUpdateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ForceUpdateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the backend session controller.
class BackendSessionInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BackendSessionInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Reports the environment targeting criterion to the backend services.
class VantorCustomCriteriaInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<VantorCustomCriteriaInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Backend::Initializers
