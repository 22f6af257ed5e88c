#include "events/EventsInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/validation/client/LocalEventValidation.h"
#include "server/client/gateway/IApiGatewayClient.h"

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/released/IReadOnlyReleasedCostumeController.h"
#include "events/EventsInitializers.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "events/core/leaderboards/EventLeaderboardService.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "events/standins/UnsentLiveEventPlayerStatus.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "server/ports/player/RestUrls.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/EntryPoints.h"

namespace Brask::Tezra::Events::Wirework {

namespace {

// The reward model and the shutdown reach the local event scheduler through the service locator
// while the container lives.
class StoreLocalEventScheduler final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<LocalEventScheduler>>;
    explicit StoreLocalEventScheduler(std::shared_ptr<LocalEventScheduler> scheduler)
        : m_scheduler(std::move(scheduler)) {}
    ~StoreLocalEventScheduler() override {
        if (::ServiceLocator<ILocalEventScheduler>::Service() == m_scheduler)
            ::ServiceLocator<ILocalEventScheduler>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<ILocalEventScheduler>::SetService(m_scheduler); }

private:
    std::shared_ptr<ILocalEventScheduler> m_scheduler;
};

}  // namespace

std::shared_ptr<LocalEventScheduler> EventSourcesInstaller::CreateLocalEventScheduler(
    Runtime::DI::IObjectResolver& resolver) {
    auto released = resolver.Resolve<Costumes::IReadOnlyReleasedCostumeController>();
    auto validation = std::make_shared<Validation::LocalEventValidation>(
        resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>(), std::move(released));
    // The validator keeps references into the validation's context, so it shares the validation's life.
    std::shared_ptr<GameServer::Events::Commons::IEventValidator> validator(validation, validation->Validator().get());
    return std::make_shared<LocalEventScheduler>(
        resolver.Resolve<Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData>>(),
        std::move(validator), resolver.Resolve<Commons::Logging::IDebugLogger>(),
        resolver.Resolve<GameStates::IEventManager>());
}

void PersonalEventsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void HatAdventureEventInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void EventsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The event bus is registered here by the composition root, right before this installer.
    builder.Register<Events::Initializers::EventsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    InstallEventsLateInitializer(builder);
    builder.Register<UnsentLiveEventPlayerStatus>(Runtime::DI::Lifetime::Singleton)
        .As<ILiveEventPlayerStatusAnalytics>();
    builder.Register<EventsClientAdapter>(Runtime::DI::Lifetime::Singleton).As<IEventsClient>();
    InstallEventController(builder);
    BirdFeverInstaller().Install(builder);
    EventLeaderboardInstaller().Install(builder);
    EventSourcesInstaller().Install(builder);
}

void BirdFeverInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Events::Initializers::BirdFeverInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void EventLeaderboardInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The leaderboards always talk to the game server; the in-memory service is for tools.
    builder
        .Register<Leaderboards::EventLeaderboardsController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto service = std::make_shared<Leaderboards::EventLeaderboardService>(
                    resolver.Resolve<::Brask::Tezra::Configuration::IRestUrlConfiguration>(),
                    resolver.Resolve<Online::IHttpService>(), resolver.Resolve<Online::IHttpServiceV2>());
                return std::make_shared<Leaderboards::EventLeaderboardsController>(
                    resolver.Resolve<EventController>(), resolver.Resolve<GameStates::IEventManager>(),
                    std::move(service), resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder.Register<Events::Initializers::EventLeaderboardInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void EventSourcesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<ServerEventProvider>(Runtime::DI::Lifetime::Singleton).AsSelf().As<IServerEventProvider>();
    builder
        .Register<LocalEventScheduler>(&EventSourcesInstaller::CreateLocalEventScheduler,
                                       Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<ILocalEventScheduler>()
        .As<IDebugEventSource>();
    builder.RegisterEntryPoint<StoreLocalEventScheduler>();
    builder.Register<Events::Initializers::EventSourcesInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PowerGrindInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void WheelOfFortuneInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void BlackPearlWhirlInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Events::Wirework
