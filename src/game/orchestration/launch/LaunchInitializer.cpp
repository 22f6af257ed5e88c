/*
 * Runs the last part of start-up as one chain of coroutines: a splash wait, a begin event, the
 * launch itself, an end event. InitializeAsync wraps RunLaunch and turns its outcome into the
 * state of one completion source, whose task PendingInitialization hands out. RunLaunch readies
 * the systems, reads the tweak data, installs level overrides and runs the late initializer, then
 * resolves that source before it navigates. Two members carry state between the steps:
 * m_earlyTutorialLaunch decides whether navigation happens at all, and m_tweak must be set before
 * NavigateToEntryPoint reads it.
 */
#include "game/orchestration/launch/LaunchInitializer.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>

#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/tutorial/TutorialLauncher.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/launch/LevelOverrides.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/StateScreens.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "backend/session/BackendSessionController.h"
#include "platform/connectivity/InternetChecker.h"
#include "platform/rate_app/RateApplication.h"
#include "game/ports/saga/LevelOverrides.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/RunEvents.h"
#include "game/run/RunSystemsStatus.h"
#include "player/PlayerInitializers.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/RestartApplicationService.h"

namespace Brask::Tezra::GameStates::Initializers {

namespace {

int32_t SplashLogoWaitMilliseconds() {
    // Rounded up so that the wait is not cut short by the cast: 1.2345 seconds would become 1235
    // milliseconds, not 1234.
    return static_cast<int32_t>(std::ceil(StartScreen::SplashLogoWaitTime * 1000.0f));
}

constexpr int32_t kLevelZeroSeedBound = 1000000;

// A launch stopped on its way (the application quitting ends its waits and routines) ends with a
// cancellation: no fault of the launch. A cancellation while the application runs (a request that
// timed out ends as a TaskCanceledException) is a failure of the launch like any other.
bool LaunchInitializerWasStopped(const std::exception_ptr& failure) {
    if (!StartScreen::SingletonComponent<Game>::IsApplicationQuitting()) return false;
    try {
        // The type behind an exception_ptr can only be told by throwing it again. Both handlers
        // return, so nothing leaves this function, and catching the base by reference takes in
        // derived cancellation types too.
        std::rethrow_exception(failure);
    } catch (const Runtime::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Levels, player, server time and run config factory get no members of their own. They are grouped
// in m_levelZero, which builds the pretended level zero run; the braces fill it by position, so
// their order must follow its fields.
LaunchInitializer::LaunchInitializer(std::shared_ptr<StartScreen::ILaunchStateLateInitializer> lateInitializer,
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
                                     std::shared_ptr<Run::RunSystemsStatus> runSystemsStatus)
    : m_lateInitializer(std::move(lateInitializer)),
      m_finiteStateMachine(std::move(finiteStateMachine)),
      m_eventManager(std::move(eventManager)),
      m_tutorialLauncher(std::move(tutorialLauncher)),
      m_entryPoints(std::move(entryPoints)),
      m_progressBar(std::move(progressBar)),
      m_gameData(std::move(gameData)),
      m_document(std::move(document)),
      m_levelZero{std::move(levels), std::move(player), std::move(serverTime), std::move(runConfigFactory)},
      m_runSystemsStatus(std::move(runSystemsStatus)) {
    // Tests the member, not the parameter, which is already empty after the move.
    if (!m_runSystemsStatus) throw Runtime::ArgumentNullException("runSystemsStatus");
}

LaunchInitializer::~LaunchInitializer() {
    // Releases whoever still waits for the launch. After a finished launch the source is already
    // settled and this changes nothing; before the first InitializeAsync there is no source.
    if (m_initializationCompletionSource) m_initializationCompletionSource->TrySetCanceled();
}

void LaunchInitializer::DescribeType(Runtime::TypeDescription<LaunchInitializer>& type) {
    // Puts this initializer after the one for the player controller, which the level zero services
    // hold.
    type.Annotate(Bootstrap::InitializeAfter<Player::Initializers::PlayerControllerInitializer>());
}

Runtime::Task<bool> LaunchInitializer::PendingInitialization() const {
    if (!m_initializationCompletionSource) return {};
    // The task belongs to the current source. Another InitializeAsync cancels it if still pending
    // and makes a new source, so fetch the task again instead of keeping it across launches.
    return m_initializationCompletionSource->Task();
}

StartScreen::LaunchStateLateInitializationType LaunchInitializer::GetLateInitializationType(
    bool early, StartScreen::LaunchEntryPoint entry) {
    using Type = StartScreen::LaunchStateLateInitializationType;
    // An early tutorial wins over the entry point: early with SagaMapNormal still gives
    // EarlyTutorial. Otherwise Tutorial gives LateTutorial, and both saga map entries and the
    // start screen give NoTutorial.
    if (early) return Type::EarlyTutorial;
    return entry == StartScreen::LaunchEntryPoint::Tutorial ? Type::LateTutorial : Type::NoTutorial;
}

Runtime::Task<void> LaunchInitializer::InitializeAsync() {
    // Stands outside the try block: if this wait is cancelled, the exception leaves at once, with
    // no begin event, no end event and no new source.
    co_await Runtime::Delay(SplashLogoWaitMilliseconds());
    m_eventManager->Send(LaunchInitializerBeginEventArgs{});
    // Must come before emplace, which destroys the old source; waiters of an earlier launch are
    // cancelled first instead of being left with a task that nobody completes.
    if (m_initializationCompletionSource) m_initializationCompletionSource->TrySetCanceled();
    m_initializationCompletionSource.emplace();
    // Cleared so that a failure before RunLaunch sets it does not act on the value of an earlier
    // launch.
    m_earlyTutorialLaunch = false;

    // Holds the error past the catch block, so that priority, source and end event are settled
    // before the caller sees it.
    std::exception_ptr failure;
    try {
        co_await RunLaunch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // RunLaunch raises the priority first and lowers it only after the late work, so a failure
        // in between would leave it high.
        Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
        // A stopped launch cancels what waits for it; a canceled task is not an unobserved fault.
        if (LaunchInitializerWasStopped(failure)) m_initializationCompletionSource->TrySetCanceled();
        else m_initializationCompletionSource->TrySetException(failure);
        // The running first level waits for the end of the launch; it must
        // not wait for ever.
        if (m_earlyTutorialLaunch) m_eventManager->Send(LaunchInitializerEndEventArgs{});
        // The caller gets the error as well as the waiters. If navigation is what failed, the
        // source already holds true, the TrySet calls above change nothing, and this rethrow is
        // the only report.
        std::rethrow_exception(failure);
    }
    // On success the end event is sent on each path, early tutorial or not, and after navigation.
    m_eventManager->Send(LaunchInitializerEndEventArgs{});
}

Runtime::Task<void> LaunchInitializer::RunLaunch() {
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service()) monitor->StartMeasure("Launch");
    co_await Commons::Async::Awaitable::NextFrameAsync();
    if (auto bar = ::ServiceLocator<StartScreen::ILaunchProgressBarAnimation>::Service()) bar->HandleInitialAnimation();
    // Read once, before the long waits during which the state may change. True means the first
    // tutorial is already the current state; the same value later picks the late work and decides
    // about navigation.
    m_earlyTutorialLaunch = m_finiteStateMachine->HasCurrentState() &&
                            m_finiteStateMachine->CurrentState() == Code::System::GameState::FirstTimeFTUE;

    co_await SetupSystems();

    auto masterData = m_gameData->GameMasterData();
    // Kept as a member because navigation reads it later, and the shared pointer keeps the
    // configuration alive across the waits. Missing master data and missing tweak data both end as
    // null here and fail the launch below.
    m_tweak = masterData ? masterData->TweakData : nullptr;
    const auto& tweak = m_tweak;
    if (!tweak) throw Runtime::InvalidOperationException("The game data holds no tweak configuration.");
    ResetAppRateStateOnUpdate(*tweak);
    HandleLevelOverrides();

    // Asked once, so that the late work and the navigation follow the same choice.
    StartScreen::LaunchEntryPoint entryPoint = m_entryPoints->Create()->Get();
    co_await m_lateInitializer->Initialize(GetLateInitializationType(m_earlyTutorialLaunch, entryPoint), m_progressBar);

    InitIODiagnostics(*tweak);
    // Completed before navigation, so the task given to the tutorial launcher already holds true.
    // An early tutorial level waiting for it can go on from here.
    m_initializationCompletionSource->TrySetResult(true);
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    // In an early launch the tutorial level is already the current state, and navigating would
    // move the game away from it.
    if (!m_earlyTutorialLaunch) co_await NavigateToEntryPoint(entryPoint);
}

Runtime::Task<void> LaunchInitializer::SetupSystems() {
    m_runSystemsStatus->SetReady();
    // Without a backend session or a restart service (a start-up without the server client) the
    // launch does not wait for them.
    if (auto backend = ::ServiceLocator<Backend::Session::BackendSessionController>::Service()) {
        co_await backend->WaitUntilFinishedBackgroundLoading();
    }
    if (auto restart = ::ServiceLocator<Online::RestartApplicationService>::Service()) {
        co_await restart->TryShowRestartApplicationPopup();
    }
    // The flag is set before the event, so a handler that asks Game finds the systems ready. Both
    // come after the two waits above.
    if (Game* game = Game::Instance()) game->SetAllSystemsReady(true);
    m_eventManager->Send(Bootstrap::AllSystemsReadyEventArgs{});
    SendClanStartupEvent();
}

void LaunchInitializer::SendClanStartupEvent() {
    auto clans = ::ServiceLocator<Social::IClanController>::Service();
    if (!clans) return;
    // A player without a clan causes no event.
    if (const auto& clan = clans->Clan()) m_eventManager->Send(Social::ClanStartupEventArgs{*clan});
}

Runtime::Task<void> LaunchInitializer::NavigateToEntryPoint(StartScreen::LaunchEntryPoint entryPoint) {
    co_await RoutineHelper::RunRoutineAsTask(m_progressBar->HandleFadeOut());
    if (m_tweak && m_tweak->UseFakeAlwaysOnlineChecks) {
        if (auto internet = ::ServiceLocator<Platform::InternetChecker>::Service()) {
            // One check a frame: a check that answers at once must not hold
            // the main thread.
            for (;;) {
                // The loop has no limit: with the tweak set, no entry point opens until a check
                // reports the internet as reachable.
                const bool reachable = co_await internet->IsInternetReachableCachedAsync();
                if (reachable) break;
                co_await Commons::Async::Awaitable::NextFrameAsync();
            }
        }
    }
    switch (entryPoint) {
        case StartScreen::LaunchEntryPoint::Tutorial:
            // Started but not awaited, so the launch can end while the level is still starting. An
            // error there goes to the callback and does not fail the launch.
            Utility::Async::AsyncHelper::Forget(m_tutorialLauncher->LaunchFtueTutorialAsync(PendingInitialization()),
                                                {}, [](std::exception_ptr error) {
                                                    Engine::Debug::LogError(
                                                        "[LaunchInitializer] The first tutorial level could not "
                                                        "be started.");
                                                    if (error) Engine::Debug::LogException(error);
                                                });
            co_await Commons::Async::Awaitable::NextFrameAsync();
            co_return;
        case StartScreen::LaunchEntryPoint::SagaMapWithSkippedTutorial:
            co_await FakePlayLevelZeroAndGoToMenuState();
            co_return;
        case StartScreen::LaunchEntryPoint::SagaMapNormal:
            GoToSagaMap();
            co_return;
        case StartScreen::LaunchEntryPoint::StartScreen:
            GoToStartScreen();
            co_return;
    }
    // Reached only by a value outside the four cases; InitializeAsync then treats it as a failed
    // launch.
    throw Runtime::ArgumentOutOfRangeException("entryPoint", "Unknown entry point");
}

void LaunchInitializer::GoToSagaMap() {
    GameStateChangeEventArgs request(
        Code::System::GameState::Menu,
        std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::None, false, 0, false, false));
    // The request lives on the stack, so the pointer is valid only until this function returns.
    m_finiteStateMachine->MoveTo(Code::System::GameState::Menu, &request);
}

void LaunchInitializer::GoToStartScreen() {
    GameStateChangeEventArgs request(
        Code::System::GameState::StartScreen,
        std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::None, false, 0, false,
                                                            Runtime::Guid(), true));
    m_finiteStateMachine->MoveTo(Code::System::GameState::StartScreen, &request);
}

Runtime::Task<void> LaunchInitializer::ShowLoadingScreen() {
    auto screens = IStateScreens::Screens();
    if (!screens) co_return;
    auto shown = std::make_shared<Runtime::TaskCompletionSource<void>>();
    // Turns the callback into something to await. The lambda shares ownership of the source, so a
    // late callback still finds it alive even if this coroutine is gone.
    screens->ShowLoadingScreen([shown] { shown->TrySetResult(); });
    co_await shown->Task();
}

Runtime::Task<void> LaunchInitializer::FakePlayLevelZeroAndGoToMenuState() {
    co_await ShowLoadingScreen();
    if (Game* game = Game::Instance()) game->SetHasPlayedALevelThisSession(true);
    auto info = m_levelZero.BuildLevelZeroRun([](const Saga::LevelDefinition&) {
        return std::vector<Run::RunSeed>{Run::RunSeed(Engine::Random::Range(0, kLevelZeroSeedBound))};
    });
    m_eventManager->Send(Run::RunStartedEventArgs{info});
    // Written before the menu is requested, so the progress already points at level zero by then.
    // Without a progress document only this record is skipped.
    if (auto progress = m_document->GetProgress()) {
        progress->LastPlayedLevelID = info->LevelDefinition->ID;
        progress->LastPlayedChapterNumber = info->ChapterSettings->ChapterNumber;
    }
    // Unlike the two GoTo methods, this asks for the menu through an event, and its entry action
    // moves the boss and then the player.
    m_eventManager->Send(GameStateChangeEventArgs(
        Code::System::GameState::Menu,
        std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint, true, 0, true,
                                        false)));
}

void LaunchInitializer::ResetAppRateStateOnUpdate(const Configuration::TweakDataConfiguration& tweak) {
    if (!tweak.ResetAppRateStateOnClientUpdate) return;
    std::string current = Engine::Application::Version();
    // Any difference counts, a downgrade too. With "1.4" stored and "1.5" running the state is
    // reset and "1.5" stored, so the next start of "1.5" leaves it alone.
    if (Engine::PlayerPrefs::GetString(kAppRateVersionKey, "") != current) {
        Platform::RateApplication::ResetAppRateState();
    }
    Engine::PlayerPrefs::SetString(kAppRateVersionKey, current);
}

void LaunchInitializer::HandleLevelOverrides() {
    auto cloud = ::ServiceLocator<Platform::ICloudAssetLoader>::Service();
    if (!cloud) return;
    std::optional<std::string> path = cloud->GetCachedAssetPath(kLevelOverridesAsset);
    // With nothing cached the levels stay as they are.
    if (path && !path->empty()) InstallLevelOverrides(*path);
}

// A path such as "cache/LevelOverrides.txt" is cut to "LevelOverrides", and the text is loaded
// under that name; the file at the path is not opened.
void LaunchInitializer::InstallLevelOverrides(const std::string& filePath) {
    // Only the file's name is used, and only among the built-in resources.
    std::string name = std::filesystem::path(filePath).stem().string();
    std::optional<std::string> text = name.empty() ? std::nullopt : Engine::Resources::LoadText(name);
    std::optional<std::vector<Saga::LevelDefinition>> levels;
    if (text) levels = ParseLevelOverrides(*text);
    // An empty name, a missing resource and unusable text all end here. The launch goes on with
    // the levels unchanged.
    if (!levels) {
        Engine::Debug::LogError("Can not load :" + filePath);
        return;
    }
    if (auto overrides = ::ServiceLocator<Saga::ILevelOverrides>::Service()) overrides->ReplaceLevels(*levels);
}

void LaunchInitializer::InitIODiagnostics(const Configuration::TweakDataConfiguration& tweak) {
    if (!tweak.RunIODiagnosticsOnStartup) return;
    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service()) monitor->StartIODiagnostics();
}

}  // namespace Brask::Tezra::GameStates::Initializers
