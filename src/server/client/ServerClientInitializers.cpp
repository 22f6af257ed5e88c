/*
 * Runs the game-server side of start-up as small units, which state their order in DescribeType
 * and do their work in InitializeAsync. ApiGatewayClientInitializer builds the gateway client, and
 * the units for blueprints, key revocation, reward repository and compatibility are declared to
 * run after it. Purchase history and notifications only join the late group. Services arrive
 * through the constructors but are first used in InitializeAsync, so constructing a unit starts no
 * work.
 */
#include "server/client/ServerClientInitializers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "server/client/gateway/ApiGatewayWiring.h"
#include "server/client/gateway/RewardRepositories.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/ports/player/GameServerAddress.h"
#include "server/ports/store/PurchaseHistoryStart.h"
#include "server/client/status/ServerNotifications.h"

namespace Brask::Tezra::Online::Initializers {

// The address is read in InitializeAsync, so this order also puts that reading after the game data
// initializer.
void ApiGatewayClientInitializer::DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

// The cast only tests the type; the member keeps the interface pointer. A null client, or one of
// another type, gives a null adapter and no exception, while the factory and the address source
// are required.
ApiGatewayClientInitializer::ApiGatewayClientInitializer(
    std::shared_ptr<IApiGatewayClient> apiGatewayClient, std::shared_ptr<IApiGatewayClientFactory> factory,
    std::shared_ptr<Configuration::IGameServerAddressSource> address)
    : m_adapter(std::dynamic_pointer_cast<Commons::ApiGateway::ApiGatewayClientAdapter>(apiGatewayClient)
                    ? apiGatewayClient
                    : nullptr),
      m_factory(std::move(factory)),
      m_address(std::move(address)) {
    // The members are tested and not the parameters, which have been moved from by now and would
    // be null.
    if (!m_factory) throw Runtime::ArgumentNullException("factory");
    if (!m_address) throw Runtime::ArgumentNullException("address");
}

Runtime::Task<void> ApiGatewayClientInitializer::InitializeAsync() {
    std::string baseAddress = m_address->GameServerBaseAddress();
    if (baseAddress.empty()) {
        Engine::Debug::LogWarning(
            std::string("No game-server address is configured; the gateway client is built for ") + PlaceholderAddress +
            ".");
        baseAddress = PlaceholderAddress;
    }
    // The client is built even when there is no adapter to receive it, so an exception from Create
    // does not depend on the adapter.
    std::shared_ptr<IApiGatewayClient> client = m_factory->Create(baseAddress);
    if (m_adapter) {
        // The static cast relies on the constructor, which keeps the pointer only if the dynamic
        // cast succeeded. Change that test and this cast together.
        std::static_pointer_cast<Commons::ApiGateway::ApiGatewayClientAdapter>(m_adapter)->Initialize(
            std::move(client));
    }
    co_return;
}

// InitializeAsync may ask the provider for a client, so the unit that builds the gateway client
// goes first.
void BlueprintClientInitializer::DescribeType(Runtime::TypeDescription<BlueprintClientInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

BlueprintClientInitializer::BlueprintClientInitializer(
    std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> blueprintClients,
    std::shared_ptr<Player::IBlueprintPreloadSetting> preloadSetting)
    : m_blueprintClients(std::move(blueprintClients)), m_preloadSetting(std::move(preloadSetting)) {
    if (!m_blueprintClients) throw Runtime::ArgumentNullException("blueprintClients");
    if (!m_preloadSetting) throw Runtime::ArgumentNullException("preloadSetting");
}

// This is a plain function that hands back the loading task itself, so whoever awaits it waits for
// the whole preload and gets its failure. An exception from GetClient leaves this call directly
// and not through the task. With the setting off, the provider is not asked at all.
Runtime::Task<void> BlueprintClientInitializer::InitializeAsync() {
    if (!m_preloadSetting->PreloadBlueprints()) return Runtime::CompletedTask();
    return m_blueprintClients->GetClient()->LoadAllAsync();
}

// Only the group is given, so nothing here orders this unit against the gateway client
// initializer.
void PurchaseHistoryInitializer::DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PurchaseHistoryInitializer::PurchaseHistoryInitializer(std::shared_ptr<Shop::IPurchaseHistoryStart> purchaseHistory)
    : m_purchaseHistory(std::move(purchaseHistory)) {
    if (!m_purchaseHistory) throw Runtime::ArgumentNullException("purchaseHistory");
}

// The work is done before the completed task is returned, so the caller has nothing left to wait
// for.
Runtime::Task<void> PurchaseHistoryInitializer::InitializeAsync() {
    m_purchaseHistory->InitWithSessionPlayer();
    return Runtime::CompletedTask();
}

void ApiGatewaySecurityKeyRevokerInitializer::DescribeType(
    Runtime::TypeDescription<ApiGatewaySecurityKeyRevokerInitializer>& type) {
    // The two annotations say different things: the first picks the start-up group, the second the
    // place after the gateway client's unit.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

ApiGatewaySecurityKeyRevokerInitializer::ApiGatewaySecurityKeyRevokerInitializer(
    std::shared_ptr<ApiGatewaySecurityKeyRevoker> revoker)
    : m_revoker(std::move(revoker)) {
    if (!m_revoker) throw Runtime::ArgumentNullException("revoker");
}

// HandleRevoke runs inside this call, and an exception from it reaches the caller directly.
Runtime::Task<void> ApiGatewaySecurityKeyRevokerInitializer::InitializeAsync() {
    m_revoker->HandleRevoke();
    return Runtime::CompletedTask();
}

void RewardHttpRepositoryInitializer::DescribeType(Runtime::TypeDescription<RewardHttpRepositoryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

RewardHttpRepositoryInitializer::RewardHttpRepositoryInitializer(
    std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices,
    std::shared_ptr<IApiGatewayClientProvider<IApiGatewayRepositories>> repositories)
    : m_resourceServices(std::move(resourceServices)), m_repositories(std::move(repositories)) {
    if (!m_resourceServices) throw Runtime::ArgumentNullException("resourceServices");
    if (!m_repositories) throw Runtime::ArgumentNullException("repositories");
}

// The client is fetched here and not in the constructor, because the gateway client is only built
// during start-up, by the unit this one is declared to follow.
Runtime::Task<void> RewardHttpRepositoryInitializer::InitializeAsync() {
    m_resourceServices->BindRewardHttpRepository(m_repositories->GetClient()->PlayerResources());
    return Runtime::CompletedTask();
}

void ServerNotificationInitializer::DescribeType(Runtime::TypeDescription<ServerNotificationInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

// The controller is started here and not when the unit is constructed, which keeps its start
// inside the late group.
Runtime::Task<void> ServerNotificationInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

// The second order already follows from the first, since ApiGatewayClientInitializer itself comes
// after GameDataInitializer. Stating it keeps it in force if that annotation changes.
void ServerCompatibilityInitializer::DescribeType(Runtime::TypeDescription<ServerCompatibilityInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> ServerCompatibilityInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Online::Initializers
