#include "game/orchestration/GameOrchestrationInstallers.h"
#include "game/orchestration/directors/Director.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "game/birds/spells/MagicDuck.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/birds/BossStates.h"
#include "runtime/json/JsonRecord.h"

#include "game/run/hud/RunStateTutorialPresenter.h"

#include "game/orchestration/GameOrchestrationInitializers.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/getbirdback/GetBirdBack.h"
#include "game/run/TestRunScene.h"
#include "engine/ui/Camera.h"
#include "game/objects/cameras/CameraShake.h"
#include "game/ports/shell/SingletonComponent.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "runtime/tasks/FireAndForget.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "engine/EngineLoop.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/CustomRunState.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "game/run/PlayerEventForwarder.h"
#include "game/orchestration/states/PlainStates.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "game/run/entry/RunEntryPoint.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerDataController.h"
#include "game/run/RunInfo.h"
#include "game/level/RunSeeds.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::GameStates::Wirework {

void EventManagerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<EventManager>(
            [](Runtime::DI::IObjectResolver&) {
                auto eventManager = std::make_shared<EventManager>();
                // The root's state-change handler is the bus's first; without a
                // running engine (a container built outside the game) there is no root.
                auto* loop = Engine::EngineLoop::Current();
                if (loop != nullptr && loop->IsRunning()) {
                    if (Game* game = Game::Instance()) game->RegisterEventManagerHooks(*eventManager);
                }
                return eventManager;
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IEventManager>();
}

void GameStatesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<GameStateMachine>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    using Runtime::DI::Lifetime;
    using StateOfGame = State<Code::System::GameState>;
    builder.Register<RestartState>(Lifetime::Singleton).As<StateOfGame>();
    builder.Register<MenuState>(Lifetime::Singleton).As<StateOfGame>();
    // The tutorial screens come from the service locator's provider when one is due.
    builder
        .Register<Code::State::Tutorial::RunStateTutorialPresenter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<Code::State::Tutorial::RunStateTutorialPresenter>(
                    resolver.Resolve<IEventManager>(), nullptr);
            },
            Lifetime::Transient)
        .AsImplementedInterfaces();
    // The run fills its part of the run states' services (the test-run scene, the bird-back
    // configuration), the screens, the level object pool (its persistent templates are loaded
    // with the run), the static batching trigger, the live events and the run modifications are
    // taken when the container has them, and the levels are built by the room loader. The run
    // settings and tuning come from the game data provider as each run state is entered. The
    // extra cards of event runs (the Aquilor bootcamp's card inventory, competitive/) and the
    // first-room receivers (among them the pet's mesh loader, pet/) come from their owners'
    // installers; a container without them leaves the hook empty, and the step that uses it is
    // skipped. The "Run" performance measures go to the performance
    // monitor the service locator holds when they are taken.
    builder
        .Register<RunStateServices>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto services = std::make_shared<RunStateServices>();
                resolver.TryResolve(services->Screens);
                resolver.TryResolve(services->ObjectPool);
                resolver.TryResolve(services->StaticBatching);
                resolver.TryResolve(services->RunSystems);
                resolver.TryResolve(services->LiveEvents);
                resolver.TryResolve(services->RunModificationApplier);
                resolver.TryResolve(services->ExtraCards);
                resolver.TryResolve(services->GameData);
                resolver.TryResolve(services->GameDirector);
                services->RoomLoadedCallbackReceivers = resolver.ResolveAll<IRoomLoadedCallbackReceiver>();
                services->IsQuitting = [] { return StartScreen::SingletonComponent<Game>::IsApplicationQuitting(); };
                services->ApplyLowGravity = GameplayModifiers::TryApplyLowGravity;
                std::shared_ptr<Hatchling::IHatchlingAdapter> pet;
                resolver.TryResolve(pet);
                if (pet)
                    services->CheckPetDailyFood = [pet] { Runtime::Forget(pet->CheckDailyFoodAsync(true, false)); };
                services->StopCameraShake = [] {
                    Engine::Camera* camera = Engine::Camera::Main();
                    if (camera == nullptr) return;
                    if (auto* shake = camera->GameObject()->GetComponent<Run::CameraShake>()) shake->StopCameraShake();
                };
                services->LevelLoaders = Level::RunStateLevelLoaderFactory::FromContainer(resolver);
                services->TestRunScene = std::make_shared<Run::SceneTestRunScene>();
                services->StartPerformanceMeasure = [](const std::string& name) {
                    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
                        monitor->StartMeasure(name);
                };
                services->EndPerformanceMeasure = [](const std::string& name) {
                    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
                        monitor->EndMeasure(name);
                };
                services->BirdBackConfig = [](const Run::IRunStateRun& run) {
                    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
                    auto tweak = provider ? provider->TweakData() : nullptr;
                    if (!tweak) tweak = std::make_shared<Configuration::TweakDataConfiguration>();
                    const Run::IRun* asRun = run.AsRun();
                    return asRun != nullptr ? Run::GetBirdBack::ConfigFor(*asRun, *tweak)
                                            : tweak->DefaultBirdBackConfig;
                };
                services->InitializeMagicDuckSpawner = [] {
                    auto* handler = Engine::Object::FindObjectOfType<Run::MagicDuckSpawnPointsHandler>();
                    if (handler != nullptr) handler->InitSpawner();
                };
                return services;
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<GameRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto levelServices = std::make_shared<LevelRunServices>();
                resolver.TryResolve(levelServices->Seeds);
                // The composition root binds the player's progress, the out-of-birds popup and
                // the level run manager; each that is missing leaves its step out.
                resolver.TryResolve(levelServices->Progress);
                resolver.TryResolve(levelServices->OutOfBirdsPopup);
                std::shared_ptr<GameLevelRunManager> runManager;
                resolver.TryResolve(runManager);
                if (runManager) {
                    levelServices->StartRunInfoForLevel =
                        [runManager](const SagaLevelData& levelData, std::shared_ptr<Level::ChapterDefinition> chapter,
                                     int32_t retryCount, bool shouldGiveBrandedSpell) {
                            return runManager->GetStartRunInfoForLevel(levelData, std::move(chapter), retryCount,
                                                                       shouldGiveBrandedSpell);
                        };
                }
                levelServices->PlaySagaRun = [](std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState) {
                    auto entryPoint = ::ServiceLocator<RunEntryPoint>::Service();
                    if (!entryPoint) throw Runtime::InvalidOperationException("There is no run entry point.");
                    entryPoint->PlaySagaRun(std::move(startRunInfo), reuseRunState);
                };
                return std::make_shared<GameRunState>(resolver.Resolve<IEventManager>(),
                                                      resolver.Resolve<RunStateServices>(), std::move(levelServices),
                                                      resolver.Resolve<IRunStateTutorialPresenter>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<StateOfGame>();
    builder
        .Register<EventRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto eventServices = std::make_shared<EventRunServices>();
                // The live events report the runs' start and end, stamped with the server's clock;
                // without them the runs report nothing.
                resolver.TryResolve(eventServices->LiveEventAnalytics);
                std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime;
                resolver.TryResolve(serverTime);
                if (serverTime) eventServices->ServerNow = [serverTime] { return serverTime->Now(); };
                eventServices->SetEnabledModifiers = GameplayModifiers::StartRunModifiers;
                eventServices->DisposeGameplayModifierCommands = GameplayModifiers::EndRunModifiers;
                return std::make_shared<EventRunState>(resolver.Resolve<IEventManager>(),
                                                       resolver.Resolve<RunStateServices>(), std::move(eventServices));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<StateOfGame>();
    builder
        .Register<FtueRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The composition root binds what leaving level zero asks of the player, start-up
                // and the audio; without it those steps are left out.
                std::shared_ptr<IFtueRunServices> ftueServices;
                resolver.TryResolve(ftueServices);
                return std::make_shared<FtueRunState>(resolver.Resolve<IEventManager>(),
                                                      resolver.Resolve<RunStateServices>(), std::move(ftueServices),
                                                      resolver.Resolve<IRunStateTutorialPresenter>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<StateOfGame>();
    builder.Register<ArenaLobbyState>(Lifetime::Singleton).As<StateOfGame>();
    builder.Register<CustomRunState>(Lifetime::Singleton).As<StateOfGame>().As<ICustomRunState>();
    builder.Register<NullState>(Lifetime::Singleton).As<StateOfGame>();
}

void RunInfoInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Run::RunInfo>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<Run::PlayerEventForwarder>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<GameStates::Initializers::RunInfoInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void BossStateInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Run::BossStateController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The default collection ships as a JSON text asset; without it no boss can be chosen.
                std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader;
                resolver.TryResolve(loader);
                auto collection = GameStates::Initializers::LoadBossMetadataCollection(
                    loader.get(), Run::BossMetadataCollection::kDefaultAssetPath);
                if (collection == nullptr) collection = std::make_shared<Run::BossMetadataCollection>();
                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
                resolver.TryResolve(localization);
                return std::make_shared<Run::BossStateController>(std::move(collection), std::move(localization));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Run::IBossStateController>();
    builder.Register<GameStates::Initializers::BossStateInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder
        .Register<GameStates::Initializers::BossSwapController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The live-events services are optional here: without them the default boss stays.
                std::shared_ptr<Run::BossStateController> controller;
                resolver.TryResolve(controller);
                std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> fetcher;
                resolver.TryResolve(fetcher);
                std::shared_ptr<Commons::Logging::IDebugLogger> logger;
                resolver.TryResolve(logger);
                std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader;
                resolver.TryResolve(loader);
                std::shared_ptr<Events::BossSwapPorts::ILiveEventAnalytics> analytics;
                resolver.TryResolve(analytics);
                return std::make_shared<GameStates::Initializers::BossSwapController>(
                    std::move(controller), std::move(fetcher), std::move(logger), std::move(loader),
                    std::move(analytics));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

void RandomizeRunInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The tutorial launch asks for the seed container by its interface.
    builder.Register<Level::RunSeedContainer>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
}

void SlingshotInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Player::SlingshotController>(Runtime::DI::Lifetime::Singleton)
        .As<Player::ISlingshotController>()
        .As<Player::ISlingshotScoreMultiplier>();
}

}  // namespace Brask::Tezra::GameStates::Wirework
