/*
 * Runs the scripted first level from its scene to the hand-over to the saga map or the start
 * screen. EndRun answers the end of play: a failure buys a free card and play goes on, a
 * completion is sent as an event. OnGameRunChange takes that event, records the completion and
 * starts the closing routines, which show the victory popup or go straight to LeaveRun. LeaveRun
 * runs as one long coroutine, so the steps that depend on start-up, assets and audio happen in a
 * fixed order. The level-zero flag as it stood before the run is kept in m_hadCompletedLevelZero,
 * because the director's own flag is overwritten long before LeaveRun and LaunchSagaMap need the
 * old value.
 */
#include "game/orchestration/runstates/FtueRunState.h"

#include <utility>

#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/splash/SplashScreenEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/RunProgress.h"

namespace Brask::Tezra::GameStates {

namespace {

void SetHasPlayedALevel() {
    if (Game* game = Game::Instance()) game->SetHasPlayedALevelThisSession(true);
}

// Turns a task into a routine by yielding until it is completed, then rethrows its exception so
// that a failure surfaces in the waiting routine. The task is taken by value because the coroutine
// outlives the expression that created it.
Engine::Routine FtueRunStateWaitFor(Runtime::Task<void> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    if (task.IsFaulted()) std::rethrow_exception(task.Exception());
}

}  // namespace

FtueRunState::FtueRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                           std::shared_ptr<IFtueRunServices> ftueServices,
                           std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter)
    : BaseRunState(GameStateKey::FirstTimeFTUE, std::move(eventManager), std::move(services)),
      m_ftueServices(std::move(ftueServices)),
      m_tutorialPresenter(std::move(tutorialPresenter)) {
    SetLevelToLoad("FtueRun");
}

// Both members set at the end belong to a single run. The cast gives null for any other kind of
// info, and LeaveRun then skips its wait for start-up. Clearing m_hadCompletedLevelZero lets the
// next completion read the director's flag afresh.
void FtueRunState::Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) {
    BaseRunState::Initialize(runStateInfo, shouldResetState);
    if (m_tutorialPresenter) m_tutorialPresenter->InitInGameTutorialHighlight();
    if (m_ftueServices) m_ftueServices->SetActiveBossBrakkel();
    Events()->Send(Splash::DisableSplashScreenEvent{});
    m_runStateInfo = std::dynamic_pointer_cast<const FtueRunStateInfo>(runStateInfo);
    m_hadCompletedLevelZero.reset();
}

void FtueRunState::End(State<GameStateKey>* nextState) {
    BaseRunState::End(nextState);
    if (m_tutorialPresenter) m_tutorialPresenter->DisposeInGameTutorialHighlight();
    m_runCompletedPopup.reset();
}

// The HUD is stored even when it is null, so Hud() reflects the outcome and the other methods test
// it before use. The run gets its hand of cards from the HUD, so without one no hand is set.
void FtueRunState::CreateHUD(Run::IRunStateRun& run) {
    if (!Services()->Screens) return;
    auto hud = Services()->Screens->CreateHud();
    SetHud(hud);
    if (!hud) return;
    hud->SetHudScoringState(run.RunType());
    hud->HidePauseButton();
    run.SetHand(hud->GetHand());
}

// The button and the run's own permission are separate switches, and both are turned off. Either
// may be absent early in the run, hence the two tests.
void FtueRunState::NeverPause() {
    if (Hud()) Hud()->HidePauseButton();
    if (CurrentRun() != nullptr) CurrentRun()->SetAllowedToPauseAccordingToRunState(false);
}

// Allowing a pause does the same as preventing one, so a caller that ends a temporary pause lock
// through AllowPause cannot open the pause menu in this level.
void FtueRunState::AllowPause() { NeverPause(); }
void FtueRunState::PreventPause() { NeverPause(); }

// Can run more than once per run, since a failure is followed by more play. The highlight is
// disposed of here and again in End, so the presenter has to accept repeated calls.
void FtueRunState::EndRun(RunFinishedEventType type) {
    if (m_tutorialPresenter) m_tutorialPresenter->DisposeInGameTutorialHighlight();
    SetHasPlayedALevel();
    if (type == RunFinishedEventType::RunFailed) {
        // Cost 0 and one card, paid with the Free currency, so the failed run continues instead of
        // ending.
        HandleOnMoreCardsBoughtOutOfBirds(0, 1, false, Services()->TweakData.ChanceToGetSpellFromExtraCard, {},
                                          OutOfBirdsCurrencyType::Free);
        return;
    }
    if (type == RunFinishedEventType::RunCompleted) {
        auto* run = CurrentRun();
        Events()->Send(RunFinishedEventArgs(RunFinishedEventType::RunCompleted, CurrentRunInfo(), CurrentRunConfig(),
                                            false, 3, run ? run->RunProgress() : nullptr, Metadata(), 0.0f));
    }
}

void FtueRunState::OnGameRunChange(const RunFinishedEventArgs& eventArgs) {
    if (eventArgs.EventType != RunFinishedEventType::RunCompleted) return;
    RecordLevelZeroCompletion();
    StartRoutine(EndOfRunPopups());
}

// Takes effect once per run: a second completion event returns at once. Reading the flag again
// would find the true that was set here and lose the fact that this was the first completion. With
// the flag false before, the optional holds false while the director holds true. Without a
// director it also holds false, and nothing is saved.
void FtueRunState::RecordLevelZeroCompletion() {
    if (m_hadCompletedLevelZero) return;
    auto director = Services()->GameDirector;
    m_hadCompletedLevelZero = director && director->HasCompletedLevelZero();
    if (!director || *m_hadCompletedLevelZero) return;
    director->SetHasCompletedLevelZero(true);
    if (m_ftueServices) m_ftueServices->SaveToLocalStorage();
}

Engine::Routine FtueRunState::EndOfRunPopups() {
    if (Services()->Screens) Services()->Screens->SetPlayerInfoState(Run::PlayerInfoState::RunComplete);
    if (auto* run = CurrentRun()) run->ResetTimeScaleManipulations();
    if (Hud() && Hud()->HudObject()) Hud()->HudObject()->SetActive(false);
    if (Services()->TweakData.DisableLevelZeroVictoryScreen) {
        StartRoutine(LeaveRun());
    } else {
        ShowRunCompletedPopup();
    }
    // The unused assets are unloaded last, after the HUD and the game world have been switched
    // off.
    DisableGameWorld();
    co_yield Engine::Resources::UnloadUnusedAssets();
}

void FtueRunState::ShowRunCompletedPopup() {
    if (!Services()->Screens) return;
    // Only one way out is wired up. With level chains the popup cannot go next and BackToMap
    // leaves; without them NextLevel leaves and the map button is hidden. Both end in LeaveRun.
    const bool chains = Services()->RunConfiguration.AllowLevelChains;
    Run::IRunCompletedScreen::InitContext context;
    context.CanGoNext = !chains;
    context.IsSplashFTUE = true;
    context.OldScore = 0;
    context.OldStarCount = 3;
    m_runCompletedPopup = Services()->Screens->ShowRunCompleted(context);
    if (m_runCompletedPopup) {
        if (chains) {
            m_runCompletedPopup->BackToMap.Add([this] { StartRoutine(LeaveRun()); });
        } else {
            m_runCompletedPopup->NextLevel.Add([this] { StartRoutine(LeaveRun()); });
            m_runCompletedPopup->HideBackToMapButton();
        }
    }
    Events()->Send(Splash::EnableSplashScreenEvent{});
}

Engine::Routine FtueRunState::LeaveRun() {
    if (m_ftueServices) m_ftueServices->TrackLevel0NextButtonClicked();
    Events()->Send(LeaveRunEventArgs{});
    auto director = Services()->GameDirector;
    // Read before MarkLevelZeroAsCompleted can set the flag. The recorded value wins, and the
    // director is asked only if no completion was recorded in this run. The result decides both
    // the marking below and the move on the saga map.
    const bool had = m_hadCompletedLevelZero ? *m_hadCompletedLevelZero : director && director->HasCompletedLevelZero();
    co_yield ShowLoadingScreen(false);
    // The popup is closed once the loading screen routine has finished, and one more yield follows
    // before the work goes on.
    if (m_runCompletedPopup) {
        m_runCompletedPopup->BackAfterTween();
        co_yield nullptr;
    }
    if (!had) co_yield MarkLevelZeroAsCompleted();
    if (m_runStateInfo) {
        // Waits on a local copy of the task. A failed start-up is logged and not rethrown, so the
        // player still leaves the level; the frame assets and audio below do rethrow their errors.
        auto pending = m_runStateInfo->PendingInitialization;
        while (!pending.IsCompleted()) co_yield nullptr;
        if (pending.IsFaulted()) {
            Engine::Debug::LogError("[FtueRunState.LeaveRun()] The start-up did not finish: " +
                                    DescribeError(pending.Exception()));
        }
    }
    if (m_ftueServices) co_yield FtueRunStateWaitFor(m_ftueServices->InitializeFrameAssets());
    co_yield ShowLoadingScreen(false);
    if (m_ftueServices) {
        m_ftueServices->DestroyDownloadProgressPopup();
        // The kill has to come before the installation, or it would hit the newly installed
        // manager. It is skipped when the tutorial audio has been loaded.
        if (!m_ftueServices->HasLoadedTutorialAudio()) m_ftueServices->KillAudioManager();
        co_yield FtueRunStateWaitFor(m_ftueServices->InstallAudioManager());
    }
    Events()->Send(Splash::DestroySplashScreenEvent{});
    if (Services()->TweakData.ShouldPlaySagaLevelsFromStartScreen) {
        Events()->Send(GameStateChangeEventArgs(
            GameStateKey::StartScreen,
            std::make_shared<StartScreen::StartScreenStateInfo>(
                StartScreen::StartScreenEntryAction::ReturnFromBirdTutorial, true, 0, true, Runtime::Guid(), false)));
    } else {
        LaunchSagaMap(had);
    }
}

// Runs only if level zero was not completed before. The last played level is set before the save
// so that the save includes it, and the event controller is initialised after both.
Engine::Routine FtueRunState::MarkLevelZeroAsCompleted() {
    if (auto director = Services()->GameDirector) director->SetHasCompletedLevelZero(true);
    if (!m_ftueServices) co_return;
    const auto& info = CurrentRunInfo();
    if (info && info->LevelDefinition) m_ftueServices->SetLastPlayedLevelID(info->LevelDefinition->ID);
    m_ftueServices->SaveToLocalStorage();
    co_yield FtueRunStateWaitFor(m_ftueServices->InitializeEventController());
}

// The boss move needs a first completion and no level scores, and then starts from level 0. If the
// flag was false but scores exist, the map opens without a move at the level the player is at, say
// 7. Without services the level is 0.
void FtueRunState::LaunchSagaMap(bool hadCompletedLevelZero) {
    const bool bossMove = !hadCompletedLevelZero && !(m_ftueServices && m_ftueServices->HasLevelScores());
    const int32_t level = bossMove ? 0 : (m_ftueServices ? m_ftueServices->LevelPlayerIsAt() : 0);
    Events()->Send(GameStateChangeEventArgs(
        GameStateKey::Menu,
        std::make_shared<MenuStateInfo>(
            bossMove ? ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint : ChapterScreenEntryAction::None,
            true, level, true, false)));
}

std::vector<std::string> FtueRunState::GetListOfRequiredAssetsToDownload() {
    std::vector<std::string> assets{
        Bootstrap::PlatformHelper::PlatformifyAssetBundleName("AudioManagerDefaultBundle"),
        Bootstrap::PlatformHelper::PlatformifyAssetBundleName("AudioManagerComponentsBundle")};
    if (auto frames = ::ServiceLocator<IFrameAssetRequirements>::Service()) frames->AddRequiredAssetsTo(assets);
    for (auto theme : Runtime::EnumValues<Level::PropTheme>()) {
        // Vanilla adds no bundle: with four themes in the enum, three theme names follow the audio
        // and frame entries.
        if (theme == Level::PropTheme::Vanilla) continue;
        assets.push_back(Bootstrap::PlatformHelper::CreatePropThemeAssetBundleName(ToString(theme)));
    }
    return assets;
}

// The handlers capture this component, so each registration is paired with a removal that
// OnDestroy runs. The removals hold their own reference to the event manager, which keeps it alive
// until the handlers are gone.
void FTUECutsceneManager::Awake() {
    m_events = EventManager::Instance();
    m_cutsceneManager = GameObject()->GetComponent<Run::ICutsceneManager>();
    if (!m_events) return;
    auto events = m_events;
    const auto fired = events->RegisterHandler<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs&) {
        if (m_cutsceneManager != nullptr && m_cutsceneManager->HasCutscenes()) m_cutsceneManager->StartCutscenes();
    });
    const auto stopped =
        events->RegisterHandler<Run::CutsceneStoppedEventArgs>([this](const Run::CutsceneStoppedEventArgs&) {
            // A stopped cutscene counts as the end only when none are left; with more waiting,
            // nothing is sent. Without a cutscene manager the first stop ends the sequence.
            if (m_cutsceneManager == nullptr || !m_cutsceneManager->HasCutscenes())
                m_events->Send(FTUECutscenesEndedEventArgs{});
        });
    m_removals.push_back([events, fired] { events->RemoveHandler<Run::FireSlingshotEventArgs>(fired); });
    m_removals.push_back([events, stopped] { events->RemoveHandler<Run::CutsceneStoppedEventArgs>(stopped); });
}

void FTUECutsceneManager::OnDestroy() {
    // The list is emptied before the removals run, so a second call finds nothing to remove.
    auto removals = std::exchange(m_removals, {});
    for (auto& remove : removals) remove();
}

}  // namespace Brask::Tezra::GameStates
