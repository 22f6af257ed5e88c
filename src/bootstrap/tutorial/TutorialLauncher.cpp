/*
 * Turns the level resources and player services into a run request, in a coroutine that does not
 * depend on the launcher staying alive. The launcher only bundles its services; LaunchAsync checks
 * the resources, waits for the progress bar to fade, fills the run info, requests the run and
 * removes the splash overlay. The pending start-up task passes through without being awaited.
 */
#include "bootstrap/tutorial/TutorialLauncher.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "bootstrap/splash/ISplashManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Tutorial {

TutorialLauncher::TutorialLauncher(std::shared_ptr<Player::ILevelResourcesProvider> gameDataProvider,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                   std::shared_ptr<Splash::ISplashManager> splashManager,
                                   std::shared_ptr<StartScreen::ILaunchProgressBarHandler> launchProgressBarHandler,
                                   std::shared_ptr<Player::IPlayerController> playerController,
                                   std::shared_ptr<Run::IRunEntryPoint> runEntryPoint,
                                   std::shared_ptr<Run::IRunSeedContainer> runSeedContainer,
                                   std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory)
    : m_services(std::make_shared<const Services>(
          Services{std::move(gameDataProvider), std::move(serverTime), std::move(splashManager),
                   std::move(launchProgressBarHandler), std::move(playerController), std::move(runEntryPoint),
                   std::move(runSeedContainer), std::move(runConfigFactory)})) {}

TutorialLauncher::~TutorialLauncher() = default;

// A plain function, not a coroutine: it copies the shared pointer and is done with this when it
// returns.
Runtime::Task<void> TutorialLauncher::LaunchFtueTutorialAsync(Runtime::Task<bool> pendingInitialization) {
    return LaunchAsync(m_services, std::move(pendingInitialization));
}

// Both parameters are taken by value so that they live in the coroutine frame across the fade;
// references could dangle there.
Runtime::Task<void> TutorialLauncher::LaunchAsync(std::shared_ptr<const Services> services,
                                                  Runtime::Task<bool> pendingInitialization) {
    const Services& s = *services;
    std::shared_ptr<const Saga::LevelResources> levelResources = s.gameDataProvider->LevelResources();
    // Checked before anything visible happens: on a throw the progress bar, the run and the
    // overlay are untouched.
    if (!levelResources || levelResources->m_chapters.empty() || !levelResources->m_levelZero) {
        throw Runtime::InvalidOperationException("The level resources hold no tutorial chapter and level.");
    }
    std::shared_ptr<Saga::ChapterDefinition> chapter = levelResources->m_chapters.front();
    std::shared_ptr<Saga::LevelDefinition> levelZero = levelResources->m_levelZero->LoadDefinition();

    // Everything below waits for frames to finish the fade. The local pointers keep the resources,
    // chapter and level alive meanwhile.
    co_await RoutineHelper::RunRoutineAsTask(s.launchProgressBarHandler->HandleFadeOut());

    auto startRunInfo = std::make_shared<Run::StartRunInfo>();
    startRunInfo->ChapterSettings = chapter;
    startRunInfo->LevelDefinition = levelZero;
    startRunInfo->TotalLevelNumber = 0;
    startRunInfo->RunIndex = 0;
    startRunInfo->UseUniqueTowersPerRoom = false;
    // The list gets a single seed, requested for level zero with index -1.
    startRunInfo->RandomizationSeeds = {
        s.runSeedContainer->GetRandomSeed(levelResources->m_levelZero->LevelIdentifier(), -1)};
    startRunInfo->RunDeckProvider =
        std::make_shared<Run::AllBirdsRunDeckProvider>(s.playerController->CardRepository());
    startRunInfo->Mode = Run::RunMode::Regular;
    startRunInfo->GiveBrandedSpell = false;
    // Read after the fade, so the fade does not count as run time.
    startRunInfo->StartRunTime = s.serverTime->Now();
    // The factory reads the info filled so far, so a new field it should see has to be set above
    // this line.
    startRunInfo->RunConfig = s.runConfigFactory->Create(*startRunInfo);

    // The overlay goes only after the request, and stays if the request throws. Awaiting the
    // pending task here would hold InitializeAsync open until the launch ends.
    s.runEntryPoint->PlayFtueRun(startRunInfo, pendingInitialization);
    s.splashManager->DestroyOverlay();
}

}  // namespace Brask::Tezra::Tutorial
