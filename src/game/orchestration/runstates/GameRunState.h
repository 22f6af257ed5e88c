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
#include <optional>
#include <tuple>
#include <utility>

#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/hud/RunStateTutorialPresenter.h"
#include "player/document/PlayerProgress.h"

namespace Brask::Tezra::GameStates {

class IPreviousScoreProvider;

// The in-run tutorial highlight presenter.
using IRunStateTutorialPresenter = ::Code::State::Tutorial::IRunStateTutorialPresenter;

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
    virtual void ReportHomeAccessed() = 0;
    // The player's score record of the level; null when the level was never played.
    virtual std::shared_ptr<const Player::LevelScore> LevelScore(const std::string& levelId) = 0;
    virtual void SetLevelPlayerIsAt(int32_t totalLevelNumber) = 0;
    // Keeps the saga winning streak before a retry or the next level starts.
    virtual void CacheStreak() = 0;
    // The level data of a total level number and its chapter; none when the saga has no such level.
    virtual std::optional<std::pair<SagaLevelData, std::shared_ptr<Level::ChapterDefinition>>> LevelOfTotalNumber(
        int32_t totalLevelNumber) = 0;
};

struct LevelRunServices {
    std::shared_ptr<IPreviousScoreProvider> PreviousScores;
    std::shared_ptr<ILevelRunProgress> Progress;
    // The out-of-birds popup presenter of a saga run.
    std::shared_ptr<IOutOfBirdsOffer> OutOfBirdsPopup;
    // The seeds of a retried level.
    std::shared_ptr<Run::IRunSeedContainer> Seeds;
    // The level run manager's description of a level (GameLevelRunManager::GetStartRunInfoForLevel).
    std::function<std::shared_ptr<Run::StartRunInfo>(const SagaLevelData& levelData,
                                                     std::shared_ptr<Level::ChapterDefinition> chapter,
                                                     int32_t retryCount, bool shouldGiveBrandedSpell)>
        StartRunInfoForLevel;
    // The run entry point's saga run (RunEntryPoint::PlaySagaRun).
    std::function<void(std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState)> PlaySagaRun;
};

class GameRunState final : public BaseRunState {
public:
    GameRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                 std::shared_ptr<LevelRunServices> levelServices,
                 std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter);

    const char* StateTypeName() const override { return "GameRunState"; }
    void Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) override;
    void End(State<GameStateKey>* nextState) override;

    // Shows the out-of-birds popup and carries out its answer: a purchase continues the run with
    // the bought cards, a close ends it as failed. A run that fails for lack of birds runs it
    // (when a popup is bound and no free refill is taken at once).
    Runtime::Task<void> CreateOutOfBirdsPopupAsync();

    // The advertising service's reports: a successful rewarded video earns the saga map's free
    // gacha; an interstitial on screen holds the map's start-up back. Nothing in this client shows
    // advertisements, so nothing calls them yet.
    static void GiveRewardOnAdWatched(bool success);
    static void SetInterstitialAdToBeingShown(bool value);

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
    // The branded-spell pay-off popup; a tapped banner is noted in the run's metadata before
    // `onPopupClosed` runs.
    void ShowBrandedSpellPayoffPopup(std::function<void()> onPopupClosed);
    void ShowRunCompletedScreen();
    void HandleFail();
    void OfferMoreBirds();
    void ShowFailedScreen(bool giveLifeBack);
    void BackToMap();
    void LeaveFailed();
    // The leave routines: ShowLoadingScreenAndInterstitials, then the exit to the map or the start
    // screen. `cover` is called once the loading screen covers the screen (at once without one).
    Engine::Routine LeaveRunAndGoToMenuState(ChapterScreenEntryAction entryState, bool completedLevel,
                                             std::function<void()> cover);
    Engine::Routine LeaveRunAndGoToStartScreenState(StartScreen::StartScreenEntryAction entryAction,
                                                    bool completedLevel, std::function<void()> cover);
    // LeaveRunEventArgs, the loading screen when the state shows one on exit, the interstitial
    // check, then `cover`.
    Engine::Routine ShowLoadingScreenAndInterstitials(std::function<void()> cover);
    Engine::Routine ShowInterstitialsIfAvailable();
    // Shows nothing: this client has no interstitial advertisements.
    static Engine::Routine ShowInterstitial();
    // A retry plays the level again with a new seed for its retry count; the next level is the one
    // after the level the player is at. Both reuse the run state.
    Engine::Routine RetryLevelRoutine(std::function<void()> cover);
    Engine::Routine LoadNextLevelRoutine(std::function<void()> cover);
    // The steps both share: the loading screen on entry, `cover`, the cached streak.
    Engine::Routine CoverForNewRun(std::function<void()> cover);
    // The steps after the cover; they throw when the new run cannot be started.
    void RetryLevel();
    void LoadNextLevel();
    void PlaySagaRun(std::shared_ptr<Run::StartRunInfo> startRunInfo);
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
