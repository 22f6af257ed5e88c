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
namespace Brask::Tezra::Configuration {
class IGameServerAddressSource;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IGatewayResourceServices;
}
namespace Brask::Tezra::Shop {
class IPurchaseHistoryStart;
}
namespace Brask::Tezra::Online {
class IApiGatewayClient;
class IApiGatewayClientFactory;
class IApiGatewayRepositories;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Online::Initializers {

// Builds the game-server gateway client for the URL settings' game-server address and puts it
// into the container's adapter (a gateway client that is no ApiGatewayClientAdapter is left as it
// is). Without an address the client is built for the loopback placeholder, with a warning, so an
// offline start never fails. Sends nothing.
class ApiGatewayClientInitializer final : public Bootstrap::IAsyncInitializable {
public:
    static constexpr const char* PlaceholderAddress = "http://127.0.0.1:9000/";

    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<IApiGatewayClient>, std::shared_ptr<IApiGatewayClientFactory>,
                                    std::shared_ptr<Configuration::IGameServerAddressSource>>;

    // ArgumentNullException for a null factory or address source.
    ApiGatewayClientInitializer(std::shared_ptr<IApiGatewayClient> apiGatewayClient,
                                std::shared_ptr<IApiGatewayClientFactory> factory,
                                std::shared_ptr<Configuration::IGameServerAddressSource> address);

    static void DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    // The container's adapter; none when the gateway client given is no adapter.
    std::shared_ptr<IApiGatewayClient> m_adapter;
    std::shared_ptr<IApiGatewayClientFactory> m_factory;
    std::shared_ptr<Configuration::IGameServerAddressSource> m_address;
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

// Starts the purchase history with the session's player and finishes at once.
class PurchaseHistoryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Shop::IPurchaseHistoryStart>>;

    // ArgumentNullException for a null service.
    explicit PurchaseHistoryInitializer(std::shared_ptr<Shop::IPurchaseHistoryStart> purchaseHistory);

    static void DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Shop::IPurchaseHistoryStart> m_purchaseHistory;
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

// Puts a reward repository over the gateway's player resources behind the reward repository
// adapter and finishes at once.
class RewardHttpRepositoryInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices>,
                                    std::shared_ptr<IApiGatewayClientProvider<IApiGatewayRepositories>>>;

    // ArgumentNullException for a null service.
    RewardHttpRepositoryInitializer(
        std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices,
        std::shared_ptr<IApiGatewayClientProvider<IApiGatewayRepositories>> repositories);

    static void DescribeType(Runtime::TypeDescription<RewardHttpRepositoryInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> m_resourceServices;
    std::shared_ptr<IApiGatewayClientProvider<IApiGatewayRepositories>> m_repositories;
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
