#include "bootstrap/gamestates/GameStateInstaller.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/gamestates/GameStateMachineInitializer.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "bootstrap/splash/ISplashManager.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "bootstrap/tutorial/TutorialLauncher.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::GameStates::Wirework {

void GameStateInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder
        .Register<Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter::GameStateBreadcrumbLogger>(
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The run-systems status and the run-state tutorial presenter of the
    // game-state subsystem follow here once it exists.
    builder.Register<GameStateMachineInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Tutorial::EarlyTutorialCheckInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Tutorial::TutorialLauncher>(Lifetime::Transient);
    // The game states themselves (the start screen, restart, menu, run and
    // lobby states, then the null state) are the game-state subsystem's; the
    // composition root installs them right after this installer, then the
    // director's and the launch state's installers.
}

}  // namespace Brask::Tezra::GameStates::Wirework
