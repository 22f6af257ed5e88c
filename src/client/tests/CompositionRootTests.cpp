/*
 * Checks the wiring of the client's dependency container. Each test builds the root scope through
 * the fixture's BuildRootScope, asks the container or the static ServiceLocator for services, and
 * compares the pointers or tests the concrete class behind an interface. Building the scope is
 * what fills the locator, so a test reads the locator after the build. The locator, the master
 * data, the preferences and the scene's component registry outlive a single container, so tests
 * that change them put them back or allow for what ran before. A few tests go further and drive
 * real behaviour frame by frame: the connection check, the notification scheduling, the avatar
 * load and two complete client runs.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "backend/session/BackendSessionController.h"
#include "server/ports/rewards/GatewayResourceServices.h"
#include "server/ports/store/PurchaseHistoryStart.h"
#include "testing/ExpectLoggedErrors.h"

#include "backend/assets/VantorAssets.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/ports/store/UnlockOffers.h"
#include "game/deck/unlock/BirdUnlockPopupGame.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "backend/compliance/Eraser.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "client/CompliancePopupStack.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/Asset.h"
#include "backend/config/VersionInformation.h"
#include "backend/frames/IFrameAssetManager.h"
#include "backend/session/ConnectionRecovery.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "backend/assets/CorvaneAssetLoader.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "platform/assets/CloudAssets.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "backend/session/PellickServerTime.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "bootstrap/testing/FakeServerTime.h"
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
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/widgets/RewardIcons.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "shell/startup/ActionHandleEventFactory.h"
#include "rewards/ports/store/GemShop.h"
#include "season_pass/OpenableFeature.h"
#include "store/shop/GemShopFactory.h"
#include "competitive/bootcamp/AQBPlayFactories.h"
#include "game/ports/progression/FreeUsage.h"
#include "progression/daily/DailyHelpers.h"
#include "progression/free_usage/FreeUsage.h"
#include "social/progress/FeatsController.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/InitializerMetadata.h"
#include "client/GameLifetimeScope.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "saga/levels/LevelCatalogue.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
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
#include "saga/quests/PigFightQuestAssets.h"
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
#include "commons/system/ServiceLocator.h"
#include "game/deck/birds/BirdHelpers.h"
#include "flock/avatars/Avatars.h"
#include "flock/cards/FlockCardServices.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaShopServices.h"
#include "ui/core/FullScreenPopupStack.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "rewards/ui/handout/LocalEventVisualizations.h"
#include "engine/content/Templates.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "ui/core/UICore.h"
#include "runtime/Enum.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/tasks/Task.h"
#include "engine/PlayerPrefs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/account/BackendPlayerController.h"
#include "backend/session/BackendCache.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanBattleProvider.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanSessionData.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "ui/core/UI.h"
#include "runtime/di/LifetimeScope.h"
#include "server/client/status/IConnectionChecker.h"
#include "game/orchestration/root/Game.h"
#include "server/ports/gamestates/SessionRestore.h"
#include "server/ports/ui/UserInputSwitch.h"
#include "platform/connectivity/InternetChecker.h"
#include "backend/session/BackendHubStatus.h"
#include "backend/session/TEZRACloud.h"
#include "pet/HatchlingAdapter.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"
#include "events/tower_climb/PowerGrindEventEntry.h"
#include "events/tower_climb/PowerGrindPopupFactory.h"
#include "ui/ports/shell/DeeplinkFeatureLauncher.h"
#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "events/content/gameplay_event/GameplayTileCostumeAvailability.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/events/LiveEventPlayerStatus.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "client/tests/CompositionRootFixture.h"
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"
#include "platform_screens/notifications/TEZRANotifications.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/screens/gacha/GachaDataHandler.h"
#include "player/config/TweakDataConfiguration.h"
#include "game/deck/screens/CardMeterVisuals.h"
#include "game/deck/screens/FlockPowerChangeCards.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "social/progress/FeatureTracking.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferScreenOpening.h"
#include "store/offers/screens/ShopScreenHelper.h"
#include "store/shop/OfferPopupHandler.h"
#include "server/ports/competitive/ArenaPlayerBackendCache.h"

namespace {

using ClientTests::CompositionRootTests;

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
    "PiggyBankInitializer",
    "MailboxInitializer",
    "ServerNotificationInitializer",
    "BackendSessionInitializer",
    "IdfaInitializer",
    "RateApplicationInitializer",
    "CrashUtilInitializer",
    "FeatsInitializer",
    "LaunchInitializer",
};

// Pins the whole start-up sequence. The container supplies the initializers, the scheduler derives
// their dependency map and the sort turns that into one list, whose declared type names are
// compared with kStartUpOrder. The test asks the scheduler for its order and not for a run.
// Whoever adds, removes or renames an initializer, or changes a dependency that moves one, has to
// update the list at the matching position.
TEST_F(CompositionRootTests, ContainerListsEveryInitializerOnceInTheClientsStartUpOrder) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The scheduler is built by hand from the container's own parts, so the order under test comes
    // from the real registrations and not from a list made up here.
    InitializableScheduler scheduler(container->ResolveAll<IAsyncInitializable>(),
                                     container->Resolve<Brask::Tezra::Bootstrap::InitializationErrorHandler>(),
                                     container->Resolve<Brask::Tezra::Bootstrap::InitializationReporter>());
    InitializableMetadataFactory factory;
    std::vector<std::string> order;
    for (const auto& initializer : InitializableScheduler::Sort(scheduler.CalculateDependencyMap(factory))) {
        // The name comes from the initializer's declaration, the same metadata the scheduler works
        // with, so the strings in kStartUpOrder have to match the declared TypeName letter for
        // letter.
        order.push_back(Brask::Tezra::Bootstrap::DeclarationOf(*initializer).TypeName);
    }
    // Vector equality compares length and position, which is how one line covers a lost, doubled
    // or moved initializer. If SagaEnergyDeductor sorted before SagaWinningStreakNotifier, for
    // instance, the entries at index 2 and 3 would both differ and the test would fail.
    EXPECT_EQ(order, kStartUpOrder);
}

// Follows one popup registration from the container to the feature name it is tracked under. The
// registrations are gathered as a collection, so the mailbox popup has to be picked out by its
// type.
TEST_F(CompositionRootTests, TheMailboxPopupReachesThePopupTrackingMapAsPiggyMail) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    std::vector<std::string> features;
    for (const auto& popup : container->ResolveAll<Brask::Tezra::Social::FeatureAccessPopup>()) {
        // The registration carries a std::type_index, so the popup's class can be matched without
        // creating a popup.
        if (popup->Type == std::type_index(typeid(Brask::Tezra::Events::Mailbox::GUIMailboxPopup)))
            features.push_back(popup->Feature.ToString());
    }
    // Comparing the whole list also fixes the number of registrations: none would give an empty
    // list, and two would give "PiggyMail" twice, and both differ from the single expected entry.
    EXPECT_EQ(features, std::vector<std::string>{"PiggyMail"});
}

// Code that takes the checker from the container and code that reads the locator must share one
// object, otherwise each side could hold its own view of the connection.
TEST_F(CompositionRootTests, ConnectionCheckerIsOneObjectForTheContainerAndTheServiceLocator) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto fromContainer = container->Resolve<IConnectionChecker>();
    // This has to come before the comparisons: two empty pointers compare equal, so without it the
    // test would pass with no checker registered on either side.
    ASSERT_TRUE(fromContainer);
    EXPECT_EQ(fromContainer, ServiceLocator<IConnectionChecker>::Service());
    EXPECT_EQ(container->Resolve<IConnectionChecker>(), fromContainer) << "every request gets the one checker";
}

TEST_F(CompositionRootTests, TheSilentConnectionCheckFindsTheGameRootsSessionRestore) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The checker reads its restore from the service locator at every check.
    auto restore = ServiceLocator<Brask::Tezra::GameStates::ISessionRestore>::Service();
    // The cast gives null both for an empty locator slot and for another class behind the
    // interface, so this one expectation covers both cases.
    EXPECT_TRUE(std::dynamic_pointer_cast<Brask::Tezra::GameStates::GameSessionRestore>(restore));
}

namespace {
// A restore that takes three frames and a clock that answers its sync at once, both logging.
class SlowRestore final : public Brask::Tezra::GameStates::ISessionRestore {
public:
    // Keeps a reference to the caller's log, so the vector must outlive the restore and anything
    // that still holds it, the service locator included.
    explicit SlowRestore(std::vector<std::string>& log) : m_log(log) {}
    // A coroutine that logs at its start and at its end. The second entry appears when the caller
    // has stepped it past the last yield, so a caller that starts the restore and moves on leaves
    // "restore ended" out of the log or behind its own next entry.
    Engine::Routine TrySessionRestore() override {
        m_log.push_back("restore started");
        // Each yield returns control to whoever steps the routine. After i = 0, 1 and 2 the loop
        // ends, and the next resumption reaches the closing log entry.
        for (int i = 0; i < 3; ++i) co_yield nullptr;
        m_log.push_back("restore ended");
    }

private:
    std::vector<std::string>& m_log;
};

// Records when user input is switched off and when it is given back. The switch-off is logged in
// the call itself, while the switch-on belongs to the returned object, so the log shows how long
// the caller held the input.
class LoggedInput final : public Brask::Tezra::UI::IUserInputSwitch {
public:
    explicit LoggedInput(std::vector<std::string>& log) : m_log(log) {}
    std::unique_ptr<Runtime::IDisposable> DisableUserInput() override {
        // The handle logs in Dispose and has no destructor of its own, so "input on" stands for an
        // explicit Dispose call. It holds the same log reference, which must therefore live as
        // long as the handle does.
        struct Released final : Runtime::IDisposable {
            explicit Released(std::vector<std::string>& log) : log(log) {}
            void Dispose() override { log.push_back("input on"); }
            std::vector<std::string>& log;
        };
        m_log.push_back("input off");
        // The caller owns the handle. LoggedInput keeps no pointer to it, so nothing here can turn
        // the input on again on the caller's behalf.
        return std::make_unique<Released>(m_log);
    }

private:
    std::vector<std::string>& m_log;
};

// The shared clock, logging each synchronisation asked of it.
class SyncingClock final : public Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime {
public:
    // The clock starts from a fixed date, so nothing in the test depends on the day it runs.
    explicit SyncingClock(std::vector<std::string>& log) : FakeServerTime(Runtime::DateTime(2026, 1, 1)), m_log(log) {}
    using FakeServerTime::SyncWithServer;
    // Logs before handing over to the base class, which puts "sync" ahead of anything the callback
    // sets off. The using declaration above is needed because overriding one SyncWithServer would
    // otherwise hide the base class's other overloads of that name.
    void SyncWithServer(std::function<void(bool)> callback) override {
        m_log.push_back("sync");
        FakeServerTime::SyncWithServer(std::move(callback));
    }

private:
    std::vector<std::string>& m_log;
};
}  // namespace

// Proves an order of events: input off, the restore to its last step, the clock's sync, input on.
// The checker is the application's own from the container, while the clock, the input switch and
// the restore are swapped in the locator, where the check looks them up. All three write into one
// log, so their relative order can be read from it.
TEST_F(CompositionRootTests, TheApplicationsSilentCheckRunsTheLocatedRestoreToItsEndBeforeTheSync) {
    namespace GameStates = Brask::Tezra::GameStates;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto checker = container->Resolve<Brask::Tezra::Platform::InternetChecker>();
    ASSERT_TRUE(checker);
    // One vector shared by the clock, the input switch and the slow restore. They keep references
    // to it, so it is declared before any of them is made.
    std::vector<std::string> log;
    // Set after BuildRootScope, because building the scope puts the application's own clock into
    // this slot and would replace one set earlier.
    ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::SetService(std::make_shared<SyncingClock>(log));
    // This fixture's UI core has no widget root to switch input on; the check's input goes here.
    ServiceLocator<Brask::Tezra::UI::IUserInputSwitch>::SetService(std::make_shared<LoggedInput>(log));
    // One run of the check: the restore to place in the locator and the complete log expected
    // afterwards.
    struct Case {
        std::shared_ptr<GameStates::ISessionRestore> restore;
        std::vector<std::string> expected;
    };
    // The list is built before the loop starts, and that matters for the first entry: it reads the
    // game root's restore from the locator while it is still there. The loop overwrites that slot
    // on its first pass.
    const std::vector<Case> cases = {
        // The game root's, with no game root: nothing to restore, the sync follows.
        {ServiceLocator<GameStates::ISessionRestore>::Service(), {"input off", "sync", "input on"}},
        {std::make_shared<SlowRestore>(log), {"input off", "restore started", "restore ended", "sync", "input on"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.restore);
        // Both cases share the log, so it is emptied before the check starts. Otherwise the second
        // case would begin with the three entries the first one left.
        log.clear();
        // Replacing the restore between two checks on the same checker works because the checker
        // looks it up anew for each check and keeps no copy from its construction.
        ServiceLocator<GameStates::ISessionRestore>::SetService(c.restore);
        Runtime::Task<bool> answer = checker->IsConnectedAsync(5.0f);
        // The check moves on as frames pass, so the test steps them itself. The bound of 20 leaves
        // room for the slow restore's three yields and turns a check that never finishes into a
        // failed assertion instead of an endless loop.
        for (int frame = 0; frame < 20 && !answer.IsCompleted(); ++frame) Frames(1);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_TRUE(answer.Result());
        // The whole sequence is compared. If the checker did not wait for the slow restore, "sync"
        // would come before "restore ended", and if it kept the input locked, the closing "input
        // on" would be absent.
        EXPECT_EQ(log, c.expected);
    }
    // The locator outlives this test, while the objects placed in it refer to the local log.
    // Emptying the slots keeps a later test from calling into a vector that is gone, and that
    // test's own BuildRootScope fills them again.
    ServiceLocator<Brask::Tezra::UI::IUserInputSwitch>::SetService(nullptr);
    ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::SetService(nullptr);
    ServiceLocator<GameStates::ISessionRestore>::SetService(nullptr);
}

// The platform layer asks about the backend through the IBackendHubStatus port. The test checks
// that the backend's implementation sits behind the port and that the static check gives the same
// answer as the hub.
TEST_F(CompositionRootTests, TheConnectivityCheckAsksTheBackendHubWhetherItHasInitialised) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(std::dynamic_pointer_cast<Brask::Tezra::Backend::BackendHubStatus>(
        ServiceLocator<Brask::Tezra::Platform::IBackendHubStatus>::Service()));
    auto hub = ServiceLocator<Brask::Tezra::Commons::Vantor::TEZRACloud>::Service();
    ASSERT_TRUE(hub);
    // Compares with the hub's present state and not with a fixed true or false, so the test holds
    // whether or not the hub has been initialised by this point.
    EXPECT_EQ(Brask::Tezra::Platform::InternetChecker::IsCorvaneInitialized(), hub->IsInitialized());
}

// One provider has to be reachable under three routes: by its class, by its interface and as the
// provider the scheduler holds. If they were separate objects, notifications stored through one
// would never be seen by the scheduler reading another.
TEST_F(CompositionRootTests, TheServerNotificationsReachTheProviderTheSchedulerReads) {
    using Brask::Tezra::Notifications::IServerLocalNotificationProvider;
    using Brask::Tezra::Notifications::ServerLocalNotificationProvider;
    using Brask::Tezra::Notifications::TEZRANotifications;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto provider = container->Resolve<ServerLocalNotificationProvider>();
    ASSERT_TRUE(provider);
    // The class pointer is converted to the interface first so that both sides have the same type,
    // and the comparison is then one of object identity.
    EXPECT_EQ(std::static_pointer_cast<IServerLocalNotificationProvider>(provider),
              container->Resolve<IServerLocalNotificationProvider>());
    auto scheduler = container->Resolve<TEZRANotifications>();
    ASSERT_TRUE(scheduler);
    EXPECT_EQ(scheduler->LocalNotificationProvider(), provider);
    EXPECT_EQ(std::static_pointer_cast<Brask::Tezra::Platform::ITEZRANotifications>(scheduler),
              ServiceLocator<Brask::Tezra::Platform::ITEZRANotifications>::Service());
    // This test has not called Init on the scheduler, and building the scope alone must leave
    // notifications off.
    EXPECT_FALSE(scheduler->Enabled());
}

namespace {
// Takes the place of the platform's notification service and keeps what the scheduler hands over,
// so a test can read the type, time and message of each entry in the order of the calls.
class RecordingNotificationService final : public Brask::Tezra::Notifications::INotificationServiceImp {
public:
    std::string GetDeviceToken() override { return {}; }
    void ScheduleLocalNotification(const std::string& type, Runtime::DateTime fireDate,
                                   const std::string& message) override {
        scheduled.push_back({type, fireDate, message});
    }
    // Removals are ignored, so scheduled grows with each call and still lists an entry the
    // scheduler has since withdrawn.
    void RemoveScheduledLocalNotifications(const std::string&) override {}
    struct Entry {
        std::string type;
        Runtime::DateTime fireDate;
        std::string message;
    };
    // Public and in call order. The test reads entries by index, so it relies on the order in
    // which it triggers the kinds.
    std::vector<Entry> scheduled;
};
}  // namespace

// The scheduler's feature times come from the root container's features: the free gacha time of
// the player's progress and the lives' full time. A kind whose feature this client lacks (the
// tower, the pet), and the lives before the master data is set up, are skipped rather than handed
// over with a past date.
TEST_F(CompositionRootTests, TheNotificationSchedulerReadsTheFeaturesTimesAndSkipsMissingFeatures) {
    using Brask::Tezra::Notifications::TEZRANotifications;
    namespace Ids = Brask::Tezra::Notifications::NotificationId;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto scheduler = container->Resolve<TEZRANotifications>();
    auto gacha = container->Resolve<Brask::Tezra::Gachas::GachaDataHandler>();
    auto serverTime = container->Resolve<Brask::Tezra::Commons::ServerTime::IServerTime>();
    ASSERT_TRUE(scheduler && gacha && serverTime);
    // The master data is process-wide: an earlier test may have set it up, and then the lives have
    // their time; until then they have none.
    const bool gameData = container->Resolve<Brask::Tezra::Player::IGameDataProvider>()->IsInitialized();
    auto playerData = container->Resolve<Brask::Tezra::Player::PlayerDataController>();
    ASSERT_TRUE(playerData);
    auto service = std::make_shared<RecordingNotificationService>();
    // The recorder takes the platform's place here. The configuration is a default one, and the
    // kinds the test needs are added by hand afterwards.
    scheduler->Init(Brask::Tezra::Configuration::TweakDataConfiguration{}, service);
    // The order matters for the assertions: the lives come before the gacha, so a lives entry, if
    // there is one, is recorded first. The first two kinds are the ones expected to be skipped.
    const char* kinds[] = {Ids::TOWER_OF_FORTUNE, Ids::STARVING_HATCHLING, Ids::LIVES_REFILLED, Ids::FREE_GACHA};
    for (const char* id : kinds) {
        Brask::Tezra::Configuration::ScheduledNotification kind;
        kind.Id = id;
        kind.Text = "text";
        kind.Enabled = true;
        scheduler->Notifications().push_back(kind);
    }

    // Two hours ahead of the server's clock, so the unlock time lies in the future and is not
    // dropped as a past date.
    const Runtime::DateTime freeGacha = serverTime->Now().AddHours(2);
    gacha->SetNextFreeGachaUnlockTime(freeGacha);
    Runtime::DateTime fullLives;
    if (gameData) {
        // With full lives there would be no refill to announce. Emptying them moves the time of
        // the last refill into the future, and the assertion below confirms a gap of more than a
        // minute before anything is scheduled.
        playerData->CheatDepleteAllEnergy();
        fullLives = playerData->GetTimeWhenEnergyWillBeFullyReplenished();
        ASSERT_GT(fullLives, Runtime::DateTime::Now().AddMinutes(1)) << "the lives are below their maximum";
    }
    // Each kind is scheduled by its own id, and the calls for the tower and the pet must return
    // without handing anything to the service.
    for (const char* id : kinds) scheduler->ScheduleAnyNotifications(id);

    const size_t expected = gameData ? 2u : 1u;
    // Fatal on purpose: the code below indexes into the list, and with fewer entries than expected
    // it would read past the end.
    ASSERT_EQ(service->scheduled.size(), expected) << "the tower and the pet have no time here";
    // Index of the gacha entry. With the master data the list is lives, gacha and next becomes 1;
    // without it the gacha stands alone and next stays 0.
    size_t next = 0;
    if (gameData) {
        EXPECT_EQ(service->scheduled[0].type, Ids::LIVES_REFILLED);
        // Duration takes the size of the difference whatever its sign, so the scheduled time may
        // lie up to two seconds before or after the one read earlier. The gacha time below was set
        // by the test itself and is compared to the tick.
        EXPECT_LE((service->scheduled[0].fireDate - fullLives).Duration().TotalSeconds(), 2.0);
        next = 1;
    }
    EXPECT_EQ(service->scheduled[next].type, Ids::FREE_GACHA);
    // The stored unlock time is in UTC while the notification fires in the device's local time.
    // The expected value goes through the same clock's conversion, so the test holds in any time
    // zone.
    EXPECT_EQ(service->scheduled[next].fireDate.Ticks(), serverTime->UtcToLocal(freeGacha).Ticks());
    EXPECT_EQ(service->scheduled[next].message, "text");
    // The scheduler keeps its own list of what it has scheduled. It must agree in number with what
    // the service received, so a skipped kind may not appear there either.
    EXPECT_EQ(scheduler->ScheduledNotifications().size(), expected);
}

// The factories are compared by identity across container and locator. The two analytics pieces
// have no slot of their own to ask for: they belong to collections shared with other handlers and
// plugins, so they are found by walking the collection.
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
    // Each successful cast adds 1 and each failed one adds 0. Expecting exactly 1 catches a
    // handler left out of the collection as well as one registered twice, which would handle each
    // change two times.
    for (const auto& handler : container->ResolveAll<Brask::Tezra::Analytics::IAnalyticsEventHandler>())
        handlers +=
            std::dynamic_pointer_cast<Brask::Tezra::BuildYourDeck::FlockPowerChangeEventHandler>(handler) != nullptr;
    EXPECT_EQ(handlers, 1);
    int plugins = 0;
    for (const auto& plugin : container->ResolveAll<Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin>())
        plugins += std::dynamic_pointer_cast<Brask::Tezra::BuildYourDeck::FlockpowerBoostAnalytics>(plugin) != nullptr;
    EXPECT_EQ(plugins, 1);
}

// Checks the pieces the launcher depends on one by one before creating it, so a failure names the
// slot that is wrong instead of showing up as an exception from the factory.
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
    // Create takes no arguments, so the launcher's services have to be reachable without help from
    // the caller. The test asks that creation does not throw and shows no popup.
    EXPECT_NO_THROW(Brask::Tezra::Cards::Unlock::BirdUnlockPopupLauncherFactory::Create());
}

// The flock's code knows the meter through the ICardMeterVisualFactory interface, and the
// implementation belongs to the run deck. The cast proves that the root has joined the two.
TEST_F(CompositionRootTests, TheCardLevellingUpDrawsItsCardWithTheRunDecksMeterVisual) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::GameCard::CardMeterVisualFactory>(
                  ServiceLocator<Brask::Tezra::Flock::ICardMeterVisualFactory>::Service()),
              nullptr);
}

// The same kind of bridge for the cards in the flock power change: the interface is the flock's,
// the class behind it the deck's.
TEST_F(CompositionRootTests, TheFlockPowerChangeFindsTheRunDecksCardsInTheServiceLocator) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::GameCard::FlockPowerChangeCards>(
                  ServiceLocator<Brask::Tezra::Flock::IFlockPowerChangeCards>::Service()),
              nullptr);
}

// Checks the class behind the interface and that a second request returns the same factory. Both
// requests go to the container; the locator plays no part here.
TEST_F(CompositionRootTests, TheStartScreensEventButtonsGetTheirActionsFromTheShellsFactory) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Brask::Tezra::StartScreen::IActionHandleEventFactory>();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::StartScreen::ActionHandleEventFactory>(factory), nullptr);
    EXPECT_EQ(container->Resolve<Brask::Tezra::StartScreen::IActionHandleEventFactory>(), factory);
}

// The golden pig popup cannot be built without a gem shop (its entry chain opens it when the player
// lacks gems); the season pass's quests of "ClaimGemLetter" take the player there too.
TEST_F(CompositionRootTests, TheGemShopFactoryIsInTheServiceLocatorAndTheSeasonPassCanOpenIt) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    std::shared_ptr<Brask::Tezra::Shop::IGemShopFactory> shop =
        ServiceLocator<Brask::Tezra::Shop::IGemShopFactory>::Service();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop, container->Resolve<Brask::Tezra::Shop::IGemShopFactory>());
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Shop::GemShopFactory>(shop), nullptr);
    // The features come as a collection in which each entry says which quest types it can handle.
    // It is enough that one of them accepts the type, so the test does not depend on their order
    // or number.
    auto features = container->ResolveAll<Brask::Tezra::SeasonPass::IOpenableFeature>();
    EXPECT_TRUE(std::any_of(features.begin(), features.end(),
                            [](const auto& feature) { return feature && feature->CanHandle("ClaimGemLetter"); }));
}

// Three helpers are checked in turn: the free uses shared by the locator, the container and the
// bootcamp, then a feat created from its name, and last the daily birds.
TEST_F(CompositionRootTests, TheProgressionHelpersServeTheFreeUsesTheGameFeatsAndTheDailyBirds) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto freeUses = ServiceLocator<Brask::Tezra::FreeUsage::IFreeUsageFactory>::Service();
    ASSERT_TRUE(freeUses) << "the run's popups and the bootcamp's free match find it";
    EXPECT_EQ(freeUses, container->Resolve<Brask::Tezra::FreeUsage::FreeUsageFactory>());
    EXPECT_TRUE(freeUses->Controller());
    // Located gathers the bootcamp's services from the locator. Comparing its FreeUsage with the
    // factory found above shows that a free match draws on the same count as the run's popups.
    EXPECT_EQ(Brask::Tezra::ScoreTournament::AQBPlayServices::Located().FreeUsage, freeUses)
        << "the bootcamp's free match asks the free-usage controller";
    auto gameFeats = container->Resolve<Brask::Tezra::Feats::GameFeatFactory>();
    Brask::Tezra::Feats::NullFeatsController feats;
    // Creating a feat by name goes through the factory's lookup, so this shows that the
    // container's factory knows "PopPigs". The null controller receives whatever the feat reports.
    auto feat = gameFeats->CreateFeat("PopPigs", feats);
    ASSERT_TRUE(feat);
    // The feat was created against the local controller, so it is disposed while that controller
    // is still in scope.
    feat->Dispose();
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Progression::DailyBirdProvider>());
}

TEST_F(CompositionRootTests, TheOfferControllerIsOneObjectForTheContainerAndTheServiceLocator) {
    using Brask::Tezra::Offers::IOfferController;
    using Brask::Tezra::Offers::OfferController;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The controller is requested by its class and by its interface. Both must lead to one object,
    // or the offers loaded through one would be unknown to code holding the other.
    auto controller = container->Resolve<OfferController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(container->Resolve<IOfferController>(), controller);
    EXPECT_EQ(ServiceLocator<IOfferController>::Service(), controller);

    // The offer popup handler the start screen finds opens its screens through the one opener.
    auto handler = container->Resolve<Brask::Tezra::Shop::OfferPopupHandler>();
    ASSERT_TRUE(handler);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Offers::OfferPopupHandler>::Service(), handler);
    auto opener = container->Resolve<Brask::Tezra::Offers::OfferScreenOpener>();
    ASSERT_TRUE(opener);
    EXPECT_EQ(container->Resolve<Brask::Tezra::Offers::IOfferScreenOpener>(), opener);
    // The opener serves a second interface, IOfferRewardScreens. Casting back to the class before
    // comparing shows that both interfaces lead to the same opener.
    EXPECT_EQ(std::dynamic_pointer_cast<Brask::Tezra::Offers::OfferScreenOpener>(
                  container->Resolve<Brask::Tezra::Offers::IOfferRewardScreens>()),
              opener);

    // The gem shop finds the store readiness check the offer screens use.
    auto check = container->Resolve<Brask::Tezra::Offers::ShopScreenHelper>();
    ASSERT_TRUE(check);
    EXPECT_EQ(container->Resolve<Brask::Tezra::Offers::IShopScreenHelper>(), check);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Offers::IShopScreenHelper>::Service(), check);
}

TEST_F(CompositionRootTests, TheGameplayEventHubsDescribeTheirRunsWithTheEventRunsPieces) {
    namespace Hub = Brask::Tezra::Events::Content::Gameplay;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The event hubs take their run pieces as one bundle from the locator. The bundle's members
    // are compared with the container's own objects, so a hub describes a run with the same
    // levels, modifications and clock that the run itself uses.
    auto runs = ServiceLocator<Hub::GameplayEventHubRunServices>::Service();
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->Run.SagaLevels, container->Resolve<Brask::Tezra::Saga::LevelCatalogue>());
    EXPECT_EQ(runs->Run.RunModifications, container->Resolve<Brask::Tezra::GameStates::IRunModificationApplier>());
    EXPECT_EQ(runs->Run.Preparation.serverTime, container->Resolve<Brask::Tezra::Commons::ServerTime::IServerTime>());
    EXPECT_TRUE(runs->Run.Preparation.levelGenerator);
}

// One object stands behind several interfaces, among them three that share the name
// ILiveEventAnalytics in different namespaces. The qualified names below therefore matter: each
// line checks another interface.
TEST_F(CompositionRootTests, OneLiveEventAnalyticsAnswersTheRewardsTheBossSwapAndTheEventRuns) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto analytics = container->Resolve<Events::LiveEventAnalytics>();
    ASSERT_TRUE(analytics);
    // An object with several base classes can have a different address for each base. The class
    // pointer is converted to the interface under test first, so that both sides refer to the same
    // base and the raw addresses can be compared.
    EXPECT_EQ(container->Resolve<Events::ILiveEventAnalytics>().get(),
              static_cast<Events::ILiveEventAnalytics*>(analytics.get()));
    EXPECT_EQ(container->Resolve<Events::BossSwapPorts::ILiveEventAnalytics>().get(),
              static_cast<Events::BossSwapPorts::ILiveEventAnalytics*>(analytics.get()));
    EXPECT_EQ(ServiceLocator<Events::ILiveEventAnalytics>::Service().get(),
              static_cast<Events::ILiveEventAnalytics*>(analytics.get()));
    // The event runs report their start and end through it, the end with the start on the server's clock.
    auto eventRun = container->Resolve<Brask::Tezra::GameStates::EventRunState>();
    ASSERT_TRUE(eventRun);
    EXPECT_EQ(eventRun->EventServices()->LiveEventAnalytics.get(),
              static_cast<Brask::Tezra::GameStates::ILiveEventAnalytics*>(analytics.get()));
    EXPECT_TRUE(eventRun->EventServices()->ServerNow);
}

// The event controller answers several narrow ports. Were one of them bound to a second
// controller, that part of the client would see other running events than the rest.
TEST_F(CompositionRootTests, OneEventControllerAnswersEveryLiveEventPort) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Events::EventController>();
    ASSERT_TRUE(controller);
    // Casts whatever port it is given back to the controller class and compares addresses. An
    // unbound port casts to null and fails, because controller was asserted to be non-null just
    // above.
    auto same = [&](auto port) { return dynamic_cast<Events::EventController*>(port.get()) == controller.get(); };
    EXPECT_TRUE(same(container->Resolve<Events::IEventController>()));
    EXPECT_TRUE(same(container->Resolve<Events::IEventConverter>()));
    EXPECT_TRUE(same(container->Resolve<Events::StartScreenPorts::IEventFetcher>()));
    EXPECT_TRUE(same(container->Resolve<Events::BossSwapPorts::IRunningEventFetcher>()));
    EXPECT_TRUE(same(container->Resolve<Events::IRunningEventsQuery>()));
    EXPECT_TRUE(same(ServiceLocator<Events::IEventController>::Service()));
    // The notification service and the asset provider are parts the controller owns or holds, so
    // the container has to return the controller's own ones and not build others beside them.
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
    // With no live event running, the query must answer with null and neither throw nor return a
    // default event.
    auto withPopup = container->Resolve<Events::IRunningEventsWithPopup>();
    ASSERT_TRUE(withPopup);
    EXPECT_EQ(withPopup->GetFirstOrDefaultRunningEventWithPopup(
                  ::Brask::Tezra::GameServer::Common::Models::Events::EventType::PowerGrind),
              nullptr)
        << "no tower-climb event runs";
}

// The tower climb's one screen factory serves the go-to and the end of a floor run, its launcher
// the go-to, and its deep-link launcher is among the start screen's.
TEST_F(CompositionRootTests, TheTowerClimbsScreensReachTheGoToTheRunEndAndTheDeepLinks) {
    namespace Climb = Brask::Tezra::PowerGrind;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The factory is requested by its class first and then compared, one interface at a time, with
    // what the container and the locator return for it.
    auto factory = container->Resolve<Brask::Tezra::Events::PowerGrind::UI::PowerGrindPopupFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(container->Resolve<Climb::IPowerGrindPopupFactory>().get(),
              static_cast<Climb::IPowerGrindPopupFactory*>(factory.get()));
    EXPECT_EQ(ServiceLocator<Climb::IPowerGrindPopupFactory>::Service().get(),
              static_cast<Climb::IPowerGrindPopupFactory*>(factory.get()));
    EXPECT_EQ(ServiceLocator<Climb::IPowerGrindRunResultScreenFactory>::Service().get(),
              static_cast<Climb::IPowerGrindRunResultScreenFactory*>(factory.get()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Brask::Tezra::Events::PowerGrind::PowerGrindEventStartScreenLaunchers>(
        ServiceLocator<Climb::IPowerGrindEventStartScreenLauncher>::Service()));
    auto links = container->Resolve<Brask::Tezra::StartScreen::DeeplinkFeatureLaunchers>();
    ASSERT_TRUE(links);
    int towerClimb = 0;
    // The launchers are a plain list, so the tower climb's is counted by cast. A count of 1 rules
    // out both its absence and a second entry that would answer the same link again.
    for (const auto& launcher : links->Launchers)
        if (std::dynamic_pointer_cast<Brask::Tezra::Events::PowerGrind::PowerGrindDeeplinkLauncher>(launcher))
            ++towerClimb;
    EXPECT_EQ(towerClimb, 1);
    // The screen's analytics logger finds every service it needs in the locator.
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Analytics::IFeatureAccessTrackingService>::Service());
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Analytics::IAnalyticsLogger>::Service());
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Events::ILiveEventAnalytics>::Service());
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Analytics::IAnalyticsContextService>::Service());
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Analytics::IPlayerStateAnalytics>::Service());
}

// The hat shop asks the adventure tiles through the port the composition root binds to the live
// event content's tiles.
TEST_F(CompositionRootTests, TheHatShopsAdventureTilePortResolvesToTheLiveEventContent) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto tiles = container->Resolve<Events::GameplayTileCostumeAvailabilityProvider>();
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::GameplayEvent::GameplayTileCostumeAvailability>(tiles));
    // tiles still holds the first object, so an equal address here means a shared provider and not
    // a new one that happens to reuse the memory.
    EXPECT_EQ(tiles, container->Resolve<Events::GameplayTileCostumeAvailabilityProvider>());
}

// The run, its screens, the gem refill and the energy rewards reach the one saga energy (no
// stand-in in its place), whose cost factor is the map event hub that the run and the map find.
TEST_F(CompositionRootTests, OneSagaEnergyAnswersEveryEnergyPortAndItsCostFactorIsTheMapEventHub) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto energy = container->Resolve<Saga::IEnergyProvider>();
    ASSERT_TRUE(energy);
    // Reaches the energy from any port through a dynamic cast, which also works between interfaces
    // that do not derive from one another, as the player's ports and the saga's are requested in
    // turn below.
    auto same = [&](auto port) { return dynamic_cast<Saga::IEnergyProvider*>(port.get()) == energy.get(); };
    EXPECT_TRUE(same(container->Resolve<Saga::IEnergyController>()));
    EXPECT_TRUE(same(container->Resolve<Brask::Tezra::Player::Ports::ISagaEnergyProvider>()));
    EXPECT_TRUE(same(container->Resolve<Brask::Tezra::Player::Ports::ISagaEnergyController>()));
    EXPECT_TRUE(same(ServiceLocator<Saga::IEnergyProvider>::Service()));

    auto hub = container->Resolve<Saga::SagaMapEventController>();
    ASSERT_TRUE(hub);
    // The hub is found through two interfaces, the cost modifier and the map event port. Casting
    // both back to the class proves that the energy price and the map are decided by one object.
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
    // The controller is compared with two locator ports, one for the controller itself and one for
    // the event run. Both are cast back to the class because their interface addresses need not
    // match.
    auto controller = container->Resolve<Saga::TreasureTrove::PigsTreasureTroveController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(dynamic_cast<Saga::TreasureTrove::PigsTreasureTroveController*>(
                  ServiceLocator<Saga::IPigsTreasureTroveController>::Service().get()),
              controller.get());
    EXPECT_EQ(dynamic_cast<Saga::TreasureTrove::PigsTreasureTroveController*>(
                  ServiceLocator<Saga::IPigsTreasureTroveEventRun>::Service().get()),
              controller.get());
    // No event has been started in this container, so the controller has to report that no event
    // run is in progress.
    EXPECT_FALSE(controller->IsEventRun());
}

TEST_F(CompositionRootTests, ThePigThiefIsOneControllerAndTheFirstMapEvent) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto thief = container->Resolve<Saga::PigThiefController>();
    ASSERT_TRUE(thief);
    auto events = container->ResolveAll<Saga::ISagaMapEvent>();
    // Guards the next line: calling front on an empty vector is undefined behaviour, so the test
    // has to stop here if no map event is registered.
    ASSERT_FALSE(events.empty());
    // Position matters and not just presence: the collection is read in the order the container
    // returns it, and the thief has to come first.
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
    // The thief's content provider must decline the popup's default content. The confirmation
    // provider is checked for existence alone.
    EXPECT_FALSE(content->CreateContentProvider()->ShouldShowDefaultContent());
    EXPECT_TRUE(content->CreateConfirmationContentProvider());
}

TEST_F(CompositionRootTests, ThePigFightsScreensAreOnePresenterAndAContentFactory) {
    namespace Saga = Brask::Tezra::Saga;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The shipped quest table names the icon and text of the built-in quests (wood blocks) and of
    // every quest type without a parameter.
    auto questAssets = container->Resolve<Saga::PigFight::IPigFightQuestAssets>();
    ASSERT_TRUE(questAssets);
    // Compares two optionals, so an unknown quest gives an empty one and fails without being
    // dereferenced.
    EXPECT_EQ(questAssets->GetIcon("DestroyBlocks", "Wood"), std::optional<std::string>("wood_icon"));
    EXPECT_FALSE(questAssets->GetLocale("DestroyBlocks", "Wood").empty());
    // The empty second argument asks for the quest type without a parameter. The type is streamed
    // into the message, so a failure says which of the five has no icon.
    for (const char* type : {"DestroyBlocks", "KillPigs", "DestroyTnt", "GetBirdBack", "GainStars"})
        EXPECT_TRUE(questAssets->GetIcon(type, "").has_value()) << type;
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
    // The presenter is requested by class, by interface and from the locator. Its four popup
    // factories are checked for presence in the locator.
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
    // The identity checks that follow would also pass with another implementation behind the
    // interface, so the class is pinned here.
    EXPECT_NE(dynamic_cast<Saga::Streak::SagaWinningStreakController*>(streak.get()), nullptr);
    EXPECT_EQ(ServiceLocator<Saga::ISagaWinningStreakController>::Service(), streak);
    EXPECT_EQ(ServiceLocator<Saga::IBoosterProvider>::Service(), boosters);
}

TEST_F(CompositionRootTests, TheWidgetsFindTheApplicationsLocaleAndClockInTheServiceLocatorOnceTheScopeIsBuilt) {
    using Brask::Tezra::Commons::ServerTime::IServerTime;
    using Brask::Tezra::Frameworks::Localization::ILocale;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // Read from the locator before the container is asked for either service, so the test shows
    // that building the scope filled the slots and that no later request did.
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
    // Casts from one interface to another on the same object and compares with what the container
    // returns for that interface. A session manager that did not implement IVantorSession would
    // give null here.
    EXPECT_EQ(std::dynamic_pointer_cast<Backend::Vantor::IVantorSession>(session),
              container->Resolve<Backend::Vantor::IVantorSession>());
    EXPECT_EQ(std::dynamic_pointer_cast<Backend::Vantor::IOfflineModeChecker>(session),
              container->Resolve<Backend::Vantor::IOfflineModeChecker>());
    EXPECT_TRUE(session->IsOfflineMode()) << "no login in this run";
    auto crashPort = container->Resolve<Backend::IVantorSession>();
    ASSERT_TRUE(crashPort);
    // The crash port returns an optional player id and the session a plain string. With no id the
    // left side becomes "unknown", so the session has to report exactly that word before a login.
    EXPECT_EQ(crashPort->PlayerId().value_or("unknown"), session->PlayerId()) << "the crash reports read the session";
    auto crashOfflineMode = container->Resolve<Backend::IOfflineModeState>();
    ASSERT_TRUE(crashOfflineMode);
    EXPECT_TRUE(crashOfflineMode->IsOfflineMode()) << "the crash reports post nothing to the game server offline";
    EXPECT_EQ(container->Resolve<Brask::Tezra::Online::IHttpTimeoutHandler>(),
              container->Resolve<Brask::Tezra::Online::IHttpTimeoutHandler>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IHttpHeaderProvider>());
    EXPECT_TRUE(container->Resolve<Frameworks::Net::Http::Logging::IHttpLogger>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IDetailedErrorResponseHandler>());
    // The opposite of the timeout handler above: each request must produce a new response factory.
    // Both temporaries live until the end of the expression, so their addresses cannot coincide
    // through reused memory.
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
    // The clan controller is the reference object for this test. The clan port, the backend
    // player's clan models and the notification port are each cast back to it.
    auto clans = container->Resolve<Social::ClanController>();
    ASSERT_TRUE(clans);
    EXPECT_EQ(std::dynamic_pointer_cast<Social::ClanController>(container->Resolve<Social::IClanController>()), clans);
    EXPECT_EQ(
        std::dynamic_pointer_cast<Social::ClanController>(container->Resolve<Player::BackendPlayers::IClanModels>()),
        clans);
    auto notification = container->Resolve<Social::IClanNotification>();
    EXPECT_EQ(std::dynamic_pointer_cast<Social::ClanController>(notification), clans);
    EXPECT_FALSE(notification->HasSeenJoinClanNotification());
    // Written through the notification port and read back through the controller, which shows that
    // they share state and do more than share a class.
    notification->SetHasSeenJoinClanNotification(true);
    EXPECT_TRUE(clans->HasSeenJoinClanNotification());
    EXPECT_TRUE(std::dynamic_pointer_cast<Social::LateClanInfoSource>(container->Resolve<Social::IClanInfoSource>()));
    auto session = container->Resolve<Social::IClanSessionData>();
    // The session data starts without a clan, and the backend player further down without a
    // requested one: nothing in this test logs in or joins a clan.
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
    // The run states receive the trigger as part of their service bundle. It has to be the
    // container's object, so that a batching request raised elsewhere in the application reaches
    // the runs.
    EXPECT_EQ(container->Resolve<GameStates::RunStateServices>()->StaticBatching, trigger);
}

TEST_F(CompositionRootTests, TheRunStatesBuildTheirLevelsWithTheRoomLoaderOverTheContainersServices) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    // The bundle exposes the loader factory through an interface. The cast back to the class is
    // needed to reach Services, which the checks below read.
    auto factory = std::dynamic_pointer_cast<Level::RunStateLevelLoaderFactory>(
        container->Resolve<GameStates::RunStateServices>()->LevelLoaders);
    ASSERT_TRUE(factory);
    // A reference into the factory, valid because the local factory pointer keeps the object
    // alive. The checks ask that each service is set and load no level.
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
    // block is still held, so the new object cannot land on its address and the inequality does
    // show that a second one was made.
    EXPECT_NE(container->Resolve<Brask::Tezra::UI::OfflineAccessBlock>(), block);
    EXPECT_TRUE(container->Resolve<Commons::Vantor::EraserController>());
    EXPECT_TRUE(container->Resolve<Platform::ICloudAssetLoader>());
    EXPECT_TRUE(container->Resolve<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>());
    EXPECT_TRUE(container->Resolve<Backend::IFrameAssetManager>());
}

TEST_F(CompositionRootTests, BundleLocationsComeFromThePlatformsDownloaderOverTheBackendsLoader) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto downloader = container->Resolve<Platform::Assets::GameAssetDownloader>();
    ASSERT_TRUE(downloader);
    // The local path port and the downloader port have to lead to one object, so that what is
    // downloaded through one can be located through the other.
    EXPECT_EQ(std::dynamic_pointer_cast<Platform::Assets::GameAssetDownloader>(
                  container->Resolve<Platform::LocalPathResolver>()),
              downloader);
    // Two types share the name GameAssetDownloader: the port in Platform and the implementation in
    // Platform::Assets. The request uses the port, the cast the implementation.
    EXPECT_EQ(std::dynamic_pointer_cast<Platform::Assets::GameAssetDownloader>(
                  container->Resolve<Platform::GameAssetDownloader>()),
              downloader);
    // The backend's loader stays the cloud asset loader.
    EXPECT_TRUE(std::dynamic_pointer_cast<Backend::Assets::CorvaneAssetLoader>(
        container->Resolve<Platform::ICloudAssetLoader>()));
}

TEST_F(CompositionRootTests, TheArenaPlayerCacheIsOneForTheApplication) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    namespace Arena = ::Brask::Tezra::Competitive::Arena;
    auto cache = container->Resolve<Arena::IArenaPlayerBackendCache>();
    ASSERT_TRUE(cache);
    EXPECT_EQ(container->Resolve<Arena::IArenaPlayerBackendCache>(), cache);
    Arena::ArenaPlayer player;
    player.PlayerId = "p1";
    // Added through the first pointer and looked up through a new request below, so the lookup
    // succeeds if both requests share one cache with its contents.
    cache->AddPlayer(player);
    Arena::ArenaPlayer found;
    EXPECT_TRUE(container->Resolve<Arena::IArenaPlayerBackendCache>()->TryGetPlayer("p1", found));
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
    // A failed lookup has to report false and also leave the output pointer empty, since a caller
    // might look at either one.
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
    // Marks where the log stands, so that the errors of the stopped start-up are not blamed on the
    // load. The entries from this index on are the ones examined.
    const size_t before = log.Entries().size();
    Runtime::Task<void> load = avatars->LoadAvatarBundleAsync();
    // Steps frames until the load is done, 50 at most, so a load that hangs ends in the assertion
    // below.
    for (int frame = 0; frame < 50 && !load.IsCompleted(); ++frame) Frame();
    ASSERT_TRUE(load.IsCompleted());
    load.Wait();
    // An offline start has no downloaded avatars bundle: the shipped one answers, with no warning.
    for (size_t i = before; i < log.Entries().size(); ++i)
        if (log.Entries()[i].type != Engine::LogType::Log) ADD_FAILURE() << log.Entries()[i].message;
    // Portrait 7 resolves to a single frame whose sprite is "portrait7", while id 5001 gives no
    // value. The assertions on the value and on the frame count come first because the lines after
    // them dereference the optional and read index 0.
    const auto portrait = avatars->Get(7);
    ASSERT_TRUE(portrait.has_value());
    ASSERT_EQ(portrait->avatarFrames.size(), 1u);
    EXPECT_EQ(portrait->avatarFrames[0].sprite, "portrait7");
    EXPECT_FALSE(avatars->Get(5001).has_value());
}

TEST_F(CompositionRootTests, BackendServicesStartAndASecondRunIsNoLongerANewClientVersion) {
    // The process id in the folder name keeps test programs that run at the same time apart. A
    // folder left by an earlier process with the same id is removed first, because a version
    // stored there would make run 0 look like a second start.
    const auto folder = std::filesystem::temp_directory_path() / ("tezra-backend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    // Preferences may still be in memory from an earlier test. They are dropped after the path has
    // changed, so the next read goes to the new, empty folder.
    Engine::PlayerPrefs::Unload();
    // As the client program does before its first scene: the UI root's template needs them. The
    // UI's template map, built on first use, leaves out the types unknown then: an earlier test of
    // this program may have built it before they were registered.
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    Brask::Tezra::UI::UI::Initialize();
    // Two complete client lives over the same data folder. The folder is the one thing meant to
    // carry over, so everything else that outlives a container is cleared at the end of each pass.
    for (int run = 0; run < 2; ++run) {
        auto container = BuildRootScope(true);
        ASSERT_TRUE(container);
        // Start-up stops at the error popup of each initializer that fails here (there is no
        // localisation table): the player goes back from it with the back key.
        // A new player's start-up waits the splash time twice (the early tutorial check, then the launch).
        for (int frame = 0; frame < 1200; ++frame) {
            if (auto events = ServiceLocator<Brask::Tezra::GameStates::IEventManager>::Service())
                events->Send(Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
            // The back key is sent before each frame and not once, because the popups appear at
            // frames the test does not know. The loop has no early exit: each run gets its 1200
            // frames.
            Frame();
        }
        auto version = container->Resolve<Brask::Tezra::Commons::Vantor::VersionInformation>();
        // Run 0 finds no stored version and counts as new. Run 1 reads the version that run 0
        // saved and must not. If the preferences were not written at quit, run 1 would report a
        // new version again and fail.
        EXPECT_EQ(version->IsNewClientVersion(), run == 0) << "run " << run;
        EXPECT_TRUE(container->Resolve<Brask::Tezra::Commons::Vantor::TEZRACloud>()->IsInitialized());
        auto clock = container->Resolve<Brask::Tezra::Commons::ServerTime::IServerTime>();
        EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Commons::Vantor::PellickServerTime>(clock), nullptr);
        EXPECT_EQ(ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::Service(), clock);
        // The locator would otherwise keep this run's clock alive beyond its container and into
        // the next run.
        ServiceLocator<Brask::Tezra::Commons::ServerTime::IServerTime>::SetService(nullptr);
        // The run ends as the application quits: its preferences reach the disk, and the next run reads them there.
        Engine::Application::Quit();
        // The quit is a request that the loop handles, so one more frame is stepped before the
        // request is cleared. Clearing it first would skip the quit, and leaving it set would
        // carry it into the next run.
        Frame();
        Engine::Application::ClearQuitRequest();
        // The scope outlives scene loads; it ends with its run.
        if (Engine::GameObject* scope = Engine::GameObject::Find("GameLifetimeScope"))
            Engine::Object::DestroyImmediate(scope);
        // The first run's level zero was never left: its run state still listens on the first
        // run's bus while the world's restart takes its HUD. The second run reaches none of that.
        ClientTests::ForgetRootScopeServices();
        RestartLoop();
        // After this the next run has to load its preferences from the disk. Values still in
        // memory would let run 1 pass without anything having been saved.
        Engine::PlayerPrefs::Unload();
    }
    // The path is moved off the folder before the folder is deleted, so nothing that runs later is
    // pointed at a directory that no longer exists.
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}

}  // namespace
