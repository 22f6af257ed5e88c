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
class ApiGatewaySecurityKeyRevoker;
class IBlueprintClients;
template <class TClient>
class IApiGatewayClientProvider;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Player {
class IBlueprintPreloadSetting;
}

namespace Brask::Tezra::Online::Initializers {

// Builds the game-server gateway client and puts it into its adapter.
class ApiGatewayClientInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Preloads the blueprints when the server configuration asks for it; else finishes at once
// without a request.
class BlueprintClientInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>>,
                                    std::shared_ptr<Player::IBlueprintPreloadSetting>>;

    // ArgumentNullException for a null service.
    BlueprintClientInitializer(std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> blueprintClients,
                               std::shared_ptr<Player::IBlueprintPreloadSetting> preloadSetting);

    static void DescribeType(Runtime::TypeDescription<BlueprintClientInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> m_blueprintClients;
    std::shared_ptr<Player::IBlueprintPreloadSetting> m_preloadSetting;
};

// Starts the purchase history with the session's player.
class PurchaseHistoryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Handles a revocation of the blueprint key and finishes at once.
class ApiGatewaySecurityKeyRevokerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<ApiGatewaySecurityKeyRevoker>>;

    // ArgumentNullException for a null revoker.
    explicit ApiGatewaySecurityKeyRevokerInitializer(std::shared_ptr<ApiGatewaySecurityKeyRevoker> revoker);

    static void DescribeType(Runtime::TypeDescription<ApiGatewaySecurityKeyRevokerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ApiGatewaySecurityKeyRevoker> m_revoker;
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
