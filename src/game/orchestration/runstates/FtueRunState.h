#pragma once
// The run state of level zero, the scripted first level (GameState::FirstTimeFTUE, run scene
// "FtueRun"). The player cannot pause and cannot lose (a run that would fail gets a free card); a
// completed run counts three stars. The completion is recorded as the run completes: the
// director's flag is set and the player's document saved at once, so a stop on the victory
// screen keeps it. After the victory screen the state marks level zero as completed (the last
// played level, the save, the live events), waits for start-up to finish, reinstalls the full
// audio manager and leaves for the saga map or the start screen.
//
// FTUECutsceneManager, a component of that scene, plays the scene's cutscenes when the slingshot
// fires.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/orchestration/runstates/GameRunState.h"

namespace Brask::Tezra::Run {
struct FireSlingshotEventArgs;
}

namespace Brask::Tezra::GameStates {

// The state info of the first-time run: the task that completes when start-up has finished.
class FtueRunStateInfo final : public RunStateInfo {
public:
    FtueRunStateInfo(std::shared_ptr<Run::StartRunInfo> startInfo, Runtime::Task<bool> pendingInitialization)
        : RunStateInfo(std::move(startInfo)), PendingInitialization(std::move(pendingInitialization)) {}
    Runtime::Task<bool> PendingInitialization;
};

// The avatar-frame assets the game needs beyond level zero (the frame-asset manager).
class IFrameAssetRequirements {
public:
    virtual ~IFrameAssetRequirements() = default;
    virtual void AddRequiredAssetsTo(std::vector<std::string>& assets) = 0;
};

// What leaving level zero asks of the player, start-up and the audio.
class IFtueRunServices {
public:
    virtual ~IFtueRunServices() = default;
    virtual void SetActiveBossBrakkel() = 0;
    virtual void TrackLevel0NextButtonClicked() = 0;
    // The player's progress: any level score, the level the player is at, the last played level.
    virtual bool HasLevelScores() = 0;
    virtual int32_t LevelPlayerIsAt() = 0;
    virtual void SetLastPlayedLevelID(const std::string& levelId) = 0;
    virtual void SaveToLocalStorage() = 0;
    virtual Runtime::Task<void> InitializeEventController() = 0;
    virtual Runtime::Task<void> InitializeFrameAssets() = 0;
    virtual void DestroyDownloadProgressPopup() = 0;
    virtual bool HasLoadedTutorialAudio() = 0;
    virtual void KillAudioManager() = 0;
    // Installs the full audio manager from its bundle.
    virtual Runtime::Task<void> InstallAudioManager() = 0;
};

class FtueRunState final : public BaseRunState {
public:
    FtueRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                 std::shared_ptr<IFtueRunServices> ftueServices,
                 std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter);

    const char* StateTypeName() const override { return "FtueRunState"; }
    void Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) override;
    void End(State<GameStateKey>* nextState) override;

    // The asset bundles the game needs beyond level zero: the two audio bundles, the frame
    // assets, then one prop-theme bundle per theme but the first.
    static std::vector<std::string> GetListOfRequiredAssetsToDownload();

protected:
    void CreateHUD(Run::IRunStateRun& run) override;
    void EndRun(RunFinishedEventType type) override;
    void OnGameRunChange(const RunFinishedEventArgs& eventArgs) override;
    void AllowPause() override;
    void PreventPause() override;

private:
    void NeverPause();
    Engine::Routine EndOfRunPopups();
    void ShowRunCompletedPopup();
    Engine::Routine LeaveRun();
    // At the run's completion: the director's flag as it was, then set and saved.
    void RecordLevelZeroCompletion();
    Engine::Routine MarkLevelZeroAsCompleted();
    void LaunchSagaMap(bool hadCompletedLevelZero);

    std::shared_ptr<IFtueRunServices> m_ftueServices;
    std::shared_ptr<IRunStateTutorialPresenter> m_tutorialPresenter;
    std::shared_ptr<Run::IRunCompletedScreen> m_runCompletedPopup;
    std::shared_ptr<const FtueRunStateInfo> m_runStateInfo;
    // Whether level zero had been completed before this run completed; unset before then.
    std::optional<bool> m_hadCompletedLevelZero;
};

// Sent when the first-time scene's cutscenes have all run.
struct FTUECutscenesEndedEventArgs {};

class FTUECutsceneManager final : public Engine::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IEventManager> m_events;
    Run::ICutsceneManager* m_cutsceneManager = nullptr;
    std::vector<std::function<void()>> m_removals;
};

}  // namespace Brask::Tezra::GameStates
