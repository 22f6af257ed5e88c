#pragma once
// Closes start-up (late group, after the player controller): waits for the
// splash logo, marks the game systems ready, runs the late launch work of the
// chosen path and leads to the entry point: the first tutorial level, the
// saga map (with or without a pretended level zero) or the start screen.
//
// The pending initialization handed to the first tutorial level is completed
// with true once the late work is done, and faulted with the error when a
// step before fails, so the run never waits for ever. The tutorial launcher's
// task is observed; its failure is logged. Services of subsystems the
// container does not hold yet are taken from the service locator, and their
// steps are skipped without one.
//
// Main thread only, with an EngineLoop.

#include "bootstrap/tutorial/TutorialLauncher.h"
#include "player/controller/IGameDataProvider.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "game/orchestration/launch/LevelOverrides.h"
#include "game/orchestration/states/PlainStates.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/RunSystemsStatus.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::GameStates::Initializers {

class LaunchInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<StartScreen::ILaunchStateLateInitializer>, std::shared_ptr<IGameStateMachine>,
                   std::shared_ptr<IEventManager>, std::shared_ptr<Tutorial::TutorialLauncher>,
                   std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory>,
                   std::shared_ptr<StartScreen::ILaunchProgressBarHandler>,
                   std::shared_ptr<Player::IGameMasterDataProvider>, std::shared_ptr<Player::ILevelResourcesProvider>,
                   std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Player::IPlayerDocumentProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory>, std::shared_ptr<Run::RunSystemsStatus>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static constexpr const char* kAppRateVersionKey = "LatestAppRateVersion";
    static constexpr const char* kLevelOverridesAsset = "LevelOverrides.txt";

    LaunchInitializer(std::shared_ptr<StartScreen::ILaunchStateLateInitializer> lateInitializer,
                      std::shared_ptr<IGameStateMachine> finiteStateMachine,
                      std::shared_ptr<IEventManager> eventManager,
                      std::shared_ptr<Tutorial::TutorialLauncher> tutorialLauncher,
                      std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory> entryPoints,
                      std::shared_ptr<StartScreen::ILaunchProgressBarHandler> progressBar,
                      std::shared_ptr<Player::IGameMasterDataProvider> gameData,
                      std::shared_ptr<Player::ILevelResourcesProvider> levels,
                      std::shared_ptr<Player::IPlayerController> player,
                      std::shared_ptr<Player::IPlayerDocumentProvider> document,
                      std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                      std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory,
                      std::shared_ptr<Run::RunSystemsStatus> runSystemsStatus);
    ~LaunchInitializer() override;

    static void DescribeType(Runtime::TypeDescription<LaunchInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

    // The task handed to the first tutorial level; invalid before the first
    // InitializeAsync.
    Runtime::Task<bool> PendingInitialization() const;

    static StartScreen::LaunchStateLateInitializationType GetLateInitializationType(
        bool early, StartScreen::LaunchEntryPoint entry);

private:
    Runtime::Task<void> RunLaunch();
    Runtime::Task<void> SetupSystems();
    Runtime::Task<void> NavigateToEntryPoint(StartScreen::LaunchEntryPoint entryPoint);
    void GoToStartScreen();
    void GoToSagaMap();
    Runtime::Task<void> FakePlayLevelZeroAndGoToMenuState();
    Runtime::Task<void> ShowLoadingScreen();
    void SendClanStartupEvent();
    void ResetAppRateStateOnUpdate(const Configuration::TweakDataConfiguration& tweak);
    void HandleLevelOverrides();
    void InstallLevelOverrides(const std::string& filePath);
    void InitIODiagnostics(const Configuration::TweakDataConfiguration& tweak);

    std::shared_ptr<StartScreen::ILaunchStateLateInitializer> m_lateInitializer;
    std::shared_ptr<IGameStateMachine> m_finiteStateMachine;
    std::shared_ptr<IEventManager> m_eventManager;
    std::shared_ptr<Tutorial::TutorialLauncher> m_tutorialLauncher;
    std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory> m_entryPoints;
    std::shared_ptr<StartScreen::ILaunchProgressBarHandler> m_progressBar;
    std::shared_ptr<Player::IGameMasterDataProvider> m_gameData;
    std::shared_ptr<Player::IPlayerDocumentProvider> m_document;
    LevelZeroRunServices m_levelZero;
    std::shared_ptr<Run::RunSystemsStatus> m_runSystemsStatus;
    std::optional<Runtime::TaskCompletionSource<bool>> m_initializationCompletionSource;
    bool m_earlyTutorialLaunch = false;
    std::shared_ptr<Configuration::TweakDataConfiguration> m_tweak;
};

}  // namespace Brask::Tezra::GameStates::Initializers
