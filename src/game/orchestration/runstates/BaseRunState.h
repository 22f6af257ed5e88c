#pragma once
// The base of the states in which a level is played (the level run, the event run and the
// first-time tutorial run). Entering the state, or re-initializing it for a retry, loads the run
// scene (or reuses the loaded run), builds the first room behind the loading screen, creates the
// HUD, runs the pre-run popups and deals the deck; then it follows the run from room to room,
// reloads rooms, opens the pause menu, hands out refills, and tears the run down when the state
// ends. The concrete states override the hooks listed with each.
//
// The load has one set of steps and two drivers: a task (the default, `ShouldUseOptimizedFlow`),
// which caches the prop sprites and loads the persistent resources alongside the run and room
// load, and a frame routine, which runs every step in turn. A failed load, and a failed room load
// or reload, logs the error, takes the loading screen away, gives input and pausing back, shows
// the shared error popup and leaves for the map when it closes.
//
// Main thread only; the routines run on the shared routine runner.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Run {
struct RunStartedEventArgs;
}
namespace Brask::Tezra::Rewards {
class IReward;
}

namespace Brask::Tezra::GameStates {

// Sent before a room's towers are built.
struct BlockConstructionStartedEventArgs {};
// The HUD's reload-room action, confirmed.
struct ReloadRoomRequestedEventArgs {};
// The score-level panel reached its target.
struct TargetLevelEventArgs {
    bool TargetScoreReached = false;
    float ScheduleRunCompleteDelay = 0.0f;
};

using RewardList = std::vector<std::shared_ptr<Rewards::IReward>>;

enum class OutOfBirdsCurrencyType : int32_t { Free = 0, Gems = 1, FreeBirdToken = 2, Video = 3 };

// Hosts a run state's load and room routines, so that ending the state or starting a new load
// stops them. Survives scene loads.
class RunStateRoutineHost final : public Engine::Behaviour {};

class BaseRunState : public GameStateBase, public ISpellUseEvaluatorSource {
public:
    enum class RoomSnapshotAction : int32_t { None = 0, Take = 1, Restore = 2 };

    static constexpr float DefaultRoomTransitionTime = 4.0f;
    static constexpr float PauseScreenForceExitDelay = 0.15f;
    static constexpr float ReloadRoomTransitionTime = 0.1f;

    BaseRunState(GameStateKey stateKey, std::shared_ptr<IEventManager> eventManager,
                 std::shared_ptr<RunStateServices> services);
    ~BaseRunState() override;

    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey previousStateKey) override;
    void End(State<GameStateKey>* nextState) override;

    // Entering the state calls it with false; the run entry point calls it with true on the current
    // state for a retry or the next level (the loaded run is reused). ArgumentException without a
    // start info.
    virtual void Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState);

    const std::shared_ptr<ISpellUseEvaluator>& SpellUseEvaluator() const noexcept { return m_spellUseEvaluator; }
    std::shared_ptr<ISpellUseEvaluator> CurrentSpellUseEvaluator() const override { return m_spellUseEvaluator; }
    const std::shared_ptr<Run::StartRunInfo>& CurrentRunInfo() const noexcept { return m_startRunInfo; }
    std::vector<std::shared_ptr<Cards::Card>> BirdInitializationList;
    Run::SpellSelection SpellSelection;

    // The type's name, for the log.
    const char* StateTypeName() const override = 0;

    // The refill after running out of birds, paid (a cost) or free.
    void HandleOnMoreCardsBoughtOutOfBirds(int32_t cost, int32_t cardsPurchased, bool additionalChili,
                                           float chanceToDrawSpells,
                                           std::vector<std::shared_ptr<Cards::Card>> customCards,
                                           OutOfBirdsCurrencyType currencyType);
    void DisableGameWorld();
    void ReactivateGameWorld();
    void ShowPauseScreen();

    // Starts a routine on the shared runner.
    static void StartRoutine(Engine::Routine routine);
    // The run's loading screen (its chapter's, the arena's for an arena level), or the plain one.
    Engine::Routine ShowLoadingScreen(bool forThisRun = true);
    Engine::Routine HideLoadingScreen();

protected:
    // Hooks.
    virtual bool ShouldShowLoadingOnStateEnter() { return true; }
    virtual bool ShouldShowLoadingOnStateExit() { return true; }
    virtual void BeforeHideLoadingScreen() {}
    virtual void OnFirstRoomLoaded();
    virtual void CreateHUD(Run::IRunStateRun& run);
    virtual Runtime::Task<void> ReloadRoomAsync();
    virtual Runtime::Task<void> LoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action);
    virtual void EndRun(RunFinishedEventType type) { (void)type; }
    virtual void OnRunLoaded(Run::IRunStateRun& run) { (void)run; }
    virtual void OnGameRunChange(const RunFinishedEventArgs& eventArgs) { (void)eventArgs; }
    virtual void OnRunStarted(const Run::RunStartedEventArgs& eventArgs) { (void)eventArgs; }
    virtual RewardList GetRewardsToLose() { return {}; }
    virtual void ExitToMenu(ChapterScreenEntryAction entryAction, bool completedLevel);
    virtual void ExitToStartScreen(StartScreen::StartScreenEntryAction entryAction, bool completedLevel);
    virtual void PauseMenuLeaveRun();
    virtual void AllowPause();
    virtual void PreventPause();

    const std::shared_ptr<RunStateServices>& Services() const noexcept { return m_services; }
    // A load, room load or new run that failed: logs, gives input and pausing back, shows the error
    // popup and leaves for the map.
    void HandleLoadFailure(const char* operation, std::exception_ptr error);
    // Replaces the current run description (a retry's reseeded clone, the next level's).
    void SetCurrentRunInfo(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
        m_startRunInfo = std::move(startRunInfo);
    }
    Run::IRunStateRun* CurrentRun() const noexcept { return m_run.get(); }
    const std::shared_ptr<Run::IRunStateRun>& CurrentRunPtr() const noexcept { return m_run; }
    const std::shared_ptr<const Run::RunConfig>& CurrentRunConfig() const noexcept { return m_runConfig; }
    Run::IRunStateRoom* CurrentRoomOfState() const noexcept { return m_currentRoom; }
    const std::shared_ptr<Run::IRunHud>& Hud() const noexcept { return m_hud; }
    void SetHud(std::shared_ptr<Run::IRunHud> hud) { m_hud = std::move(hud); }
    // Adds the pause-screen opener to the HUD's ShowPauseMenu; ClearHUD removes it by its token.
    void AddPauseMenuOpener();
    const std::shared_ptr<Run::IPauseMenuScreen>& PauseScreen() const noexcept { return m_pauseScreen; }
    void SetPauseScreen(std::shared_ptr<Run::IPauseMenuScreen> screen) { m_pauseScreen = std::move(screen); }
    void SetUserInteraction(bool enabled);
    // Forgets the HUD: unsubscribes, tears it down and destroys its object.
    void ClearHUD();
    void SetLevelToLoad(std::string levelToLoad) { m_levelToLoad = std::move(levelToLoad); }
    // The error's text for the log.
    static std::string DescribeError(const std::exception_ptr& error);
    // Starts a room load or reload without waiting; its failure is handled as a failed load.
    void StartRoomTask(Runtime::Task<void> task, const char* operation);

private:
    friend struct RunLoadGuard;

    // The application is quitting: a load in progress ends quietly once the run is loaded.
    bool IsQuitting() const;
    // The run settings and tuning of the master configuration, into the services.
    void ReadConfiguration();
    void CleanUpCurrentRun();
    void RegisterHandlers();
    void RemoveHandlers();
    void StartLoad(bool reuse);

    // The steps.
    Engine::Routine GuardedLoad(Engine::Routine load, bool reuse);
    Engine::Routine OptimizedLoad(bool reuse);
    Engine::Routine RoutineLoad(bool reuse);
    Engine::Routine EventRunPreparation();
    void StartOfLoadSideWork();
    Engine::Routine WaitForRunSystems();
    Engine::Routine SetUpTestRun();
    Engine::Routine LoadRunAndFirstRoom(bool reuse);
    Engine::Routine LoadRunScene();
    Engine::Routine MoveCameraToCurrentRoom(float duration);
    Engine::Routine WaitForAudioComponents();
    Engine::Routine PreRunPopupsAndDeck();
    Engine::Routine SetUpRoomWithSequences(RoomSnapshotAction action);
    Engine::Routine ConstructRoom(bool fast);
    Engine::Routine StartOfRunPopups();
    Engine::Routine LoadNextRoom(int32_t roomIndex, RoomSnapshotAction action);
    Engine::Routine WaitForRunning(float delay);
    void FinishFirstRoom();
    void AddRunModifiers();
    void MakeRoomCurrent(Run::IRunStateRoom* room);
    void SetUpGetBirdBack();
    void AcquireRun(std::shared_ptr<Run::IRunStateRun> run);
    void CreateLevelLoader();
    void SendRoomEvent(GameRoomEventType type, Run::IRunStateRoom* room);
    void SendSnapshot(RoomSnapshotEventArgs::Action action);

    // Handlers.
    void OnRoomStatusChanged(const GameRoomEventArgs& eventArgs);
    void OnTargetLevelReached(const TargetLevelEventArgs& eventArgs);
    void OnBackButton();
    void OnSpellStarted(const SpellStartedEventArgs& eventArgs);
    void OnReloadRoomRequested();
    void OnRunEnded(RunFinishedEventType type);

    std::shared_ptr<RunStateServices> m_services;
    std::string m_levelToLoad;
    std::shared_ptr<Run::IRunHud> m_hud;
    Run::ScreenAction::Token m_pauseMenuToken = 0;
    Run::ScreenAction::Token m_backRunToken = 0;
    std::shared_ptr<Run::IPauseMenuScreen> m_pauseScreen;
    std::shared_ptr<Run::StartRunInfo> m_startRunInfo;
    std::shared_ptr<const Run::RunConfig> m_runConfig;
    std::shared_ptr<Run::IRunStateRun> m_run;
    std::shared_ptr<Run::IRandomizedLevelLoader> m_levelLoader;
    std::shared_ptr<ISpellUseEvaluator> m_spellUseEvaluator;
    std::shared_ptr<IRunDeckInitializer> m_deckInitializer;
    std::shared_ptr<IPreRunPopupRunner> m_preRunPopupRunner;
    Run::IRunStateRoom* m_currentRoom = nullptr;
    Run::IRunStateRoom* m_previousRoom = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> m_batchedObjects;
    bool m_pauseScreenExitStarting = true;
    float m_pauseScreenExitStartTime = 0.0f;

    // The host of the load and room routines (made on first use).
    RunStateRoutineHost* RoutineHost();
    void StopLoadRoutines();
    Engine::Ref<RunStateRoutineHost> m_routineHost;

    bool m_handlersRegistered = false;
    std::vector<std::function<void()>> m_handlerRemovals;
    Runtime::Connection m_runEndedConnection;
    bool m_userInteraction = true;
};

}  // namespace Brask::Tezra::GameStates
