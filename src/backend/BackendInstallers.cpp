/*
 * Tells the container how to build the backend services and their start-up units. An Install call
 * only records registrations; the factory lambdas run later, when something resolves the type, so
 * the installers can be run in any order as long as every required port is bound by then. Objects
 * whose state is shared are singletons, while the initializers are transient. A factory lambda is
 * used where a dependency is optional, where an object has to be adapted to another interface, or
 * where many services are gathered into one struct.
 */
#include "backend/BackendInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/session/BackendCache.h"
#include "backend/session/BackendSessionController.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/status/RestartApplicationService.h"
#include "server/client/status/ServerConfigController.h"
#include "server/client/status/ServerNotifications.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

#include "backend/BackendInitializers.h"
#include "backend/assets/CorvaneAssetLoader.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/config/ForceUpdate.h"
#include "backend/config/OfflineMode.h"
#include "backend/config/PlatformHelpers.h"
#include "backend/ports/player/AppConfigSource.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/ui/ForceUpdatePopup.h"
#include "backend/ports/social/FtueFunnel.h"
#include "backend/ports/rewards/RewardMapper.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/session/ConnectionRecovery.h"
#include "backend/session/LoginChain.h"
#include "backend/config/VersionInformation.h"
#include "backend/sdk/VantorLoggerSwitch.h"
#include "backend/session/CorvaneSessionManager.h"
#include "backend/session/HttpHeaderProvider.h"
#include "backend/session/SessionPorts.h"
#include "backend/session/TEZRACloud.h"
#include "backend/telemetry/DeviceTelemetry.h"
#include "backend/telemetry/PerformanceTelemetry.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"

namespace Brask::Tezra::Backend::Wirework {

void CloudInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registered under its own type as well, because the CorvaneAssetLoader factory below resolves
    // TEZRACloud itself and not an interface.
    builder.Register<Commons::Vantor::TEZRACloud>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<::Vantor::VantorLoggerSwitch>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Backend::Initializers::CloudInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Commons::Vantor::OfflineModeConfigurationProvider>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces()
        .AsSelf();
    builder.Register<Backend::Initializers::VantorLoggingOverrideInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // A singleton, so that whoever resolves the session manager, by its own type or by an
    // interface, gets the same session state.
    builder.Register<Vantor::CorvaneSessionManager>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Adapts one interface to another of the same name: the factory takes the session as
    // Vantor::IVantorSession and the result is offered as Backend::IVantorSession. Keep the
    // namespaces apart when editing; resolving Backend::IVantorSession inside this factory would
    // ask for the very object being built.
    builder
        .Register<Vantor::CrashReportPlayerId>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Vantor::CrashReportPlayerId>(resolver.Resolve<Vantor::IVantorSession>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Backend::IVantorSession>();
    // The same kind of adapter for the offline state: it wraps the IOfflineModeChecker, which
    // BackendSessionController also receives, and shows it to the backend as IOfflineModeState.
    builder
        .Register<Vantor::CrashReportOfflineMode>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Vantor::CrashReportOfflineMode>(
                    resolver.Resolve<Vantor::IOfflineModeChecker>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Backend::IOfflineModeState>();
    builder.Register<Vantor::VantorHttpTimeoutSetter>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Online::HttpHeaderProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // Has to stay a singleton: the loader keeps its download queue and busy state in its own
    // members, so a second instance would run downloads alongside the first instead of waiting its
    // turn.
    builder
        .Register<Assets::CorvaneAssetLoader>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The lambda below holds this shared pointer by value, which keeps the hub alive
                // as long as the loader. It asks the hub for the asset service at each use, so
                // building the loader does not fetch the service yet and no old service pointer is
                // kept.
                auto hub = resolver.Resolve<Commons::Vantor::TEZRACloud>();
                return std::make_shared<Assets::CorvaneAssetLoader>(
                    [hub] { return hub->GetAssetService(); },
                    resolver.Resolve<Online::IInternetReachabilityProvider>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Platform::ICloudAssetLoader>();
    builder
        .Register<Commons::Vantor::FrameAssetManager>(
            [](Runtime::DI::IObjectResolver&) { return std::make_shared<Commons::Vantor::FrameAssetManager>(); },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Backend::IFrameAssetManager>();
}

void VersionInformationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // This is Commons::Vantor::VersionInformation, a service with an instance.
    // Backend::VersionInformation, which parses and compares version texts, has only static
    // methods and needs no registration.
    builder.Register<Commons::Vantor::VersionInformation>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // PlayerLoginInitializer declares that it runs after this unit, because it hands the version
    // information to the player controller.
    builder.Register<Backend::Initializers::VersionInformationInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void GamePerformanceInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registered under the interface alone, so users have to ask for IGamePerformanceManager and
    // not for the concrete manager.
    builder.Register<::Brask::Performance::Telemetry::IGamePerformanceManager>(
        [](Runtime::DI::IObjectResolver&) { return CreateGamePerformanceManager(); }, Runtime::DI::Lifetime::Singleton);
    builder.Register<Backend::Initializers::GamePerformanceInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Builds a new manager and a new driver on each call. The singleton lifetime in Install is what
// keeps the application to one, so code that wants the shared manager should resolve it rather
// than call this.
std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager>
GamePerformanceInstaller::CreateGamePerformanceManager() {
    return std::make_shared<::Brask::Performance::Telemetry::GamePerformanceManager>(
        ::Brask::Performance::Telemetry::PerformanceTelemetryDriverFactory().Create());
}

void ConsentsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Compliance::ConsentService>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    // The controller is one shared object that can also be resolved by its concrete type, whereas
    // the consent service is made anew for each resolution and is reached through its interfaces.
    builder.Register<Compliance::ConsentController>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

void TelemetryInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Telemetry::DeviceReporter>(Runtime::DI::Lifetime::Transient).AsSelf();
}

namespace {

// Resolves a service that may be unregistered. The pointer starts as null and the result of
// TryResolve is not needed: a caller tests the returned pointer, and null means that the service
// is not there.
template <class T>
std::shared_ptr<T> BackendInstallersOptional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

void AuthenticationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<Backend::Initializers::VantorLoginInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces()
        .AsSelf();
    // One instance for the application: PlayerLoginInitializer reads the initial player id and
    // attached networks from it, so the code that records them has to hold the same object.
    builder.Register<Vantor::InitialPlayerIdTracker>(Lifetime::Singleton).AsSelf();
    builder.Register<Backend::Initializers::InitialPlayerIdTrackerInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Backend::Initializers::ServerTimeSyncInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    // Needs a factory because the offline popup is optional. The other arguments use Resolve, so
    // they must be registered before the initializer is first resolved.
    builder
        .Register<Backend::PlayerLoginInitializer>(
            [](IObjectResolver& resolver) {
                std::shared_ptr<Commons::Vantor::GUIOfflinePopupFactory> popups;
                // Without a popup stack, popups stays null. The initializer accepts that, but then
                // an online set-up failure ends in an exception, since there is nothing to offer a
                // retry from.
                if (auto stack = BackendInstallersOptional<Commons::Vantor::IOfflinePopupStack>(resolver)) {
                    popups = std::make_shared<Commons::Vantor::GUIOfflinePopupFactory>(std::move(stack));
                }
                return std::make_shared<Backend::PlayerLoginInitializer>(
                    resolver.Resolve<Commons::Logging::IDebugLogger>(),
                    resolver.Resolve<Vantor::InitialPlayerIdTracker>(), resolver.Resolve<Vantor::ISessionManager>(),
                    resolver.Resolve<Player::IPlayerCloudSetup>(),
                    resolver.Resolve<Commons::Vantor::IVersionInformation>(), std::move(popups),
                    resolver.Resolve<Social::IFtueFunnelManager>());
            },
            Lifetime::Transient)
        .AsImplementedInterfaces()
        .AsSelf();
    builder.Register<Vantor::ServerAuthCodeProvider>(Lifetime::Singleton).AsSelf();
    // The player controller (player state's PlayerInstaller) serves IPlayerCloudSetup; the funnel
    // manager is the analytics hub's, bound by the composition root.
}

void ForceUpdateInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Transient and reachable by its concrete type only: each resolution gives a separate
    // controller, so state kept in one is not seen by the next user.
    builder.Register<Commons::Vantor::ForceUpdateController>(Runtime::DI::Lifetime::Transient).AsSelf();
    builder.Register<Backend::Initializers::ForceUpdateInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void BackendInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // The connection recovery, the online-state refresher and its initializer are registered by the
    // start screen's installer.
    builder.Register<Backend::Initializers::BackendSessionInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();

    // The game-server session; the owners of its data bind their ports in their own installers.
    // The server's local notifications go to the platform services' provider, bound by the
    // composition root.
    builder.Register<Session::BackendCache>(
        [](IObjectResolver& resolver) {
            // The popup stack is optional here too: if TryResolve finds none, the cache is built
            // with a null pointer. The remaining arguments are required.
            std::shared_ptr<UI::IConnectingPopupStack> popups;
            resolver.TryResolve(popups);
            return std::make_shared<Session::BackendCache>(
                resolver.Resolve<Player::IBackendPlayerQueries>(), resolver.Resolve<Social::IClanInfoSource>(),
                resolver.Resolve<Pet::IHatchlingStatusSource>(), resolver.Resolve<Commons::ServerTime::IServerTime>(),
                std::move(popups), resolver.Resolve<Commons::Logging::IDebugLogger>());
        },
        Lifetime::Singleton);
    builder.Register<Session::BackendSessionController>(
        [](IObjectResolver& resolver) {
            // Collects the dependencies by field name, which avoids a long constructor call where
            // two arguments could change places. Each one is required, and all are resolved
            // together when the controller is first asked for, so one unbound port stops the whole
            // session from being built. A new dependency needs both a field in the struct and a
            // line here.
            Session::BackendSessionServices services;
            services.OfflineModeChecker = resolver.Resolve<Vantor::IOfflineModeChecker>();
            // This service, ServerConfigController, ServerNotificationController and
            // BirdIdRepository are resolved by their own types, so their registrations must expose
            // the type itself and not just its interfaces.
            services.RestartApplicationService = resolver.Resolve<Online::RestartApplicationService>();
            services.MailboxController = resolver.Resolve<Social::IMailboxSessionData>();
            services.ServerConfigController = resolver.Resolve<Online::ServerConfigController>();
            services.ServerProductController = resolver.Resolve<Store::IServerProductUpdate>();
            services.ServerNotificationController = resolver.Resolve<Online::ServerNotificationController>();
            services.HatchlingController = resolver.Resolve<Pet::IHatchlingSessionData>();
            services.FoodController = resolver.Resolve<Pet::IFoodController>();
            services.PlayerController = resolver.Resolve<Player::IPlayerSessionProfile>();
            services.LocalNotifications = resolver.Resolve<Notifications::IServerLocalNotificationProvider>();
            services.ClanController = resolver.Resolve<Social::IClanSessionData>();
            services.ScoreTournamentController = resolver.Resolve<Competitive::IScoreTournamentActionable>();
            services.BirdIdCollectionRepository = resolver.Resolve<Session::BirdIdRepository>();
            services.TweakDataConfiguration = resolver.Resolve<Player::ISessionTweakData>();
            // The controller gets a provider for the gateway configuration, and below one for the
            // session clients, instead of the finished objects, so building it does not yet
            // require either to be available.
            services.ApiGatewayConfigurationProvider =
                resolver.Resolve<Commons::Configuration::IConfigurationDataProvider<Online::ApiGatewayConfiguration>>();
            services.PlayerSessionClients =
                resolver.Resolve<Online::IApiGatewayClientProvider<Gateway::Clients::IPlayerSessionClient>>();
            services.ServerEventProvider = resolver.Resolve<Events::IServerEventProvider>();
            // The struct is moved, so the controller takes over the shared pointers. As a
            // singleton it keeps these same instances from then on; a transient service among them
            // is not renewed.
            return std::make_shared<Session::BackendSessionController>(std::move(services));
        },
        Lifetime::Singleton);
}

// Registers nothing: the third-party authenticator the profile setup's sign-in reads is bound by
// the player's installer (player/PlayerInstallers.cpp, ThirdPartyAuthenticator as
// IThirdPartyAuthenticator); the backend module does not depend on the player module.
void ThirdPartyAuthenticationInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Backend::Wirework
