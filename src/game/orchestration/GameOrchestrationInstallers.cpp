#include "game/orchestration/GameOrchestrationInstallers.h"

#include "game/run/hud/RunStateTutorialPresenter.h"

#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "game/orchestration/GameOrchestrationInitializers.h"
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
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerDataController.h"
#include "game/run/RunInfo.h"
#include "game/level/RunSeeds.h"
#include "game/run/RunStandIns.h"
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
    // The run states' services of the run, level, screens and live-event subsystems are not built
    // yet: the records stay empty (each step that needs a missing one is skipped) until their
    // owners fill them.
    builder.Register<RunStateServices>(Lifetime::Singleton).AsSelf();
    builder
        .Register<GameRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<GameRunState>(resolver.Resolve<IEventManager>(),
                                                      resolver.Resolve<RunStateServices>(),
                                                      std::make_shared<LevelRunServices>(), nullptr);
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<StateOfGame>();
    builder
        .Register<EventRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<EventRunState>(resolver.Resolve<IEventManager>(),
                                                       resolver.Resolve<RunStateServices>(),
                                                       std::make_shared<EventRunServices>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<StateOfGame>();
    builder
        .Register<FtueRunState>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<FtueRunState>(resolver.Resolve<IEventManager>(),
                                                      resolver.Resolve<RunStateServices>(), nullptr, nullptr);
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
    builder.Register<GameStates::Initializers::BossStateInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<GameStates::Initializers::BossSwapController>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void RandomizeRunInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The tutorial launch asks for the seed container by its interface.
    builder.Register<Level::RunSeedContainer>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
}

void SlingshotInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Costumes::CostumeSlingshotUpgradeController>(Runtime::DI::Lifetime::Transient)
        .As<Costumes::ICostumeSlingshotUpgradeController>();
    builder.Register<Player::SlingshotController>(Runtime::DI::Lifetime::Singleton)
        .As<Player::ISlingshotController>()
        .As<Player::ISlingshotScoreMultiplier>();
}

}  // namespace Brask::Tezra::GameStates::Wirework
