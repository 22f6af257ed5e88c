/*
 * Binds the player's storage, data, account, age and reporting services to the container. Each
 * Install gives the builder types or factory functions, and a factory pulls what it needs from the
 * resolver when its service is built. Resolve marks a dependency the service requires, Optional
 * one that may be null, and LateResolve one that is looked up on use because it would otherwise
 * lead back to the service being built. The central chain runs from the device and cloud stores
 * through the storage controller, the player data controller and the player controller to the
 * backend player controller. Shared state lives in singletons, while the start-up units are
 * transient.
 */
#include "player/PlayerInstallers.h"

#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/ports/rewards/ConfiguredRewardFactory.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/config/AppConfigProvider.h"
#include "backend/vantor/IAppConfigProvider.h"
#include "backend/vantor/BackendCache.h"
#include "backend/config/VersionInformation.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Application.h"
#include "player/PlayerInitializers.h"
#include "player/account/AccountPopups.h"
#include "player/account/Reporting.h"
#include "player/account/Banning.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/ReportPopups.h"
#include "bootstrap/platform/PlatformStoreProvider.h"
#include "player/account/UIAccountServices.h"
#include "ui/core/IUICore.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/config/ClanAgeRestrictionProvider.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/GameDataProvider.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/di/LateResolve.h"
#include "runtime/Exception.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerStorageController.h"
#include "player/controller/PlayerStateViews.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "backend/session/TEZRACloud.h"
#include "player/storage/CorvaneUserStorageProvider.h"
#include "player/storage/AppConfigLocalStore.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/UserPublicDataProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Player::Wirework {

namespace {
// Looks a service up without requiring it. The pointer starts as null and stays so unless
// TryResolve fills it, so the result of TryResolve can be dropped: null already says that nothing
// was found. Use it only where the receiver accepts null.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The reward presentation's legacy amounts, found on first use (they read the live events, which
// are built after the player's data); the amount unchanged while none is registered.
class LateLegacyRewardAmounts final : public Ports::ILegacyRewardAmountController {
public:
    // Stores the lookup without calling it, so building the player data controller does not build
    // the live events along with it.
    explicit LateLegacyRewardAmounts(Runtime::DI::LateService<Ports::ILegacyRewardAmountController> amounts)
        : m_amounts(std::move(amounts)) {}
    int32_t GetRewardAmount(GameServer::Common::Models::Rewards::RewardType type, int32_t amount) override {
        // Asked on each call and not kept in a field here. With no controller registered, an
        // amount of 50 comes back as 50 for any reward type.
        auto amounts = m_amounts();
        return amounts ? amounts->GetRewardAmount(type, amount) : amount;
    }

private:
    Runtime::DI::LateService<Ports::ILegacyRewardAmountController> m_amounts;
};

// The billing's subscription controller, found on first use (it reads the player document that the
// player data controller holds). A container without one refuses every call.
class LateSubscriptionController final : public Ports::ISubscriptionController {
public:
    // Calling the lookup here would ask for the subscription controller while the player data
    // controller, whose document it reads, is still under construction.
    explicit LateSubscriptionController(Runtime::DI::LateService<Ports::ISubscriptionController> controller)
        : m_controller(std::move(controller)) {}
    // Queries go through Controller() just as the purchase and claim calls do. Without a
    // registered controller this throws instead of answering false, so a missing registration is
    // not mistaken for a player without a subscription.
    bool IsAnySubscriptionActive() override { return Controller().IsAnySubscriptionActive(); }
    bool IsSubscriptionActive(const std::string& productId) override {
        return Controller().IsSubscriptionActive(productId);
    }
    void BuySubscription(const std::string& productId) override { Controller().BuySubscription(productId); }
    int32_t SubscriptionLengthInDays(const std::string& productId) override {
        return Controller().SubscriptionLengthInDays(productId);
    }
    bool IsDailyRewardAvailable(const std::string& productId) override {
        return Controller().IsDailyRewardAvailable(productId);
    }
    bool ClaimReward(const std::string& productId) override { return Controller().ClaimReward(productId); }
    int32_t DaysLeftOfSubscription(const std::string& productId) override {
        return Controller().DaysLeftOfSubscription(productId);
    }
    Runtime::DateTime GetNextResetTime() override { return Controller().GetNextResetTime(); }
    bool ShouldHideSubscription(const std::string& productId) override {
        return Controller().ShouldHideSubscription(productId);
    }

private:
    // Turns an absent service into an exception in one place, so the forwarding methods need no
    // null check of their own. The returned reference is meant for the one forwarded call and is
    // not to be stored.
    Ports::ISubscriptionController& Controller() {
        auto controller = m_controller();
        if (!controller)
            throw Runtime::InvalidOperationException("No subscription controller is registered in the container.");
        return *controller;
    }

    Runtime::DI::LateService<Ports::ISubscriptionController> m_controller;
};

// The saga's energy, for the gem refill, absent until the composition root binds it; the store's
// server products, for the food of a food purchase; the legacy reward amounts; the subscriptions.
Ports::PlayerDataNeighbours SagaEnergyNeighbours(Runtime::DI::IObjectResolver& resolver) {
    // Two ways of binding are mixed here. The energy and product services are looked up at once,
    // so none of them may need the player data controller while being built. The subscriptions and
    // legacy amounts are wrapped, which puts their lookup off until first use.
    Ports::PlayerDataNeighbours neighbours;
    // The wrapper itself is never null, so testing this field says nothing about whether a
    // controller is registered; that shows only when a call throws.
    neighbours.SubscriptionController = std::make_shared<LateSubscriptionController>(
        Runtime::DI::LateResolve<Ports::ISubscriptionController>(resolver));
    neighbours.SagaEnergyProvider = Optional<Ports::ISagaEnergyProvider>(resolver);
    neighbours.SagaEnergyController = Optional<Ports::ISagaEnergyController>(resolver);
    neighbours.ServerProductController = Optional<Ports::IServerProductController>(resolver);
    // Also never null, but an absent service is harmless to the caller here: the wrapper returns
    // the amount it was given, where the subscription wrapper throws.
    neighbours.LegacyRewardAmounts = std::make_shared<LateLegacyRewardAmounts>(
        Runtime::DI::LateResolve<Ports::ILegacyRewardAmountController>(resolver));
    return neighbours;
}
}  // namespace

// The factories below also need the cloud hub, the session manager, the object store, the game
// data provider and the gateway services. This installer registers none of these, so others have
// to bind them in the same container.
void StorageInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Storage;
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using Logger = Commons::Logging::IDebugLogger;
    // The cloud player storage: the backend platform's storage service through the hub.
    builder.Register<StorageProvider>(
        [](IObjectResolver& resolver) {
            // The provider receives a function, not the storage service. The hub is asked each
            // time the function runs, so the service does not have to be available when the
            // provider is built, and a different one returned later is picked up.
            auto hub = resolver.Resolve<Commons::Vantor::TEZRACloud>();
            return std::make_shared<CorvaneUserStorageProvider>([hub] { return hub->GetStorageService(); },
                                                                resolver.Resolve<Backend::Vantor::ISessionManager>());
        },
        Lifetime::Singleton);
    // AsSelf is needed beside the interface, because the storage controller, the player controller
    // and the integrity check ask for the concrete type. Both names lead to one singleton, so they
    // all work on the same device store.
    builder
        .Register<LocalClientStorageProvider>(
            [](IObjectResolver& resolver) {
                // The store is made once per container. The preference that
                // HashedFileSystemInitializer writes during start-up therefore has no effect on
                // the store already in use, only on the one made next time.
                return LocalStorageProviderFactory(Optional<Logger>(resolver), Optional<IObjectStore>(resolver))
                    .Create();
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Commons::Persistence::IStorageProvider>();
    builder.Register<IStoragePopups>(
        [](IObjectResolver& resolver) { return MakeUICoreStoragePopups(Optional<Logger>(resolver)); },
        Lifetime::Singleton);
    builder.Register<ICustomerIdSource>(
        [](IObjectResolver& resolver) {
            // The session may be absent, but the source is registered regardless. That lets the
            // error handler and the integrity check require an id source instead of handling a
            // missing one.
            return MakeSessionCustomerIdSource(Optional<Commons::Vantor::ISessionProvider>(resolver));
        },
        Lifetime::Singleton);
    builder
        .Register<StorageControllerErrorHandler>(
            [](IObjectResolver& resolver) {
                // Only the logger may be missing. The StorageConfiguration section is required,
                // and since the storage controller requires this handler, the whole player chain
                // depends on that section being registered.
                return std::make_shared<StorageControllerErrorHandler>(
                    Optional<Logger>(resolver), resolver.Resolve<IStoragePopups>(),
                    resolver.Resolve<
                        Commons::Configuration::IConfigurationDataProvider<Configuration::StorageConfiguration>>(),
                    resolver.Resolve<ICustomerIdSource>());
            },
            Lifetime::Singleton)
        .As<IStorageControllerErrorHandler>();
    builder
        .Register<UserPublicDataProvider>(
            [](IObjectResolver& resolver) {
                auto gameData = resolver.Resolve<IGameDataProvider>();
                // UserDataSource is read from the tweak data whenever the function runs. This
                // singleton therefore follows a change of the tuning value without being rebuilt.
                return std::make_shared<UserPublicDataProvider>(
                    [gameData] { return gameData->TweakData()->UserDataSource; }, resolver.Resolve<StorageProvider>(),
                    Optional<Commons::ServerTime::IServerTime>(resolver),
                    MakeGameServerStorageGateway(resolver.Resolve<Online::IStorageGatewayService>(),
                                                 resolver.Resolve<Online::IBackendSessionService>()));
            },
            Lifetime::Singleton)
        .As<IUserPublicDataProvider>();
    // Uses a factory because one constructor argument is a plain function returning bool, which is
    // made here from the tweak data. The class has no Dependencies list, unlike the other start-up
    // units of the player.
    builder
        .Register<Player::Initializers::HashedFileSystemInitializer>(
            [](IObjectResolver& resolver) {
                // The function captures the provider rather than the tweak data or the flag.
                // DisableHashedFileSystem is thus read when InitializeAsync runs, and the unit can
                // be built before the tweak data has its final values.
                auto gameData = resolver.Resolve<IGameDataProvider>();
                return std::make_shared<Player::Initializers::HashedFileSystemInitializer>(
                    Optional<Logger>(resolver), resolver.Resolve<IObjectStore>(),
                    Optional<GameStates::IEventManager>(resolver),
                    [gameData] { return gameData->TweakData()->DisableHashedFileSystem; },
                    resolver.Resolve<IStoragePopups>(), resolver.Resolve<LocalClientStorageProvider>(),
                    resolver.Resolve<ICustomerIdSource>());
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
}

namespace {

// The storage entry point over the device store and the cloud player storage.
std::shared_ptr<Storage::IPlayerStorageController> CreatePlayerStorageController(
    Runtime::DI::IObjectResolver& resolver) {
    using Logger = Commons::Logging::IDebugLogger;
    // Both stores, the client version and the error handler are required. Server time, logger and
    // event manager may each be null.
    auto controller = std::make_shared<PlayerStorageController>(
        resolver.Resolve<Storage::LocalClientStorageProvider>(), resolver.Resolve<Storage::StorageProvider>(),
        Storage::MakeClientVersionInformation(resolver.Resolve<Commons::Vantor::IClientVersionInformation>()),
        Storage::MakeLocatedPatchSources(), Optional<Commons::ServerTime::IServerTime>(resolver),
        resolver.Resolve<Storage::IStorageControllerErrorHandler>(), Optional<Logger>(resolver),
        Optional<GameStates::IEventManager>(resolver));
    // The resolver may be attached before it is ready: PlayerDataMergeResolverInitializer gives it
    // the popup and heuristics later in start-up. Because that unit initialises this same
    // singleton, the resolver does not have to be set again afterwards.
    controller->StorageController().SetConflictResolver(
        Optional<Storage::PlayerDataMergeResolverWithFallback>(resolver));
    return controller;
}

}  // namespace

// PlayerDataController resolves the storage controller, PlayerController resolves both, and the
// backend controller resolves PlayerController, each during construction. A new dependency that
// points back up this chain has to use LateResolve, as a plain Resolve would close a circle.
void PlayerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using Logger = Commons::Logging::IDebugLogger;
    // A singleton because the data controller, its cloud synchronizer and the player controller
    // all have to act on the same storage controller.
    builder.Register<Storage::IPlayerStorageController>(
        [](IObjectResolver& resolver) { return CreatePlayerStorageController(resolver); }, Lifetime::Singleton);
    builder
        .Register<PlayerUnlockedBirds>(
            [](IObjectResolver& resolver) {
                // IPlayerUnlockedBirds is resolved while PlayerDataController is being built. The
                // late lookup keeps the card repository, and whatever that needs, out of this
                // construction.
                return std::make_shared<PlayerUnlockedBirds>(
                    Runtime::DI::LateResolve<Cards::IGameCardRepository>(resolver));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<PlayerSagaWinningStreakProvider>(Lifetime::Transient).AsImplementedInterfaces();
    // Has to be a singleton. The start-up unit sets the heuristics on the instance it receives,
    // and the storage controller and player controller must hold that very instance; with a
    // transient one they would keep resolvers that were not initialised.
    builder.Register<Storage::PlayerDataMergeResolverWithFallback>(Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // No factory is needed here: the class names its constructor's arguments, in the same order,
    // in its Dependencies tuple. A change to one has to be made in the other.
    builder.Register<Player::Initializers::PlayerDataMergeResolverInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Player::Initializers::PlayerControllerInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<PlayerLevelProgress>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<MuteController::PlayerMuteController>(Lifetime::Singleton).AsSelf();
    // One instance stands behind all the names listed below, so code that asks for the document,
    // its storage or its cloud sync shares the same state. The interfaces are named one by one, so
    // a new one on the class can be resolved only after it is added here.
    builder
        .Register<PlayerDataController>(
            [](IObjectResolver& resolver) {
                auto storage = resolver.Resolve<Storage::IPlayerStorageController>();
                auto logger = Optional<Logger>(resolver);
                // The controller starts on a newly made PlayerData, so it has a document object
                // before anything is loaded. The leading colons pick the type from the global
                // namespace, whatever the enclosing player namespaces declare.
                auto controller = std::make_shared<PlayerDataController>(
                    std::make_shared<::PlayerData>(std::make_shared<PlayerDataConfiguration>(), false, false),
                    resolver.Resolve<IGameDataProvider>(), storage,
                    Optional<Commons::ServerTime::IServerTime>(resolver),
                    Storage::MakeClientVersionInformation(
                        resolver.Resolve<Commons::Vantor::IClientVersionInformation>()),
                    resolver.Resolve<Ports::Game::ICanLoseEnergyProviderFactory>(),
                    std::make_shared<Storage::PlayerDataCloudSynchronizer>(
                        logger, storage, Optional<Storage::IPlayerResourcesUploader>(resolver)),
                    Optional<GameStates::IEventManager>(resolver), logger, SagaEnergyNeighbours(resolver),
                    resolver.Resolve<IPlayerUnlockedBirds>());
                return controller;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IPlayerDataProvider>()
        .As<IPlayerDocumentProvider>()
        .As<IPlayerDataController>()
        .As<IPlayerDataStorageController>()
        .As<Commons::Persistence::IPlayerDataStorageController>()
        .As<IPlayerDataCloudSync>()
        .As<IPlayerFeatureBonusDataProvider>()
        .As<IPlayerBirdQueries>();
    // As with the data controller, all the names below lead to a single object, and the list has
    // to be extended by hand. AsSelf serves the backend, reporting and ban factories, which ask
    // for the concrete type.
    builder
        .Register<PlayerController>(
            [](IObjectResolver& resolver) {
                // Asked for first, as it brings up the storage chain beneath it. The concrete type
                // is needed for GetMaxCardLevel in the function further down.
                auto dataController = resolver.Resolve<PlayerDataController>();
                // Of the services in this bundle, the session manager, game data, device store and
                // merge resolver are required. The other looked-up services may be null, so
                // PlayerController has to check them before use.
                PlayerController::Services services;
                services.SessionManager = resolver.Resolve<Backend::Vantor::ISessionManager>();
                services.GameData = resolver.Resolve<IGameDataProvider>();
                services.LocalStorage = resolver.Resolve<Storage::LocalClientStorageProvider>();
                services.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
                services.VersionInformation = Optional<Commons::Vantor::IVersionInformation>(resolver);
                services.ConsentController = Optional<Backend::Compliance::IConsentController>(resolver);
                services.MergeResolver = resolver.Resolve<Storage::PlayerDataMergeResolverWithFallback>();
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                services.Logger = Optional<Logger>(resolver);
                // The optional feature services from here on are looked up at once, during this
                // construction. None of them may itself need PlayerController while being built;
                // one that does has to be reached through LateResolve, like the clan model of the
                // backend controller.
                services.CostumeController = Optional<Costumes::ICostumeSetController>(resolver);
                services.Eraser = Optional<Commons::Vantor::EraserController>(resolver);
                services.FeatureGates = Optional<Saga::IFeatureGateLocator>(resolver);
                services.BirdPowers = Optional<Cards::IBirdPowers>(resolver);
                services.FlockPowers = Optional<Flock::ITotalFlockPowers>(resolver);
                services.BirdIds = Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver);
                services.LiveEventStatus = Optional<Events::ILiveEventPlayerStatusAnalytics>(resolver);
                services.GuestBirdController = Optional<Saga::IInitializableGuestBirdController>(resolver);
                services.GuestBirdCollectionController = Optional<Saga::IGuestBirdCollectionController>(resolver);
                services.GuestBirdUnlocks = Optional<Saga::IGuestBirdUnlocks>(resolver);
                services.RewardFactory = Optional<Rewards::IConfiguredRewardFactory>(resolver);
                services.Social.BackendCache = Optional<Backend::Vantor::IBackendCache>(resolver);
                services.Social.PublicData = Optional<Storage::IUserPublicDataProvider>(resolver);
                // Copies the field set above, so this line has to stay after that assignment;
                // moved before it, the social part would get a null logger.
                services.Social.Logger = services.Logger;
                // The function below must not own the data controller, so holding on to it does
                // not prolong that controller's life. Once the controller is gone the function
                // answers 0, which callers have to read as no known level rather than as a real
                // maximum.
                std::weak_ptr<PlayerDataController> weak = dataController;
                services.Social.MaxCardLevel = [weak] {
                    auto controller = weak.lock();
                    return controller ? controller->GetMaxCardLevel() : 0;
                };
                // The bundle is moved away here, so every field, those of Social included, has to
                // be set before this line.
                return std::make_shared<PlayerController>(std::move(services), dataController,
                                                          resolver.Resolve<Storage::IPlayerStorageController>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IPlayerController>()
        .As<IPlayerEnergyController>()
        .As<IPlayerEnergyTimer>()
        .As<IPlayerUnlockedSpell>()
        .As<ILocalPlayerIdentity>()
        .As<IMaxCardLevelProvider>()
        .As<IPlayerTransactions>()
        .As<IPlayerSpells>()
        .As<IGameCardRepository>()
        .As<IGameCardAvailabilityEvaluator>()
        .As<IPlayerLoginController>()
        .As<IPlayerCloudSetup>();
    builder.Register<ClanAgeRestrictionProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    // The backend player comes with the player because its factory requires PlayerController.
    // Whoever installs PlayerInstaller must not install BackendPlayerInstaller too, or its
    // services and start-up unit would be registered twice.
    BackendPlayerInstaller().Install(builder);
}

void BackendPlayerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // AsSelf is what BackendPlayerInitializer and the profile login handler rely on, since both
    // take the concrete controller.
    builder
        .Register<BackendPlayers::BackendPlayerController>(
            [](IObjectResolver& resolver) {
                BackendPlayers::BackendPlayerController::Services services;
                // The session manager and the player service are required, as is PlayerController
                // further down. Server time, age restriction, events, logger, server configuration
                // and popups may be null.
                services.Session = resolver.Resolve<Backend::Vantor::ISessionManager>();
                services.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
                services.ClanAgeRestriction = Optional<Online::Model::IClanAgeRestrictionProvider>(resolver);
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
                services.PlayerService = resolver.Resolve<Online::IPlayerService>();
                services.ServerConfiguration = Optional<
                    Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>>(
                    resolver);
                services.Popups = Optional<UI::Ports::IAccountPopups>(resolver);
                // Resolving here builds PlayerController first if it does not exist yet. Only a
                // weak pointer is kept, so the callback does not own the player controller and the
                // two objects do not keep each other alive through it.
                std::weak_ptr<PlayerController> player = resolver.Resolve<PlayerController>();
                services.Neighbours.UpdatePrivatePlayerProfile =
                    [player](const GameServer::Common::Models::Players::PrivatePlayerProfile& profile) {
                        // A profile that arrives after the player controller has gone is dropped
                        // silently.
                        if (auto controller = player.lock()) controller->UpdatePrivatePlayerProfile(profile);
                    };
                // The clan model needs this controller in turn: it is reached when first used.
                Runtime::DI::LateService<BackendPlayers::IClanModels> clans =
                    Runtime::DI::LateResolve<BackendPlayers::IClanModels>(resolver);
                // Captures the lookup by value, because the local variable is gone by the time the
                // callback first runs. Both optionals are passed on as they are, so an empty one
                // reaches the clan model as empty.
                services.Neighbours.UpdateClanModels =
                    [clans](const std::optional<GameServer::Common::Models::Clans::Clan>& clan,
                            const std::optional<GameServer::Common::Models::Clans::Clan>& requestedClan) {
                        // Without a clan model the update is dropped.
                        if (auto models = clans()) models->UpdateClanModels(clan, requestedClan);
                    };
                services.Neighbours.RequestedClan = [clans]() {
                    // A missing model gives nullopt, the same answer as a model with no requested
                    // clan, so the caller cannot tell the two apart.
                    auto models = clans();
                    return models ? models->RequestedClan() : std::nullopt;
                };
                return std::make_shared<BackendPlayers::BackendPlayerController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<BackendPlayers::IGameServerStatusProvider>()
        .As<BackendPlayers::IBackendPlayerClanRecord>()
        .As<BackendPlayers::IBackendPlayerProvider>()
        .As<BackendPlayers::IEagleCoinsRepository>()
        .As<BackendPlayers::IReadOnlyEagleCoinsRepository>()
        .As<BackendPlayers::IBackendPlayerFlockpowerController>();
    // The factory above only builds the controller. Its Initialize is called by this unit, in the
    // late initialization group, so the registration is needed for the controller to start.
    builder.Register<Player::Initializers::BackendPlayerInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void PlayerAgeInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Bound to one named interface. The registrations below offer whatever interfaces their
    // classes implement, so adding an interface to one of those classes also changes what the
    // container can resolve.
    builder.Register<Commons::Vantor::ConsentsAdapter>(Runtime::DI::Lifetime::Singleton)
        .As<Commons::Vantor::IConsentsAdapter>();
    using namespace Backend::Compliance;
    // Transient, so consumers may get separate providers and must not count on state kept in one.
    // The controllers that follow are singletons, and their consumers share one instance.
    builder.Register<FeatureConsentsConfigurationProvider>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<FeatureAccessController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<DisabledFeaturesController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlayerAgeInfoAnalytics>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

void GameDataInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Has to be one instance for loading and reading. Factories in the other installers capture
    // the game data provider and read its tweak data much later, and a second instance would not
    // see what was loaded into the first.
    builder.Register<GameDataProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    // PlayerDataMergeResolverInitializer is ordered after this unit, so both belong in the same
    // container for that order to have an effect.
    builder.Register<Player::GameDataInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Storage::AppConfigLocalStore>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Commons::Vantor::VantorAppConfigProvider>(Runtime::DI::Lifetime::Singleton)
        .As<Backend::Vantor::IAppConfigProvider>();
    builder.Register<GameMasterDataSynchronizer>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<GameMasterDataSynchronizerConfigurationProvider>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

// Reporting with its flow, the ban popup's factory, the login-and-ban check the online features run
// first, the platform sign-in entry point and the shared popups of the account screens.
void ReportingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Reporting::ReportingController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Made for this controller alone and not registered, so it cannot be resolved
                // elsewhere. It needs both the locale and the CommSiftConfiguration section.
                auto language = std::make_shared<Reporting::CommSiftLanguage>(
                    resolver.Resolve<Frameworks::Localization::ILocale>(),
                    resolver.Resolve<
                        Commons::Configuration::IConfigurationDataProvider<Configuration::CommSiftConfiguration>>());
                // The identity is PlayerController itself, seen through its interface. Resolving
                // ILocalPlayerIdentity would lead to the same singleton; the cast goes from class
                // to interface, so it has no failing case at run time.
                return std::make_shared<Reporting::ReportingController>(
                    resolver.Resolve<Online::IBackendReportingService>(),
                    std::static_pointer_cast<ILocalPlayerIdentity>(resolver.Resolve<PlayerController>()), language);
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<Authentication::ThirdPartyAuthenticator>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The driver is created once, on first use, and stays for the life of the
                // singleton. The advisor is made even when no UI core is registered and then wraps
                // a null one; the localization may be null as well.
                return std::make_shared<Authentication::ThirdPartyAuthenticator>(
                    Authentication::ThirdPartyAuthenticationDriverFactory::CreateConnectToDeviceSpecificPlatform(
                        std::make_shared<Account::UICoreAdvisor>(Optional<UI::IUICore>(resolver)),
                        Optional<Frameworks::Localization::ILocalizationAdapter>(resolver)));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Authentication::IThirdPartyAuthenticator>();
    builder.Register<Account::ApplicationUrlOpener>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // The interface alone would not do: the ReportCommSift factory takes the concrete type,
    // because it calls MakeMessageView on it.
    builder
        .Register<Reporting::UICoreReportPopups>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Reporting::UICoreReportPopups>(Optional<UI::IUICore>(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Reporting::IReportPopups>();
    builder.Register<UI::Ports::IAccountPopups>(
        [](Runtime::DI::IObjectResolver& resolver) {
            // The popups object exists even with no UI core behind it, so the login, report and
            // erasure services can require IAccountPopups. The backend controller takes it as
            // optional and therefore also works in a container without this installer.
            return std::make_shared<Account::UICorePopups>(Optional<UI::IUICore>(resolver));
        },
        Runtime::DI::Lifetime::Singleton);
    builder
        .Register<Reporting::ReportCommSift>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto reportPopups = resolver.Resolve<Reporting::UICoreReportPopups>();
                // Both pointers lead to the same popups. The strong one is passed on as the report
                // popups, while the weak one lets the function below make message views without
                // owning them.
                std::weak_ptr<Reporting::UICoreReportPopups> views = reportPopups;
                return std::make_shared<Reporting::ReportCommSift>(
                    resolver.Resolve<Reporting::ReportingController>(), reportPopups,
                    resolver.Resolve<UI::Ports::IAccountPopups>(),
                    std::make_shared<Account::UICoreAdvisor>(Optional<UI::IUICore>(resolver)),
                    resolver.Resolve<Reporting::IClanChatMessages>(),
                    resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>(),
                    [views]() -> std::shared_ptr<Reporting::IPlayerReportingMessageView> {
                        auto popups = views.lock();
                        // Null means that the popups are gone and there is no view to show, so the
                        // caller has to expect it.
                        return popups ? popups->MakeMessageView() : nullptr;
                    });
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<Players::Banning::BanPopupFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Weak for the same reason as in the backend controller: the function below must
                // not keep the player alive.
                std::weak_ptr<PlayerController> player = resolver.Resolve<PlayerController>();
                return std::make_shared<Players::Banning::BanPopupFactory>(
                    [player] {
                        // The id is read when the popup text needs it, not when the factory is
                        // built, so one that becomes known after login is still picked up. The
                        // word unknown stands in only when the controller is gone; an empty id
                        // from a live controller is passed on as empty.
                        auto controller = player.lock();
                        return controller ? controller->CustomerId() : std::string("unknown");
                    },
                    resolver.Resolve<Backend::Compliance::IConsentController>(),
                    std::make_shared<Players::Banning::GameDataTweakDataSource>(resolver.Resolve<IGameDataProvider>()),
                    resolver.Resolve<UI::Ports::IUrlOpener>(),
                    resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<PlayerProfile::PlayerProfileLoginHandler>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Resolving the concrete backend controller brings up PlayerController and the
                // storage chain with it, so this installer depends on the registrations of
                // PlayerInstaller.
                return std::make_shared<PlayerProfile::PlayerProfileLoginHandler>(
                    resolver.Resolve<BackendPlayers::BackendPlayerController>(),
                    resolver.Resolve<UI::Ports::IAccountPopups>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<PlayerProfile::IPlayerProfileLoginHandler>();
    builder
        .Register<Account::DataErasurePopupFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The consent and eraser controllers are required here, although PlayerController
                // takes both as optional. A container without them can still build the player, but
                // not this factory.
                auto consent = resolver.Resolve<Backend::Compliance::IConsentController>();
                auto erasure = std::make_shared<Account::EraserControllerActions>(
                    resolver.Resolve<Commons::Vantor::EraserController>());
                auto popups = resolver.Resolve<UI::Ports::IAccountPopups>();
                auto advisor = std::make_shared<Account::UICoreAdvisor>(Optional<UI::IUICore>(resolver));
                auto localization = resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>();
                // The services are looked up once and copied into the function, which shares them
                // among its popups. Each call makes a new popup and asks for the platform store at
                // that moment. The resolver is not used inside, so nothing refers to it after this
                // factory returns.
                return std::make_shared<Account::DataErasurePopupFactory>([=] {
                    return std::make_shared<Account::GUIDataErasurePopup>(
                        consent, erasure, popups, advisor, localization, Bootstrap::PlatformStoreProvider::Get());
                });
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace Brask::Tezra::Player::Wirework
