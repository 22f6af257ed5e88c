#include "server/client/ServerClientInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/crypto/IAesKeyStore.h"
#include "commons/crypto/IRsaEncryption.h"
#include "runtime/di/IContainerBuilder.h"
#include "server/client/ServerClientInitializers.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"

namespace Brask::Tezra::Online::Wirework {

void RestartApplicationInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void ApiGatewayClientProviderInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void NetInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<InternetReachabilityProvider>(Runtime::DI::Lifetime::Transient).AsSelf().AsImplementedInterfaces();
    builder.Register<NetworkConnectivityMonitor>(Runtime::DI::Lifetime::Transient).AsSelf().AsImplementedInterfaces();
}

void ServerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Online::Initializers::ServerNotificationInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void ServerCompatibilityInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Online::Initializers::ServerCompatibilityInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void ApiGatewayInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void ApiGatewaySecurityInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<EncryptedJsonRepositoryFileHandler>(Runtime::DI::Lifetime::Transient)
        .As<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler>();
    builder.Register<BlueprintDecryptor>(Runtime::DI::Lifetime::Transient)
        .As<GameServer::Common::Blueprints::IBlueprintDecryptor>();
    builder.Register<ApiGatewaySecurityKeyRevoker>(Runtime::DI::Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::Online::Wirework

namespace Brask::Tezra::Online {

void OnlineBackendInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One timeout handler and one logger for every game-server sender; a new response factory per use.
    builder.Register<HttpTimeoutHandler>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<Frameworks::Net::Http::Logging::HttpLogger>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<HttpResponseFactory>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Online::Initializers::ApiGatewayClientInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::BlueprintClientInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::PurchaseHistoryInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::ApiGatewaySecurityKeyRevokerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::RewardHttpRepositoryInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Online
