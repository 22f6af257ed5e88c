#pragma once
// The run state of a saga level (GameState::Run, run scene "Run"). Around the base's run it
// keeps the player's previous score and stars of the level, the wait-on-fail cooldown, the win
// screen (with the branded-spell pay-off), the fail screen (with the offer of more birds), the
// choice between the map and the start screen when leaving, retrying and the next level, and the
// saga rewards the player would lose by quitting.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "game/orchestration/runstates/BaseRunState.h"

namespace Brask::Tezra::GameStates {

class IPreviousScoreProvider;

// The in-run tutorial highlight presenter.
class IRunStateTutorialPresenter {
public:
    virtual ~IRunStateTutorialPresenter() = default;
    virtual void InitInGameTutorialHighlight() = 0;
    virtual void DisposeInGameTutorialHighlight() = 0;
    virtual bool CanShowPopup() = 0;
    virtual std::function<void()>& TutorialFinishedAction() = 0;
};

// What a saga level run asks of the player's progress, the saga map and its events.
class ILevelRunProgress {
public:
    virtual ~ILevelRunProgress() = default;
    // The stars of the player's score record of the level, 0 without one.
    virtual int32_t PreviousStars(const std::string& levelId) = 0;
    virtual bool HasCompletedLevel(const std::string& levelId) = 0;
    // How often the level has been completed, this run included.
    virtual int32_t TimesCompleted(const std::string& levelId) = 0;
    virtual int32_t LevelPlayerIsAt() = 0;
    virtual void SaveToLocalStorage() = 0;
    // The wait-on-fail helper's last failure: now, or cleared.
    virtual void SetLastFailedToNow() = 0;
    virtual void ResetLastFailed() = 0;
    virtual void NotifyWinningStreakRunCompleted() = 0;
    // Level chains: a saga pickup, the chapter's last level, or a map event that may start next.
    virtual bool NextLevelLeadsToTheMap(const Run::StartRunInfo& startRunInfo) = 0;
    virtual bool ShouldAllowReplay(int32_t totalLevelNumber) = 0;
    // Whether the failed screen is the flock-power presenter for the run type, and its flock power.
    virtual bool UseFlockPowerLossScreen(Run::RunType runType) = 0;
    virtual int32_t RecommendedFlockPower(int32_t totalLevelNumber) = 0;
    // The saga out-of-birds rewards of the level.
    virtual RewardList RewardsToLose(int32_t totalLevelNumber) = 0;
    // The retry and next-level routines (they cover the screen, then call `cover`).
    virtual void RetryLevel(std::function<void()> cover) = 0;
    virtual void StartNextLevel(std::function<void()> cover) = 0;
    virtual void ReportHomeAccessed() = 0;
};

struct LevelRunServices {
    std::shared_ptr<IPreviousScoreProvider> PreviousScores;
    std::shared_ptr<ILevelRunProgress> Progress;
};

class GameRunState final : public BaseRunState {
public:
    GameRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                 std::shared_ptr<LevelRunServices> levelServices,
                 std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter);

    const char* StateTypeName() const override { return "GameRunState"; }
    void Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) override;
    void End(State<GameStateKey>* nextState) override;

    int32_t OldScore() const noexcept { return m_oldScore; }
    int32_t OldStarCount() const noexcept { return m_oldStarCount; }

protected:
    bool ShouldShowLoadingOnStateEnter() override { return Services()->RunConfiguration.ShowLoadingToSagaRun; }
    bool ShouldShowLoadingOnStateExit() override { return Services()->RunConfiguration.ShowLoadingBackFromSagaRun; }
    void EndRun(RunFinishedEventType type) override;
    RewardList GetRewardsToLose() override;
    void PauseMenuLeaveRun() override;

private:
    void HandleWin();
    void PayOff(const Metadata* metadata);
    void ShowRunCompletedScreen();
    void HandleFail();
    void OfferMoreBirds();
    void ShowFailedScreen(bool giveLifeBack);
    void BackToMap();
    void LeaveFailed();
    // The leave routines: LeaveRunEventArgs, the loading screen, the interstitial check, the cover
    // action, then the exit.
    Engine::Routine LeaveRun(std::function<void()> cover, std::function<void()> exit);
    void SendReplenishLife();
    std::string LevelId() const;

    std::shared_ptr<LevelRunServices> m_levelServices;
    std::shared_ptr<IRunStateTutorialPresenter> m_tutorialPresenter;
    std::shared_ptr<Run::IRunCompletedScreen> m_runCompletedPopup;
    std::shared_ptr<Run::IRunFailedScreen> m_runFailedPopup;
    int32_t m_oldScore = 0;
    int32_t m_oldStarCount = 0;
    bool m_isLevelChainTest = false;
};

}  // namespace Brask::Tezra::GameStates
