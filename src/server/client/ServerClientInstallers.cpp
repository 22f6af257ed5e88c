/*
 * Fills the dependency-injection container with the HTTP senders, REST services, gateway clients,
 * security helpers and start-up initializers of the online layer. Installing only records
 * registrations; the factory lambdas run later, when something asks for the type, so one installer
 * can rely on registrations made by another. The gateway path runs from ApiGatewayClientFactory
 * through the adapter under IApiGatewayClient to typed providers that hand out single clients. The
 * blueprint clients are the exception to watch: the container's provider for them and the
 * gateway's own can be different objects, and GatewayBlueprintClients is what consumers of the
 * gateway's copies are given.
 */
#include "server/client/ServerClientInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "server/client/gateway/ApiGatewayWiring.h"
#include "server/client/gateway/PlayerSessionClient.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/crypto/IAesKeyStore.h"
#include "commons/crypto/IRsaEncryption.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/ServerClientInitializers.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/IAccessTokenSource.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/IHttpHeaderProvider.h"
#include "server/client/http/NetworkReachability.h"
#include "server/client/rest/ClanServices.h"
#include "server/client/rest/PetServices.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/RestWiring.h"
#include "server/client/status/RestartApplicationService.h"
#include "server/client/status/ServerConfigController.h"
#include "server/client/status/ServerNotifications.h"
#include "server/client/status/VersionCompatibility.h"
#include "server/client/gateway/RewardRepositories.h"
#include "server/ports/gamestates/StagebindHttpServiceHost.h"
#include "server/ports/backend/ClientVersionCheck.h"
#include "server/ports/competitive/ArenaPlayerBackendCache.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/ports/player/GameServerAddress.h"
#include "server/ports/rewards/GatewayResourceServices.h"
#include "server/ports/season_pass/SeasonPassClient.h"
#include "server/ports/store/PurchaseHistoryStart.h"

namespace Brask::Tezra::Online {

namespace {

// The gateway's own blueprint clients, read through the container's adapter at each call. The
// container's IApiGatewayClientProvider<IBlueprintClients> stays the resources subsystem's (see
// ApiGatewayClientProviderInstaller); the blueprint preload and the key revocation work on the
// gateway's copies in the blueprint folder, which only the gateway's clients hold.
std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> GatewayBlueprintClients(
    Runtime::DI::IObjectResolver& resolver) {
    // A new provider is made on each call, but it wraps the IApiGatewayClient that the container
    // resolves, which ApiGatewayInstaller registers as a singleton. The preload and the key
    // revocation therefore hold separate providers over one gateway client. The member pointer
    // names which client the provider reads from it.
    return std::make_shared<ApiGatewayClientProvider<IBlueprintClients>>(resolver.Resolve<IApiGatewayClient>(),
                                                                         &IApiGatewayClient::Blueprints);
}

}  // namespace

}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Online::Wirework {

void RestartApplicationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The restart popup's stack is the composition root's (over the UI's popup stack).
    builder.Register<RestartApplicationService>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

// Gives the gateway's clients a provider each, so that a consumer can depend on one client
// interface instead of the whole gateway.
void ApiGatewayClientProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Each property is something that can be invoked on an IApiGatewayClient and gives a smart
    // pointer; its element_type is the client interface. For &IApiGatewayClient::Blueprints that
    // type is IBlueprintClients, so the lambda returns early. The return ends the call for that
    // one property and the others are still registered. The type is worked out at compile time, so
    // a new property in the list needs no line here.
    ApiGatewayClientProperties::ForEach([&builder](auto property) {
        using Client = typename std::invoke_result_t<decltype(property), IApiGatewayClient&>::element_type;
        // The blueprint clients stay with the resources subsystem's built-in provider (its
        // built-in catalogues) unless a game server is named (GatewayBlueprintClientsInstaller):
        // without one there is nothing to download them from. The blueprint preload and the key
        // revocation are given the gateway's own (GatewayBlueprintClients).
        if constexpr (std::is_same_v<Client, IBlueprintClients>) return;
        // This is not in an else branch, so it is still compiled for IBlueprintClients although it
        // is not reached for it. Code added here has to build for that type too.
        builder
            .Register<ApiGatewayClientProvider<Client>>(
                [property](Runtime::DI::IObjectResolver& resolver) {
                    // The property is captured by value because this lambda runs long after the
                    // loop's parameter is gone. IApiGatewayClient is resolved here and not during
                    // Install, so it may be registered after this installer has run.
                    return std::make_shared<ApiGatewayClientProvider<Client>>(resolver.Resolve<IApiGatewayClient>(),
                                                                              property);
                },
                Runtime::DI::Lifetime::Singleton)
            .template As<IApiGatewayClientProvider<Client>>();
    });
    // Reporting is registered by hand because its consumers ask for
    // Server::Client::IReportingClientProvider, an interface of its own and not an instance of the
    // IApiGatewayClientProvider template.
    builder.Register<GatewayReportingClientProvider>(Runtime::DI::Lifetime::Singleton)
        .As<Server::Client::IReportingClientProvider>();
    // The season pass reaches its client through its own connection-checking proxy.
}

// Fills the one interface that ApiGatewayClientProviderInstaller leaves out, so the two can be
// installed together without registering it twice.
void GatewayBlueprintClientsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The registered type is already the interface, so AsSelf publishes it under
    // IApiGatewayClientProvider<IBlueprintClients>. The function GatewayBlueprintClients serves
    // directly as the factory, and as a singleton its result is shared by those who resolve the
    // interface.
    builder
        .Register<IApiGatewayClientProvider<IBlueprintClients>>(GatewayBlueprintClients,
                                                                Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

void NetInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Both network types are transient: each resolve gives a new object, so whatever one
    // consumer's instance remembers is not seen by another. Code that needs a shared view of the
    // connection must pass one instance around.
    builder.Register<InternetReachabilityProvider>(Runtime::DI::Lifetime::Transient).AsSelf().AsImplementedInterfaces();
    builder.Register<NetworkConnectivityMonitor>(Runtime::DI::Lifetime::Transient).AsSelf().AsImplementedInterfaces();
}

// The two controllers are singletons because they stand for state of the whole application, while
// the initializer that goes with the notifications is transient.
void ServerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // What the controllers read of higher subsystems (the clan features' access, the logged-in
    // player's region, the bootcamp's switch) is the composition root's adapters
    // (client/GatewayServiceAdapters.cpp).
    builder.Register<ServerNotificationController>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // Published under its interfaces and not under its own type, so start-up code finds it by
    // interface and cannot ask for the class itself.
    builder.Register<Online::Initializers::ServerNotificationInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<ServerConfigController>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

void ServerCompatibilityInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The proxy is published under its concrete type, so consumers must name
    // VersionCompatibilityClientProxy itself.
    builder.Register<VersionCompatibilityClientProxy>(Runtime::DI::Lifetime::Transient).AsSelf();
    builder.Register<Online::Initializers::ServerCompatibilityInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Makes the gateway reachable through the container. The client providers and
// GatewayBlueprintClients resolve the IApiGatewayClient registered here, so they depend on this
// installer.
void ApiGatewayInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // EncryptedJsonRepositoryFileHandler takes this interface in its constructor, so the folder of
    // the blueprint copies is decided by this registration.
    builder.Register<BlueprintRepositoryPathProvider>(Runtime::DI::Lifetime::Transient)
        .AsSelf()
        .As<IBlueprintRepositoryPathProvider>();
    // One registration carries both the concrete type and the interface, so either request gives
    // the same adapter. Two separate singleton registrations would give two adapters, and a change
    // made through one would not show in the other.
    builder.Register<Commons::ApiGateway::ApiGatewayClientAdapter>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IApiGatewayClient>();
    builder.Register<Commons::ApiGateway::DebugApiGatewayClientAdapter>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IDebugApiGatewayClient>();
}

void ApiGatewaySecurityInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The handler can be transient because it holds no data of its own: two instances meet in the
    // same folder and in the same key of the key store.
    builder.Register<EncryptedJsonRepositoryFileHandler>(Runtime::DI::Lifetime::Transient)
        .As<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler>();
    builder.Register<BlueprintDecryptor>(Runtime::DI::Lifetime::Transient)
        .As<GameServer::Common::Blueprints::IBlueprintDecryptor>();
    // A factory is needed for one argument, the blueprint provider. Plain constructor injection
    // would supply the container's IApiGatewayClientProvider<IBlueprintClients>, which can be the
    // built-in catalogues, and the revocation would then erase through the wrong clients.
    builder
        .Register<ApiGatewaySecurityKeyRevoker>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The constructor throws ArgumentNullException for a null argument, so a
                // dependency that comes back null shows when the revoker is made and not when a
                // revocation falls due. C++ does not fix the order in which these Resolve calls
                // run, so none may rely on another having run first.
                return std::make_shared<ApiGatewaySecurityKeyRevoker>(
                    resolver.Resolve<ApiGatewaySecurityKeyRevoker::ConfigurationProvider>(),
                    resolver.Resolve<::Brask::Frameworks::Security::Cryptography::IAesKeyStore>(),
                    resolver.Resolve<::IObjectStore>(), GatewayBlueprintClients(resolver),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    resolver.Resolve<Commons::Logging::IDebugLogger>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
}

}  // namespace Brask::Tezra::Online::Wirework

namespace Brask::Tezra::Online {

// Registers the HTTP layer for both stacks, the older REST services and the gateway client
// factory, followed by the start-up initializers. Several types resolved in the lambdas, such as
// IHttpHeaderProvider and IAccessTokenSource, are not registered here and must be in the container
// by the time the lambdas run.
void OnlineBackendInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One timeout handler and one logger for every game-server sender; a new response factory per use.
    builder.Register<HttpTimeoutHandler>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<Frameworks::Net::Http::Logging::HttpLogger>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<HttpResponseFactory>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();

    // The older REST stack: one request factory and sender, the two engine HTTP services and the
    // REST services under their interfaces (the server addresses and the offline state are the
    // composition root's adapters, client/GatewayServiceAdapters.cpp).
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // The request factory and the sender are singletons so that both HTTP services below work
    // through the same pair.
    builder.Register<StagebindWebRequestFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<WebRequestSender>(Lifetime::Singleton).AsSelf();
    builder
        .Register<StagebindHttpServiceV2>(
            [](IObjectResolver& resolver) {
                return std::make_shared<StagebindHttpServiceV2>(
                    resolver.Resolve<StagebindWebRequestFactory>(), resolver.Resolve<WebRequestSender>(),
                    resolver.Resolve<IDetailedErrorResponseHandler>(),
                    resolver.Resolve<WebRequestSender::HttpConfigurationProvider>());
            },
            Lifetime::Singleton)
        .As<IHttpServiceV2>();
    // This is the service behind IHttpService. It is given two callbacks instead of finished
    // objects, so the component it works with is chosen when the proxy asks for it.
    builder
        .Register<StagebindHttpServiceProxy>(
            [](IObjectResolver& resolver) {
                // The host is optional: TryResolve leaves the pointer null when none is
                // registered, where Resolve is meant for things that must exist.
                std::shared_ptr<GameStates::IStagebindHttpServiceHost> host;
                resolver.TryResolve(host);
                // Resolved once, when the proxy is built, and copied into the second callback. The
                // callback must not keep the resolver, which is only a reference lent for this
                // call.
                HttpServiceCollaborators collaborators{resolver.Resolve<StagebindWebRequestFactory>(),
                                                       resolver.Resolve<WebRequestSender>(),
                                                       resolver.Resolve<IDetailedErrorResponseHandler>(),
                                                       resolver.Resolve<WebRequestSender::HttpConfigurationProvider>()};
                return std::make_shared<StagebindHttpServiceProxy>(
                    [host] {
                        // With a host registered, its component is used; with none, the proxy
                        // creates its own. The choice follows from the captured pointer, so a host
                        // registered after the proxy was built is not noticed. The capture also
                        // keeps the host alive as long as the callback.
                        return host ? host->GetStagebindHttpService() : StagebindHttpServiceProxy::CreateOwnComponent();
                    },
                    [collaborators] { return collaborators; });
            },
            Lifetime::Singleton)
        .As<IHttpService>();
    // The REST services from here on are singletons found through their interfaces. A class that
    // implements two interfaces is still one object behind both, so state kept in a service is
    // common to all its users.
    builder.Register<BackendClanService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendChatService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendClanChestService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendClanEventService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendHatchlingService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BracketTournamentEventService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendPlayerService>(Lifetime::Singleton).AsImplementedInterfaces();
    // Other players' arena records live as long as the application.
    builder.Register<Competitive::Arena::InMemoryArenaPlayerBackendCache>(Lifetime::Singleton)
        .As<Competitive::Arena::IArenaPlayerBackendCache>();
    builder.Register<BackendProductService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendReportingService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendSessionService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<StorageGatewayService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendConfigService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendNotificationService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendEventService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BackendAdminService>(Lifetime::Singleton).AsImplementedInterfaces();
    // The factory is transient, so each resolve builds a new one with its own HttpClientFactory.
    // The logger and the timeout handler inside are the singletons registered above and stay
    // shared.
    builder
        .Register<Commons::ApiGateway::ApiGatewayClientFactory>(
            [](IObjectResolver& resolver) {
                using Commons::Configuration::IConfigurationDataProvider;
                auto httpClients = std::make_shared<Commons::ApiGateway::HttpClientFactory>(
                    resolver.Resolve<Frameworks::Net::Http::Logging::IHttpLogger>(),
                    resolver.Resolve<IHttpHeaderProvider>(), resolver.Resolve<IAccessTokenSource>(),
                    resolver.Resolve<IConfigurationDataProvider<HttpConfiguration>>(),
                    resolver.Resolve<IDetailedErrorResponseHandler>(), resolver.Resolve<IHttpTimeoutHandler>());
                // This step joins transport and blueprint security: the decryptor, the encrypted
                // file handler and the path provider go in together, so ApiGatewayInstaller and
                // ApiGatewaySecurityInstaller must have been installed too.
                return std::make_shared<Commons::ApiGateway::ApiGatewayClientFactory>(
                    std::move(httpClients), resolver.Resolve<IConfigurationDataProvider<ApiGatewayConfiguration>>(),
                    resolver.Resolve<Commons::Vantor::INewClientVersionCheck>(),
                    resolver.Resolve<GameServer::Common::Blueprints::IBlueprintDecryptor>(),
                    resolver.Resolve<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler>(),
                    resolver.Resolve<IBlueprintRepositoryPathProvider>(),
                    resolver.Resolve<Resources::Commons::HttpRepositories::IGatewayResourceServices>());
            },
            Lifetime::Transient)
        .As<IApiGatewayClientFactory>();
    builder.Register<Online::Initializers::ApiGatewayClientInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // Built by hand for the same reason as the key revoker: the preload must get the gateway's
    // blueprint clients, whichever provider the container holds for that interface.
    builder
        .Register<Online::Initializers::BlueprintClientInitializer>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Online::Initializers::BlueprintClientInitializer>(
                    GatewayBlueprintClients(resolver), resolver.Resolve<Player::IBlueprintPreloadSetting>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::PurchaseHistoryInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::ApiGatewaySecurityKeyRevokerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Online::Initializers::RewardHttpRepositoryInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Online
