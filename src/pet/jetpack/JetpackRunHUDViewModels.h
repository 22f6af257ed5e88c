#pragma once
// What the jetpack run's HUDs show and do: the launch countdown ("3", "2", "1", "GO!") that
// releases the slingshot, the same countdown after a respawn (which also clears the path and
// releases the bird), pausing and resuming, and per mode the tutorial's progress or the event
// run's distance, apples and the event's time left.
//
// The countdowns run on the shared routine runner; Deinitialize stops them (and a resume), so a
// HUD torn down mid-count releases nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "runtime/Event.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRun;
struct JetpackRunEventState;

class JetpackRunHUDViewModel {
public:
    static constexpr const char* COUNTDOWN_SOUND = "CustomRun/JetPackRun/Countdown/01";
    static constexpr const char* COUNTDOWN_GO_SOUND = "CustomRun/JetPackRun/Countdown/Go";
    static constexpr float RESUME_SPEEDUP_TIME = 1.0f;
    static constexpr float CLEAR_PATH_DISTANCE = 250.0f;
    static constexpr float CLEAR_PATH_DURATION = 2.0f;

    JetpackRunHUDViewModel(JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
                           std::shared_ptr<Commons::ServerTime::IServerTime> time);
    virtual ~JetpackRunHUDViewModel();

    // In Run and not paused.
    virtual bool CanPause() const;
    virtual void Initialize();
    virtual void Deinitialize();

    void PauseRun();
    void ResumeRun();
    void AbortRun();

    Runtime::EventSource<>& RunRestarted() { return m_runRestarted; }
    Runtime::EventSource<>& CanPauseChanged() { return m_canPauseChanged; }
    // Empty text hides the countdown.
    Runtime::EventSource<const std::string&>& LaunchTimerTextChanged() { return m_launchTimerTextChanged; }
    Runtime::EventSource<>& NewRecordDistanceReached() { return m_newRecordDistanceReached; }
    const std::string& LaunchTimerText() const { return m_launchTimerText; }

protected:
    virtual void OnGameStateChanged(JetpackRunGameState state) { (void)state; }
    virtual void OnNewRecordDistanceReached() { m_newRecordDistanceReached.Raise(); }
    virtual void OnRunRestarted() { m_runRestarted.Raise(); }

    JetpackRun* Run() const;
    void StartLaunchSequence();
    void StartRespawnReleaseSequence(float immortalityDuration);

    std::shared_ptr<JetpackRunEventState> m_eventState;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    Runtime::Event<> m_canPauseChanged;
    std::vector<Runtime::Connection> m_subscriptions;

private:
    Engine::Routine LaunchSequence();
    Engine::Routine RespawnReleaseSequence(float immortalityDuration);
    Engine::Routine ResumeSequence();
    void SetLaunchTimerText(std::string text);
    void Countdown(const char* sound);
    void StopCountdowns();
    void HandleGameStateChanged(JetpackRunGameState state);

    Engine::Ref<JetpackRun> m_jetpackRun;
    JetpackRunGameState m_currentGameState = JetpackRunGameState::Initialize;
    Engine::Coroutine m_resume;
    Engine::Coroutine m_launch;
    Engine::Coroutine m_respawnRelease;
    std::string m_launchTimerText;
    Runtime::Event<> m_runRestarted;
    Runtime::Event<const std::string&> m_launchTimerTextChanged;
    Runtime::Event<> m_newRecordDistanceReached;
};

class JetpackRunFtueHUDViewModel final : public JetpackRunHUDViewModel {
public:
    JetpackRunFtueHUDViewModel(JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
                               std::shared_ptr<Commons::ServerTime::IServerTime> time,
                               int32_t tutorialSuccessDistance = 1000);

    // min(success, flown since the last respawn) / success.
    float CompletionFactor() const;
    // Also only until the success distance was flown since the last respawn.
    bool CanPause() const override;
    void Initialize() override;

    Runtime::EventSource<>& CompletionFactorChanged() { return m_completionFactorChanged; }
    Runtime::EventSource<>& TutorialCompleted() { return m_tutorialCompleted; }

protected:
    void OnGameStateChanged(JetpackRunGameState state) override;
    void OnNewRecordDistanceReached() override;

private:
    int32_t FlownSinceStart() const;

    int32_t m_tutorialStartDistance = 0;
    int32_t m_tutorialSuccessDistance;
    Runtime::Event<> m_completionFactorChanged;
    Runtime::Event<> m_tutorialCompleted;
};

class JetpackRunStandardHUDViewModel final : public JetpackRunHUDViewModel {
public:
    static constexpr float RESPAWN_IMMORTALITY_DURATION = 4.0f;
    static constexpr double EVENT_TIME_SHOWN_BELOW_SECONDS = 300.0;

    using JetpackRunHUDViewModel::JetpackRunHUDViewModel;

    int32_t Score() const;
    int32_t PickupCount() const;
    // In Aim, Release or Run.
    bool DisplayCountDownTimer() const;
    // Until the event's play end (its end date less its grace period), never below zero.
    Runtime::TimeSpan TimeRemaining() const;
    bool IsTimeUp() const;
    // The event-time label is rewritten only while less than 300 s remain.
    bool ShowsEventTime() const;
    void Initialize() override;

    Runtime::EventSource<>& ScoreChanged() { return m_scoreChanged; }
    Runtime::EventSource<Engine::Vector2>& PickupConsumed() { return m_pickupConsumed; }

protected:
    void OnGameStateChanged(JetpackRunGameState state) override;

private:
    Runtime::Event<> m_scoreChanged;
    Runtime::Event<Engine::Vector2> m_pickupConsumed;
};

}  // namespace Brask::Tezra::Pet::Jetpack
