/*
 * Fills a dependency-injection container with the services behind feature tracking, clans and
 * chat, the mailbox, feature unlocks, feats, the home screen and the more-info popups. The
 * installers record factories and lifetimes; a factory runs later, when its service is asked for,
 * and takes what it needs from the resolver it is handed. Required services go through Resolve,
 * ones that may be missing through Optional or TryResolve, and ones that would form a cycle or be
 * built too early through LateResolve. Small startable classes share objects with code outside the
 * container: Start puts them in the global service locator, and the destructor takes them out if
 * they are still the ones there.
 */
#include "social/SocialInstallers.h"

#include "analytics/consent/PlayerSupport.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/PlayerSections.h"

#include "analytics/AnalyticsInstallers.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "runtime/di/IContainerBuilder.h"
#include "social/SocialInitializers.h"
#include "backend/session/BackendCache.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/controller/PlayerController.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/core/RewardServiceProviders.h"
#include "analytics/core/PopupAnalytics.h"
#include "runtime/di/LateResolve.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanBattleProvider.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanLobbyState.h"
#include "social/clans/ClanSessionData.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "commons/system/ServiceLocator.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/MailboxClients.h"
#include "social/mailbox/MailboxController.h"
#include "social/mailbox/MailboxService.h"
#include "social/progress/FeatureTracking.h"
#include "social/progress/FramesConfig.h"
#include "social/progress/FeatsController.h"
#include "social/progress/FeatureUnlockHandler.h"
#include "social/progress/FeatureUnlocker.h"
#include "analytics/core/AnalyticsEvent.h"
#include "server/ports/player/RestUrls.h"
#include "runtime/di/EntryPoints.h"
#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "social/home/EventsPanel.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "social/home/HomeAccess.h"
#include "social/home/HomeSettings.h"
#include "social/home/BirdLineUp.h"
#include "social/home/PlayerBirdFlock.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "saga/screens/HatchlingLauncher.h"
#include "ui/ports/costumes/CostumeController.h"
#include "social/info_popup/MoreInfoPopups.h"
#include "player/account/Reporting.h"

namespace Brask::Tezra::Social::Wirework {

namespace {

// Looks up a service that the container may not have. The result of TryResolve is not checked: the
// pointer starts out null, so a failed lookup gives the caller null, and whatever is built with it
// has to cope with that.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The clan chat a chat report carries: the chat controller's messages as they stand.
class ChatControllerMessages final : public Reporting::IClanChatMessages {
public:
    explicit ChatControllerMessages(Runtime::DI::LateService<ChatController> chat) : m_chat(std::move(chat)) {}
    // Looks the controller up on each call, so a report gets the messages held at that moment. If
    // the lookup gives no controller, the report carries an empty list instead of failing.
    std::vector<Reporting::ChatMessage> CurrentMessages() override {
        auto chat = m_chat();
        return chat ? chat->ChatMessages() : std::vector<Reporting::ChatMessage>{};
    }

private:
    // Held as a late lookup, so creating this adapter does not build the chat controller and
    // everything it needs; that waits until a report reads the messages.
    Runtime::DI::LateService<ChatController> m_chat;
};

// The game states and the code without injection reach the tracking service through the service
// locator while the container lives.
class StoreFeatureAccessTracking final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<FeatureAccessTrackingService>>;
    explicit StoreFeatureAccessTracking(std::shared_ptr<FeatureAccessTrackingService> service)
        : m_service(std::move(service)) {}
    // Clears a slot only while it still holds this object's service. Say container B starts before
    // container A is destroyed: the slots then hold B's service, the comparison fails and B's
    // entries stay. Clearing without the check would leave B's users with nothing.
    ~StoreFeatureAccessTracking() override {
        if (::ServiceLocator<IFeatureAccessTrackingService>::Service() == m_service)
            ::ServiceLocator<IFeatureAccessTrackingService>::SetService(nullptr);
        // Checked apart from the first slot, because another owner may have replaced one of the
        // two entries and not the other.
        if (::ServiceLocator<IFeatureAccessTracker>::Service() == m_service)
            ::ServiceLocator<IFeatureAccessTracker>::SetService(nullptr);
    }
    // Publishes one object under two interfaces, so both slots share the same tracking state. Code
    // that asks the locator before the container starts does not get this service.
    void Start() override {
        ::ServiceLocator<IFeatureAccessTrackingService>::SetService(m_service);
        ::ServiceLocator<IFeatureAccessTracker>::SetService(m_service);
    }

private:
    // The shared ownership keeps the service alive until the destructor has compared it with the
    // slots.
    std::shared_ptr<FeatureAccessTrackingService> m_service;
};

}  // namespace

// Runs the nested installers on the same builder. A composition that uses this installer must not
// also run FeatureTrackingInstaller or FtueFunnelInstaller on that builder, or their services
// would be registered twice.
void GlobalAnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    Analytics::Wirework::AnalyticsInstaller().Install(builder);
    FeatureTrackingInstaller().Install(builder);
    FtueFunnelInstaller().Install(builder);
    // One instance answers both for the class and for its interfaces, so code that resolves the
    // class works with the same object that start-up runs.
    builder.Register<Analytics::AnalyticsInitializer>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

// The strategy and the analytics factory are transient, but the tracking service is a singleton
// that resolves each of them once, while it is built. Anyone else who resolves those two
// interfaces gets separate instances, not the ones the service works with.
void FeatureTrackingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // A strategy resolved through this interface is set up for the Home feature type. The debug
    // logger may be null.
    builder.Register<IFeatureTrackingStrategy>(
        [](IObjectResolver& resolver) {
            return std::make_shared<FeatureTrackingStrategy>(Analytics::FeatureType::Home,
                                                             Optional<Commons::Logging::IDebugLogger>(resolver));
        },
        Lifetime::Transient);
    // The event logger, the game data provider and the event factory are required; the
    // player-state and session analytics may be null. The configuration is passed as a provider
    // over the game data, not as a value read here.
    builder.Register<IFeatureTrackingAnalyticsFactory>(
        [](IObjectResolver& resolver) {
            return std::make_shared<FeatureTrackingAnalyticsFactory>(
                resolver.Resolve<Analytics::IAnalyticsLogger>(), Optional<Analytics::IPlayerStateAnalytics>(resolver),
                Optional<Analytics::ISessionAnalytics>(resolver),
                std::make_shared<Player::ConfigurationDataProvider<Analytics::AnalyticsConfiguration>>(
                    resolver.Resolve<Player::IGameDataProvider>()),
                resolver.Resolve<Analytics::IAnalyticsEventFactory>());
        },
        Lifetime::Transient);
    // Registered by class as well as by interface because StoreFeatureAccessTracking depends on
    // the class, which it needs to fill two locator slots from one pointer.
    builder
        .Register<FeatureAccessTrackingService>(
            [](IObjectResolver& resolver) {
                return std::make_shared<FeatureAccessTrackingService>(
                    resolver.Resolve<IFeatureTrackingStrategy>(), resolver.Resolve<IFeatureTrackingAnalyticsFactory>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // ResolveAll gathers the registered popups when this service is resolved, not while installers
    // run, so popups added by an installer that runs later are included.
    builder.Register<IFeatureAccessPopupTrackingAnalytics>(
        [](IObjectResolver& resolver) {
            return FeatureAccessPopupTrackingAnalyticsFactory::Create(resolver.Resolve<IFeatureAccessTrackingService>(),
                                                                      resolver.ResolveAll<FeatureAccessPopup>());
        },
        Lifetime::Transient);
    builder.Register<FeatureAccessPopupTrackingService>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // The entry point names the tracking service in its Dependencies, so creating the entry point
    // also builds the service, even if nothing else has asked for it yet.
    builder.RegisterEntryPoint<StoreFeatureAccessTracking>();
}

// Registers the start-up unit under its interfaces and not under its own class, so it is reached
// as one of the units and not by name.
void FtueFunnelInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Social::FtueFunnelInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

namespace {

// The local player's identity, from the player controller when it is first needed.
Runtime::DI::LateService<Player::ILocalPlayerIdentity> LateLocalPlayer(Runtime::DI::IObjectResolver& resolver) {
    // The lookup is wrapped in a second callable to change its type: the inner one gives a
    // PlayerController, and the lambda converts that to the identity interface, with null staying
    // null. The lambda copies the lookup, so it does not refer to this function's local variable
    // after the return.
    auto player = Runtime::DI::LateResolve<Player::PlayerController>(resolver);
    return [player]() -> std::shared_ptr<Player::ILocalPlayerIdentity> { return player(); };
}

}  // namespace

// The clan services are singletons, so the lobby, the chat and the session data work on the same
// clan state. Before changing a LateResolve here to a Resolve, follow the dependencies of the
// service it names: if they lead back to the one being built, the container would enter a factory
// that is still running.
void ClansInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<DetailedErrorResponseHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<UICoreServerErrorScreen>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<ClanBattleProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    // Listed under the common game-state type and not under its own class, so code that works with
    // states through that type can find it.
    builder
        .Register<ClanLobbyState>(
            [](IObjectResolver& resolver) {
                auto state = std::make_shared<ClanLobbyState>(resolver.Resolve<GameStates::IEventManager>());
                // Handed over after construction, and null when no support handler is registered;
                // the event manager, by contrast, is required by the constructor.
                state->SetPlayerSupport(Optional<Analytics::IPlayerSupportHandler>(resolver));
                return state;
            },
            Lifetime::Singleton)
        .As<GameStates::State<::Code::System::GameState>>();
    // The clan controller, the chat, the backend cache and the backend player need each other:
    // the controller reaches the others when it first uses them, and they reach it so.
    builder
        .Register<ClanController>(
            [](IObjectResolver& resolver) {
                ClanController::Services services;
                // The clan service and the event manager are resolved outright, so a missing one
                // shows up when the controller is built and not at its first use.
                services.ClanService = resolver.Resolve<Online::IClanService>();
                services.EventManager = resolver.Resolve<GameStates::IEventManager>();
                // Has to be late on this side, because the chat factory resolves the cache
                // outright. Resolving it here as well could lead from the clan controller to the
                // cache and back to the clan controller before this factory has returned.
                services.BackendCache = Runtime::DI::LateResolve<Backend::Session::BackendCache>(resolver);
                services.BackendPlayer =
                    Runtime::DI::LateResolve<Player::BackendPlayers::IBackendPlayerClanRecord>(resolver);
                // The other half of this pair is in the chat factory, which takes the clan
                // controller late. Whichever of the two is built first, its factory can finish
                // without the other.
                services.Chat = Runtime::DI::LateResolve<ChatController>(resolver);
                // Late as well, so building the clan controller does not build the player
                // controller.
                services.LocalPlayer = LateLocalPlayer(resolver);
                return std::make_shared<ClanController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IClanController>()
        .As<IClanNotification>()
        .As<IClanHubMilestones>()
        .As<Player::BackendPlayers::IClanModels>();
    // An adapter that holds a late lookup of the clan controller. A service that the clan
    // controller itself depends on can therefore ask for clan information without closing a cycle
    // while both are being built.
    builder.Register<IClanInfoSource>(
        [](IObjectResolver& resolver) {
            return std::make_shared<LateClanInfoSource>(Runtime::DI::LateResolve<ClanController>(resolver));
        },
        Lifetime::Singleton);
    // Registered by its own class alone; the late lookups in the clan controller and in the chat
    // report adapter ask for it by that class.
    builder
        .Register<ChatController>(
            [](IObjectResolver& resolver) {
                ChatController::Services services;
                services.ChatService = resolver.Resolve<Online::IChatService>();
                services.BackendPlayer = resolver.Resolve<Player::BackendPlayers::IBackendPlayerProvider>();
                services.EventManager = resolver.Resolve<GameStates::IEventManager>();
                // The cache and the backend player are resolved outright here, which works because
                // the clan controller, the service that could close the circle, is taken late
                // below.
                services.BackendCache = resolver.Resolve<Backend::Session::BackendCache>();
                // May be null, in which case the chat controller polls at its default interval.
                services.ServerConfiguration = Optional<ChatController::ServerConfigurationProvider>(resolver);
                // May be null, in which case the chat controller writes to the engine's debug log
                // instead.
                services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
                services.Clans = Runtime::DI::LateResolve<ClanController>(resolver);
                return std::make_shared<ChatController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Gives reporting code the messages through a narrow interface. The adapter keeps no copy of
    // them, so making it a singleton does not freeze the list it returns.
    builder.Register<Reporting::IClanChatMessages>(
        [](IObjectResolver& resolver) {
            return std::make_shared<ChatControllerMessages>(Runtime::DI::LateResolve<ChatController>(resolver));
        },
        Lifetime::Singleton);
    builder
        .Register<ClanChestController>(
            [](IObjectResolver& resolver) {
                ClanChestController::Services services;
                services.ClanChestService = resolver.Resolve<Online::IClanChestService>();
                // The player controller may be null here, while the chest service and the tweak
                // data are required.
                services.PlayerController = Optional<Player::PlayerController>(resolver);
                services.TweakDataProvider = resolver.Resolve<ClanChestController::TweakDataSection>();
                // Passed as a callable, so no converter is made until the chest controller calls
                // it.
                services.RewardConverter = [] { return Rewards::RewardConfigurationConverterFactory::Create(); };
                auto factories = Runtime::DI::LateResolve<Rewards::IRewardFactoryProvider>(resolver);
                // Reaches the reward factory in two steps on each call: first the provider, then
                // the factory that the provider gives. Nothing from an earlier call is kept here,
                // and a missing provider gives null, so the caller has to check the result.
                services.RewardFactory = [factories]() -> std::shared_ptr<Rewards::IRewardFactory> {
                    auto provider = factories();
                    return provider ? provider->Get() : nullptr;
                };
                return std::make_shared<ClanChestController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Resolves both controllers outright, so the first request for the session data builds
    // whichever of them does not exist yet. Both are singletons, so the session data sees the same
    // clan and chest as the rest of the game.
    builder.Register<IClanSessionData>(
        [](IObjectResolver& resolver) {
            return std::make_shared<ClanSessionData>(resolver.Resolve<ClanController>(),
                                                     resolver.Resolve<ClanChestController>());
        },
        Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Social::Wirework

namespace Brask::Tezra::Mailbox::Wirework {

namespace {

// The mailbox screens and badge reach the controller through the service locator while the
// container lives.
class StoreMailboxController final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<MailboxController>>;
    explicit StoreMailboxController(std::shared_ptr<MailboxController> controller)
        : m_controller(std::move(controller)) {}
    // Each slot is emptied only if it still points to this controller. An entry that another
    // container has since put there belongs to that container and must stay.
    ~StoreMailboxController() override {
        if (::ServiceLocator<IMailboxMessagesController>::Service() == m_controller)
            ::ServiceLocator<IMailboxMessagesController>::SetService(nullptr);
        if (::ServiceLocator<IMailboxController>::Service() == m_controller)
            ::ServiceLocator<IMailboxController>::SetService(nullptr);
    }
    // Fills both slots from one pointer, so the code that reads messages and the code that uses
    // the wider controller act on the same mailbox.
    void Start() override {
        ::ServiceLocator<IMailboxMessagesController>::SetService(m_controller);
        ::ServiceLocator<IMailboxController>::SetService(m_controller);
    }

private:
    // Keeps the controller alive for as long as the locator may hold this object's entry, and
    // serves as the value the destructor compares with.
    std::shared_ptr<MailboxController> m_controller;
};

}  // namespace

// The controller is built as soon as the container creates StoreMailboxController, which depends
// on it. The service and the client provider are therefore taken late, so that starting the
// container does not build them too.
void MailboxInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<MailboxService>(Lifetime::Singleton).As<IMailboxService>();
    builder
        .Register<MailboxController>(
            [](IObjectResolver& resolver) {
                MailboxController::Services services;
                services.Service = Runtime::DI::LateResolve<IMailboxService>(resolver);
                auto clients =
                    Runtime::DI::LateResolve<Online::IApiGatewayClientProvider<Gateway::Clients::IMailboxClient>>(
                        resolver);
                // Asks for the provider and then for its client on every call, so the controller
                // uses the client the provider gives at that time. A missing provider gives null,
                // not an exception.
                services.ConsumeClient = [clients]() -> std::shared_ptr<Gateway::Clients::IMailboxClient> {
                    auto provider = clients();
                    return provider ? provider->GetClient() : nullptr;
                };
                services.RewardConverter = [] { return Rewards::RewardConfigurationConverterFactory::Create(); };
                services.TweakData = resolver.Resolve<MailboxController::TweakDataProvider>();
                // Required here, unlike in the chat and the feature tracking, where the same
                // logger may be null.
                services.Logger = resolver.Resolve<Commons::Logging::IDebugLogger>();
                return std::make_shared<MailboxController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreMailboxController>();
    // The unit asks for the mailbox controller by class in its Dependencies. It is transient
    // itself, but the controller is a singleton, so it gets the same object that the service
    // locator hands out.
    builder.Register<Mailbox::Initializers::MailboxInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Mailbox::Wirework

namespace Brask::Tezra::Social::Wirework {

namespace {

// The deck's unlock handler and the saga map's feature-unlock popups reach their factories through
// the service locator while the container lives.
class StoreFeatureUnlocks final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<FeatureUnlockHandlerFactory>>;
    explicit StoreFeatureUnlocks(std::shared_ptr<FeatureUnlockHandlerFactory> handlers)
        : m_handlers(std::move(handlers)) {}
    // The two slots are compared with two different objects: the handler factory that came from
    // the container and the unlocker factory made by this class. Each is cleared only if its own
    // object is still there.
    ~StoreFeatureUnlocks() override {
        if (::ServiceLocator<IFeatureUnlockHandlerFactory>::Service() == m_handlers)
            ::ServiceLocator<IFeatureUnlockHandlerFactory>::SetService(nullptr);
        if (::ServiceLocator<IFeatureUnlockerFactory>::Service() == m_unlockers)
            ::ServiceLocator<IFeatureUnlockerFactory>::SetService(nullptr);
    }
    void Start() override {
        ::ServiceLocator<IFeatureUnlockHandlerFactory>::SetService(m_handlers);
        ::ServiceLocator<IFeatureUnlockerFactory>::SetService(m_unlockers);
    }

private:
    // Comes from the container, so code that resolves the factory by injection and code that goes
    // through the locator share one instance.
    std::shared_ptr<FeatureUnlockHandlerFactory> m_handlers;
    // Made here and not registered in the container, so of the two factories this one is reached
    // through the locator and not by injection. It exists before the constructor body runs and is
    // therefore ready when Start publishes it.
    std::shared_ptr<FeatureUnlockerFactory> m_unlockers = std::make_shared<FeatureUnlockerFactory>();
};

}  // namespace

// The five feature-unlock services, one each for the application (over the saga map's age gate and
// level-completion notifier); the initializer sets them up in their order once the master
// configuration is loaded.
void FeatureUnlocksInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // Both the class and the interface lead to one singleton. State set through the class is thus
    // seen by the services below, which take the interface; separate registrations would give them
    // an instance of their own.
    builder
        .Register<Saga::FeatureUnlockConfigProvider>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Saga::FeatureUnlockConfigProvider>(
                    std::make_shared<Player::ConfigurationDataProvider<Player::FeatureUnlockConfiguration>>(
                        resolver.Resolve<Player::IGameDataProvider>()));
            },
            Lifetime::Singleton)
        .As<Saga::FeatureUnlockConfigProvider, Saga::IFeatureUnlockConfigProvider>();
    // The player's progress goes in as a wrapper over the player data provider, not as a section
    // read here. Resolving the locator also builds the configuration provider above if it does not
    // exist yet.
    builder
        .Register<Saga::FeatureGateLocator>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Saga::FeatureGateLocator>(
                    resolver.Resolve<Saga::IFeatureUnlockConfigProvider>(),
                    std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()));
            },
            Lifetime::Singleton)
        .As<Saga::FeatureGateLocator, Saga::IFeatureGateLocator>();
    // One shared queue: the unlock data provider below takes it by its interface, so an unlock
    // queued on either side is visible to the other.
    builder.Register<Saga::RecentFeatureUnlockQueue>(Lifetime::Singleton)
        .As<Saga::RecentFeatureUnlockQueue, Saga::IRecentFeatureUnlockQueue>();
    builder
        .Register<Saga::FeatureUnlockDataProvider>(
            [](IObjectResolver& resolver) {
                // The event manager is looked up without being required; the data provider is
                // built with null when there is none. The other services it takes are required.
                std::shared_ptr<GameStates::IEventManager> events;
                resolver.TryResolve(events);
                return std::make_shared<Saga::FeatureUnlockDataProvider>(
                    std::make_shared<Saga::PlayerSectionOrNull<Player::FeatureUnlockData>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()),
                    resolver.Resolve<Saga::ISagaMapFeatureAccessController>(),
                    resolver.Resolve<Saga::IFeatureUnlockConfigProvider>(),
                    resolver.Resolve<Saga::IRecentFeatureUnlockQueue>(), std::move(events));
            },
            Lifetime::Singleton)
        .As<Saga::FeatureUnlockDataProvider, Saga::IFeatureUnlockData>();
    // Has its own wrapper for the unlock section, but over the same player data provider as the
    // data service above, so both draw on one player's data. It is registered by interface alone.
    builder
        .Register<Saga::FeatureUnlockTutorialController>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Saga::FeatureUnlockTutorialController>(
                    std::make_shared<Saga::PlayerSectionOrNull<Player::FeatureUnlockData>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()));
            },
            Lifetime::Singleton)
        .As<Saga::IFeatureUnlockTutorialController>();
    builder
        .Register<Saga::FeatureGateServiceContainer>(
            [](IObjectResolver& resolver) {
                // Passes the provider by reference and takes no share in its ownership, so the
                // provider must live at least as long as this service uses it.
                return std::make_shared<Saga::FeatureGateServiceContainer>(
                    *resolver.Resolve<Player::IGameDataProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // AsSelf is needed because StoreFeatureUnlocks asks for the factory by its class.
    builder.Register<FeatureUnlockHandlerFactory>(Lifetime::Singleton).AsSelf().As<IFeatureUnlockHandlerFactory>();
    builder.Register<Social::Initializers::FeatureUnlocksInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreFeatureUnlocks>();
}

void FeatsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Code that asks for the feats interface gets the proxy. Code that has to drive the proxy
    // itself resolves it by class and, because it is a singleton, reaches the same object.
    builder.Register<Feats::FeatsControllerProxy>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Feats::IFeatsController>();
    // This unit takes the resolver and not the proxy as its dependency, so creating the unit does
    // not create the proxy.
    builder.Register<Social::Initializers::FeatsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

namespace {

// The profile frames' curve for the widgets and the frame levelling-up, through the service
// locator while the container lives.
class StoreFramesConfig final : public Runtime::DI::IStartable {
public:
    // Leaves the slot alone if another source has replaced this one since Start.
    ~StoreFramesConfig() override {
        if (::ServiceLocator<IFramesConfigSource>::Service() == m_frames)
            ::ServiceLocator<IFramesConfigSource>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<IFramesConfigSource>::SetService(m_frames); }

private:
    // Created and owned by this object, with no registration in the container, so the class needs
    // no Dependencies and the service locator is the way to reach it.
    std::shared_ptr<FramesConfigSource> m_frames = std::make_shared<FramesConfigSource>();
};

}  // namespace

// Most of this only records registrations, but the presenter types at the end are loaded straight
// away, when the installer runs, whether or not the container is ever built.
void HomeInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.RegisterEntryPoint<StoreFramesConfig>();
    builder
        .Register<Home::HomeSettingsDataProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // May stay null when no master data provider is registered; the settings provider
                // is built all the same.
                std::shared_ptr<Player::IGameMasterDataProvider> masterData;
                resolver.TryResolve(masterData);
                return std::make_shared<Home::HomeSettingsDataProvider>(std::move(masterData));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Home::IHomeSettingsDataProvider>();
    // The live events' button services come from layers above; without them the panel stays empty.
    builder
        .Register<Home::EventButtonFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The empty pointer passed in does two jobs: its type tells the lambda which
                // service to look up, and it holds the result. For example,
                // find(std::shared_ptr<Commons::ServerTime::IServerTime>()) deduces T as
                // IServerTime and returns null if no such service is registered. The lambda is
                // used only inside this factory, so it can hold the resolver by reference.
                auto find = [&resolver]<class T>(std::shared_ptr<T> service) {
                    resolver.TryResolve(service);
                    return service;
                };
                // Any of these arguments may be null. The registration is transient, so each new
                // factory repeats the lookups and does not keep the result of an earlier one.
                return std::make_shared<Home::EventButtonFactory>(
                    find(std::shared_ptr<UI::IEventButtonControllerFactory>()),
                    find(std::shared_ptr<Events::StartScreenPorts::IEventFetcher>()),
                    find(std::shared_ptr<StartScreen::IActionHandleEventFactory>()),
                    find(std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory>()),
                    find(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>()),
                    find(std::shared_ptr<Commons::ServerTime::IServerTime>()),
                    find(std::shared_ptr<GameStates::IEventManager>()));
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
    // The flock panel's row: the selected deck of the local player, as it is when the panel opens.
    builder
        .Register<Home::BirdLineUpProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Comes from a static factory and not from the container, and a new one is made
                // for each provider. Holding it as the read-only interface keeps the provider from
                // changing the deck through it.
                std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> deck =
                    BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository();
                // The bird identifier adapter is required; the costume provider may be null.
                return std::make_shared<Home::BirdLineUpProvider>(
                    std::move(deck), resolver.Resolve<Birds::IBirdIdentifierConfigurationAdapter>(),
                    Optional<Costumes::IEquippedCostumeProvider>(resolver));
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
    // The flock panel's pet button: the launcher reads the service locator's services at each flow.
    builder
        .Register<Hatchling::HatchlingLauncher>(
            [](Runtime::DI::IObjectResolver&) { return std::make_shared<Hatchling::HatchlingLauncher>(); },
            Runtime::DI::Lifetime::Transient)
        .As<Hatchling::IHatchlingLauncher>();
    // The window framework finds the home presenters by the views they bind to.
    Commons::Reflection::LoadedTypes::Current()
        .Load<Home::HomePresenter, Home::SagaAccessPresenter, Home::DailyBonusEventAccessPresenter,
              Home::ArenaAccessPresenter, Home::GachaAccessPresenter, Home::EventsPanelPresenter,
              Home::PlayerBirdFlockPresenter>("Brask.Tezra.Social.Home");
}

namespace {

// Depends on the popups by class, so the container builds them when it creates this entry point,
// ahead of Start.
class StoreMoreInfoPopups final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<MoreInfoPopups>>;
    explicit StoreMoreInfoPopups(std::shared_ptr<MoreInfoPopups> popups) : m_popups(std::move(popups)) {}
    // Takes the popups out of the locator only if they are still the ones published there, so a
    // later container's popups are kept.
    ~StoreMoreInfoPopups() override {
        if (::ServiceLocator<IMoreInfoPopups>::Service() == m_popups)
            ::ServiceLocator<IMoreInfoPopups>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<IMoreInfoPopups>::SetService(m_popups); }

private:
    std::shared_ptr<MoreInfoPopups> m_popups;
};

}  // namespace

void MoreInfoPopupInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<MoreInfoPopups>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The analytics are looked up when a popup opens; a missing one only drops its events.
                MoreInfoPopups::Services services;
                // Late lookups matter here because StoreMoreInfoPopups has the popups built when
                // the container starts; resolving the analytics outright would build those
                // services at that point too.
                services.PopupAnalytics = Runtime::DI::LateResolve<Analytics::IPopupAnalytics>(resolver);
                services.AnalyticsLogger = Runtime::DI::LateResolve<Analytics::IAnalyticsLogger>(resolver);
                services.PlayerStateAnalytics = Runtime::DI::LateResolve<Analytics::IPlayerStateAnalytics>(resolver);
                services.SessionAnalytics = Runtime::DI::LateResolve<Analytics::ISessionAnalytics>(resolver);
                return std::make_shared<MoreInfoPopups>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IMoreInfoPopups>();
    // Must stay together with the registration above: without the entry point the popups could be
    // injected, but nothing here would put them in the service locator.
    builder.RegisterEntryPoint<StoreMoreInfoPopups>();
}

}  // namespace Brask::Tezra::Social::Wirework
