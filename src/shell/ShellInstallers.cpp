/*
 * The installers fill the dependency container with the services of the asset framework, the start
 * screen, the saga map and the launch. Install mostly records registrations; the factory lambdas
 * run later, when the container makes the object. In those lambdas Resolve marks a service as
 * required, while TryResolve leaves the pointer null when the container has none, and that null is
 * either replaced or passed on. Start-up units are registered by their interfaces, so that
 * start-up can find them without knowing their classes. Services that are loaded or replaced after
 * construction are reached through weak pointers, functions or the service locator, and are read
 * at the time of use.
 */
#include "shell/ShellInstallers.h"

#include "backend/compliance/Eraser.h"
#include "backend/assets/CorvaneAssetLoader.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IManifestPathProvider.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/AssetLoader.h"
#include "commons/assets/BundleManifestInitializer.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "commons/assets/OverridableAssetProvider.h"
#include "commons/assets/StreamingAssetsBundleAssetProvider.h"
#include "runtime/di/EntryPoints.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "shell/app/DailyQuestToast.h"
#include "shell/app/GemBalanceAnalytics.h"
#include "shell/app/NetworkIdentity.h"
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"
#include "store/billing/PaymentController.h"
#include "platform/permissions/AndroidPermissions.h"
#include "shell/app/ShellServices.h"
#include "shell/app/UnhandledExceptionService.h"
#include "engine/PlayerPrefs.h"
#include "player/account/AccountPopups.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/launch/LaunchInitializer.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "ui/core/IUICore.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "rewards/ui/RewardArtFactories.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "game/run/setup/EnergyRules.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/catalogue/PlayerSections.h"
#include "saga/catalogue/SagaProgression.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "ui/ports/flock/BirdLists.h"
#include "saga/catalogue/LazySagaLevelCompletionNotifier.h"
#include "backend/compliance/FeatureAccess.h"
#include "game/ports/audio/LaunchAudioEventHandler.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/RootServices.h"
#include "player/document/PlayerProgress.h"
#include "saga/levels/SagaLevelIndex.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapLauncher.h"
#include "backend/config/VersionInformation.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/splash/ISplashManager.h"
#include "flock/avatars/Avatars.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "season_pass/core/LaunchSeasonPass.h"
#include "shell/launch/LaunchProgressBarHandler.h"
#include "ui/core/UICore.h"
#include "shell/launch/LaunchStateSteps.h"
#include "backend/vantor/ISessionManager.h"
#include "shell/map_menu/SagaController.h"
#include "backend/ports/player/PlayerLogin.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "saga/map_events/SagaMapEventController.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "commons/assets/IAssetLoader.h"
#include "saga/map/WorldMapLauncher.h"
#include "shell/ShellInitializers.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "server/client/status/ServerNotifications.h"
#include "backend/BackendInitializers.h"
#include "shell/startup/StartupController.h"
#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "backend/ports/rewards/RewardMapper.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/vantor/ISessionManager.h"
#include "runtime/tasks/Task.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerController.h"
#include "store/offers/OfferController.h"
// Last: they open the UI's namespace StartScreen, which hides the shell's from headers that follow.
#include "shell/launch/LaunchStateLateInitializer.h"
#include "ui/popups/StartScreenBackground.h"

namespace Brask::Frameworks::Assets::Wirework {

// The loader and the start-up unit are published by their interfaces, the bundle classes by their
// own type. A constructor that names one of those bundle classes depends on its AsSelf.
void AssetsFrameworkInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Brask::Frameworks::Assets::Initializers::AssetFrameworkInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<AssetLoader>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    using Runtime::DI::Lifetime;
    builder.Register<AssetBundles::AssetBundleLoader>(Lifetime::Singleton).AsSelf();
    builder.Register<AssetBundles::OverridableAssetProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<AssetBundles::StreamingAssetsBundleAssetProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<AssetBundles::BundledAssetProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<AssetBundles::BundleManifestLoader>(Lifetime::Singleton).AsSelf();
    builder.Register<AssetBundles::BundledAssetLocator>(Lifetime::Singleton).AsSelf();
    // AssetFrameworkInitializer asks for this class by name, hence AsSelf. As a singleton, the
    // instance that start-up runs is the one any other taker gets.
    builder.Register<AssetBundles::BundleManifestInitializer>(Lifetime::Singleton).AsSelf();
}

}  // namespace Brask::Frameworks::Assets::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

void InGameCurrencyAnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Inventories::Analytics::InGameCurrencyBalanceEventHandler>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

// The factory is published by its interfaces because the registration below resolves it through
// IAdvisoryBirdPresenterFactory.
void AdvisoryBirdInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<AdvisoryBird::AdvisoryBirdPresenterFactory>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // Features that take a presenter rather than the factory get a new one each.
    builder
        .Register<StartScreen::IAdvisoryBirdPresenter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return resolver.Resolve<StartScreen::IAdvisoryBirdPresenterFactory>()->Create();
            },
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
}

// The audio adapter is a singleton, so all takers of its interfaces share one.
void ChapterUnlockedPopupInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<ChapterUnlockedAudioAdapter>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

// The controller with its screens: the event presenter and the out-of-birds content.
void PigThiefInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // PigThiefInitializer takes the controller by class and other features by interface. Both
    // forms lead to the same singleton, so the one initialized at start-up is the one the game
    // uses. Making it transient would hand out controllers that were never initialized.
    builder
        .Register<Saga::PigThiefController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Saga::PigThiefController>(Saga::PigThiefController::Services::From(resolver));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<StartScreen::Initializers::PigThiefInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // The event's screens on the map, one for the application (the progress bar finds it through
    // the service locator).
    builder
        .Register<Saga::PigThiefEventPresenter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Of these services the analytics are required and the rest are optional or made
                // on the spot. Server time, locale and asset loader stay null when the container
                // has none, and the presenter receives them that way.
                Saga::PigThiefEventPresenter::Services services;
                services.PopupStack = std::make_shared<UI::LazyPopupStackAdapter>();
                resolver.TryResolve(services.RewardContainerFactory);
                // A missing factory is replaced by a new default one, so this field is never null
                // when the presenter is built.
                if (!services.RewardContainerFactory) {
                    services.RewardContainerFactory = std::make_shared<Rewards::UI::RewardContainerFactory>();
                }
                resolver.TryResolve(services.ServerTime);
                services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
                resolver.TryResolve(services.Locale);
                // If nothing has asked for the analytics before, this call makes them, and with
                // that fixes which logger and level services they get.
                services.Analytics = resolver.Resolve<Saga::PigThiefAnalytics>();
                resolver.TryResolve(services.AssetLoader);
                return std::make_shared<Saga::PigThiefEventPresenter>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Each run of the event's level that runs out of birds gets new content providers.
    builder.Register<Saga::PigThiefOutOfBirdsContentFactory>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The pig thief's analytics, one for the application, over the analytics and level facts of
    // the service locator when it is first made.
    builder
        .Register<Saga::PigThiefAnalytics>(
            [](Runtime::DI::IObjectResolver&) {
                // The four services are read from the locator once, for the singleton's whole
                // life. Whatever is put into the locator after this moment is not passed on, so
                // the first resolve has to come after they are set.
                return std::make_shared<Saga::PigThiefAnalytics>(
                    ::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                    ::ServiceLocator<Analytics::ISessionAnalytics>::Service(),
                    ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
                    ::ServiceLocator<Levels::ILevelInfoProvider>::Service());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace Brask::Tezra::StartScreen::Wirework

namespace Brask::Tezra::UnhandledException::Wirework {

// The configuration provider and the popup factory can be had by interface only, the service
// itself by its class.
void UnhandledExceptionServiceInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<UnhandledExceptionServiceConfigurationProvider>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<UnhandledExceptionPopupFactory>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // An entry point, so that the container ticks it every frame.
    builder.RegisterEntryPoint<UnhandledExceptionService>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

}  // namespace Brask::Tezra::UnhandledException::Wirework

namespace Brask::Tezra::UIWidgets::Wirework {

// ToastUIInitializer gives the UI root to the handler it is built with. The handler must stay a
// singleton, or other takers would get one that has no root; the initializer can be transient, as
// it keeps no state of its own.
void WidgetInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<UIWidgets::ToastUIHandler>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<UIWidgets::Initializers::ToastUIInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::UIWidgets::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

namespace {

// Builds the pickup provider around a function that collects its services anew at each call. The
// function captures the player data provider and the unlocked birds strongly, but the game data
// and the card repository weakly, so the provider does not keep those two alive.
std::shared_ptr<Saga::SagaPickupProvider> MakeSagaPickupProvider(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<Player::IPlayerDataProvider> playerData = resolver.Resolve<Player::IPlayerDataProvider>();
    std::weak_ptr<Player::IGameDataProvider> gameData = resolver.Resolve<Player::IGameDataProvider>();
    std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds;
    resolver.TryResolve(unlockedBirds);
    std::shared_ptr<Cards::IGameCardRepository> cardRepository;
    resolver.TryResolve(cardRepository);
    // A weak pointer made from a null one locks to null as well, so the single check in the
    // function covers both a repository that was never registered and one that is gone.
    std::weak_ptr<Cards::IGameCardRepository> cards = cardRepository;
    // The provider is made with the container, before the master configuration and the player are
    // loaded; it reads its services again before each map build, when both are there.
    auto read = [playerData, gameData, unlockedBirds, cards]() {
        Saga::SagaPickupProvider::Services services;
        const std::shared_ptr<Player::IPlayerDataProvider>& player = playerData;
        // The locked pointer is held until the function returns, so the game data cannot go away
        // between the readiness check and the read of its configuration.
        auto game = gameData.lock();
        const bool gameReady = game && game->IsInitialized();
        // While the game data is gone or not initialized, BirdUnlocks keeps its default value. The
        // same flag guards the bird collection further down.
        if (gameReady) {
            if (auto configuration = game->BirdUnlockConfiguration()) services.BirdUnlocks = *configuration;
        }
        // These two are handed over even before the player is loaded, because they wrap the player
        // data provider and not the loaded data.
        services.BirdUnlockData = std::make_shared<Saga::PlayerSectionOrNull<Player::BirdUnlockData>>(player);
        services.Progress = std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(player);
        // Read from the locator at each call, so level resources that are set or replaced later
        // are picked up by the next one.
        services.Levels = ::ServiceLocator<Saga::ILevelResources>::Service();
        services.UnlockedBirds = unlockedBirds;
        // Without the master configuration and the player there is no bird to open yet.
        if (gameReady && std::dynamic_pointer_cast<::PlayerData>(player->GetPlayerData())) {
            if (auto repository = cards.lock())
                services.CoreBirdCollection = Cards::CardCollection(repository->GetCards(Cards::CardTypes::CoreBirds));
            // The count comes from the full list of core birds and not from the cards. With a list
            // of 8 birds it is 8, even if the repository is gone and the collection has stayed at
            // its default.
            services.CoreBirdCount = static_cast<int32_t>(Flock::CoreBirds::All().size());
        }
        return services;
    };
    // The function is only stored here, not called, so making the provider reads neither the
    // master configuration nor the player.
    return std::make_shared<Saga::SagaPickupProvider>(Saga::SagaPickupProvider::ServicesSource(std::move(read)));
}

}  // namespace

// Registers the saga map's services: the data sources first, then the map controller built on
// them, then the launcher and the screen controller that use it. The factories resolve one another
// through the container, so the singletons made here are shared between them.
void SagaInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // Published only as ILevelPickupsDataController, so it can't be resolved by class. Both
    // arguments wrap providers, which lets the controller be made before the data behind them is
    // loaded.
    builder
        .Register<Saga::LevelPickupsDataController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Saga::LevelPickupsDataController>(
                    std::make_shared<Player::ConfigurationDataProvider<Saga::LevelPickupsConfiguration>>(
                        resolver.Resolve<Player::IGameDataProvider>()),
                    std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()));
            },
            Lifetime::Singleton)
        .As<Saga::ILevelPickupsDataController>();
    builder.Register<Saga::SagaPickupProvider>(MakeSagaPickupProvider, Lifetime::Singleton).AsSelf();
    builder
        .Register<Saga::PlayerSagaMapController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Resolve returns a shared pointer that is kept here only as a weak one, so the
                // function below does not extend the life of the game data.
                std::weak_ptr<Player::IGameDataProvider> gameData = resolver.Resolve<Player::IGameDataProvider>();
                return std::make_shared<Saga::PlayerSagaMapController>(
                    [gameData]() -> std::shared_ptr<const Configuration::TweakDataConfiguration> {
                        // Gives null while the game data is gone or not yet initialized, and the
                        // current tweak data afterwards. A caller that got null can therefore ask
                        // again later, and must not take the first null as final.
                        auto data = gameData.lock();
                        return data && data->IsInitialized() ? data->TweakData() : nullptr;
                    },
                    resolver.Resolve<Saga::LevelCatalogue>(),
                    std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()),
                    resolver.Resolve<Saga::SagaPickupProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Saga::ISagaMapInfoProvider>();
    // The registered type is the general index and the object made is the catalogue version. The
    // lambda's return type is spelled out so that it yields the registered type. The catalogue is
    // optional here, whereas the map controller above requires it.
    builder
        .Register<Saga::SagaLevelIndex>(
            [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<Saga::SagaLevelIndex> {
                std::shared_ptr<Saga::LevelCatalogue> catalogue;
                resolver.TryResolve(catalogue);
                return std::make_shared<Saga::CatalogueSagaLevelIndex>(std::move(catalogue));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Both the map controller and the master data are optional, so the launcher can be made
    // without them and then holds null pointers. It is published by interface only.
    builder
        .Register<Saga::WorldMapLauncher>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Saga::PlayerSagaMapController> sagaMap;
                resolver.TryResolve(sagaMap);
                std::shared_ptr<Player::IGameMasterDataProvider> masterData;
                resolver.TryResolve(masterData);
                return std::make_shared<Saga::WorldMapLauncher>(std::move(sagaMap), std::move(masterData));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<Saga::LazySagaLevelCompletionNotifier>(Lifetime::Singleton).AsImplementedInterfaces();
    // A missing access controller is passed on as null, so the map controller for feature access
    // has to cope without one.
    builder
        .Register<Saga::SagaMapFeatureAccessController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Backend::Compliance::IFeatureAccessController> access;
                resolver.TryResolve(access);
                return std::make_shared<Saga::SagaMapFeatureAccessController>(std::move(access));
            },
            Lifetime::Singleton)
        .As<Saga::ISagaMapFeatureAccessController>();
    builder
        .Register<Saga::Controllers::SagaController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // What the container has; the rest comes from the service locator at each Init.
                Saga::Controllers::SagaController::Services services;
                // The event manager is the one service the saga controller can't be made without;
                // those read by TryResolve below stay null when they are not registered.
                services.Events = resolver.Resolve<GameStates::IEventManager>();
                resolver.TryResolve(services.RunManager);
                resolver.TryResolve(services.Assets);
                resolver.TryResolve(services.MapEvents);
                resolver.TryResolve(services.GameData);
                resolver.TryResolve(services.Startup);
                resolver.TryResolve(services.ErrorPopup);
                resolver.TryResolve(services.Cloud);
                resolver.TryResolve(services.Player);
                std::shared_ptr<Brask::Tezra::Offers::OfferController> offers;
                resolver.TryResolve(offers);
                // Without an offer controller ActivateNewOffer stays unset, so it has to be
                // checked before a call.
                if (offers) {
                    std::shared_ptr<Brask::Tezra::Player::PlayerController> player;
                    resolver.TryResolve(player);
                    // The player is optional and is asked at each call, so a change in spending
                    // status counts from the next call. For level 12, just completed, with no
                    // player controller registered, the offer controller gets 12, None, false and
                    // true. The function holds both controllers strongly, so they live at least as
                    // long as it does.
                    services.ActivateNewOffer = [offers, player](int32_t levelNumber, bool completedLevel) {
                        std::shared_ptr<Brask::Tezra::Offers::OfferBase> activated;
                        offers->TryActivateNewOffer(
                            levelNumber, static_cast<int32_t>(Brask::Tezra::StartScreen::StartScreenEntryAction::None),
                            player && player->IsSpender(), completedLevel, activated);
                        // The success flag of TryActivateNewOffer is dropped; the result is
                        // whatever offer it stored, or null if it stored none.
                        return activated;
                    };
                }
                std::shared_ptr<Brask::Tezra::Payment::PaymentController> payments;
                resolver.TryResolve(payments);
                // Without a payment controller neither of the two functions is set. An unset
                // BillingInitialized thus means that there is no billing, while one that returns
                // false means that billing is not ready or has gone.
                if (payments) {
                    // The functions are kept inside the saga controller, and a weak pointer keeps
                    // them from holding the payment controller alive. Once that is gone, the first
                    // returns false and the second does nothing.
                    std::weak_ptr<Brask::Tezra::Payment::PaymentController> weakPayments = payments;
                    services.BillingInitialized = [weakPayments] {
                        auto held = weakPayments.lock();
                        return held && held->IsInitialized();
                    };
                    services.ApplyProductFilter = [weakPayments] {
                        if (auto held = weakPayments.lock()) held->ApplyProductFilter();
                    };
                }
                return std::make_shared<Saga::Controllers::SagaController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

// The list is a singleton, so the names the start-up unit fills in are the ones readers of the
// list see.
void TerrainBlocklistInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Terrain::Blocklist::TerrainBlocklist>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // A lambda is needed because the unit declares no Dependencies: its reader is a function that
    // the container can't supply by type.
    builder
        .Register<StartScreen::Initializers::TerrainBlocklistInitializer>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The asset loader is optional and held weakly, as the unit's reader may outlive
                // it.
                std::shared_ptr<Backend::Assets::CorvaneAssetLoader> loader;
                resolver.TryResolve(loader);
                std::weak_ptr<Backend::Assets::CorvaneAssetLoader> weakLoader = loader;
                // The list is resolved by interface, and the unit casts it back to
                // TerrainBlocklist. If another implementation is registered in its place, the cast
                // gives null and the unit fills in nothing, without an error.
                return std::make_shared<StartScreen::Initializers::TerrainBlocklistInitializer>(
                    resolver.Resolve<Terrain::Blocklist::ITerrainBlocklist>(), [weakLoader](const std::string& name) {
                        // No loader, a loader that is gone and a file that is not cached all end
                        // in the same empty string, at which the unit stops before parsing.
                        auto held = weakLoader.lock();
                        // A file that is not there leaves the list empty without an error.
                        auto text = held ? held->TryLoadTextFromCachedAsset(name) : std::nullopt;
                        return text.value_or(std::string());
                    });
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::StartScreen::Wirework

namespace Brask::Tezra::Permissions::Wirework {

// The unit asks for the Android permissions class by name, so that one needs AsSelf. Both are
// transient, so each unit made gets its own.
void PermissionsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Permissions::Initializers::PermissionsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Platform::Permissions::AndroidPermissionsInitializer>(Runtime::DI::Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::Permissions::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

void GameDirectorInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // First-time tutorials are switched off on the device below 1.
    if (Engine::PlayerPrefs::GetInt(kFtueEnabledKey, 1) < 1) {
        // The choice is made once, while the container is being filled: a later change of the
        // preference has no effect until the container is built again. A device without the key
        // reads the default 1 and gets the tutorial director; a stored 0 leads to this branch.
        builder.Register<GameStates::DefaultDirector>(Lifetime::Singleton).AsImplementedInterfaces();
    } else {
        builder.Register<GameStates::TutorialDirector>(Lifetime::Singleton).AsImplementedInterfaces();
    }
    // The unit takes the director by its base type, so it works with whichever of the two was
    // registered.
    builder.Register<StartScreen::Initializers::DirectorInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

// Registers the launch initializer, the steps of the launch and the start-up units that belong to
// it. The order of these lines is not the order of running: the units of the shell state theirs in
// DescribeType.
void LaunchGameStateInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<GameStates::Initializers::LaunchInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    // The launch initializer and the early tutorial check reach these two through their ports.
    builder.Register<::Launch::GameState::LaunchStateLateInitializer>(Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<::Launch::GameState::LaunchStateAudioInitializer>(Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
    // This step and the three after it are published by class only, so their users have to name
    // the class to get one. Being transient, they are made anew for each user and can't share
    // state through their fields.
    builder.Register<::Launch::GameState::LaunchStateFrameAssetInitializer>(Lifetime::Transient).AsSelf();
    builder.Register<::Launch::LaunchStateMissingAssetsDownloader>(Lifetime::Transient).AsSelf();
    builder.Register<::Launch::GameState::LaunchStateSeasonPassInitializer>(Lifetime::Transient).AsSelf();
    builder.Register<::Brask::Tezra::UI::StartScreen::StartScreenAssetDownloader>(Lifetime::Transient).AsSelf();
    // The handler has to be a singleton: its initializer gives it the popup and puts it into the
    // service locator, and a second instance would have no popup.
    builder.Register<::Launch::LaunchProgressBarHandler>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<::Launch::LaunchProgressBarHandlerInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    // The unit that records the app version is found by start-up through its interface, like the
    // progress bar unit above.
    builder.Register<StartScreen::Initializers::RequiredAssetsDownloadInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::StartScreen::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

namespace {

// Puts the identity into the service locator while the container lives.
class LocatedNetworkIdentity final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<::NetworkIdentity::INetworkIdentity>>;
    explicit LocatedNetworkIdentity(std::shared_ptr<::NetworkIdentity::INetworkIdentity> identity)
        : m_identity(std::move(identity)) {}
    // Takes the identity out again, but only where the locator still holds this very one. If a
    // second container has started meanwhile and set its own identity, the comparison fails and
    // the newer entry stays.
    ~LocatedNetworkIdentity() override {
        if (::ServiceLocator<::NetworkIdentity::INetworkIdentity>::Service() == m_identity)
            ::ServiceLocator<::NetworkIdentity::INetworkIdentity>::SetService(nullptr);
        // The two locator entries can be replaced independently of each other, so each is compared
        // and cleared on its own.
        if (::ServiceLocator<StartScreen::INetworkIdentity>::Service() == m_identity)
            ::ServiceLocator<StartScreen::INetworkIdentity>::SetService(nullptr);
    }
    // Stores one object under two interfaces, because users look it up by either. Until the
    // container calls Start, the locator doesn't have this identity.
    void Start() override {
        ::ServiceLocator<::NetworkIdentity::INetworkIdentity>::SetService(m_identity);
        ::ServiceLocator<StartScreen::INetworkIdentity>::SetService(m_identity);
    }

private:
    // This strong reference keeps the identity alive until the destructor has compared it, so a
    // match there can't come from another object that reuses its address.
    std::shared_ptr<::NetworkIdentity::INetworkIdentity> m_identity;
};

}  // namespace

// The first registration decides which identity the application has; another implementation can be
// put in there without touching the locator code.
void NetworkIdentityInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<::NetworkIdentity::NullNetworkIdentity>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    // Nothing asks for this class, which is local to this file, so a plain registration would
    // never get it made. As an entry point it is made and started by the container itself.
    builder.RegisterEntryPoint<LocatedNetworkIdentity>();
}

}  // namespace Brask::Tezra::StartScreen::Wirework
