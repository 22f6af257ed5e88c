/*
 * Registers the live event services in the dependency container and puts a chosen set of them into
 * the service locator for code that looks them up there. At the centre is one EventController:
 * CreateEventController builds it from required and optional collaborators, and the adapters,
 * analytics, refresher and late initializer take it or one of its interfaces. The factories run on
 * resolving, so what they ask for may be registered by a later install call. StoreEventController,
 * an entry point, fills the locator slots in Start and takes its services out again in its
 * destructor.
 */
#include "events/EventsInstallers.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"
#include "events/golden_pig/GoldenPigEvents.h"

#include "backend/ports/events/ServerEventProvider.h"
#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "events/EventsInitializers.h"
#include "events/content/event_button/EventIconPorts.h"
#include "events/content/jetpack_run/JetpackRunEventScreens.h"
#include "events/content/tower_mania/TowerManiaPresentation.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventIcons.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/ScheduledEventsRefresher.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/rest/PlayerServices.h"

namespace Brask::Tezra::Events::Wirework {

namespace {

// The Divav Evidi event's saved data as the tower's facade asks for it.
class TowerManiaEventDataSource final : public TowerMania::Data::ITowerManiaEventDataSource {
public:
    explicit TowerManiaEventDataSource(std::shared_ptr<EventController> controller)
        : m_controller(std::move(controller)) {}
    // The lookup is typed by the concrete data class; the result then converts to the interface
    // the caller knows and still shares ownership.
    std::shared_ptr<TowerMania::Data::ITowerManiaEventData> GetTowerManiaEventData(const LiveEvent& event) override {
        return m_controller->GetEventDataComponent<TowerMania::Data::TowerManiaEventData>(event);
    }

private:
    std::shared_ptr<EventController> m_controller;
};

// The jackpot egg shards event's saved data as the tower's shards inventory asks for it.
class JackpotEggShardsEventDataSource final
    : public RezidEdUrereru::LiveEvents::JackpotEggShards::IJackpotEggShardsEventDataSource {
public:
    explicit JackpotEggShardsEventDataSource(std::shared_ptr<EventController> controller)
        : m_controller(std::move(controller)) {}
    // The same kind of adapter as for the tower: the component class is named only here, and
    // callers see the interface alone.
    std::shared_ptr<RezidEdUrereru::LiveEvents::JackpotEggShards::IJackpotEggShardsEventData>
    GetJackpotEggShardsEventData(const LiveEvent& event) override {
        return m_controller
            ->GetEventDataComponent<RezidEdUrereru::LiveEvents::JackpotEggShards::Event::JackpotEggShardsEventData>(
                event);
    }

private:
    std::shared_ptr<EventController> m_controller;
};

// The features that reach the event controller and its collaborators through the service locator
// find them there while the container lives.
class StoreEventController final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<EventController>, std::shared_ptr<IServerEventProvider>,
                                    std::shared_ptr<Online::IEventService>>;
    // The two adapters are built from m_controller, not from the controller parameter, which has
    // been moved from by then and would be null.
    StoreEventController(std::shared_ptr<EventController> controller,
                         std::shared_ptr<IServerEventProvider> serverEventProvider,
                         std::shared_ptr<Online::IEventService> eventService)
        : m_controller(std::move(controller)),
          m_serverEventProvider(std::move(serverEventProvider)),
          m_eventService(std::move(eventService)),
          m_towerManiaData(std::make_shared<TowerManiaEventDataSource>(m_controller)),
          m_shardsData(std::make_shared<JackpotEggShardsEventDataSource>(m_controller)),
          m_towerManiaPresentation(TowerMania::MakeTowerManiaPresentationServices()) {}
    // Takes back the ten slots that Start fills. A slot added there needs its line here too, or
    // the locator would go on handing out the service after this object is gone.
    ~StoreEventController() override {
        Clear<EventController>(m_controller);
        Clear<IEventController>(m_controller);
        Clear<IEventConverter>(m_controller);
        Clear<IRunningEventsQuery>(m_controller);
        Clear<IServerEventProvider>(m_serverEventProvider);
        Clear<Online::IEventService>(m_eventService);
        Clear<TowerMania::Data::ITowerManiaEventDataSource>(m_towerManiaData);
        Clear<RezidEdUrereru::LiveEvents::JackpotEggShards::IJackpotEggShardsEventDataSource>(m_shardsData);
        Clear<TowerMania::TowerManiaPresentationServices>(m_towerManiaPresentation);
        Clear<::Brask::Tezra::Pet::Jetpack::IJetpackRunEventScreens>(m_jetpackRunScreens);
    }
    // The controller is set four times because the locator is asked by type: setting it as
    // EventController does not make it available as IEventConverter.
    void Start() override {
        ::ServiceLocator<EventController>::SetService(m_controller);
        ::ServiceLocator<IEventController>::SetService(m_controller);
        ::ServiceLocator<IEventConverter>::SetService(m_controller);
        ::ServiceLocator<IRunningEventsQuery>::SetService(m_controller);
        ::ServiceLocator<IServerEventProvider>::SetService(m_serverEventProvider);
        ::ServiceLocator<Online::IEventService>::SetService(m_eventService);
        ::ServiceLocator<TowerMania::Data::ITowerManiaEventDataSource>::SetService(m_towerManiaData);
        ::ServiceLocator<RezidEdUrereru::LiveEvents::JackpotEggShards::IJackpotEggShardsEventDataSource>::SetService(
            m_shardsData);
        ::ServiceLocator<TowerMania::TowerManiaPresentationServices>::SetService(m_towerManiaPresentation);
        ::ServiceLocator<::Brask::Tezra::Pet::Jetpack::IJetpackRunEventScreens>::SetService(m_jetpackRunScreens);
    }

private:
    template <class T, class U>
    static void Clear(const std::shared_ptr<U>& held) {
        // Empties the slot only while it still holds this object's own service. If another
        // instance has been set since, for example by a newer container started before this one
        // was destroyed, that one stays. The comparison is by address, not by content.
        if (::ServiceLocator<T>::Service() == std::static_pointer_cast<T>(held))
            ::ServiceLocator<T>::SetService(nullptr);
    }

    // Has to stay declared before m_towerManiaData and m_shardsData: members are initialized in
    // declaration order, whatever the constructor's list says, and both are built from this one.
    std::shared_ptr<EventController> m_controller;
    // Created together with this object rather than injected, so Dependencies does not name it.
    std::shared_ptr<::Brask::Tezra::Pet::Jetpack::IJetpackRunEventScreens> m_jetpackRunScreens =
        std::make_shared<::Brask::Tezra::Events::JetpackRun::JetpackRunEventScreens>();
    std::shared_ptr<IServerEventProvider> m_serverEventProvider;
    std::shared_ptr<Online::IEventService> m_eventService;
    std::shared_ptr<TowerManiaEventDataSource> m_towerManiaData;
    std::shared_ptr<JackpotEggShardsEventDataSource> m_shardsData;
    std::shared_ptr<TowerMania::TowerManiaPresentationServices> m_towerManiaPresentation;
};

std::shared_ptr<EventController> CreateEventController(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<Platform::ICloudAssetLoader> cloudAssets;
    std::shared_ptr<GameStates::Director> director;
    std::shared_ptr<Player::IGameDataProvider> gameData;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assets;
    std::shared_ptr<Pet::IFoodController> food;
    // These five are optional: each pointer starts null, the result of TryResolve is not checked,
    // and what is not found stays null.
    resolver.TryResolve(cloudAssets);
    resolver.TryResolve(director);
    resolver.TryResolve(gameData);
    resolver.TryResolve(assets);
    resolver.TryResolve(food);
    auto logger = resolver.Resolve<Commons::Logging::IDebugLogger>();
    std::shared_ptr<IEventAssetDownloader> downloader;
    // Without a cloud asset loader there is no downloader, and the controller gets null in its
    // place. The logger is copied here, so this has to come before the call below moves it away;
    // the director may be null and is passed on as it is.
    if (cloudAssets) downloader = std::make_shared<EventAssetDownloader>(cloudAssets, logger, director);
    // C++ does not fix the order in which these arguments are evaluated. That does not matter
    // here, as each local is moved from in one argument and read by no other; keep it so when
    // adding one.
    return std::make_shared<EventController>(
        resolver.Resolve<Commons::ServerTime::IServerTime>(),
        resolver.Resolve<Commons::Persistence::IPersistentDataProvider<PersistentEventData>>(), std::move(downloader),
        resolver.Resolve<EventNotificationService>(), std::move(gameData),
        std::make_shared<EventConversionCache>(std::make_shared<EventConverter>()), std::move(assets), std::move(food),
        std::move(logger));
}

}  // namespace

void EventsInstaller::InstallEventsLateInitializer(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Events::Initializers::EventsLateInitializer>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<GameStates::Director> director;
                // Only the director is optional. With none registered the unit gets null, and its
                // InitializeAsync stops after the daily challenge.
                resolver.TryResolve(director);
                return std::make_shared<Events::Initializers::EventsLateInitializer>(
                    resolver.Resolve<EventController>(), std::move(director), resolver.Resolve<BonusEventManager>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// The controller has to be a singleton: its interfaces are views of one object, and an event
// source set on one instance would not be seen through another. AsSelf must stay as well, since
// the factories here resolve it by class.
void EventsInstaller::InstallEventController(Runtime::DI::IContainerBuilder& builder) {
    // Every kind's data class is known before the first component is asked for.
    RegisterEventDataComponents();
    // Transient, so each resolve asks the one controller anew for its asset provider and no
    // earlier answer is kept here.
    builder
        .Register<IEventAssetProvider>(
            [](Runtime::DI::IObjectResolver& resolver) { return resolver.Resolve<EventController>()->AssetProvider(); },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
    // AsSelf is needed besides the port, because CreateEventController resolves the service by its
    // class.
    builder.Register<EventNotificationService>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<StartScreenPorts::IEventNotificationService>();
    // One controller answers every interface of the live events.
    builder.Register<EventController>(&CreateEventController, Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IEventController>()
        .As<IEventConverter>()
        .As<IEventFetcher>()
        .As<StartScreenPorts::IEventFetcher>()
        .As<BossSwapPorts::IRunningEventFetcher>()
        .As<IRunningEventsQuery>();
    // Registered under the interface alone, so consumers have to ask for IGoldenPigEvents and not
    // for the class.
    builder
        .Register<RunningGoldenPigEvents>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<RunningGoldenPigEvents>(resolver.Resolve<EventController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<IGoldenPigEvents>();
}

// The three ILiveEventAnalytics interfaces share a short name but are distinct types from
// different namespaces, so each needs its own As; all lead to the same singleton.
void EventsInstaller::InstallLiveEventAnalytics(Runtime::DI::IContainerBuilder& builder) {
    // The reward hand-out, the event runs and the boss swap report live events through one analytics.
    builder
        .Register<LiveEventAnalytics>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The running event fetcher asked for last is the event controller under another
                // interface, so the analytics rely on the registrations of InstallEventController.
                return std::make_shared<LiveEventAnalytics>(resolver.Resolve<Analytics::IAnalyticsLogger>(),
                                                            resolver.Resolve<Analytics::ISessionAnalytics>(),
                                                            resolver.Resolve<Analytics::IPlayerStateAnalytics>(),
                                                            resolver.Resolve<BossSwapPorts::IRunningEventFetcher>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<ILiveEventAnalytics>()
        .As<BossSwapPorts::ILiveEventAnalytics>()
        .As<::Brask::Tezra::GameStates::ILiveEventAnalytics>();
}

void EventsInstaller::InstallScheduledEventsRefresher(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<ScheduledEventsRefresher>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScheduledEventsRefresher>(resolver.Resolve<EventController>(),
                                                                  resolver.Resolve<IServerEventProvider>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<IScheduledEventsRefresher>();
    builder.Register<IconNameProviderFactory>(Runtime::DI::Lifetime::Singleton)
        .As<StartScreenPorts::IIconNameProviderFactory>();
    // The home events panel's icons, over the content's icon initializer.
    builder.Register<Content::EventIconInitializerPortFactory>(Runtime::DI::Lifetime::Singleton)
        .As<Social::EventPorts::IEventIconInitializerFactory>();
    builder
        .Register<RunLiveEvents>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Asks for the refresher by interface, the only type it is registered under above.
                return std::make_shared<RunLiveEvents>(resolver.Resolve<IScheduledEventsRefresher>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<GameStates::IRunLiveEvents>();
    // No factory here resolves this class; as an entry point it is built and started by the
    // container, and only its Start fills the locator slots.
    builder.RegisterEntryPoint<StoreEventController>();
}

}  // namespace Brask::Tezra::Events::Wirework
