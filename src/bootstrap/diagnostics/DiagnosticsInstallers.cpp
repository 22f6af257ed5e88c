/*
 * Registers the crash diagnostics and the start-up unit of the run action recorder with the
 * container. Install records lifetimes and factories; the container runs a factory when something
 * resolves its service. Resolving the crash handler pulls in the metadata provider, the log
 * listener and the exception trackers, and the handler's start-up unit resolves that same
 * singleton to configure it. Some services of other subsystems go through Optional and may arrive
 * as null, so the classes that receive them have to accept null.
 */
#include "bootstrap/diagnostics/DiagnosticsInstallers.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "bootstrap/diagnostics/AnonymisedPlayerIdProvider.h"
#include "bootstrap/diagnostics/CrashHandler.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/diagnostics/CrashReportingMetadataProvider.h"
#include "bootstrap/diagnostics/CrashService.h"
#include "bootstrap/diagnostics/DiagnosticsInitializers.h"
#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "bootstrap/diagnostics/ExceptionTrackers.h"
#include "bootstrap/diagnostics/LogListener.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "bootstrap/diagnostics/IRunActionRecorderSettings.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/run/RunActionRecording.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/server/ReportingClient.h"
#include "engine/Application.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework {

using Runtime::DI::IObjectResolver;
using Runtime::DI::Lifetime;

namespace {
// The service when it is registered, null otherwise.
template <class T>
std::shared_ptr<T> Optional(IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    // The result of TryResolve is dropped: callers see a missing service as a null pointer, so use
    // this just for constructor parameters that accept null.
    resolver.TryResolve(service);
    return service;
}
}  // namespace

// The factories capture nothing and get the resolver as an argument, so they can run after Install
// has returned. Keep the order of the IExceptionTracker registrations: the crash handler calls its
// trackers in that order, which is analytics, crash service, game server.
void CrashesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One collector for the whole application: the analytics logger feeds it, the metadata provider reads it.
    builder.Register<Analytics::AnalyticsMetadataCollector>(Lifetime::Singleton).AsSelf();
    builder.Register<AnonymisedPlayerIdProvider>(
        [](IObjectResolver& resolver) {
            return std::make_shared<AnonymisedPlayerIdProvider>(Optional<Backend::IVantorSession>(resolver));
        },
        Lifetime::Transient);
    // As a singleton the handler has its listener and trackers resolved once. A service that
    // Optional does not find at that moment remains null in those trackers, even if it is
    // registered later.
    builder.Register<CrashHandler>(
        [](IObjectResolver& resolver) {
            return std::make_shared<CrashHandler>(
                resolver.Resolve<ICrashReportingMetadataProvider>(), resolver.Resolve<ILogListener>(),
                resolver.ResolveAll<IExceptionTracker>(), Engine::Application::IsEditor());
        },
        Lifetime::Singleton);
    // Resolve returns the shared handler, so the filters this transient unit loads reach the same
    // instance that reports the errors.
    builder
        .Register<Initializers::CrashHandlerInitializer>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Initializers::CrashHandlerInitializer>(
                    resolver.Resolve<CrashHandler>(), Optional<Platform::ICloudAssetLoader>(resolver));
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
    // The local crash service: one instance keeps the context of the run's report.
    builder.Register<Trackers::CrashService::CrashServiceAdapter>(Lifetime::Singleton)
        .As<Trackers::CrashService::ICrashService>();
    builder.Register<CrashReportingMetadataProvider>(Lifetime::Transient).As<ICrashReportingMetadataProvider>();
    builder.Register<Analytics::TezraAnalyticsExceptionTracker>(Lifetime::Transient).As<IExceptionTracker>();
    // A transient tracker is enough: what its Initialize sets is kept by the singleton
    // ICrashService, not by the tracker.
    builder
        .Register<Trackers::CrashService::CrashServiceExceptionTracker>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Trackers::CrashService::CrashServiceExceptionTracker>(
                    resolver.Resolve<Trackers::CrashService::ICrashService>(),
                    Optional<Online::IServerEnvironmentProvider>(resolver),
                    resolver.Resolve<AnonymisedPlayerIdProvider>());
            },
            Lifetime::Transient)
        .As<IExceptionTracker>();
    builder
        .Register<Trackers::GameServer::GameServerExceptionTracker>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Trackers::GameServer::GameServerExceptionTracker>(
                    Optional<Server::Client::IReportingClientProvider>(resolver),
                    Optional<Backend::IOfflineModeState>(resolver));
            },
            Lifetime::Transient)
        .As<IExceptionTracker>();
    // Each StagebindLogListener installs its own sink in front of the current one, so a further
    // resolve of ILogListener would make the forwarding chain one sink longer.
    builder.Register<StagebindLogListener>(Lifetime::Transient).As<ILogListener>();
    builder.Register<Exceptions::ExceptionIdProvider>(Lifetime::Transient).AsSelf();
    // The collector itself is the analytics hub's, bound by the composition root.
    builder.Register<Initializers::GameStateMetadataCollectorInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces();
    // The local crash reporter that the breadcrumb loggers (registered by the UI and game-state
    // installers) write to: one instance keeps the run's breadcrumbs.
    builder.Register<Breadcrumbs::CrashReporter::CrashReporterSdkAdapter>(Lifetime::Singleton)
        .As<Breadcrumbs::ICrashReporterSdk>();
}

void CrashUtilInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The recorder itself is the run subsystem's; the composition root registers it.
    builder
        .Register<Initializers::CrashUtilInitializer>(
            [](IObjectResolver& resolver) {
                // The recorder and the event manager are required; the settings alone may be null.
                return std::make_shared<Initializers::CrashUtilInitializer>(
                    resolver.Resolve<CrashUtil::IRunActionRecorder>(), resolver.Resolve<GameStates::IEventManager>(),
                    Optional<Initializers::CrashUtilInitializer::TweakDataProvider>(resolver));
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework
