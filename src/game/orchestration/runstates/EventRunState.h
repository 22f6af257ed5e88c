#pragma once
// The run state of a live-event run (GameState::EventRun, run scene "EventRun"). The run's
// behaviour comes from the strategy objects of its StartEventRunInfo (run logic, outcome, setup
// HUD, game-run-change handler, post-run popups, leave handler, run validator), which this state
// calls at fixed points; it adds the event's gameplay modifiers, the arena kick-out timer, the
// live-event analytics, quitting, the leave sequence with post-run popups and cloud upload, and
// the rewards at stake in a golden-pig challenge.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/orchestration/runstates/BaseRunState.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Run {
class IRunEndedAnalytics;
}
namespace Brask::Tezra::Rewards {
class IRewardConverter;
}

namespace Brask::Tezra::GameStates {

// The state info of an event run.
class EventRunStateInfo final : public RunStateInfo {
public:
    explicit EventRunStateInfo(std::shared_ptr<GameStates::StartEventRunInfo> startEventRunInfo)
        : RunStateInfo(startEventRunInfo), m_startEventRunInfo(std::move(startEventRunInfo)) {}
    const std::shared_ptr<GameStates::StartEventRunInfo>& StartEventRunInfo() const noexcept {
        return m_startEventRunInfo;
    }

private:
    std::shared_ptr<GameStates::StartEventRunInfo> m_startEventRunInfo;
};

// Counts down to an end time, one tick a second.
class IRunTimer {
public:
    virtual ~IRunTimer() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Raised when the end time is reached.
    Runtime::Event<> OnFinish;
};

enum class LiveEventAnalyticsAction : int32_t { Start = 0, End = 1 };

// The live-event analytics of runs.
class ILiveEventAnalytics {
public:
    virtual ~ILiveEventAnalytics() = default;
    virtual void SendEvent(LiveEventAnalyticsAction action, const std::string& eventRunTypeName,
                           const std::string& eventId, std::optional<Runtime::DateTime> runStartTime) = 0;
    virtual void TrySendEvents(LiveEventAnalyticsAction action,
                               const std::vector<GameServer::Common::Models::Events::EventType>& activeModifierEvents,
                               std::optional<Runtime::DateTime> runStartTime) = 0;
};

struct EventRunServices {
    // Saves the player data locally; the cloud synchronisation routine.
    std::function<void()> SaveToLocalStorage;
    std::function<Engine::Routine()> SynchronizeWithCloud;
    std::shared_ptr<ILiveEventAnalytics> LiveEventAnalytics;
    std::shared_ptr<Run::IRunEndedAnalytics> RunEndedAnalytics;
    std::shared_ptr<Rewards::IRewardConverter> RewardConverter;
    std::function<std::shared_ptr<IRunTimer>(Runtime::DateTime endTime)> CreateRunTimer;
    std::function<Runtime::DateTime()> ServerNow;
    // The gameplay-modifier repository and the command scheduler.
    std::function<void(const std::vector<GameServer::Common::Models::Events::GameplayModifierType>&)>
        SetEnabledModifiers;
    std::function<void()> DisposeGameplayModifierCommands;
};

class EventRunState final : public BaseRunState {
public:
    EventRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                  std::shared_ptr<EventRunServices> eventServices);

    const char* StateTypeName() const override { return "EventRunState"; }
    // ArgumentException without an EventRunStateInfo.
    void Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) override;

    const std::shared_ptr<GameStates::StartEventRunInfo>& StartEventRunInfo() const noexcept {
        return m_startEventRunInfo;
    }
    const std::shared_ptr<Run::StartRunInfo>& StartRunInfo() const noexcept { return CurrentRunInfo(); }
    // The services the state was built with (the container's, in the game).
    const std::shared_ptr<EventRunServices>& EventServices() const noexcept { return m_eventServices; }
    bool TimeExpired() const noexcept { return m_timeExpired; }
    bool HasQuitRun() const noexcept { return m_hasQuitRun; }
    Run::IRunStateRun* GetRun() const noexcept { return CurrentRun(); }
    const std::shared_ptr<const Run::RunConfig>& RunConfig() const noexcept { return CurrentRunConfig(); }
    const std::shared_ptr<Run::IRunHud>& HUD() const noexcept { return Hud(); }
    // The run's screens, where the setup HUDs create the HUD; null when there are none.
    Run::IRunScreens* RunScreens() const noexcept { return Services()->Screens.get(); }
    // What the player loses by giving up: a golden-pig challenge's reward panel, else nothing.
    RewardList RewardsAtStake() { return GetRewardsToLose(); }
    const std::shared_ptr<Run::IPauseMenuScreen>& PauseScreen() const noexcept { return BaseRunState::PauseScreen(); }
    void SetPauseScreen(std::shared_ptr<Run::IPauseMenuScreen> screen) {
        BaseRunState::SetPauseScreen(std::move(screen));
    }

    // Detaches the run logic and outcome and stops the timer.
    void CleanUp();
    // The leave sequence.
    Engine::Routine LeaveRun();
    void HideHud();
    void QuitRun();
    void TimeExpiredLeaveRun();

protected:
    void OnFirstRoomLoaded() override;
    void CreateHUD(Run::IRunStateRun& run) override;
    Runtime::Task<void> ReloadRoomAsync() override;
    Runtime::Task<void> LoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action) override;
    void EndRun(RunFinishedEventType type) override;
    void OnRunLoaded(Run::IRunStateRun& run) override;
    void OnGameRunChange(const RunFinishedEventArgs& eventArgs) override;
    void OnRunStarted(const Run::RunStartedEventArgs& eventArgs) override;
    RewardList GetRewardsToLose() override;
    void PauseMenuLeaveRun() override;

private:
    void SendLiveEventAnalytics(LiveEventAnalyticsAction action);
    Runtime::Task<void> BaseLoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action);

    std::shared_ptr<EventRunServices> m_eventServices;
    std::shared_ptr<GameStates::StartEventRunInfo> m_startEventRunInfo;
    bool m_timeExpired = false;
    bool m_hasQuitRun = false;
    std::shared_ptr<IRunTimer> m_timer;
    Runtime::Connection m_timerConnection;
    Runtime::Connection m_refillConnection;
    std::optional<Runtime::DateTime> m_runStartTime;
};

}  // namespace Brask::Tezra::GameStates
