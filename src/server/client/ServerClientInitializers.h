#pragma once
// The start-up units of the game-server gateway and service clients, each in its place in the
// start-up order (its group and the units it runs after). Those without their work yet complete at
// once until the game-server gateway and service clients fill them in.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Online {
class ServerNotificationController;
}

namespace Brask::Tezra::Online::Initializers {

// Builds the game-server gateway client and puts it into its adapter.
class ApiGatewayClientInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Preloads the blueprints when the server configuration asks for it.
class BlueprintClientInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BlueprintClientInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the purchase history with the session's player.
class PurchaseHistoryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Handles a revocation of the blueprint key.
class ApiGatewaySecurityKeyRevokerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ApiGatewaySecurityKeyRevokerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Puts the gateway's player-resource repository behind the reward repository adapter.
class RewardHttpRepositoryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<RewardHttpRepositoryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the server notification controller (its image downloads) and completes at once.
class ServerNotificationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<ServerNotificationController>>;

    explicit ServerNotificationInitializer(std::shared_ptr<ServerNotificationController> controller)
        : m_controller(std::move(controller)) {}

    static void DescribeType(Runtime::TypeDescription<ServerNotificationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ServerNotificationController> m_controller;
};

// Checks that the game server accepts this client version.
class ServerCompatibilityInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ServerCompatibilityInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Online::Initializers
