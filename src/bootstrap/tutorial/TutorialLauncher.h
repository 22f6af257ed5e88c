#pragma once
// Starts the first-time tutorial run before start-up has finished: the run
// is requested at once and waits, in its own state, for the task that
// completes when start-up ends.
//
// Main thread only, with an EngineLoop (the progress bar fades on frames).

#include <memory>
#include <tuple>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Player {
class ILevelResourcesProvider;
class IPlayerController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Splash {
class ISplashManager;
}
namespace Brask::Tezra::StartScreen {
class ILaunchProgressBarHandler;
}
namespace Brask::Tezra::Run {
class IRunEntryPoint;
class IRunSeedContainer;
class IRunConfigFromPlayerProgressFactory;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Tutorial {

class TutorialLauncher {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Player::ILevelResourcesProvider>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Splash::ISplashManager>, std::shared_ptr<StartScreen::ILaunchProgressBarHandler>,
                   std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Run::IRunEntryPoint>,
                   std::shared_ptr<Run::IRunSeedContainer>, std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory>>;

    TutorialLauncher(std::shared_ptr<Player::ILevelResourcesProvider> gameDataProvider,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                     std::shared_ptr<Splash::ISplashManager> splashManager,
                     std::shared_ptr<StartScreen::ILaunchProgressBarHandler> launchProgressBarHandler,
                     std::shared_ptr<Player::IPlayerController> playerController,
                     std::shared_ptr<Run::IRunEntryPoint> runEntryPoint,
                     std::shared_ptr<Run::IRunSeedContainer> runSeedContainer,
                     std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory);
    ~TutorialLauncher();

    // Ends once the run has been requested and the splash overlay is gone.
    // InvalidOperationException when the level resources have no chapter.
    // The launch holds what it uses: it goes on when this launcher (and
    // whoever started it) is gone before the progress bar has faded out.
    Runtime::Task<void> LaunchFtueTutorialAsync(Runtime::Task<bool> pendingInitialization);

private:
    struct Services {
        std::shared_ptr<Player::ILevelResourcesProvider> gameDataProvider;
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
        std::shared_ptr<Splash::ISplashManager> splashManager;
        std::shared_ptr<StartScreen::ILaunchProgressBarHandler> launchProgressBarHandler;
        std::shared_ptr<Player::IPlayerController> playerController;
        std::shared_ptr<Run::IRunEntryPoint> runEntryPoint;
        std::shared_ptr<Run::IRunSeedContainer> runSeedContainer;
        std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory;
    };
    // A coroutine of its own shares the services rather than reading them through `this`.
    static Runtime::Task<void> LaunchAsync(std::shared_ptr<const Services> services,
                                           Runtime::Task<bool> pendingInitialization);

    std::shared_ptr<const Services> m_services;
};

}  // namespace Brask::Tezra::Tutorial
