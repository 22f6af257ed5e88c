#include <algorithm>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "backend/session/BackendSessionController.h"
#include "server/ports/rewards/GatewayResourceServices.h"
#include "server/ports/store/PurchaseHistoryStart.h"

#include "backend/assets/VantorAssets.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/ports/store/UnlockOffers.h"
#include "game/deck/unlock/BirdUnlockPopupGame.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "backend/compliance/Eraser.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "backend/compliance/ports/UIPorts.h"
#include "client/CompliancePopupStack.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/Asset.h"
#include "backend/config/VersionInformation.h"
#include "backend/frames/IFrameAssetManager.h"
#include "backend/session/ConnectionRecovery.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "backend/session/PellickServerTime.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/IHttpHeaderProvider.h"
#include "server/client/rest/OnlineModel.h"
#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "flock/power/FlockPowerAnalytics.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/ports/audio/AudioServices.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/power/BirdIconSpriteProvider.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/widgets/RewardIcons.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"
#include "rewards/ports/deck/RuleBreakingRewardFactories.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "shell/startup/ActionHandleEventFactory.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/InitializerMetadata.h"
#include "client/GameLifetimeScope.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "saga/energy/SagaEnergyCostModifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefOutOfBirdsContent.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/streak/SagaWinningStreak.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "client/SceneComponents.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/scheduling/InitializationErrorHandler.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/cards/CardProvider.h"
#include "flock/avatars/Avatars.h"
#include "flock/cards/CardLevelCalculator.h"
#include "flock/cards/FlockCardServices.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaOpeningFood.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "rewards/screens/gacha/GachaShopServices.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "ui/core/FullScreenPopupStack.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "rewards/ui/handout/LocalEventVisualizations.h"
#include "engine/content/Templates.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/classes/RewardClasses.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICore.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/Enum.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/tasks/Task.h"
#include "engine/PlayerPrefs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/RunSystemsStatus.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/PostRunEventServices.h"
#include "player/account/BackendPlayerController.h"
#include "backend/session/BackendCache.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanBattleProvider.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanSessionData.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "runtime/di/LifetimeScope.h"
#include "server/client/status/IConnectionChecker.h"
#include "pet/HatchlingAdapter.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/events/LiveEventPlayerStatus.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/SagaProgression.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/screens/FeatherBonusController.h"
#include "client/tests/RootScopeServices.h"
#include "game/deck/screens/CardMeterVisuals.h"
#include "game/deck/screens/FlockPowerChangeCards.h"

namespace {

using Brask::Tezra::Bootstrap::GameLifetimeScope;
using Brask::Tezra::Bootstrap::IAsyncInitializable;
using Brask::Tezra::Bootstrap::InitializableMetadataFactory;
using Brask::Tezra::Bootstrap::InitializableScheduler;
using Brask::Tezra::Online::IConnectionChecker;

// The whole client's start-up order, first to last.
const std::vector<std::string> kStartUpOrder = {
    "CloudInitializer",
    "LocalizationInitializer",
    "SagaWinningStreakNotifier",
    "SagaEnergyDeductor",
    "PlatformInitializer",
    "PlayerBackupInitializer",
    "ApplicationSettingsInitializer",
    "InitialScreenTimeoutInitializer",
    "AutomationInitializer",
    "FeatureAccessPopupTrackingService",
    "GameStateMetadataCollectorInitializer",
    "GameStateMachineInitializer",
    "DirectorInitializer",
    "EventsInitializer",
    "BirdFeverInitializer",
    "EventLeaderboardInitializer",
    "DeepLinkInitializer",
    "GamePerformanceInitializer",
    "AudioInitializer",
    "UICoreInitializer",
    "RunInfoInitializer",
    "RunModificationInitializer",
    "BossStateInitializer",
    "BossSwapController",
    "BossInfoInitializer",
    "LaunchProgressBarHandlerInitializer",
    "ToastUIInitializer",
    "SplashOverlayInitializer",
    "VantorCustomCriteriaInitializer",
    "InitialPlayerIdTrackerInitializer",
    "PermissionsInitializer",
    "VantorLoginInitializer",
    "AnalyticsInitializer",
    "ServerTimeSyncInitializer",
    "ForceUpdateInitializer",
    "GameDataInitializer",
    "VantorLoggingOverrideInitializer",
    "AssetFrameworkInitializer",
    "FtueFunnelInitializer",
    "PlayerDataMergeResolverInitializer",
    "ApiGatewayClientInitializer",
    "FeatureUnlocksInitializer",
    "BlueprintClientInitializer",
    "ServerCompatibilityInitializer",
    "RequiredAssetsDownloadInitializer",
    "CrashHandlerInitializer",
    "VersionInformationInitializer",
    "PlayerLoginInitializer",
    "EarlyTutorialCheckInitializer",
    "StartingCurrencyAnalyticsEventSender",
    "AnalyticsEventHandlerInitializer",
    "AvatarAssetInitializer",
    "CostumeLibraryInitializer",
    "TerrainBlocklistInitializer",
    "LocalizationOverrideInitializer",
    "LoadingTipsInitializer",
    "GameSingletonInitializableAdapter",
    "RewardMapperInitializer",
    "ScreenTimeoutInitializer",
    "GachasInitializer",
    "CustomCriteriaInitializer",
    "SeasonPassRewardsClaimerInitializer",
    "EventsLateInitializer",
    "EventSourcesInitializer",
    "PigThiefInitializer",
    "PigFightInitializer",
    "PigsTreasureTroveInitializer",
    "HashedFileSystemInitializer",
    "PlayerControllerInitializer",
    "BackendPlayerInitializer",
    "PurchaseHistoryInitializer",
    "ApiGatewaySecurityKeyRevokerInitializer",
    "RewardHttpRepositoryInitializer",
    "AchievementControllerInitializer",
    "OfferControllerInitializer",
    "DelayedPurchaseCacheInitializer",
    "DelayedPurchaseBillingConsumerInitializer",
    "PaymentControllerInitializer",
    "MailboxInitializer",
    "ServerNotificationInitializer",
    "BackendSessionInitializer",
    "IdfaInitializer",
    "RateApplicationInitializer",
    "CrashUtilInitializer",
    "FeatsInitializer",
    "LaunchInitializer",
};

class CompositionRootTests : public ClientCommonsTests::FrameTest {
protected:
    CompositionRootTests() { ClientTests::ForgetRootScopeServices(); }
    ~CompositionRootTests() override { ClientTests::ForgetRootScopeServices(); }

    // The root scope as the application builds it: its entry point has
    // started start-up by the time this returns.
    // A scope that runs start-up to the start screen survives its scene load, as the client keeps it.
    std::shared_ptr<Runtime::DI::LifetimeScope> BuildRootScope(bool survivesSceneLoads = false) {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<GameLifetimeScope>();
        if (survivesSceneLoads) Engine::Object::DontDestroyOnLoad(scope->GameObject());
        return scope->Container();
    }

    // The root scope and its UI core with the UI root made, as the reward handout screen needs
    // them (the UI root's and the screen's templates need the scene components).
    void BuildScopeWithUIRoot(std::shared_ptr<Runtime::DI::LifetimeScope>& container,
                              std::shared_ptr<Brask::Tezra::UI::UICore>& core) {
        Brask::Tezra::Bootstrap::RegisterSceneComponents();
        Brask::Tezra::UI::UI::Initialize();
        container = BuildRootScope();
        ASSERT_TRUE(container);
        core = std::dynamic_pointer_cast<Brask::Tezra::UI::UICore>(container->Resolve<Brask::Tezra::UI::IUICore>());
        ASSERT_TRUE(core);
        if (core->UIRoot() == nullptr) core->Initialize();
    }
};

TEST_F(CompositionRootTests, ContainerListsEveryInitializerOnceInTheClientsStartUpOrder) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    InitializableScheduler scheduler(container->ResolveAll<IAsyncInitializable>(),
                                     container->Resolve<Brask::Tezra::Bootstrap::InitializationErrorHandler>(),
                                     container->Resolve<Brask::Tezra::Bootstrap::InitializationReporter>());
    InitializableMetadataFactory factory;
    std::vector<std::string> order;
    for (const auto& initializer : InitializableScheduler::Sort(scheduler.CalculateDependencyMap(factory))) {
        order.push_back(Brask::Tezra::Bootstrap::DeclarationOf(*initializer).TypeName);
    }
    EXPECT_EQ(order, kStartUpOrder);
}

TEST_F(CompositionRootTests, ConnectionCheckerIsOneObjectForTheContainerAndTheServiceLocator) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto fromContainer = container->Resolve<IConnectionChecker>();
    ASSERT_TRUE(fromContainer);
    EXPECT_EQ(fromContainer, ServiceLocator<IConnectionChecker>::Service());
    EXPECT_EQ(container->Resolve<IConnectionChecker>(), fromContainer) << "every request gets the one checker";
}

TEST_F(CompositionRootTests, TheFlockPowerFactoriesAreOneObjectEachForTheContainerAndTheServiceLocator) {
    using Brask::Tezra::BuildYourDeck::ILowFlockPowerPopupPresenterFactory;
    using Brask::Tezra::BuildYourDeck::LowFlockPowerPopupPresenterFactory;
    using Brask::Tezra::Flock::IFlockPowerCalculatorFactory;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<IFlockPowerCalculatorFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory, ServiceLocator<IFlockPowerCalculatorFactory>::Service());
    EXPECT_EQ(container->Resolve<IFlockPowerCalculatorFactory>(), factory);

    auto popups = container->Resolve<ILowFlockPowerPopupPresenterFactory>();
    EXPECT_NE(std::dynamic_pointer_cast<LowFlockPowerPopupPresenterFactory>(popups), nullptr);
    EXPECT_EQ(popups, ServiceLocator<ILowFlockPowerPopupPresenterFactory>::Service());
    EXPECT_EQ(container->Resolve<ILowFlockPowerPopupPresenterFactory>(), popups);

    // The flock power analytics: the change handler among the analytics event handlers, the boost
    // field among the player-state plugins.
    int handlers = 0;
    for (const auto& handler : container->ResolveAll<Brask::Tezra::Analytics::IAnalyticsEventHandler>())
        handlers +=
            std::dynamic_pointer_cast<Brask::Tezra::BuildYourDeck::FlockPowerChangeEventHandler>(handler) != nullptr;
    EXPECT_EQ(handlers, 1);
    int plugins = 0;
    for (const auto& plugin : container->ResolveAll<Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin>())
        plugins += std::dynamic_pointer_cast<Brask::Tezra::BuildYourDeck::FlockpowerBoostAnalytics>(plugin) != nullptr;
    EXPECT_EQ(plugins, 1);
}

TEST_F(CompositionRootTests, TheBirdUnlockLauncherFindsTheFlocksPopupAndItsRunDeckSideInTheServiceLocator) {
    using Brask::Tezra::Flock::IBirdUnlockPopupShower;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto popups = ServiceLocator<IBirdUnlockPopupShower>::Service();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Flock::BirdUnlockPopupShower>(popups), nullptr);
    EXPECT_EQ(container->Resolve<IBirdUnlockPopupShower>(), popups);
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Cards::Unlock::BirdUnlockPopupGame>(
                  ServiceLocator<Brask::Tezra::Flock::IBirdUnlockGame>::Service()),
              nullptr);
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Flock::IUnlockOfferController>::Service());
    EXPECT_NO_THROW(Brask::Tezra::Cards::Unlock::BirdUnlockPopupLauncherFactory::Create());
}

TEST_F(CompositionRootTests, TheCardLevellingUpDrawsItsCardWithTheRunDecksMeterVisual) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::GameCard::CardMeterVisualFactory>(
                  ServiceLocator<Brask::Tezra::Flock::ICardMeterVisualFactory>::Service()),
              nullptr);
}

TEST_F(CompositionRootTests, TheFlockPowerChangeFindsTheRunDecksCardsInTheServiceLocator) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::GameCard::FlockPowerChangeCards>(
                  ServiceLocator<Brask::Tezra::Flock::IFlockPowerChangeCards>::Service()),
              nullptr);
}

TEST_F(CompositionRootTests, TheStartScreensEventButtonsGetTheirActionsFromTheShellsFactory) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Brask::Tezra::StartScreen::IActionHandleEventFactory>();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::StartScreen::ActionHandleEventFactory>(factory), nullptr);
    EXPECT_EQ(container->Resolve<Brask::Tezra::StartScreen::IActionHandleEventFactory>(), factory);
}

TEST_F(CompositionRootTests, OneEventControllerAnswersEveryLiveEventPort) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Events::EventController>();
    ASSERT_TRUE(controller);
    auto same = [&](auto port) { return dynamic_cast<Events::EventController*>(port.get()) == controller.get(); };
    EXPECT_TRUE(same(container->Resolve<Events::IEventController>()));
    EXPECT_TRUE(same(container->Resolve<Events::IEventConverter>()));
    EXPECT_TRUE(same(container->Resolve<Events::StartScreenPorts::IEventFetcher>()));
    EXPECT_TRUE(same(container->Resolve<Events::BossSwapPorts::IRunningEventFetcher>()));
    EXPECT_TRUE(same(container->Resolve<Events::IRunningEventsQuery>()));
    EXPECT_TRUE(same(ServiceLocator<Events::IEventController>::Service()));
    EXPECT_EQ(container->Resolve<Events::StartScreenPorts::IEventNotificationService>().get(),
              static_cast<Events::StartScreenPorts::IEventNotificationService*>(controller->Notifications().get()));
    EXPECT_EQ(container->Resolve<Events::IEventAssetProvider>(), controller->AssetProvider());
    // The sources the controller reads are the objects the backend session and the rewards reach.
    auto server = container->Resolve<Events::ServerEventProvider>();
    EXPECT_EQ(std::static_pointer_cast<Events::IServerEventProvider>(server),
              container->Resolve<Events::IServerEventProvider>());
    EXPECT_EQ(ServiceLocator<Events::IServerEventProvider>::Service(),
              container->Resolve<Events::IServerEventProvider>());
    auto local = container->Resolve<Events::LocalEventScheduler>();
    EXPECT_EQ(std::static_pointer_cast<Events::ILocalEventScheduler>(local),
              container->Resolve<Events::ILocalEventScheduler>());
    EXPECT_EQ(ServiceLocator<Events::ILocalEventScheduler>::Service(),
              container->Resolve<Events::ILocalEventScheduler>());
    EXPECT_TRUE(container->Resolve<Events::StartScreenPorts::IIconNameProviderFactory>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::GameStates::RunStateServices>()->LiveEvents);
    auto withPopup = container->Resolve<Events::IRunningEventsWithPopup>();
    ASSERT_TRUE(withPopup);
    EXPECT_EQ(withPopup->GetFirstOrDefaultRunningEventWithPopup(
                  ::Brask::Tezra::GameServer::Common::Models::Events::EventType::PowerGrind),
              nullptr)
        << "no tower-climb event runs";
}

// The run, its screens, the gem refill and the energy rewards reach the one saga energy (no
// stand-in in its place), whose cost factor is the map event hub that the run and the map find.
TEST_F(CompositionRootTests, OneSagaEnergyAnswersEveryEnergyPortAndItsCostFactorIsTheMapEventHub) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto energy = container->Resolve<Saga::IEnergyProvider>();
    ASSERT_TRUE(energy);
    auto same = [&](auto port) { return dynamic_cast<Saga::IEnergyProvider*>(port.get()) == energy.get(); };
    EXPECT_TRUE(same(container->Resolve<Saga::IEnergyController>()));
    EXPECT_TRUE(same(container->Resolve<Brask::Tezra::Player::Ports::ISagaEnergyProvider>()));
    EXPECT_TRUE(same(container->Resolve<Brask::Tezra::Player::Ports::ISagaEnergyController>()));
    EXPECT_TRUE(same(ServiceLocator<Saga::IEnergyProvider>::Service()));

    auto hub = container->Resolve<Saga::SagaMapEventController>();
    ASSERT_TRUE(hub);
    EXPECT_EQ(dynamic_cast<Saga::SagaMapEventController*>(container->Resolve<Saga::ISagaEnergyCostModifier>().get()),
              hub.get());
    EXPECT_EQ(
        dynamic_cast<Saga::SagaMapEventController*>(ServiceLocator<Saga::ISagaMapEventController>::Service().get()),
        hub.get());
}

TEST_F(CompositionRootTests, TheTreasureTroveControllerAnswersTheLevelPointsAndTheOutOfBirdsPopup) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Saga::TreasureTrove::PigsTreasureTroveController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(dynamic_cast<Saga::TreasureTrove::PigsTreasureTroveController*>(
                  ServiceLocator<Saga::IPigsTreasureTroveController>::Service().get()),
              controller.get());
    EXPECT_EQ(dynamic_cast<Saga::TreasureTrove::PigsTreasureTroveController*>(
                  ServiceLocator<Saga::IPigsTreasureTroveEventRun>::Service().get()),
              controller.get());
    EXPECT_FALSE(controller->IsEventRun());
}

TEST_F(CompositionRootTests, ThePigThiefIsOneControllerAndTheFirstMapEvent) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto thief = container->Resolve<Saga::PigThiefController>();
    ASSERT_TRUE(thief);
    auto events = container->ResolveAll<Saga::ISagaMapEvent>();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().get(), thief.get());
    EXPECT_EQ(container->Resolve<Saga::PigThiefController>(), thief);
}

TEST_F(CompositionRootTests, ThePigThiefsScreensAreOnePresenterTheBarFindsAndAContentFactory) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto presenter = container->Resolve<Saga::PigThiefEventPresenter>();
    ASSERT_TRUE(presenter);
    EXPECT_EQ(container->Resolve<Saga::IPigThiefEventPresenter>(), presenter);
    EXPECT_EQ(ServiceLocator<Saga::PigThiefEventPresenter>::Service(), presenter);
    auto content = container->Resolve<Saga::IPigThiefOutOfBirdsContentFactory>();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->CreateContentProvider()->ShouldShowDefaultContent());
    EXPECT_TRUE(content->CreateConfirmationContentProvider());
}

TEST_F(CompositionRootTests, ThePigFightsScreensAreOnePresenterAndAContentFactory) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto presenter = container->Resolve<Saga::PigFight::PigFightEventPresenter>();
    ASSERT_TRUE(presenter);
    EXPECT_EQ(container->Resolve<Saga::IPigFightEventPresenter>(), presenter);
    auto content = container->Resolve<Saga::IPigFightOutOfBirdsContentFactory>();
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->CreateContentProvider());
    EXPECT_TRUE(content->CreateConfirmationContentProvider());
}

TEST_F(CompositionRootTests, TheTreasureTrovesScreensAreOnePresenterWithItsPopups) {
    namespace TreasureTrove = Brask::Tezra::Saga::TreasureTrove;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto presenter = container->Resolve<TreasureTrove::PigsTreasureTroveEventPresenter>();
    ASSERT_TRUE(presenter);
    EXPECT_EQ(container->Resolve<TreasureTrove::IPigsTreasureTroveEventPresenter>(), presenter);
    EXPECT_EQ(ServiceLocator<TreasureTrove::PigsTreasureTroveEventPresenter>::Service(), presenter);
    EXPECT_TRUE(ServiceLocator<TreasureTrove::IntroPopupPresenterFactory>::Service());
    EXPECT_TRUE(ServiceLocator<TreasureTrove::MatchmakingPopupPresenterFactory>::Service());
    EXPECT_TRUE(ServiceLocator<TreasureTrove::WinPopupPresenterFactory>::Service());
    EXPECT_TRUE(ServiceLocator<TreasureTrove::LosePopupPresenterFactory>::Service());
    EXPECT_TRUE(container->Resolve<TreasureTrove::PigsTreasureTroveController>());
}

TEST_F(CompositionRootTests, TheRunFindsTheOneWinningStreakAndItsBoostersInTheServiceLocator) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto streak = container->Resolve<Saga::ISagaWinningStreakController>();
    auto boosters = container->Resolve<Saga::IBoosterProvider>();
    ASSERT_TRUE(streak);
    ASSERT_TRUE(boosters);
    EXPECT_NE(dynamic_cast<Saga::Streak::SagaWinningStreakController*>(streak.get()), nullptr);
    EXPECT_EQ(ServiceLocator<Saga::ISagaWinningStreakController>::Service(), streak);
    EXPECT_EQ(ServiceLocator<Saga::IBoosterProvider>::Service(), boosters);
}

TEST_F(CompositionRootTests, TheWidgetsFindTheApplicationsLocaleAndClockInTheServiceLocatorOnceTheScopeIsBuilt) {
    using Brask::Tezra::Commons::ServerTime::IServerTime;
    using Brask::Tezra::Frameworks::Localization::ILocale;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    std::shared_ptr<ILocale> locale = ServiceLocator<ILocale>::Service();
    std::shared_ptr<IServerTime> clock = ServiceLocator<IServerTime>::Service();
    ASSERT_TRUE(locale);
    ASSERT_TRUE(clock);
    EXPECT_EQ(locale, container->Resolve<ILocale>());
    EXPECT_EQ(clock, container->Resolve<IServerTime>());
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Commons::Vantor::PellickServerTime>(clock), nullptr);
}

TEST_F(CompositionRootTests, TheSessionManagerAndTheGatewaysSharedServicesResolve) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto session = container->Resolve<Backend::Vantor::ISessionManager>();
    ASSERT_TRUE(session);
    EXPECT_EQ(std::dynamic_pointer_cast<Backend::Vantor::IVantorSession>(session),
              container->Resolve<Backend::Vantor::IVantorSession>());
    EXPECT_EQ(std::dynamic_pointer_cast<Backend::Vantor::IOfflineModeChecker>(session),
              container->Resolve<Backend::Vantor::IOfflineModeChecker>());
    EXPECT_TRUE(session->IsOfflineMode()) << "no login in this run";
    auto crashPort = container->Resolve<Backend::IVantorSession>();
    ASSERT_TRUE(crashPort);
    EXPECT_EQ(crashPort->PlayerId().value_or("unknown"), session->PlayerId()) << "the crash reports read the session";
    EXPECT_EQ(container->Resolve<Brask::Tezra::Online::IHttpTimeoutHandler>(),
              container->Resolve<Brask::Tezra::Online::IHttpTimeoutHandler>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IHttpHeaderProvider>());
    EXPECT_TRUE(container->Resolve<Frameworks::Net::Http::Logging::IHttpLogger>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IDetailedErrorResponseHandler>());
    EXPECT_NE(container->Resolve<Brask::Tezra::Online::IHttpResponseFactory>(),
              container->Resolve<Brask::Tezra::Online::IHttpResponseFactory>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::Model::IClanAgeRestrictionProvider>());
}

TEST_F(CompositionRootTests, TheRealErrorHandlerAndTheClanModelServeTheirBackendAndGamePorts) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    EXPECT_TRUE(std::dynamic_pointer_cast<Social::DetailedErrorResponseHandler>(
        container->Resolve<Brask::Tezra::Online::IDetailedErrorResponseHandler>()));
    auto clans = container->Resolve<Social::ClanController>();
    ASSERT_TRUE(clans);
    EXPECT_EQ(std::dynamic_pointer_cast<Social::ClanController>(container->Resolve<Social::IClanController>()), clans);
    EXPECT_EQ(
        std::dynamic_pointer_cast<Social::ClanController>(container->Resolve<Player::BackendPlayers::IClanModels>()),
        clans);
    auto notification = container->Resolve<Social::IClanNotification>();
    EXPECT_EQ(std::dynamic_pointer_cast<Social::ClanController>(notification), clans);
    EXPECT_FALSE(notification->HasSeenJoinClanNotification());
    notification->SetHasSeenJoinClanNotification(true);
    EXPECT_TRUE(clans->HasSeenJoinClanNotification());
    EXPECT_TRUE(std::dynamic_pointer_cast<Social::LateClanInfoSource>(container->Resolve<Social::IClanInfoSource>()));
    auto session = container->Resolve<Social::IClanSessionData>();
    ASSERT_TRUE(std::dynamic_pointer_cast<Social::ClanSessionData>(session));
    EXPECT_FALSE(session->ClanId().has_value());
    // The cache, the chat and the backend player need the clan model and it them: all resolve.
    EXPECT_TRUE(container->Resolve<Backend::Session::BackendCache>());
    EXPECT_TRUE(container->Resolve<Social::ChatController>());
    EXPECT_TRUE(container->Resolve<Social::ClanChestController>());
    EXPECT_TRUE(container->Resolve<Social::IClanBattleProvider>());
    auto backendPlayer = container->Resolve<Player::BackendPlayers::BackendPlayerController>();
    ASSERT_TRUE(backendPlayer);
    EXPECT_FALSE(backendPlayer->RequestedClan().has_value());
    EXPECT_EQ(::ServiceLocator<Social::IClanController>::Service(), container->Resolve<Social::IClanController>());
}

TEST_F(CompositionRootTests, TheRunStatesBatchWithTheApplicationsStaticBatchingTrigger) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto trigger = container->Resolve<Run::StaticBatchingTrigger>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(container->Resolve<GameStates::RunStateServices>()->StaticBatching, trigger);
}

TEST_F(CompositionRootTests, TheRunStatesBuildTheirLevelsWithTheRoomLoaderOverTheContainersServices) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto factory = std::dynamic_pointer_cast<Level::RunStateLevelLoaderFactory>(
        container->Resolve<GameStates::RunStateServices>()->LevelLoaders);
    ASSERT_TRUE(factory);
    const Level::RoomLoaderServices& services = factory->Services();
    EXPECT_TRUE(services.Terrain);
    EXPECT_TRUE(services.PigLists);
    EXPECT_TRUE(services.Prefabs);
    EXPECT_TRUE(services.Bosses);
    EXPECT_TRUE(services.Events);
    EXPECT_TRUE(services.Towers.Paths);
    EXPECT_TRUE(services.FindLoadedRoom);
    EXPECT_TRUE(services.IsApplicationQuitting);
}

TEST_F(CompositionRootTests, TheGatewayFactoryAndTheBackendSessionResolveWithoutStartingTheSession) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IApiGatewayClientFactory>());
    EXPECT_TRUE(container->Resolve<Resources::Commons::HttpRepositories::IGatewayResourceServices>());
    EXPECT_TRUE(container->Resolve<Shop::IPurchaseHistoryStart>());
    EXPECT_TRUE(
        container->Resolve<Brask::Tezra::Online::IApiGatewayClientProvider<Gateway::Clients::IPlayerSessionClient>>());
    auto session = container->Resolve<Backend::Session::BackendSessionController>();
    ASSERT_TRUE(session);
    EXPECT_EQ(container->Resolve<Backend::Session::BackendSessionController>(), session);
    // Offline: the refresh sends nothing and the session stays not started.
    EXPECT_TRUE(session->RefreshAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(session->HasStartedUp());
}

TEST_F(CompositionRootTests, TheLoginChainsServicesResolveAndTheEnvironmentIsProdBeforeTheMasterData) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto environment = container->Resolve<Brask::Tezra::Online::IServerEnvironmentProvider>();
    ASSERT_TRUE(environment);
    EXPECT_EQ(environment->Get(), "prod");
    EXPECT_TRUE(container->Resolve<Backend::Vantor::IVantorConnectionRecovery>());
    // The start screen's online-only check reaches the backend through its ports, a new one each time.
    auto block = container->Resolve<Brask::Tezra::UI::OfflineAccessBlock>();
    ASSERT_TRUE(block);
    EXPECT_NE(container->Resolve<Brask::Tezra::UI::OfflineAccessBlock>(), block);
    EXPECT_TRUE(container->Resolve<Commons::Vantor::EraserController>());
    EXPECT_TRUE(container->Resolve<Platform::ICloudAssetLoader>());
    EXPECT_TRUE(container->Resolve<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>());
    EXPECT_TRUE(container->Resolve<Backend::IFrameAssetManager>());
}

TEST_F(CompositionRootTests, TheBundledAssetProviderIsOneObjectThatFindsNothingWithoutAManifest) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;
    auto provider = container->Resolve<Bundles::IRemoteBundledAssetProvider>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(std::static_pointer_cast<Bundles::IRemoteBundledAssetProvider>(
                  container->Resolve<Brask::Tezra::Backend::Assets::VantorBundledAssetProvider>()),
              provider);
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> asset;
    EXPECT_FALSE(provider->TryGetAssetOfType(
        "ui/no_such_asset", ::Brask::Frameworks::Assets::AssetType::Of<::Brask::Frameworks::Assets::TextAsset>(),
        asset));
    EXPECT_EQ(asset, nullptr);
}

TEST_F(CompositionRootTests, AnOfflineStartLoadsTheShippedAvatarsQuietly) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto avatars = container->Resolve<Brask::Tezra::Flock::Avatars::IAvatarAssetConfigurationProvider>();
    ASSERT_TRUE(avatars);
    // First the start-up runs to where it stops here (an error popup, there is no localisation
    // table); once the scene components are registered that is past its own load of the avatars,
    // which must be over before this one starts.
    for (int frame = 0; frame < 50; ++frame) Frame();
    const size_t before = log.Entries().size();
    Runtime::Task<void> load = avatars->LoadAvatarBundleAsync();
    for (int frame = 0; frame < 50 && !load.IsCompleted(); ++frame) Frame();
    ASSERT_TRUE(load.IsCompleted());
    load.Wait();
    // An offline start has no downloaded avatars bundle: the shipped one answers, with no warning.
    for (size_t i = before; i < log.Entries().size(); ++i)
        if (log.Entries()[i].type != Engine::LogType::Log) ADD_FAILURE() << log.Entries()[i].message;
    const auto portrait = avatars->Get(7);
    ASSERT_TRUE(portrait.has_value());
    ASSERT_EQ(portrait->avatarFrames.size(), 1u);
    EXPECT_EQ(portrait->avatarFrames[0].sprite, "portrait7");
    EXPECT_FALSE(avatars->Get(5001).has_value());
}

TEST_F(CompositionRootTests, BackendServicesStartAndASecondRunIsNoLongerANewClientVersion) {
    const auto folder = std::filesystem::temp_directory_path() / ("tezra-backend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::PlayerPrefs::Unload();
    // As the client program does before its first scene: the UI root's template needs them. The
    // UI's template map, built on first use, leaves out the types unknown then: an earlier test of
    // this program may have built it before they were registered.
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    Brask::Tezra::UI::UI::Initialize();
    for (int run = 0; run < 2; ++run) {
        auto container = BuildRootScope(true);
        ASSERT_TRUE(container);
        // Start-up stops at the error popup of each initializer that fails here (there is no
        // localisation table): the player goes back from it with the back key.
        // A new player's start-up waits the splash time twice (the early tutorial check, then the launch).
        for (int frame = 0; frame < 1200; ++frame) {
            if (auto events = ServiceLocator<Brask::Tezra::GameStates::IEventManager>::Service())
                events->Send(Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
            Frame();
        }
        auto version = container->Resolve<Brask::Tezra::Commons::Vantor::VersionInformation>();
        EXPECT_EQ(version->IsNewClientVersion(), run == 0) << "run " << run;
        EXPECT_TRUE(container->Resolve<Brask::Tezra::Commons::Vantor::TEZRACloud>()->IsInitialized());
        auto clock = container->Resolve<Brask::Tezra::Commons::ServerTime::IServerTime>();
        EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Commons::Vantor::PellickServerTime>(clock), nullptr);
        EXPECT_EQ(ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::Service(), clock);
        ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::SetService(nullptr);
        // The run ends as the application quits: its preferences reach the disk, and the next run reads them there.
        Engine::Application::Quit();
        Frame();
        Engine::Application::ClearQuitRequest();
        // The scope outlives scene loads; it ends with its run.
        if (Engine::GameObject* scope = Engine::GameObject::Find("GameLifetimeScope"))
            Engine::Object::DestroyImmediate(scope);
        // The first run's level zero was never left: its run state still listens on the first
        // run's bus while the world's restart takes its HUD. The second run reaches none of that.
        ClientTests::ForgetRootScopeServices();
        RestartLoop();
        Engine::PlayerPrefs::Unload();
    }
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}

}  // namespace

TEST(CompositionRootSceneComponents, EverySubsystemsComponentsAreFoundByNameAndASecondCallChangesNothing) {
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    EXPECT_NO_THROW(Brask::Tezra::Bootstrap::RegisterSceneComponents());
    for (const char* name : {"PlatformSpecificSceneObject", "DebugMenu", "GridCurve", "CappedCounterLabel",
                             "NullAudioManager", "AudioManagerComponents"}) {
        const auto* entry = Engine::ComponentRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->name, name);
    }
}

TEST_F(CompositionRootTests, TheRewardSystemFactoryAndJackpotEggControllerResolveAndTheFactoryBuildsGems) {
    namespace Rewards = Brask::Tezra::Rewards;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto system = container->Resolve<Rewards::IRewardSystem>();
    auto factory = container->Resolve<Rewards::IRewardFactory>();
    auto jackpot = container->Resolve<Rewards::JackpotEgg::IJackpotEggController>();
    ASSERT_TRUE(system);
    ASSERT_TRUE(factory);
    ASSERT_TRUE(jackpot);
    EXPECT_EQ(container->Resolve<Rewards::IRewardFactory>(), factory) << "one factory for the application";
    Rewards::RewardPtr gems = factory->CreateReward(RewardType::HardCurrency, 5, RewardSource::Bundle);
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(gems->Amount(), 5);
    // Arena tickets follow the saga map's arena gate: while it is locked (its level table is set up
    // once the master configuration is, and there is no player) they become the bird of the day's
    // feathers; before the table is set up no feature is level-gated and they stay tickets.
    const bool arenaOpen = container->Resolve<Brask::Tezra::Saga::IFeatureGateLocator>()
                               ->GetGate(Brask::Tezra::FeatureUnlock::FeatureUnlock::Arena)
                               ->RequestAccess()
                               .IsUnlocked;
    Rewards::RewardPtr tickets = factory->CreateReward(RewardType::ArenaTicket, 3, RewardSource::Bundle);
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->RewardType(), arenaOpen ? RewardType::ArenaTicket : RewardType::Feathers);
    // The kinds whose owners are not built yet are made by their own factories over stand-ins.
    for (RewardType type :
         {RewardType::SeasonPass, RewardType::SeasonPassPoints, RewardType::JackpotEggShards, RewardType::TOFFloor,
          RewardType::EventTicket, RewardType::RandomFeathers, RewardType::Food}) {
        Rewards::RewardPtr reward = factory->CreateReward(type, 2, RewardSource::Bundle);
        ASSERT_TRUE(reward) << ::Runtime::EnumToString(type);
        EXPECT_EQ(reward->RewardType(), type);
        EXPECT_EQ(reward->Amount(), 2);
    }
}

TEST_F(CompositionRootTests, TheRunDecksCardServicesAndThePrioritizedGuestBirdServicesResolve) {
    namespace Cards = Brask::Tezra::Cards;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto provider = container->Resolve<Cards::ICardProvider>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(container->Resolve<Cards::CardProvider>(), provider) << "one provider under both names";
    auto templates = container->Resolve<Cards::ICardTemplateRepository>();
    ASSERT_TRUE(templates);
    EXPECT_NE(templates, std::static_pointer_cast<Cards::ICardTemplateRepository>(
                             container->Resolve<Cards::CardTemplateRepository>()))
        << "the released view over the catalogue";
    EXPECT_TRUE(container->Resolve<Cards::IGameCardRepository>());
    EXPECT_TRUE(container->Resolve<Cards::IPlayerCardRepository>());
    EXPECT_TRUE(container->Resolve<Cards::IPrioritizedGuestBirdUnlockStatusProvider>());
    EXPECT_TRUE(container->Resolve<Cards::IPrioritizedGuestBirdUnlockController>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Birds::IBirdIdentifierConfigurationAdapter>());
    EXPECT_TRUE(container->Resolve<Cards::ICardLevelCalculator>());
}

TEST_F(CompositionRootTests, TheRuleBreakingDescriptionPopupFactoryResolvesAndReachesTheCardViews) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(container->Resolve<Brask::Tezra::Cards::RuleBreaking::RuleBreakingDescriptionPopupFactory>(), factory);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>::Service(), factory);
    ServiceLocator<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>::SetService(nullptr);
}

TEST_F(CompositionRootTests, TheRunStatesReachTheAudioManagerControlWhichWaitsForNothingWithTheSilentManager) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto control = container->Resolve<Brask::Tezra::Audio::IAudioManagerControl>();
    ASSERT_TRUE(control);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Audio::IAudioManagerControl>::Service(), control);
    EXPECT_TRUE(control->IsAudioManagerComponentsInstalled());
    // The first-time run's replacement of the manager is the same control.
    auto installer = container->Resolve<Brask::Tezra::Audio::IAudioManagerInstaller>();
    EXPECT_EQ(dynamic_cast<Brask::Tezra::Audio::IAudioManagerControl*>(installer.get()), control.get());
    ServiceLocator<Brask::Tezra::Audio::IAudioManagerControl>::SetService(nullptr);
}

TEST_F(CompositionRootTests, TheRuleBreakingExtraCardServicesResolve) {
    namespace ExtraCards = Brask::Tezra::Cards::ExtraCards;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Resolve<ExtraCards::RuleBreakingCardIdentityProvider>());
    auto factory = container->Resolve<ExtraCards::RuleBreakingExtraCardRewardFactory>();
    ASSERT_TRUE(factory);
    bool listed = false;
    for (const auto& inner : container->ResolveAll<Brask::Tezra::Rewards::UI::IInnerRewardFactory>()) {
        listed = listed || inner == factory;
    }
    EXPECT_TRUE(listed) << "the reward factory finds it among the inner factories";
}

TEST_F(CompositionRootTests, TheExtraCardAnimatorsReachTheGameplayCardInitializer) {
    using Initializer = Brask::Tezra::Cards::GameplayCardInitializer;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto initializer = container->Resolve<Initializer>();
    ASSERT_TRUE(initializer);
    EXPECT_EQ(ServiceLocator<Initializer>::Service(), initializer);
    ServiceLocator<Initializer>::SetService(nullptr);
}

TEST_F(CompositionRootTests, TheRuleBreakingBirdServicesResolveAndTheRewardFactoryBuildsTheirRewards) {
    namespace RuleBreaking = Brask::Tezra::Cards::RuleBreaking;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto inventory = container->Resolve<RuleBreaking::RuleBreakingBirdInventoryHandler>();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(ServiceLocator<RuleBreaking::RuleBreakingBirdInventoryHandler>::Service(), inventory);
    EXPECT_TRUE(container->Resolve<RuleBreaking::RuleBreakingRewardDataExtractor>());
    EXPECT_TRUE(container->Resolve<RuleBreaking::RuleBreakingBirdCardOverrider>());
    auto factories = container->Resolve<Brask::Tezra::Cards::IRuleBreakingRewardFactories>();
    ASSERT_TRUE(factories);
    auto inner = factories->CreateRuleBreakingBirdRewardFactory(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RuleBreaking::RuleBreakingBirdRewardFactory>(inner), nullptr);
    ServiceLocator<RuleBreaking::RuleBreakingBirdInventoryHandler>::SetService(nullptr);
}

TEST_F(CompositionRootTests, TheFlockPowerIconsResolveOverTheIconHelperAndANewPlayersNoHats) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto icons = container->Resolve<Brask::Tezra::Cards::IBirdIconSpriteProvider>();
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->GetIconSprite("Chili"), "BirdPower_Icon_Base");
    EXPECT_EQ(icons->GetIconSprite("DarEzid"), "BirdPower_Icon_Default");
    EXPECT_EQ(container->Resolve<Brask::Tezra::UI::IBirdPowerIconSpriteProvider>(),
              container->Resolve<Brask::Tezra::UI::BirdPowerIconSpriteHelper>());
}

TEST_F(CompositionRootTests, TheErasureStartUpActionResolvesAndDoesNotApplyWhileNoErasureIsScheduled) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto action = container->Resolve<Brask::Tezra::StartScreen::ActionIsErasureScheduled>();
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->ConditionPassed());
}

TEST_F(CompositionRootTests, TheCompliancePopupsStackIsTheClientsAndTheAgeCheckLauncherResolves) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto stack = container->Resolve<Brask::Tezra::UI::Ports::IPopupStack>();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Bootstrap::CompliancePopupStack>(stack), nullptr);
    EXPECT_EQ(container->Resolve<Brask::Tezra::UI::Ports::IPopupStack>(), stack) << "one for the application";
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Backend::Compliance::IPlayerAgePopupLauncher>());
}

TEST_F(CompositionRootTests, TheRunsEffectOverridesFindTheBootcampsSavedCardsAndTheRuleBreakingConfiguration) {
    using Inventory = Brask::Tezra::Competitive::IReadOnlyExtraCardInventory;
    using Configuration = Brask::Tezra::Gameplay::RuleBreaking::RuleBreakingConfigurationProvider;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto inventory = container->Resolve<Inventory>();
    ASSERT_TRUE(inventory);
    EXPECT_TRUE(inventory->GetExtraCardData().empty()) << "the bootcamp is never unlocked here";
    EXPECT_EQ(ServiceLocator<Inventory>::Service(), inventory);
    EXPECT_EQ(ServiceLocator<Configuration>::Service(), container->Resolve<Configuration>());
    ServiceLocator<Inventory>::SetService(nullptr);
    ServiceLocator<Configuration>::SetService(nullptr);
}

TEST_F(CompositionRootTests, OneCostumeControllerAnswersEveryCostumePort) {
    namespace C = Brask::Tezra::Costumes;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<C::CostumeController>();
    ASSERT_TRUE(controller);
    const void* self = dynamic_cast<const void*>(controller.get());
    const auto same = [&](auto port) { return port && dynamic_cast<const void*>(port.get()) == self; };
    EXPECT_TRUE(same(container->Resolve<C::ICostumeController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeControllerScoreMultiplier>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeInventoryController>()));
    EXPECT_TRUE(same(container->Resolve<C::IReadOnlyCostumeInventoryController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeSetController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeManifestController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeScoreBoostQuery>()));
    EXPECT_TRUE(same(container->Resolve<C::IDeckCostumeController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumePatcher>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeCustomizationLoader>()));
    EXPECT_EQ(container->Resolve<C::CostumeController>(), controller) << "made once";
    EXPECT_EQ(container->Resolve<C::IEvolutionController>(), controller->Evolution());
    // One loader serves the sets and their materials.
    auto loader = container->Resolve<C::ICostumeLoader>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::ICostumeMaterialLoader>().get()),
              dynamic_cast<const void*>(loader.get()));
    EXPECT_EQ(controller->CostumeLoader(), loader);
    auto flock = container->Resolve<C::IFlockCostumeProvider>();
    ASSERT_TRUE(flock);
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::IEquippedCostumeProvider>().get()),
              dynamic_cast<const void*>(flock.get()));
    // Code the container does not build reaches them through the service lookup.
    EXPECT_EQ(ServiceLocator<C::IFlockCostumeProvider>::Service(), flock);
    EXPECT_EQ(ServiceLocator<C::ICostumeMaterialLoader>::Service(), container->Resolve<C::ICostumeMaterialLoader>());
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::IReadOnlyReleasedCostumeController>().get()),
              dynamic_cast<const void*>(container->Resolve<C::IReleasedCostumeController>().get()));
    auto upgrades = container->Resolve<C::ICostumeSlingshotUpgradeController>();
    ASSERT_TRUE(upgrades);
    EXPECT_NE(container->Resolve<C::ICostumeSlingshotUpgradeController>(), upgrades) << "made anew";
}

TEST_F(CompositionRootTests, ThePlayerStatesNeighbourServicesAndTheFeatherBonusAndHatchlingServicesResolve) {
    namespace T = Brask::Tezra;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Resolve<T::Costumes::ICostumeSetController>());
    EXPECT_TRUE(container->Resolve<T::Player::ISlingshotController>()) << "the slingshot finds the costume sets";
    auto guestBirds = container->Resolve<T::Saga::IInitializableGuestBirdController>();
    ASSERT_TRUE(guestBirds);
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Saga::IGuestBirdController>().get()),
              dynamic_cast<void*>(guestBirds.get()));
    auto collection = container->Resolve<T::Saga::IGuestBirdCollectionController>();
    ASSERT_TRUE(collection);
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Saga::IGuestBirdCollection>().get()),
              dynamic_cast<void*>(collection.get()));
    EXPECT_TRUE(container->Resolve<T::Saga::IGuestBirdUnlocks>());
    auto gates = container->Resolve<T::Saga::IFeatureGateLocator>();
    ASSERT_TRUE(gates);
    EXPECT_NE(dynamic_cast<T::Saga::FeatureGateLocator*>(gates.get()), nullptr) << "the saga map's gates";
    EXPECT_TRUE(container->Resolve<T::Saga::IFeatureUnlockTutorialController>());
    EXPECT_EQ(container->Resolve<T::Saga::ISagaMapInfoProvider>(),
              container->Resolve<T::Saga::PlayerSagaMapController>());
    EXPECT_EQ(container->Resolve<T::Saga::IFeatureUnlockData>(),
              container->Resolve<T::Saga::FeatureUnlockDataProvider>());
    EXPECT_TRUE(container->Resolve<T::Events::ILiveEventPlayerStatusAnalytics>());
    EXPECT_NE(std::dynamic_pointer_cast<T::Rewards::Screens::FeatherBonusController>(
                  container->Resolve<T::Rewards::Screens::IFeatherBonusController>()),
              nullptr);
    EXPECT_EQ(container->Resolve<T::Hatchling::IHatchlingAdapter>(),
              container->Resolve<T::Hatchling::IHatchlingAdapter>());
}

namespace {

TEST_F(CompositionRootTests, TheRunSystemsStatusIsOneObjectTheLaunchAndTheRunStatesShare) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto status = container->Resolve<Run::RunSystemsStatus>();
    ASSERT_TRUE(status);
    EXPECT_EQ(std::dynamic_pointer_cast<Run::RunSystemsStatus>(container->Resolve<Run::IRunSystemsStatusProvider>()),
              status);
    EXPECT_EQ(std::dynamic_pointer_cast<Run::RunSystemsStatus>(
                  container->Resolve<GameStates::RunStateServices>()->RunSystems),
              status);
    EXPECT_TRUE(container->Resolve<GameStates::RunEntryPoint>());
}

TEST_F(CompositionRootTests, ThePostRunPopupsServicesResolve) {
    ::TestSupport::ExpectLoggedErrors expected("no bracket tournament controller");  // the stand-in's failure
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    EXPECT_TRUE(container->Resolve<UI::IUICore>());
    EXPECT_TRUE(container->Resolve<UI::IConnectingPopupStack>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IDetailedErrorResponseHandler>());
    EXPECT_TRUE(container->Resolve<GameStates::IEventManager>());
    EXPECT_TRUE(container->Resolve<Player::BackendPlayers::IEagleCoinsRepository>());
    EXPECT_TRUE(container->Resolve<Commons::ServerTime::IServerTime>());
    std::shared_ptr<Events::IBracketTournamentScoreSubmission> bracket;
    std::shared_ptr<Events::IEventResultScreens> eventScreens;
    std::shared_ptr<Competitive::IDailyScoreChallengeScreens> scoreScreens;
    std::shared_ptr<Events::IGameplayChallengeProgress> progress;
    ASSERT_TRUE(container->TryResolve(bracket));
    ASSERT_TRUE(container->TryResolve(eventScreens));
    ASSERT_TRUE(container->TryResolve(scoreScreens));
    ASSERT_TRUE(container->TryResolve(progress));
    // The handlers take them from the service locator when they run.
    EXPECT_EQ(ServiceLocator<Events::IBracketTournamentScoreSubmission>::Service(), bracket);
    EXPECT_EQ(ServiceLocator<Events::IEventResultScreens>::Service(), eventScreens);
    EXPECT_EQ(ServiceLocator<Competitive::IDailyScoreChallengeScreens>::Service(), scoreScreens);
    EXPECT_EQ(ServiceLocator<Events::IGameplayChallengeProgress>::Service(), progress);
    // The bracket stand-in fails its submission, so the leave goes back to the start screen.
    EXPECT_TRUE(bracket->SubmitScoreAsync({}, {}, {}, nullptr, 0).IsFaulted());
}

// The run's entry point, the post-run popups' services and what they read of the service lookup
// are emptied with the root scope's other slots, so a later root scope serves its own.
TEST_F(CompositionRootTests, TheRunAndPostRunSlotsAreForgottenWithTheRootScope) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    ASSERT_TRUE(container->Resolve<GameStates::RunEntryPoint>());
    const auto filled = [] {
        return std::vector<bool>{
            static_cast<bool>(ServiceLocator<GameStates::RunEntryPoint>::Service()),
            static_cast<bool>(ServiceLocator<Events::IBracketTournamentScoreSubmission>::Service()),
            static_cast<bool>(ServiceLocator<Events::IGameplayChallengeProgress>::Service()),
            static_cast<bool>(ServiceLocator<Events::IEventResultScreens>::Service()),
            static_cast<bool>(ServiceLocator<Competitive::IDailyScoreChallengeScreens>::Service()),
            static_cast<bool>(ServiceLocator<GameStates::IEventManager>::Service()),
            static_cast<bool>(ServiceLocator<UI::IUICore>::Service()),
            static_cast<bool>(ServiceLocator<UI::IConnectingPopupStack>::Service()),
            static_cast<bool>(ServiceLocator<Brask::Tezra::Online::IDetailedErrorResponseHandler>::Service()),
            static_cast<bool>(ServiceLocator<Player::BackendPlayers::IEagleCoinsRepository>::Service()),
        };
    };
    EXPECT_EQ(filled(), std::vector<bool>(10, true)) << "the root scope serves them all";
    Commons::ServiceLocator::WireworkStaticResolver::SetRootScope(nullptr);
    ClientTests::ForgetRootScopeServices();
    EXPECT_EQ(filled(), std::vector<bool>(10, false)) << "none is kept from the scope that made it";
}

// Start-up has begun, the launch's override read is still to come: its swap over the level
// catalogue is already in the service locator, and it leaves with the root scope.
TEST_F(CompositionRootTests, TheLevelOverrideSwapIsInTheServiceLocatorUntilTheRootScopeEnds) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using Brask::Tezra::Saga::ILevelOverrides;
    EXPECT_TRUE(ServiceLocator<ILevelOverrides>::Service());
    container->Dispose();
    EXPECT_FALSE(ServiceLocator<ILevelOverrides>::Service());
}

// The wallet the handed-out gems go to: this root scope loads no player.
class HandoutTestWallet final : public Brask::Tezra::Player::IWallet {
public:
    int32_t GetGems() const override { return gems; }
    void SetGems(int32_t value) override { gems = value; }
    int32_t GetPaidGems() const override { return 0; }
    void SetPaidGems(int32_t) override {}
    int32_t GetSecondaryCurrency() const override { return 0; }
    void SetSecondaryCurrency(int32_t) override {}
    int32_t GetFreeBirdTokens() const override { return 0; }
    void SetFreeBirdTokens(int32_t) override {}
    int32_t GetTOFExpressTickets() const override { return 0; }
    void SetTOFExpressTickets(int32_t) override {}
    int32_t GetTOFEntryTickets() const override { return 0; }
    void SetTOFEntryTickets(int32_t) override {}
    int32_t GetArenaTickets() const override { return 0; }
    void SetArenaTickets(int32_t) override {}
    int32_t gems = 10;
};

class HandoutTestPlayer final : public Brask::Tezra::Player::IRewardPlayerController,
                                public Brask::Tezra::Commons::Persistence::IPlayerDataStorageController {
public:
    std::shared_ptr<Brask::Tezra::Player::IWallet> GetWallet() override { return wallet; }
    int32_t GetMaxCardLevel() override { return 50; }
    void ConsumeFeathers(int32_t, const std::string&, Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource,
                         Brask::Tezra::GameServer::Common::Models::Rewards::RewardType,
                         const std::optional<Brask::Tezra::Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {}
    void SaveToLocalStorage() override { ++saves; }
    std::shared_ptr<HandoutTestWallet> wallet = std::make_shared<HandoutTestWallet>();
    int saves = 0;
};

TEST_F(CompositionRootTests, TheRewardSystemHandsGemsOutOnTheHandoutScreenTheUICorePools) {
    namespace Rewards = Brask::Tezra::Rewards;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));

    Rewards::Screens::IRewardHandoutScreen& handout =
        container->Resolve<Rewards::Screens::IRewardHandoutScreenProvider>()->GetOrSpawnRewardVisualizationScreen();
    auto* screen =
        dynamic_cast<Rewards::Screens::GUIRewardVisualizationScreen*>(core->GetOrSpawnRewardVisualizationScreen());
    ASSERT_NE(screen, nullptr) << "the shipped template carries the reward presentation's screen";
    EXPECT_EQ(&screen->HandoutScreen(), &handout);
    EXPECT_FALSE(handout.IsOpen());

    auto system = container->Resolve<Rewards::IRewardSystem>();
    auto player = std::make_shared<HandoutTestPlayer>();
    auto gems = std::make_shared<Rewards::Classes::CurrencyReward>(5, RewardType::HardCurrency, false, player, player);
    // The currency presenter reads the service locator's player (the gems bar counts from its wallet).
    struct PlayerInLocator {
        using Locator = ::ServiceLocator<Brask::Tezra::Player::IRewardPlayerController>;
        explicit PlayerInLocator(std::shared_ptr<Brask::Tezra::Player::IRewardPlayerController> player)
            : previous(Locator::Service()) {
            Locator::SetService(std::move(player));
        }
        ~PlayerInLocator() { Locator::SetService(previous); }
        std::shared_ptr<Brask::Tezra::Player::IRewardPlayerController> previous;
    } located(player);
    // The shipped layout routes the gems to the currency visualization: an unrouted kind would log
    // "Missing RewardVisualization" and fail the test.
    auto shownThroughCurrency = [screen] {
        for (auto* made : screen->Visualizations()) {
            if (dynamic_cast<Rewards::UI::GUICurrencyRewardVisualization*>(made) != nullptr &&
                made->gameObject()->ActiveSelf())
                return true;
        }
        return false;
    };
    Runtime::Task<bool> given = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(
        system->GiveRewards({gems}, RewardSource::Bundle, {}, -1,
                            std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle), true)));
    bool opened = false;
    bool currencyShown = false;
    for (int frame = 0; frame < 200 && !given.IsCompleted(); ++frame) {
        opened = opened || handout.IsOpen();
        currencyShown = currencyShown || shownThroughCurrency();
        screen->ContinuePressed();
        Frame(0.05);
    }
    ASSERT_TRUE(given.IsCompleted());
    given.Wait();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(currencyShown) << "the gems are shown by the currency visualization";
    EXPECT_FALSE(handout.IsOpen());
    EXPECT_FALSE(system->IsHandoutFlowInProgress());
    EXPECT_EQ(player->wallet->gems, 15);
    auto section = container->Resolve<
        Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>>();
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->Value()->UnclaimedRewards.empty());
}

// Whether the handout visualization is of the class V.
template <class V>
bool IsVisualization(Brask::Tezra::Rewards::UI::IRewardHandoutVisualization* visualization) {
    return dynamic_cast<V*>(visualization) != nullptr;
}

// Each kind of the shipped handout layout reaches the visualization that reads its reward class.
TEST_F(CompositionRootTests, TheShippedHandoutLayoutRoutesEachKindToTheVisualizationThatReadsIt) {
    namespace Rewards = Brask::Tezra::Rewards;
    namespace Handout = Brask::Tezra::Rewards::UI;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto* screen =
        dynamic_cast<Rewards::Screens::GUIRewardVisualizationScreen*>(core->GetOrSpawnRewardVisualizationScreen());
    ASSERT_NE(screen, nullptr);

    using Is = bool (*)(Handout::IRewardHandoutVisualization*);
    auto currency = +[](Handout::IRewardHandoutVisualization* v) {
        return dynamic_cast<Handout::GUICurrencyRewardVisualization*>(v) != nullptr &&
               dynamic_cast<Rewards::Screens::ICurrencyRewardVisualization*>(v) != nullptr;
    };
    const std::vector<std::pair<RewardType, Is>> expected = {
        {RewardType::HardCurrency, currency},
        {RewardType::ArenaTicket, currency},
        {RewardType::BirdKey, currency},
        {RewardType::Food, currency},
        {RewardType::FreeBirdToken, currency},
        {RewardType::TOFExpressTicket, currency},
        {RewardType::TOFEntryTicket, currency},
        {RewardType::EventCurrency, currency},
        {RewardType::ExtraBirdKey, currency},
        {RewardType::SagaEnergy, currency},
        {RewardType::BlackPearl, &IsVisualization<Handout::GUIBlackPearlRewardVisualization>},
        {RewardType::Spell, &IsVisualization<Handout::GUISpellRewardVisualization>},
        {RewardType::Feathers, &IsVisualization<Handout::GUIFeatherRewardVisualization>},
        {RewardType::EaglePoint, &IsVisualization<Handout::GUIEaglePointRewardVisualization>},
        {RewardType::Jackpot, &IsVisualization<Handout::GUIJackpotEggRewardVisualization>},
        {RewardType::FeatherFrenzyEvent, &IsVisualization<Handout::GUIFeatherFrenzyEventRewardVisualization>},
        {RewardType::BlackPearlPartyEvent, &IsVisualization<Handout::GUIBlackPearlEventRewardVisualization>},
    };
    for (const auto& [type, is] : expected) {
        SCOPED_TRACE(Runtime::EnumToString(type));
        const Rewards::Screens::RewardVisualizationContent* served = nullptr;
        for (const auto& row : screen->m_rewardVisualization) {
            if (std::find(row.Types.begin(), row.Types.end(), type) != row.Types.end()) {
                served = &row;
                break;
            }
        }
        ASSERT_NE(served, nullptr) << "no row serves the kind";
        Engine::GameObject* prototype = Engine::Templates::Prototype(served->ContentTemplate);
        ASSERT_NE(prototype, nullptr);
        EXPECT_TRUE(is(prototype->GetComponent<Handout::IRewardHandoutVisualization>()));
    }
}

TEST_F(CompositionRootTests, TheGachaShopAndItsLauncherResolveAndTheScreensFindTheGachaServicesInTheServiceLocator) {
    namespace Shop = Brask::Tezra::Gacha::UI;
    namespace Gachas = Brask::Tezra::Gachas;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Gachas::GachaController>();
    auto shop = container->Resolve<Shop::IGachaShopController>();
    auto launcher = container->Resolve<Shop::GachasPopupLauncher>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(launcher);
    EXPECT_EQ(container->Resolve<Shop::IGachaShopController>(), shop) << "one shop view for the application";
    EXPECT_EQ(ServiceLocator<Gachas::GachaController>::Service(), controller);
    EXPECT_EQ(ServiceLocator<Shop::IGachaShopController>::Service(), shop);
    EXPECT_TRUE(ServiceLocator<Shop::GachasPopupLauncher>::Service()) << "the start-screen button's launcher";
    auto food = ServiceLocator<Brask::Tezra::Rewards::Screens::IGachaOpeningFood>::Service();
    ASSERT_TRUE(food);
    EXPECT_EQ(dynamic_cast<Gachas::GachaController*>(food.get()), controller.get())
        << "the card table reads the controller's food drop";
}

TEST_F(CompositionRootTests, TheGachaCardsDropRateButtonShowsTheDropRatePopupUntilItCloses) {
    namespace Shop = Brask::Tezra::Gacha::UI;
    namespace Gachas = Brask::Tezra::Gachas;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto controller = container->Resolve<Gachas::GachaController>();
    ASSERT_TRUE(controller);
    if (!controller->LootTable()) controller->Init();
    Brask::Tezra::UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);

    Shop::GachaShopServices services = Shop::GachaShopServices::FromServiceLocator();
    ASSERT_TRUE(services.ShowDropRates) << "the card's drop-rate button is bound";
    auto operation = services.ShowDropRates(Brask::Tezra::Rewards::Screens::GachaType::Premium);
    ASSERT_TRUE(operation);
    auto* popup = dynamic_cast<Gachas::GUIGachasDropRatePopup*>(stack->Peek());
    ASSERT_NE(popup, nullptr);
    Frames(2);
    EXPECT_FALSE(operation->HasFinished()) << "the card's layer waits while the drop rates show";
    popup->Back();
    Frames(20);
    EXPECT_TRUE(operation->HasFinished());
}

}  // namespace
