#include "server/client/ServerClientInitializers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/RewardRepositories.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/client/status/ServerNotifications.h"

namespace Brask::Tezra::Online::Initializers {

void ApiGatewayClientInitializer::DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> ApiGatewayClientInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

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

Runtime::Task<void> BlueprintClientInitializer::InitializeAsync() {
    if (!m_preloadSetting->PreloadBlueprints()) return Runtime::CompletedTask();
    return m_blueprintClients->GetClient()->LoadAllAsync();
}

void PurchaseHistoryInitializer::DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PurchaseHistoryInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void ApiGatewaySecurityKeyRevokerInitializer::DescribeType(
    Runtime::TypeDescription<ApiGatewaySecurityKeyRevokerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

ApiGatewaySecurityKeyRevokerInitializer::ApiGatewaySecurityKeyRevokerInitializer(
    std::shared_ptr<ApiGatewaySecurityKeyRevoker> revoker)
    : m_revoker(std::move(revoker)) {
    if (!m_revoker) throw Runtime::ArgumentNullException("revoker");
}

Runtime::Task<void> ApiGatewaySecurityKeyRevokerInitializer::InitializeAsync() {
    m_revoker->HandleRevoke();
    return Runtime::CompletedTask();
}

void RewardHttpRepositoryInitializer::DescribeType(Runtime::TypeDescription<RewardHttpRepositoryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

Runtime::Task<void> RewardHttpRepositoryInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void ServerNotificationInitializer::DescribeType(Runtime::TypeDescription<ServerNotificationInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> ServerNotificationInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

void ServerCompatibilityInitializer::DescribeType(Runtime::TypeDescription<ServerCompatibilityInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> ServerCompatibilityInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Online::Initializers
