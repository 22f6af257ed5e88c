#include "server/client/ServerClientInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/ServerNotifications.h"

namespace Brask::Tezra::Online::Initializers {

void ApiGatewayClientInitializer::DescribeType(Runtime::TypeDescription<ApiGatewayClientInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> ApiGatewayClientInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void BlueprintClientInitializer::DescribeType(Runtime::TypeDescription<BlueprintClientInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

Runtime::Task<void> BlueprintClientInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void PurchaseHistoryInitializer::DescribeType(Runtime::TypeDescription<PurchaseHistoryInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PurchaseHistoryInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void ApiGatewaySecurityKeyRevokerInitializer::DescribeType(
    Runtime::TypeDescription<ApiGatewaySecurityKeyRevokerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<ApiGatewayClientInitializer>());
}

Runtime::Task<void> ApiGatewaySecurityKeyRevokerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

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
