#include "client/GameLifetimeScope.h"

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "analytics/AnalyticsInitializers.h"
#include "analytics/AnalyticsInstallers.h"
#include "analytics/consent/AppTrackingPrompt.h"
#include "analytics/consent/ConsentServices.h"
#include "analytics/consent/PlayerSupport.h"
#include "ui/core/UIOperation.h"
#include "analytics/telemetry/PerformanceMonitor.h"
#include "analytics_hub/crash/CrashMetadataApplicationEventsProxy.h"
#include "analytics_hub/crash/GameStateMetadataCollector.h"
#include "analytics_hub/funnel/FtueFunnelManager.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/popups/PopupEntryPointProvider.h"
#include "backend/BackendInitializers.h"
#include "backend/BackendInstallers.h"
#include "backend/session/PellickServerTime.h"
#include "backend/session/BackendHubStatus.h"
#include "backend/session/TEZRACloud.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/Tcf.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/ScenesFrameworkInstaller.h"
#include "bootstrap/commons/helpers/HelpersInstallers.h"
#include "bootstrap/commons/json/JsonInstaller.h"
#include "bootstrap/commons/logging/LoggingInstaller.h"
#include "bootstrap/commons/persistence/PersistenceInstaller.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/commons/system/SystemInstaller.h"
#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/commons/tick/TimerService.h"
#include "bootstrap/commons/time/LocalTimeInstaller.h"
#include "bootstrap/commons/time/ServerTimeProxy.h"
#include "client/CustomCriteriaWiring.h"
#include "client/FeatureInitializers.h"
#include "client/AgeCheckWiring.h"
#include "client/CompliancePopupStack.h"
#include "client/FeatureInstallers.h"
#include "client/PostRunServicesWiring.h"
#include "client/EventRunPreparationWiring.h"
#include "client/NotificationSources.h"
#include "bootstrap/deeplinks/DeepLinkInstaller.h"
#include "bootstrap/diagnostics/DiagnosticsInstallers.h"
#include "bootstrap/gamestates/GameStateInstaller.h"
#include "bootstrap/haptics/HapticsInstaller.h"
#include "bootstrap/idfa/IdfaService.h"
#include "bootstrap/loadingtips/LoadingTipsInstaller.h"
#include "bootstrap/platform/PlatformInitializer.h"
#include "bootstrap/ports/platform/LocalSocialUser.h"
#include "platform/assets/CloudAssets.h"
#include "platform/connectivity/InternetChecker.h"
#include "platform/rate_app/RateApplicationWirework.h"
#include "client/RateApplicationSources.h"
#include "client/AppTrackingWiring.h"
#include "engine/scene/SceneManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "platform_screens/news/BraskNews.h"
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"
#include "platform_screens/notifications/TEZRANotifications.h"
#include "bootstrap/settings/ApplicationSettingsInitializer.h"
#include "bootstrap/settings/InitialScreenTimeoutInitializer.h"
#include "bootstrap/settings/ScreenTimeoutInitializer.h"
#include "bootstrap/splash/SplashInitializers.h"
#include "commons/crypto/CryptographyInstaller.h"
#include "commons/filesystem/FileSystemFrameworkInstaller.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/CompetitiveInstallers.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenterFactory.h"
#include "costumes/CostumesInstallers.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "events/core/controller/EventController.h"
#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "events/content/gameplay_event/GameplayTileCostumeAvailability.h"
#include "events/content/gameplay_event/GameplayTileRewardProvider.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "player/config/DeploymentAddresses.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/di/IObjectResolver.h"
#include "client/EventShopEvolutionMannequins.h"
#include "events/EventsInstallers.h"
#include "events/content/small_popups/EventPreRunPopupViews.h"
#include "events/core/clan_climb/ClanClimbInstaller.h"
#include "flock/FlockInstallers.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/birds/GameplayBirdsInstallers.h"
#include "game/deck/DeckInstallers.h"
#include "flock/deck/FlockPickerPopup.h"
#include "flock/ports/store/UnlockOffers.h"
#include "game/deck/unlock/BirdUnlockPopupGame.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/screens/CardMeterVisuals.h"
#include "game/deck/screens/FlockPickerCards.h"
#include "game/deck/screens/FlockPowerChangeCards.h"
#include "game/deck/power/BirdIconSpriteProvider.h"
#include "game/deck/power/BirdPower.h"
#include "game/deck/views/CardVisual.h"
#include "ui/ports/events/RunningEvents.h"
#include "ui/ports/hatchlings/HatchlingFever.h"
#include "ui/widgets/RewardIcons.h"
#include "commons/assets/IAssetLoader.h"
#include "game/level/AssetPathFinder.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/orchestration/GameOrchestrationInstallers.h"
#include "bootstrap/scheduling/IGameInitializable.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "flock/deck/CardContentAnimator.h"
#include "flock/deck/CardViews.h"
#include "flock/deck/DeckPopup.h"
#include "game/screens/run_end/SelectBirds.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/run/RunActionRecorder.h"
#include "game/run/RunConfig.h"
#include "game/run/RunInitializers.h"
#include "game/run/RunInstallers.h"
#include "game/run/entry/RunEntryRegistration.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/orchestration/runs/EventCardDealers.h"
#include "player/controller/PlayerDataController.h"
#include "pet/PetInstallers.h"
#include "player/PlayerInstallers.h"
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"
#include "progression/ProgressionInstallers.h"
#include "profile_screens/energy_popups/OutOfEnergyPopupOpener.h"
#include "rewards/RewardsInstallers.h"
#include "flock/cards/CardColorConfiguration.h"
#include "rewards/ports/flock/CardRarityColors.h"
#include "rewards/ports/game/TimeScaleState.h"
#include "game/objects/time/TimeManager.h"
#include "rewards/screens/RewardPopups.h"
#include "rewards/screens/RewardScreensInstallers.h"
#include "rewards/blueprints/BuiltInBlueprintClients.h"
#include "runtime/Exception.h"
#include "runtime/Event.h"
#include "runtime/di/IContainerBuilder.h"
#include "saga/SagaInstallers.h"
#include "season_pass/SeasonPassInstallers.h"
#include "server/client/ServerClientInstallers.h"
#include "server/client/http/NetworkReachability.h"
#include "client/GatewayServiceAdapters.h"
#include "client/LoginServiceAdapters.h"
#include "client/RunEnergyWiring.h"
#include "client/ServiceOwnersWiring.h"
#include "client/RunStateWiring.h"
#include "client/FtueRunWiring.h"
#include "client/SparklesPackIconsWiring.h"
#include "client/StoreWiring.h"
#include "client/GuestBirdsNoticeWiring.h"
#include "client/NewsWiring.h"
#include "client/ProfileSetupWiring.h"
#include "profile_screens/profile_popup/PlayerProfilePopup.h"
#include "client/MailboxWiring.h"
#include "client/FeaturePodWiring.h"
#include "client/HomeScreenWiring.h"
#include "flock/birds/Sparkles.h"
#include "server/client/status/ConnectionChecker.h"
#include "game/ports/audio/LaunchAudioEventHandler.h"
#include "shell/app/LabelExtensions.h"
#include "shell/launch/LaunchEntryPointProvider.h"
#include "shell/map_menu/RetryPopupFactory.h"
#include "shell/start_screen/GUIOptions.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/orchestration/directors/Director.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "shell/ShellInstallers.h"
#include "shell/startup/ActionHandleEventFactory.h"
#include "shell/tutorials/AutomationService.h"
#include "social/SocialInstallers.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "store/billing/BillingInstallers.h"
#include "store/offers/OffersInstallers.h"
#include "store/shop/ShopInstallers.h"
#include "tower_of_fortune/TowerOfFortuneInstallers.h"
#include "ui/UIInstallers.h"
#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "ui/core/IUICore.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "ui/core/PopupStackAdapter.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "ui/components/TimeLabels.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace Brask::Tezra::Bootstrap {

using Runtime::DI::IContainerBuilder;
using Runtime::DI::Lifetime;

namespace {

// The crash metadata collector in place of the diagnostics' stand-in; its application events
// proxy goes on the application root's object.
void RegisterCrashMetadata(IContainerBuilder& builder) {
    builder
        .Register<Analytics::GameStateMetadataCollector>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto collector = std::make_shared<Analytics::GameStateMetadataCollector>();
                if (GameStates::Game::HasExistingInstance()) {
                    GameStates::Game::Instance()
                        ->GameObject()
                        ->AddComponent<Analytics::CrashMetadataApplicationEventsProxy>()
                        ->Init(resolver.Resolve<GameStates::IEventManager>(), collector);
                }
                return collector;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Analytics::IGameStateMetadataCollector>();
}

// The performance monitor goes on the application root's object when it is first asked for; the
// callers that look it up get its static operations.
void RegisterPerformanceMonitor(IContainerBuilder& builder) {
    builder
        .Register<Analytics::PerformanceMonitorMeasures>(
            [](Runtime::DI::IObjectResolver& resolver) {
                if (Analytics::PerformanceMonitor::Instance() == nullptr && GameStates::Game::HasExistingInstance()) {
                    GameStates::Game::Instance()->GameObject()->AddComponent<Analytics::PerformanceMonitor>()->Init(
                        resolver.Resolve<GameStates::IEventManager>());
                }
                return std::make_shared<Analytics::PerformanceMonitorMeasures>();
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Analytics::IPerformanceMonitor>();
}

template <class Installer>
void Install(IContainerBuilder& builder) {
    Installer().Install(builder);
}

// The platform's game asset downloader tells the audio and the level's impostors where a bundle
// lies; it reads the backend's cloud asset loader and the master configuration's assets section.
void RegisterGameAssetDownloader(IContainerBuilder& builder) {
    builder
        .Register<Platform::Assets::GameAssetDownloader>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Platform::Assets::GameAssetDownloader>(
                    resolver.Resolve<Platform::ICloudAssetLoader>(),
                    resolver.Resolve<Platform::Assets::GameAssetDownloader::AssetsConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Platform::GameAssetDownloader, Platform::LocalPathResolver>();
}

// The gacha drop rates colour their tier cards by the flock's card colours.
class FlockCardRarityColors final : public Flock::ICardRarityColors {
public:
    Engine::Color GetCardColorByRarityLevel(int32_t rarityLevel) override {
        return Cards::CardColorConfiguration::GetCardColorByRarityLevel(rarityLevel);
    }
};

// The deck popup's rows, loaded afresh from the player's decks at each opening.
class PlayerDeckSwapperFactory final : public Flock::ICardSelectionSwapperFactory {
public:
    std::shared_ptr<Flock::ICardSelectionSwapper> Create() override {
        return Flock::CardSelectionSwapperFactory(BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository(),
                                                  BuildYourDeck::BuildYourDeckFactory::CreateUnselectedDeckRepository())
            .Create();
    }
};

// The reward handout shows nothing while the game fast-forwards; a gacha deal's tap speed-up
// has a state of its own.
class TimeManagerHandoutState final : public Game::IHandoutTimeScaleState {
public:
    bool IsFastForward() const override {
        return Game::TimeManager::GetCurrentTimeScaleState() == Game::TimeScaleState::FastForward;
    }
    void RequestCardDealSpeedUp(float scale) override {
        Game::TimeManager::RequestActivateTimeScaleChange(scale, Game::TimeScaleState::CardDealSpeedUp);
    }
    void EndCardDealSpeedUp() override {
        Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::CardDealSpeedUp);
    }
};

// The tower-climb go-to's running events with a popup, over the event controller.
class GameLifetimeScopeRunningEventsWithPopup final : public Events::IRunningEventsWithPopup {
public:
    using Interfaces = std::tuple<Events::IRunningEventsWithPopup>;
    using Dependencies = std::tuple<std::shared_ptr<Events::EventController>>;
    explicit GameLifetimeScopeRunningEventsWithPopup(std::shared_ptr<Events::EventController> controller)
        : m_controller(std::move(controller)) {}
    Events::LiveEventPtr GetFirstOrDefaultRunningEventWithPopup(
        GameServer::Common::Models::Events::EventType type) override {
        std::optional<Events::SourceEventPtr> found = m_controller->GetFirstOrDefaultRunningEventWithPopup(type);
        return found ? *found : nullptr;
    }

private:
    std::shared_ptr<Events::EventController> m_controller;
};

// The application root reaches the local notifications' pause hook through the service locator
// while the container lives.
class LocatedLocalNotifications final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Notifications::TEZRANotifications>>;
    explicit LocatedLocalNotifications(std::shared_ptr<Notifications::TEZRANotifications> notifications)
        : m_notifications(std::move(notifications)) {}
    ~LocatedLocalNotifications() override {
        if (::ServiceLocator<Platform::ITEZRANotifications>::Service() == m_notifications) {
            ::ServiceLocator<Platform::ITEZRANotifications>::SetService(nullptr);
        }
    }
    void Start() override { ::ServiceLocator<Platform::ITEZRANotifications>::SetService(m_notifications); }

private:
    std::shared_ptr<Platform::ITEZRANotifications> m_notifications;
};

// The options screen's player-support button asks the support handler through the hooks of the
// service locator's options services while the container lives; the handler itself sits in the
// service locator for the bootcamp lobby.
class LocatedPlayerSupport final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Analytics::IPlayerSupportHandler>>;
    explicit LocatedPlayerSupport(std::shared_ptr<Analytics::IPlayerSupportHandler> support)
        : m_support(std::move(support)) {}
    ~LocatedPlayerSupport() override {
        if (::ServiceLocator<Analytics::IPlayerSupportHandler>::Service() == m_support)
            ::ServiceLocator<Analytics::IPlayerSupportHandler>::SetService(nullptr);
        if (::ServiceLocator<StartScreen::OptionsServices>::Service() == m_options) {
            ::ServiceLocator<StartScreen::OptionsServices>::SetService(nullptr);
        }
    }
    void Start() override {
        std::shared_ptr<StartScreen::OptionsServices> current =
            ::ServiceLocator<StartScreen::OptionsServices>::Service();
        m_options = current ? std::make_shared<StartScreen::OptionsServices>(*current)
                            : std::make_shared<StartScreen::OptionsServices>();
        std::weak_ptr<Analytics::IPlayerSupportHandler> support = m_support;
        m_options->PlayerSupportEnabled = [support] {
            auto handler = support.lock();
            return handler && handler->IsEnabled();
        };
        m_options->StartPlayerSupport = [support]() -> std::shared_ptr<UI::UIOperation> {
            auto handler = support.lock();
            return handler ? handler->StartSession() : nullptr;
        };
        ::ServiceLocator<StartScreen::OptionsServices>::SetService(m_options);
        // The bootcamp lobby's report button and layout read it there.
        ::ServiceLocator<Analytics::IPlayerSupportHandler>::SetService(m_support);
    }

private:
    std::shared_ptr<Analytics::IPlayerSupportHandler> m_support;
    std::shared_ptr<StartScreen::OptionsServices> m_options;
};

// The game server's local notifications reach the provider over its preference cache; the
// scheduler reads them from it. The scheduler has no feature sources yet, so every kind falls
// back to a past date (it is disabled in this client all the same).
void RegisterLocalNotifications(IContainerBuilder& builder) {
    builder
        .Register<Notifications::ServerLocalNotificationProvider>(
            [](Runtime::DI::IObjectResolver&) {
                return std::make_shared<Notifications::ServerLocalNotificationProvider>(
                    std::make_shared<Notifications::ServerLocalNotificationCache>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Notifications::IServerLocalNotificationProvider>();
    builder
        .Register<Notifications::TEZRANotifications>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Notifications::TEZRANotifications>(
                    resolver.Resolve<Notifications::ServerLocalNotificationProvider>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    ::Brask::Tezra::Wirework::MakeFeatureNotificationSources(resolver));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Platform::ITEZRANotifications>();
    builder.RegisterEntryPoint<LocatedLocalNotifications>();
}

// Every card view asks the service locator's card-front factory for its bird's or spell's front
// while the container lives.
class LocatedCardFrontFactory final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Run::CardFrontFactory>>;
    explicit LocatedCardFrontFactory(std::shared_ptr<Run::CardFrontFactory> fronts) : m_fronts(std::move(fronts)) {}
    ~LocatedCardFrontFactory() override {
        if (::ServiceLocator<Run::CardFrontFactory>::Service() == m_fronts)
            ::ServiceLocator<Run::CardFrontFactory>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<Run::CardFrontFactory>::SetService(m_fronts); }

private:
    std::shared_ptr<Run::CardFrontFactory> m_fronts;
};

// The options screen and the start-up's consent actions read the consent-framework service from
// the service locator: one made by the factory at start-up sits there while the container lives,
// and a new one replaces it whenever the backend hub resets its session (the old one would make
// its consents over the session the reset disposed).
class LocatedTcfService final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::TcfServiceFactory>, std::shared_ptr<Commons::Vantor::TEZRACloud>>;
    LocatedTcfService(std::shared_ptr<Analytics::TcfServiceFactory> factory,
                      std::shared_ptr<Commons::Vantor::TEZRACloud> hub)
        : m_factory(std::move(factory)), m_hub(std::move(hub)) {}
    ~LocatedTcfService() override { Forget(); }
    void Start() override {
        if (m_hub)
            m_sessionReset = m_hub->SessionReset().Subscribe(
                [this](const Commons::Vantor::TEZRACloud::SessionResetEventArgs&) { Renew(); });
        Renew();
    }

private:
    void Forget() {
        if (m_service && ::ServiceLocator<Backend::Compliance::ITcfService>::Service() == m_service)
            ::ServiceLocator<Backend::Compliance::ITcfService>::SetService(nullptr);
        m_service = nullptr;
    }
    void Renew() {
        Forget();
        try {
            m_service = m_factory->Create();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[TcfService] The screens get no consent service: ") + error.what());
            return;
        }
        ::ServiceLocator<Backend::Compliance::ITcfService>::SetService(m_service);
    }

    std::shared_ptr<Analytics::TcfServiceFactory> m_factory;
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_hub;
    std::shared_ptr<Backend::Compliance::ITcfService> m_service;
    Runtime::Connection m_sessionReset;
};

// The consent-framework service factory and the services it makes, the device's app-tracking
// authorisation and the backend binding's browser.
void RegisterConsentServices(IContainerBuilder& builder) {
    builder
        .Register<Analytics::TcfServiceFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                Analytics::TcfServiceSources sources;
                sources.Session = [] {
                    auto hub = ServiceLocator<Commons::Vantor::TEZRACloud>::Service();
                    return hub ? hub->GetSessionService() : nullptr;
                };
                sources.GameData = resolver.Resolve<Player::IGameMasterDataProvider>();
                sources.CreateRetryPopupFactory = [] { return std::make_shared<StartScreen::RetryPopupFactory>(); };
                std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager;
                resolver.TryResolve(sessionManager);
                std::shared_ptr<Backend::Compliance::IConsentController> consentController;
                resolver.TryResolve(consentController);
                sources.SessionManager = [sessionManager] { return sessionManager; };
                sources.ConsentController = [consentController] { return consentController; };
                return std::make_shared<Analytics::TcfServiceFactory>(std::move(sources));
            },
            Lifetime::Singleton)
        .AsSelf();
    // A new service for each screen or flow that resolves one.
    builder.Register<Backend::Compliance::ITcfService>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return std::shared_ptr<Backend::Compliance::ITcfService>(
                resolver.Resolve<Analytics::TcfServiceFactory>()->Create());
        },
        Lifetime::Transient);
    builder.RegisterEntryPoint<LocatedTcfService>();
    builder.Register<Analytics::ITrackingAuthorizationAdapter>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Analytics::TrackingAuthorizationAdapter>(); },
        Lifetime::Transient);
    builder.Register<Analytics::IVantorBrowserAdapter>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Analytics::VantorBrowserAdapter>(); },
        Lifetime::Transient);
}

}  // namespace

void GameLifetimeScope::InstallSharedUI(IContainerBuilder& builder) { Install<UI::Wirework::UIInstaller>(builder); }

void GameLifetimeScope::InstallSharedFeatures(IContainerBuilder& builder) {
    Install<Online::Wirework::ApiGatewayInstaller>(builder);
    Install<Online::Wirework::ApiGatewaySecurityInstaller>(builder);
    Install<Rewards::Wirework::RewardsInstaller>(builder);
    Install<Gameplay::Wirework::BirdsInstaller>(builder);
    Install<Gameplay::Wirework::RuleBreakingInstaller>(builder);
    Install<Gameplay::Wirework::BehavioursInstaller>(builder);
    Install<Events::Wirework::PersonalEventsInstaller>(builder);
}

void GameLifetimeScope::InstallSharedUIFramework(IContainerBuilder& builder) {
    Install<UI::Wirework::UIFrameworkInstaller>(builder);
}

void GameLifetimeScope::Configure(IContainerBuilder& builder) {
    ConfigureFrameworks(builder);
    // The registrations every game build shares.
    GameLifetimeScopeBase::Configure(builder);
    RegisterDirectServices(builder);
    // The scope's own registration steps.
    RegisterAdvisoryBirdPresenter(builder);
    RegisterTimerService(builder);
    RegisterGameAssetDownloader(builder);
    RegisterConnectionChecker(builder);
    RegisterHatchlingServices(builder);
    RegisterAnalyticsService(builder);
    RegisterBirdPowerIconSpriteHelper(builder);
    InstallDeckAndGameStates(builder);
    InstallEventsAndCostumes(builder);
    PublishScreenFactories(builder);
    InstallSagaAndStorage(builder);
    InstallPlayerAndShell(builder);
    InstallBackendAndOnline(builder);
    InstallSocialAndProgression(builder);
}

// The offline data and the frameworks that the common registrations and everything after them rely on.
void GameLifetimeScope::ConfigureFrameworks(IContainerBuilder& builder) {
    // The save storage's files go through the hashed layer when it is enabled.
    FileSystems::UseHashedFileSystemForSaves();
    // A new application shows no server error yet, whatever an earlier one in this process left.
    Social::DetailedErrorResponseHandler::ResetDisplayingError();

    // The offline data: the gateway's blueprint clients over the built-in reward catalogues.
    Install<Rewards::Blueprints::BuiltInBlueprintsInstaller>(builder);

    // The frameworks that the common registrations and everything after them rely on.
    Install<Backend::Wirework::CloudInstaller>(builder);
    Install<Wirework::VantorAssetsInstaller>(builder);
    Install<::Brask::Frameworks::Assets::Wirework::AssetsFrameworkInstaller>(builder);
    Install<::Brask::Frameworks::FileSystem::Wirework::FileSystemFrameworkInstaller>(builder);
    Install<Wirework::ScenesFrameworkInstaller>(builder);
    Install<Wirework::LevelsInstaller>(builder);
}

// The services wired directly, before the scope's own steps.
void GameLifetimeScope::RegisterDirectServices(IContainerBuilder& builder) {
    // The automation service, the card and frame factories, the object pools, the run's wiring
    // installers, the initializers and the run entry.
    builder.Register<Level::AssetPathFinder>(Lifetime::Singleton).AsSelf();
    builder.Register<StartScreen::AutomationService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Run::CardFrontFactory>(Lifetime::Singleton).AsSelf();
    builder.RegisterEntryPoint<LocatedCardFrontFactory>();
    builder.Register<Level::TemplatePrefabLoader>(Lifetime::Singleton).As<Level::ILevelPrefabLoader>();
    builder.Register<Level::LevelObjectPool>(Lifetime::Singleton).AsSelf().As<Run::ILevelObjectPool>();
    builder.Register<Commons::ServerTime::ServerTimeProxy>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Code::GameLogic::SagaWinningStreakNotifier>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Code::GameLogic::SagaEnergyDeductor>(Lifetime::Singleton).AsImplementedInterfaces();
    Install<::Brask::Tezra::Wirework::RunEnergyWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::PostRunServicesWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::EventRunPreparationWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::RunStateWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::FtueRunWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::StoreWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::FeaturePodWiringInstaller>(builder);
    Install<::Brask::Tezra::Wirework::ServiceOwnersWiringInstaller>(builder);
    builder.Register<Run::CurrentRunProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Run::StartEventRunDataProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Code::System::LocallySavedStarsGainedRepository>(Lifetime::Singleton).AsSelf();
    builder.Register<Run::StaticBatchingTrigger>(Lifetime::Singleton).AsSelf().As<Run::IStaticBatchingTrigger>();
    builder.Register<GameStates::PreviousScoreProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlatformInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Platform::ILocalSocialUser>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Platform::LocalSignedOutSocialUser>(); },
        Lifetime::Singleton);
    builder.Register<Analytics::Initializers::PlayerBackupInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<ApplicationSettingsInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<ScreenTimeoutInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<InitialScreenTimeoutInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<AutomationInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Backend::Initializers::VantorCustomCriteriaInitializer>(Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Code::State::StartingCurrencyAnalyticsEventSender>(Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    GameStates::RegisterRunEntryServices(builder);
    // The live events' pre-run popups over the run entry's popup views (this later registration
    // replaces the run entry's own).
    builder.Register<GameStates::IPreRunPopupViews>(
        [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<GameStates::IPreRunPopupViews> {
            return std::make_shared<Events::SmallPopups::EventPreRunPopupViews>(
                GameStates::CreateRunEntryPreRunPopupViews(resolver));
        },
        Lifetime::Singleton);
    builder.Register<Gameplay::RunConfigFromPlayerProgressFactory>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Commons::Persistence::PlayerPrefsObjectStore>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<UI::ErrorPopupHandler>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<UI::Components::TimeLabelPresenterFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<StartScreen::ActionHandleEventFactory>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<UI::EventPopupLauncher>(Lifetime::Singleton).AsSelf();
    builder.Register<Cards::BirdIconSpriteProvider>(Lifetime::Transient).AsImplementedInterfaces();
    // The root scene component; the engine owns it.
    builder.Register<IGameInitializable>(
        [](Runtime::DI::IObjectResolver&) {
            GameStates::Game* game = GameStates::Game::Instance();
            if (game == nullptr)
                throw Runtime::InvalidOperationException("The application is quitting: there is no root.");
            return std::shared_ptr<IGameInitializable>(std::shared_ptr<void>(), game);
        },
        Lifetime::Singleton);
    builder.Register<UI::ConnectingPopupStack>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<UI::LazyPopupStackAdapter>(Lifetime::Transient).AsImplementedInterfaces();
    RegisterCompliancePopupStack(builder);
    RegisterAgeCheck(builder);
}

// The deck, cards, ads, arena, clans, crashes, daily challenge, gachas and the game states.
void GameLifetimeScope::InstallDeckAndGameStates(IContainerBuilder& builder) {
    Install<Cards::Wirework::BuildYourDeckInstaller>(builder);
    Install<Frameworks::Haptics::Wirework::HapticsInstaller>(builder);
    Install<Cards::Wirework::CardsInstaller>(builder);
    Install<Wirework::AdsInstaller>(builder);
    Install<Social::Wirework::GlobalAnalyticsInstaller>(builder);
    Install<Wirework::AvatarsInstaller>(builder);
    Install<Wirework::ArenaInstaller>(builder);
    Install<Social::Wirework::ClansInstaller>(builder);
    Install<Frameworks::Diagnostics::Crashes::Wirework::CrashesInstaller>(builder);
    RegisterCrashMetadata(builder);
    RegisterPerformanceMonitor(builder);
    Install<Wirework::DailyChallengeInstaller>(builder);
    Install<BillingSystem::Wirework::FeathersInstaller>(builder);
    Install<Gachas::Wirework::GachasInstaller>(builder);
    Install<GameStates::Wirework::GameStateInstaller>(builder);
    Install<GameStates::Wirework::GameStatesInstaller>(builder);
    Install<StartScreen::Wirework::GameDirectorInstaller>(builder);
    Install<StartScreen::Wirework::LaunchGameStateInstaller>(builder);
    // Where the launch lands, for the early tutorial check and the launch initializer.
    builder.Register<::Launch::LaunchEntryPointProviderFactory>(Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

// The hat adventures and shop, the costume chest, the season pass, the Tower of Fortune, sparkles, costumes, live
// events and flock power.
void GameLifetimeScope::InstallEventsAndCostumes(IContainerBuilder& builder) {
    Install<Events::Wirework::HatAdventureEventInstaller>(builder);
    Install<Costumes::Wirework::HatShopInstaller>(builder);
    // The costume chest event's own screen, which its start-up action opens, with the hat-coin shop
    // in its Shop tab and the chest's info popup.
    builder
        .Register<CostumeChest::ICostumeChestEventScreen>(
            [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<CostumeChest::ICostumeChestEventScreen> {
                return std::make_shared<CostumeChest::CostumeChestEventPresenterFactory>(
                    resolver.Resolve<UI::IUICore>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // The hat adventures' reward tiles as the hat shop asks them.
    builder
        .Register<Events::GameplayTileCostumeAvailabilityProvider>(
            [](Runtime::DI::IObjectResolver& resolver)
                -> std::shared_ptr<Events::GameplayTileCostumeAvailabilityProvider> {
                auto availability = std::make_shared<Events::GameplayEvent::CostumeAvailabilityProvider>(
                    resolver.Resolve<Player::IPlayerUnlockedBirds>(),
                    resolver.Resolve<Costumes::IReadOnlyCostumeInventoryController>());
                auto rewards = std::make_shared<Events::GameplayEvent::GameplayTileRewardProvider>(
                    std::make_shared<Rewards::BackendRewardConverter>(),
                    std::make_shared<Events::GameplayEvent::CostumeReplacementCriteria>(availability));
                return std::make_shared<Events::GameplayEvent::GameplayTileCostumeAvailability>(availability, rewards);
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // The direct evolution purchase's mannequins, until the event shop brings its own.
    Install<::Brask::Tezra::Wirework::EventShopEvolutionMannequinsInstaller>(builder);
    Install<BillingSystem::Wirework::AQBInstaller>(builder);
    Install<SeasonPass::Wirework::SeasonPassInstaller>(builder);
    // Replaces the season pass installer's criteria adapter, which has no criteria service.
    ::Brask::Tezra::Wirework::RegisterCustomCriteria(builder);
    RezidEdUrereru::Wirework::RezidEdUrereruInstaller({std::make_shared<Events::ClanClimb::ClanClimbInstaller>()})
        .Install(builder);
    Install<Wirework::TowerOfFortuneControllerInstaller>(builder);
    Install<Flock::Wirework::SparklesInstaller>(builder);
    builder
        .Register<SparklesPackIconsAdapter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<SparklesPackIconsAdapter>(
                    resolver.Resolve<Flock::Sparkles::SparklesAssetsProvider>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Flock::ISparklesPackIcons>();
    Install<Player::Wirework::ConfigurationDataProviderInstaller>(builder);
    Install<Player::Wirework::PersistentDataProviderInstaller>(builder);
    Install<Costumes::Wirework::CostumesInstaller>(builder);
    Install<GameStates::Wirework::EventManagerInstaller>(builder);
    Install<Events::Wirework::EventsInstaller>(builder);
    builder.Register<GameLifetimeScopeRunningEventsWithPopup>(Lifetime::Singleton).AsImplementedInterfaces();
    Install<BillingSystem::Wirework::PaymentServiceActInstaller>(builder);
    Install<StartScreen::Wirework::InGameCurrencyAnalyticsInstaller>(builder);
    Flock::Wirework::FlockPowerInstaller(std::make_shared<BuildYourDeck::GameFlockPowerSources>()).Install(builder);
    RegisterLowFlockPowerPopup(builder);
}

// The screen factories the flock, news, run screens, rewards, profile and mailbox find in the service locator, and the
// wheels.
void GameLifetimeScope::PublishScreenFactories(IContainerBuilder& builder) {
    // The flock's card buttons build their card visuals with it.
    ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(std::make_shared<GameCard::CardButtonVisualFactory>());
    // The card levelling-up presentation draws its card with the token meter with it.
    ServiceLocator<Flock::ICardMeterVisualFactory>::SetService(std::make_shared<GameCard::CardMeterVisualFactory>());
    // The deck-building assembly and the run's bird selection find the flock's deck screens here.
    ServiceLocator<Flock::IDeckPopupFactory>::SetService(std::make_shared<Flock::DeckPopupFactory>());
    // The news content of the options screen and the pause menu.
    ServiceLocator<Platform::News::INewsPanelFactory>::SetService(
        std::make_shared<PlatformScreens::News::BraskNewsPanelFactory>(
            [] { return ServiceLocator<GameStates::IEventManager>::Service(); }));
    // The start screen's news button opens the news with it.
    ServiceLocator<News::IBraskNewsPopupLauncher>::SetService(std::make_shared<LocatedBraskNewsLauncher>());
    ServiceLocator<Flock::ICardSelectionSwapperFactory>::SetService(std::make_shared<PlayerDeckSwapperFactory>());
    ServiceLocator<Flock::ICardGridFactory>::SetService(std::make_shared<Flock::CardGridFactory>());
    // The out-of-birds flows' bird selection; it reads the UI and the player's cards when it opens.
    ServiceLocator<RunScreens::SelectBirdsFactory>::SetService(std::make_shared<RunScreens::SelectBirdsFactory>());
    ServiceLocator<Flock::ICardContentAnimatorFactory>::SetService(std::make_shared<Flock::CardContentAnimatorFactory>(
        std::make_shared<Commons::Animations::AnimatorComponentFactory>()));
    ServiceLocator<Flock::ICardUnlockAnimatorFactory>::SetService(
        std::make_shared<GameCard::CardUnlockAnimatorFactory>());
    ServiceLocator<Flock::IFlockPickerCards>::SetService(std::make_shared<GameCard::FlockPickerCards>());
    ServiceLocator<Flock::IFlockPickerPopups>::SetService(std::make_shared<Flock::FlockPickerPopups>());
    // The flock power change animation's run deck side.
    ServiceLocator<Flock::IFlockPowerChangeCards>::SetService(std::make_shared<GameCard::FlockPowerChangeCards>());
    // The bird unlock popup's run deck side (the offers it starts are the offer controller's).
    ServiceLocator<Flock::IBirdUnlockGame>::SetService(std::make_shared<Cards::Unlock::BirdUnlockPopupGame>());
    ServiceLocator<Game::IHandoutTimeScaleState>::SetService(std::make_shared<TimeManagerHandoutState>());
    // The live events' popups count their labels up with the shell's count.
    ServiceLocator<Code::Helpers::ILabelCounting>::SetService(std::make_shared<Code::Helpers::LabelCounting>());
    ServiceLocator<Flock::ICardRarityColors>::SetService(std::make_shared<FlockCardRarityColors>());
    ServiceLocator<Rewards::IOpenChestPopupLauncher>::SetService(
        std::make_shared<Rewards::Screens::OpenChestPopupLauncher>());
    Install<Events::Wirework::WheelOfFortuneInstaller>(builder);
    Install<Events::Wirework::BlackPearlWhirlInstaller>(builder);
    // The start-up action that announces guest-bird keys shows this notice.
    // The start-up action that asks a new player for a profile opens this popup.
    ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(std::make_shared<ProfileSetupPopupLauncher>());
    // Every screen that opens a player's profile opens it on the UI core's profile popup.
    ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::SetService(
        std::make_shared<Profile::PlayerProfilePopupLauncher>());
    ServiceLocator<StartScreen::IGuestBirdsNowUnlockWithKeysPopup>::SetService(
        std::make_shared<GuestBirdsNowUnlockWithKeysNotice>());
    // The mailbox's go-to opens features through the start screen's notification actions.
    ServiceLocator<Events::Mailbox::IMailboxNotificationActions>::SetService(
        std::make_shared<MailboxNotificationActions>());
}

// The advisor, the saga's features, the gem shop, shootables, deep links, version, performance and storage.
void GameLifetimeScope::InstallSagaAndStorage(IContainerBuilder& builder) {
    Install<StartScreen::Wirework::AdvisoryBirdInstaller>(builder);
    Install<Saga::Wirework::SagaQuestsInstaller>(builder);
    Install<Saga::Wirework::SagaMapAdRewardsInstaller>(builder);
    Install<Shop::Wirework::GemShopInstaller>(builder);
    Install<Saga::Wirework::SagaAnnouncementInstaller>(builder);
    Install<Saga::Wirework::SagaMapEventControllerInstaller>(builder);
    Install<Saga::Wirework::SagaChapterNameOverridesInstaller>(builder);
    Install<StartScreen::Wirework::ChapterUnlockedPopupInstaller>(builder);
    Install<StartScreen::Wirework::PigThiefInstaller>(builder);
    Install<Saga::Wirework::PigFightInstaller>(builder);
    Install<Code::Cardgame::Wirework::ShootableInstaller>(builder);
    Install<UnhandledException::Wirework::UnhandledExceptionServiceInstaller>(builder);
    Install<Events::Wirework::PowerGrindInstaller>(builder);
    Install<Wirework::DeepLinkInstaller>(builder);
    Install<Saga::Wirework::PigsTreasureTroveInstaller>(builder);
    Install<Backend::Wirework::VersionInformationInstaller>(builder);
    Install<Backend::Wirework::GamePerformanceInstaller>(builder);
    Install<Player::Wirework::StorageInstaller>(builder);
    builder.Register<Player::Storage::IPlayerDataResolverPopup>(
        [](Runtime::DI::IObjectResolver&) { return std::make_shared<Profile::PlayerDataResolverPopup>(); },
        Lifetime::Singleton);
}

// Audio, the player, consents, quests, the UI core, run information, telemetry, birds, energy, rewards and the start
// screen.
void GameLifetimeScope::InstallPlayerAndShell(IContainerBuilder& builder) {
    Install<Wirework::AudioInstaller>(builder);
    Install<Gameplay::Wirework::GameplayModifiersInstaller>(builder);
    Install<Flock::Wirework::BirdsInstaller>(builder);
    Install<Player::Wirework::PlayerInstaller>(builder);
    Install<Backend::Wirework::ConsentsInstaller>(builder);
    Install<Player::Wirework::PlayerAgeInstaller>(builder);
    Install<Wirework::DailyQuestsInstaller>(builder);
    Install<Cards::Wirework::CardsRepositoryInstaller>(builder);
    Install<Wirework::UICoreInstaller>(builder);
    Install<GameStates::Wirework::RunInfoInstaller>(builder);
    Install<Wirework::RunModificationInstaller>(builder);
    Install<Backend::Wirework::TelemetryInstaller>(builder);
    Install<Wirework::GuestBirdInstaller>(builder);
    Install<Gameplay::Wirework::AbilitiesInstaller>(builder);
    Install<LoyaltyProgram::Wirework::LoyaltySystemInstaller>(builder);
    Install<Saga::Wirework::NewThingIntroInstaller>(builder);
    Install<Saga::Wirework::EnergyInstaller>(builder);
    Install<Saga::Wirework::SagaWinningStreakInstaller>(builder);
    Install<GameStates::Wirework::BossStateInstaller>(builder);
    Install<Commons::System::Wirework::SystemInstaller>(builder);
    Install<Run::Wirework::BossInfoInstaller>(builder);
    Install<Wirework::EraserInstaller>(builder);
    Install<Rewards::Wirework::RewardInstaller>(builder);
    Install<Cards::Wirework::RuleBreakingBirdRewardInstaller>(builder);
    Install<::StartScreen::Wirework::StartScreenInstaller>(builder);
    Install<UIWidgets::Wirework::WidgetInstaller>(builder);
    Install<Splash::Wirework::SplashInstaller>(builder);
}

// Sign-in, the game data, the gateway and REST clients, offers, billing, the mailbox, the bootcamp, logging and the
// backend.
void GameLifetimeScope::InstallBackendAndOnline(IContainerBuilder& builder) {
    Install<Backend::Wirework::AuthenticationInstaller>(builder);
    Install<StartScreen::Wirework::NetworkIdentityInstaller>(builder);
    Install<Player::Wirework::GameDataInstaller>(builder);
    Install<Online::OnlineBackendInstaller>(builder);
    Install<Backend::Wirework::ForceUpdateInstaller>(builder);
    Install<::Brask::Tezra::Wirework::LoginServiceAdaptersInstaller>(builder);
    Install<::Brask::Tezra::Wirework::GatewayServiceAdaptersInstaller>(builder);
    Install<Saga::Wirework::LevelCatalogueInstaller>(builder);
    Install<StartScreen::Wirework::SagaInstaller>(builder);
    Install<::Brask::Frameworks::Security::Cryptography::Wirework::CryptographyInstaller>(builder);
    Install<Commons::Persistence::Wirework::PersistenceInstaller>(builder);
    Install<StartScreen::Wirework::TerrainBlocklistInstaller>(builder);
    Install<Permissions::Wirework::PermissionsInstaller>(builder);
    Install<Wirework::LocalizationOverrideInstaller>(builder);
    Install<Wirework::AchievementsInstaller>(builder);
    Install<LoadingTips::Wirework::LoadingTipsInstaller>(builder);
    Install<Offers::Wirework::OffersInstaller>(builder);
    Install<Commons::Assets::Wirework::AssetsInstaller>(builder);
    Install<BillingSystem::Wirework::BillingSystemInstaller>(builder);
    Install<Mailbox::Wirework::MailboxInstaller>(builder);
    Install<Analytics::Wirework::PlayerSupportInstaller>(builder);
    RegisterConsentServices(builder);
    builder.RegisterEntryPoint<LocatedPlayerSupport>();
    Install<Cards::Wirework::RuleBreakingDescriptionPopupInstaller>(builder);
    Install<Online::Wirework::RestartApplicationInstaller>(builder);
    Install<Commons::Json::Wirework::JsonInstaller>(builder);
    Install<Online::Wirework::ApiGatewayClientProviderInstaller>(builder);
    if (Configuration::DeploymentAddresses::Current().NamesGameServer()) {
        Install<Online::Wirework::GatewayBlueprintClientsInstaller>(builder);
    }
    Install<Online::Wirework::NetInstaller>(builder);
    Install<Shop::Wirework::PlayerResourceInstaller>(builder);
    Install<BillingSystem::Wirework::DirurEzorInstaller>(builder);
    Install<Online::Wirework::ServerInstaller>(builder);
    Install<::Brask::Tezra::Wirework::RestServiceAdaptersInstaller>(builder);
    Install<Player::Wirework::ReportingInstaller>(builder);
    Install<Competitive::Wirework::ScoreTournamentInstaller>(builder);
    Install<Wirework::ScoreTournamentSeasonInstaller>(builder);
    Install<Wirework::DailyDealsInstaller>(builder);
    Install<Commons::Json::Wirework::JsonInstaller>(builder);
    Install<Online::Wirework::ServerCompatibilityInstaller>(builder);
    Install<Commons::Logging::Wirework::LoggingInstaller>(builder);
    Install<Backend::Wirework::BackendInstaller>(builder);
    // The first-time funnel in place of the backend's stand-in.
    builder.Register<Analytics::FtueFunnelManager>(Lifetime::Singleton).AsImplementedInterfaces();
    RegisterLocalNotifications(builder);
}

// Feature unlocks, spells, rating, tracking, bird unlocks, feats, the home screen, the slingshot and progression.
void GameLifetimeScope::InstallSocialAndProgression(IContainerBuilder& builder) {
    Install<Social::Wirework::FeatureUnlocksInstaller>(builder);
    Install<Idfa::Wirework::IdfaInstaller>(builder);
    Install<Rewards::Wirework::SpellsInstaller>(builder);
    Install<Platform::RateApplicationInstaller>(builder);
    builder.Register<Bootstrap::RateApplicationSources>(Lifetime::Singleton).As<Platform::IRateApplicationSources>();
    Bootstrap::RegisterAppTracking(builder);
    Install<Wirework::BirdUnlockInstaller>(builder);
    Install<GameStates::Wirework::RandomizeRunInstaller>(builder);
    builder.Register<CrashUtil::RunActionRecorder>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    Install<Frameworks::Diagnostics::Crashes::Wirework::CrashUtilInstaller>(builder);
    Install<Social::Wirework::FeatsInstaller>(builder);
    Install<Backend::Wirework::ThirdPartyAuthenticationInstaller>(builder);
    Install<Social::Wirework::HomeInstaller>(builder);
    InstallHomeScreenPorts(builder);
    Install<Social::Wirework::MoreInfoPopupInstaller>(builder);
    Install<GameStates::Wirework::SlingshotInstaller>(builder);
    Install<Progression::Wirework::InfiniteHeartInstaller>(builder);
    Install<Progression::Wirework::FeatsInstaller>(builder);
    Install<Progression::Wirework::FreeUsageInstaller>(builder);
    Install<Progression::Wirework::DailyInstaller>(builder);
    Install<Progression::Wirework::SlingshotUpgradeInstaller>(builder);
    builder
        .Register<Profile::EnergyPopups::OutOfEnergyPopupOpener>(
            [](Runtime::DI::IObjectResolver&) {
                return std::make_shared<Profile::EnergyPopups::OutOfEnergyPopupOpener>();
            },
            Lifetime::Singleton)
        .As<Profile::IOutOfEnergyPopupOpener>();
    Install<Commons::LocalTime::Wirework::LocalTimeInstaller>(builder);
}

// The advisor bird's presenter adapter (over the UI core of the service
// locator and the localisation adapter) joins here with the UI framework.
void GameLifetimeScope::RegisterAdvisoryBirdPresenter(IContainerBuilder&) {}

// The backend-services clock registers after the proxy, so that IServerTime
// resolves to it; the same instance goes into the service locator, which the
// proxy forwards to.
void GameLifetimeScope::RegisterTimerService(IContainerBuilder& builder) {
    builder
        .Register<Commons::Vantor::PellickServerTime>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto clock = std::make_shared<Commons::Vantor::PellickServerTime>(
                    resolver.Resolve<Commons::Vantor::TEZRACloud>(),
                    resolver.Resolve<Online::IInternetReachabilityProvider>());
                ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
                return clock;
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<Commons::Tick::TimerService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Commons::Tick::RoutineTimeTicker>(Lifetime::Transient).As<Commons::Tick::ITimeTicker>();
}

// One checker for the whole application: the service locator holds it, and
// the container hands out that same object for every request.
void GameLifetimeScope::RegisterConnectionChecker(IContainerBuilder& builder) {
    auto checker = std::make_shared<Online::ConnectionChecker>();
    ServiceLocator<Online::IConnectionChecker>::SetService(checker);
    // The connectivity check asks the backend hub whether it has initialised.
    ServiceLocator<Platform::IBackendHubStatus>::SetService(std::make_shared<Backend::BackendHubStatus>(
        [] { return ServiceLocator<Commons::Vantor::TEZRACloud>::Service(); }));
    // The silent check restores the session through the game root before it syncs the clock.
    ServiceLocator<GameStates::ISessionRestore>::SetService(std::make_shared<GameStates::GameSessionRestore>());
    builder.Register<Online::IConnectionChecker>([checker](Runtime::DI::IObjectResolver&) { return checker; },
                                                 Lifetime::Transient);

    // The platform services' internet checks, over that checker.
    Platform::InternetCheckerServices services;
    services.Checker = checker;
    services.CacheTimeInSeconds = [] {
        auto gameData = ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweak = gameData ? gameData->TweakData() : nullptr;
        return tweak ? tweak->FakeAlwaysOnlineCacheTimeInSeconds : 0;
    };
    services.ActiveSceneName = [] { return Engine::SceneManager::GetActiveScene().Name(); };
    services.StateMachine = [] { return ServiceLocator<GameStates::IGameStateMachine>::Service(); };
    auto internet = std::make_shared<Platform::InternetChecker>(std::move(services));
    // The launch calls the cached check on the checker itself.
    ServiceLocator<Platform::InternetChecker>::SetService(internet);
    ServiceLocator<Platform::IInternetChecker>::SetService(internet);
    ServiceLocator<Platform::IInternetRetryPrompt>::SetService(internet);
    builder
        .Register<Platform::InternetChecker>([internet](Runtime::DI::IObjectResolver&) { return internet; },
                                             Lifetime::Transient)
        .AsSelf()
        .As<Platform::IInternetChecker>()
        .As<Platform::IInternetRetryPrompt>();
}

// The online hatchlings checker joins here, before the hatchling installer,
// with the pet subsystem.
void GameLifetimeScope::RegisterHatchlingServices(IContainerBuilder& builder) {
    Install<Hatchling::Wirework::HatchlingInstaller>(builder);
}

void GameLifetimeScope::RegisterAnalyticsService(IContainerBuilder& builder) {
    builder.Register<Analytics::Hub::Analytics>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // The run entry point tells the hub of a restart, which reuses the run state without a state change.
    builder
        .Register<GameStates::IRunStateChangeAnalytics>(
            [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<GameStates::IRunStateChangeAnalytics> {
                return resolver.Resolve<Analytics::Hub::Analytics>();
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<Analytics::Hub::PopupEntryPointProvider>(Lifetime::Singleton).AsImplementedInterfaces();
}

void GameLifetimeScope::RegisterLowFlockPowerPopup(IContainerBuilder& builder) {
    // One for the application; the score-level starts take it from the service locator.
    auto factory = std::make_shared<BuildYourDeck::LowFlockPowerPopupPresenterFactory>();
    ServiceLocator<BuildYourDeck::ILowFlockPowerPopupPresenterFactory>::SetService(factory);
    builder.RegisterInstance(factory).As<BuildYourDeck::ILowFlockPowerPopupPresenterFactory>().AsSelf();
}

// The bird power icon sprite helper over the costume controller, the
// hatchling controller of the service locator (read at each call, as the pet
// sets it) and the bird fever service; without a hatchling or a fever service
// nothing is boosted by them.
void GameLifetimeScope::RegisterBirdPowerIconSpriteHelper(IContainerBuilder& builder) {
    builder
        .Register<UI::BirdPowerIconSpriteHelper>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Costumes::ICostumeScoreBoostQuery> costumes;
                std::shared_ptr<Events::IBirdFeverQuery> fever;
                resolver.TryResolve(costumes);
                resolver.TryResolve(fever);
                return std::make_shared<UI::BirdPowerIconSpriteHelper>(
                    std::move(costumes), [] { return ServiceLocator<Hatchlings::IHatchlingFeverQuery>::Service(); },
                    std::move(fever));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<UI::IBirdPowerIconSpriteProvider>();
}

}  // namespace Brask::Tezra::Bootstrap
