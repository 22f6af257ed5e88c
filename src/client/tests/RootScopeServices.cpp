#include "client/tests/RootScopeServices.h"

#include "analytics/core/AnalyticsLifecycle.h"
#include "costumes/loading/CostumeLoading.h"
#include "flock/ports/costumes/CostumeMaterialLoader.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "analytics/consent/AppTracking.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "game/deck/ports/shell/BadgePresenters.h"
#include "game/ports/saga/EnergyServices.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/PlayerDataController.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "game/ports/saga/TreasureTroveEventRun.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"
#include "saga/quests/SagaQuests.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"
#include "shell/startup/StartupController.h"
#include "analytics/ports/StartingCurrencyReport.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "backend/frames/IFrameAssetManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/audio/SoundBatchPorts.h"
#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "bootstrap/commons/engine/KXBehaviourConfiguration.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "commons/system/WireworkStaticResolver.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "server/client/http/HttpErrors.h"
#include "player/account/BackendPlayerController.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/ports/events/PostRunEventServices.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "game/run/RunInfo.h"
#include "game/ports/backend/LaunchWaits.h"
#include "game/ports/saga/LevelOverrides.h"
#include "game/ports/shell/RootServices.h"
#include "game/ports/shell/StateServices.h"
#include "game/ports/social/FeatureAccess.h"
#include "social/clans/ClanController.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/document/TutorialSections.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/model/costumes/BirdId.h"
#include "ui/ports/hatchlings/HatchlingFever.h"

namespace ClientTests {

namespace {

template <class... Services>
void ForgetServices() {
    (::ServiceLocator<Services>::SetService({}), ...);
}

}  // namespace

void ForgetRootScopeServices() {
    using namespace Brask::Tezra;
    Commons::ServiceLocator::WireworkStaticResolver::SetRootScope(nullptr);
    ForgetServices<
        Brask::Frameworks::Assets::IAssetLoader, Analytics::IPerformanceMonitor, Analytics::IStartingCurrencyReport,
        Analytics::IApplicationLifecycleAnalytics, Analytics::IAnalyticsLogger, Analytics::ISessionAnalytics,
        Analytics::IPlayerStateAnalytics, Backend::IBackgroundLoadingWait, Backend::IFrameAssetManager,
        Backend::IRestartApplicationService, Bootstrap::Environments::IEnvironmentDataStorage,
        Cards::GameplayCardInitializer, Cards::ICardProvider,
        Commons::Configuration::IConfigurationDataProvider<Commons::Stagebind::KXBehaviourConfiguration>,
        Commons::Logging::IDebugLogger, Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>,
        Commons::ServerTime::IServerTime, Commons::Stagebind::IGameDataProviderInitializationStateProvider,
        Competitive::IReadOnlyExtraCardInventory, Events::IFeatherMeterAccumulator, Flock::IFlockPowerCalculatorFactory,
        Frameworks::Diagnostics::Crashes::Breadcrumbs::IGameStateBreadcrumbLogger, Frameworks::Localization::ILocale,
        Frameworks::Localization::ILocalizationAdapter, GameServer::Common::Models::Costumes::IBirdIdRepository,
        GameStates::GameStateMachine, GameStates::IGameStateMachine,
        Gameplay::RuleBreaking::RuleBreakingConfigurationProvider, Hatchlings::IHatchlingFeverQuery,
        Brask::Tezra::Online::IConnectionChecker, Platform::ICloudAssetLoader, Player::IGameDataProvider,
        Player::IPlayerUnlockedBirds, Player::PlayerController, Saga::IGuestBirdCollection, Run::RunInfo,
        Saga::ILevelOverrides, Social::IClanController, StartScreen::IAutomationService,
        StartScreen::ILaunchProgressBarAnimation>();
    // The audio the run states and the level's objects play through.
    ForgetServices<Audio::AudioManager, Audio::IAudioEventHandler, Audio::IAudioManagerControl,
                   Audio::ISoundBatchAudio>();
    // The run's entry point, the post-run popups' services and what those popups read.
    ForgetServices<
        GameStates::RunEntryPoint, Events::IBracketTournamentScoreSubmission, Events::IGameplayChallengeProgress,
        Events::IEventResultScreens, Competitive::IDailyScoreChallengeScreens, GameStates::IEventManager, UI::IUICore,
        UI::UICore, UI::UICoordinator, UI::IUIInteractionProvider, UI::IConnectingPopupStack,
        Brask::Tezra::Online::IDetailedErrorResponseHandler, Player::BackendPlayers::IEagleCoinsRepository>();
    // What the server error handler looks up when it handles an error.
    ForgetServices<Social::ClanController, Social::IServerErrorScreen>();
    // What the saga map's controller and main menu read when the map is entered.
    ForgetServices<Saga::IEnergyProvider, Saga::SagaMapEventController, Saga::ISagaEventStatusListener,
                   Saga::Quests::SagaQuestsController, StartScreen::INotificationBadgePresenterFactory,
                   StartScreen::StartupController, Social::IFtueFunnelManager, Saga::FeaturePodLaunchService,
                   Analytics::IAppTrackingPopupTrigger, Saga::SagaMapGachaRewardedAdService, UI::IErrorPopup,
                   Player::IPlayerCloudSetup, Player::IPlayerDocumentProvider>();
    // The treasure trove's controller and screens, which its screens and the map read.
    ForgetServices<Saga::IPigsTreasureTroveController, Saga::IPigsTreasureTroveEventRun,
                   Saga::TreasureTrove::PigsTreasureTroveController,
                   Saga::TreasureTrove::PigsTreasureTroveEventPresenter>();
    // What a run reads of the player when it spawns the magic duck.
    ForgetServices<Player::IPlayerDataProvider, Player::IPlayerUnlockedSpell>();
    // The costume loader and the birds' hats, which the cards, the flock and the advisor read.
    ForgetServices<Costumes::ICostumeLoader, Costumes::ICostumeMaterialLoader, Costumes::IFlockCostumeProvider,
                   Costumes::IEquippedCostumeProvider>();
    // The payment controller, which the start screen's offers and the main menu read.
    ForgetServices<Store::IPaymentController>();
    // The subscription controller, which the subscription badges' factory reads.
    ForgetServices<Player::Ports::ISubscriptionController>();
}

}  // namespace ClientTests
