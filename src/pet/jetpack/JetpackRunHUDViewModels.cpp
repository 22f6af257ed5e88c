/*
 * Drives the run from the HUD's side and turns its state into events and values a view can read.
 * Initialize subscribes to the run; each state change then passes through HandleGameStateChanged
 * to the subclass hook, which starts a countdown routine where the mode needs one. The routines
 * publish their text and call back into the run at "GO!". The three coroutine handles are shared
 * state: each start stops its predecessor, and StopCountdowns ends them all.
 */
#include "pet/jetpack/JetpackRunHUDViewModels.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/routines/YieldInstruction.h"
#include "pet/jetpack/JetpackRun.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "pet/jetpack/JetpackRunStateInfo.h"

namespace Brask::Tezra::Pet::Jetpack {

JetpackRunHUDViewModel::JetpackRunHUDViewModel(JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
                                               std::shared_ptr<Commons::ServerTime::IServerTime> time)
    : m_eventState(std::move(eventState)), m_time(std::move(time)), m_jetpackRun(run) {}

// The routines run outside this object yet use its members, so they must be stopped before it
// goes. After Deinitialize the handles are empty and this does nothing.
JetpackRunHUDViewModel::~JetpackRunHUDViewModel() { StopCountdowns(); }

JetpackRun* JetpackRunHUDViewModel::Run() const { return m_jetpackRun.Get(); }

bool JetpackRunHUDViewModel::CanPause() const {
    JetpackRun* run = Run();
    return run != nullptr && run->GameState() == JetpackRunGameState::Run && !run->IsPaused();
}

void JetpackRunHUDViewModel::Initialize() {
    JetpackRun* run = Run();
    if (run == nullptr) return;
    // Taken before subscribing, so that the first state change has a previous state to be compared
    // with.
    m_currentGameState = run->GameState();
    m_subscriptions.push_back(
        run->GameStateChanged().Subscribe([this](JetpackRunGameState state) { HandleGameStateChanged(state); }));
    m_subscriptions.push_back(run->PausedChanged().Subscribe([this](bool) { m_canPauseChanged.Raise(); }));
    m_subscriptions.push_back(
        run->PlayerState().NewRecordDistanceReached().Subscribe([this] { OnNewRecordDistanceReached(); }));
    // A run already in Aim raises no change for it, so the first countdown has to be started here.
    if (m_currentGameState == JetpackRunGameState::Aim) StartLaunchSequence();
}

// Callers must expect Run() to be null from here on; the getters then fall back to values such as
// 0 or false.
void JetpackRunHUDViewModel::Deinitialize() {
    StopCountdowns();
    m_subscriptions.clear();
    m_jetpackRun = nullptr;
    m_eventState.reset();
    m_time.reset();
}

void JetpackRunHUDViewModel::StopCountdowns() {
    for (Engine::Coroutine* handle : {&m_launch, &m_respawnRelease, &m_resume}) {
        if (*handle) RoutineHelper::StopRoutine(*handle);
        *handle = Engine::Coroutine();
    }
}

void JetpackRunHUDViewModel::HandleGameStateChanged(JetpackRunGameState state) {
    OnGameStateChanged(state);
    // m_currentGameState still holds the previous state here, so the event is raised on entering
    // and on leaving Run. Release to Run raises it, Aim to Release does not. Updating the member
    // earlier would lose the leaving case.
    if (state == JetpackRunGameState::Run || m_currentGameState == JetpackRunGameState::Run) m_canPauseChanged.Raise();
    m_currentGameState = state;
}

void JetpackRunHUDViewModel::PauseRun() {
    // A resume still in progress would go on unpausing the run after this call, so it is stopped
    // first.
    if (m_resume) RoutineHelper::StopRoutine(m_resume);
    m_resume = Engine::Coroutine();
    if (JetpackRun* run = Run()) run->PauseRun();
}

void JetpackRunHUDViewModel::ResumeRun() {
    if (m_resume) RoutineHelper::StopRoutine(m_resume);
    m_resume = RoutineHelper::RunRoutine(ResumeSequence());
}

Engine::Routine JetpackRunHUDViewModel::ResumeSequence() {
    // Yielding the run's own sequence keeps m_resume set until unpausing is through, which lets
    // PauseRun interrupt it.
    if (JetpackRun* run = Run()) co_yield run->UnpauseRunSequence(RESUME_SPEEDUP_TIME, {});
    m_resume = Engine::Coroutine();
}

void JetpackRunHUDViewModel::AbortRun() {
    if (JetpackRun* run = Run()) run->AbortRun();
}

void JetpackRunHUDViewModel::StartLaunchSequence() {
    if (m_launch) RoutineHelper::StopRoutine(m_launch);
    m_launch = RoutineHelper::RunRoutine(LaunchSequence());
}

void JetpackRunHUDViewModel::StartRespawnReleaseSequence(float immortalityDuration) {
    if (m_respawnRelease) RoutineHelper::StopRoutine(m_respawnRelease);
    m_respawnRelease = RoutineHelper::RunRoutine(RespawnReleaseSequence(immortalityDuration));
}

void JetpackRunHUDViewModel::SetLaunchTimerText(std::string text) {
    // Stored before the event is raised, so a view that subscribes later can still read the
    // current text.
    m_launchTimerText = std::move(text);
    m_launchTimerTextChanged.Raise(m_launchTimerText);
}

void JetpackRunHUDViewModel::Countdown(const char* sound) {
    JetpackRun* run = Run();
    PostJetpackSound(sound, run != nullptr ? run->GameObject() : nullptr);
}

// Counted in real time from the start: blank at 0 s, "3" at 1 s, "2" at 2 s, "1" at 3 s, "GO!" at
// 4 s and blank again at 5 s. The slingshot is released with "GO!", not when the text disappears.
Engine::Routine JetpackRunHUDViewModel::LaunchSequence() {
    SetLaunchTimerText("");
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    for (const char* text : {"3", "2", "1"}) {
        SetLaunchTimerText(text);
        Countdown(COUNTDOWN_SOUND);
        co_yield Engine::WaitForSecondsRealtime(1.0f);
    }
    SetLaunchTimerText("GO!");
    Countdown(COUNTDOWN_GO_SOUND);
    if (JetpackRun* run = Run()) run->ReleaseSlingshot();
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    SetLaunchTimerText("");
    // With the handle emptied, a later start or StopCountdowns has no finished routine to stop.
    m_launch = Engine::Coroutine();
}

Engine::Routine JetpackRunHUDViewModel::RespawnReleaseSequence(float immortalityDuration) {
    SetLaunchTimerText("");
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    for (const char* text : {"3", "2", "1"}) {
        SetLaunchTimerText(text);
        Countdown(COUNTDOWN_SOUND);
        // The text is a C string, so it is wrapped to compare characters rather than addresses.
        // The path is cleared once, with the first number, three seconds before the player is
        // released.
        if (std::string(text) == "3")
            if (JetpackRun* run = Run()) run->ClearObstaclePath(CLEAR_PATH_DISTANCE, CLEAR_PATH_DURATION);
        co_yield Engine::WaitForSecondsRealtime(1.0f);
    }
    SetLaunchTimerText("GO!");
    Countdown(COUNTDOWN_GO_SOUND);
    if (JetpackRun* run = Run()) run->ReleaseRespawnedPlayer(immortalityDuration);
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    SetLaunchTimerText("");
    m_respawnRelease = Engine::Coroutine();
}

// Tutorial ----------------------------------------------------------------------------------

JetpackRunFtueHUDViewModel::JetpackRunFtueHUDViewModel(JetpackRun* run,
                                                       std::shared_ptr<JetpackRunEventState> eventState,
                                                       std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                                       int32_t tutorialSuccessDistance)
    : JetpackRunHUDViewModel(run, std::move(eventState), std::move(time)),
      m_tutorialSuccessDistance(tutorialSuccessDistance) {}

int32_t JetpackRunFtueHUDViewModel::FlownSinceStart() const {
    JetpackRun* run = Run();
    // Measured from the last respawn: one at 400 and a current distance of 650 give 250. Until the
    // first respawn the start is 0, so the whole distance counts.
    return run != nullptr ? run->PlayerState().CurrentDistance() - m_tutorialStartDistance : 0;
}

float JetpackRunFtueHUDViewModel::CompletionFactor() const {
    // A goal of zero or less counts as complete, which also keeps the division below from dividing
    // by zero. With a goal of 1000, 250 flown give 0.25 and 1200 give 1.
    if (m_tutorialSuccessDistance <= 0) return 1.0f;
    return static_cast<float>(std::min(m_tutorialSuccessDistance, FlownSinceStart())) /
           static_cast<float>(m_tutorialSuccessDistance);
}

bool JetpackRunFtueHUDViewModel::CanPause() const {
    return JetpackRunHUDViewModel::CanPause() && FlownSinceStart() < m_tutorialSuccessDistance;
}

void JetpackRunFtueHUDViewModel::Initialize() {
    JetpackRunHUDViewModel::Initialize();
    if (JetpackRun* run = Run())
        m_subscriptions.push_back(
            run->PlayerState().CurrentDistanceChanged().Subscribe([this] { m_completionFactorChanged.Raise(); }));
}

void JetpackRunFtueHUDViewModel::OnGameStateChanged(JetpackRunGameState state) {
    if (state != JetpackRunGameState::Respawn) return;
    // The new start is stored before the event is raised, because listeners read CompletionFactor
    // at once and should see the progress begin again at 0.
    if (JetpackRun* run = Run()) m_tutorialStartDistance = run->PlayerState().CurrentDistance();
    m_completionFactorChanged.Raise();
    StartRespawnReleaseSequence(0.0f);
}

void JetpackRunFtueHUDViewModel::OnNewRecordDistanceReached() {
    JetpackRunHUDViewModel::OnNewRecordDistanceReached();
    // CanPause here also depends on the distance flown, which no game state change announces, so
    // views are told to read it again.
    m_canPauseChanged.Raise();
    m_tutorialCompleted.Raise();
}

// Standard ----------------------------------------------------------------------------------

int32_t JetpackRunStandardHUDViewModel::Score() const {
    JetpackRun* run = Run();
    return run != nullptr ? run->PlayerState().CurrentDistance() : 0;
}

int32_t JetpackRunStandardHUDViewModel::PickupCount() const {
    JetpackRun* run = Run();
    return run != nullptr ? run->PlayerState().PickupsConsumedThisRun() : 0;
}

bool JetpackRunStandardHUDViewModel::DisplayCountDownTimer() const {
    JetpackRun* run = Run();
    if (run == nullptr) return false;
    const JetpackRunGameState state = run->GameState();
    return state == JetpackRunGameState::Aim || state == JetpackRunGameState::Release ||
           state == JetpackRunGameState::Run;
}

Runtime::TimeSpan JetpackRunStandardHUDViewModel::TimeRemaining() const {
    if (!m_eventState || !m_eventState->Event || !m_time) return Runtime::TimeSpan::Zero();
    // With an end date at 12:00 and a grace period of two hours, play ends at 10:00. At 09:57
    // three minutes remain; at 10:30 the result is zero, not a negative span.
    const Runtime::DateTime playEnd = m_eventState->Event->EndDate - m_eventState->Event->GracePeriod;
    return std::max(Runtime::TimeSpan::Zero(), playEnd - m_time->Now());
}

bool JetpackRunStandardHUDViewModel::IsTimeUp() const {
    // Without an event or a clock the time never counts as up.
    if (!m_eventState || !m_eventState->Event || !m_time) return false;
    return m_time->Now() >= m_eventState->Event->EndDate - m_eventState->Event->GracePeriod;
}

bool JetpackRunStandardHUDViewModel::ShowsEventTime() const {
    // The limit is exclusive: at exactly 300 s the answer is still false, at 299 s it is true.
    return !IsTimeUp() && TimeRemaining().TotalSeconds() < EVENT_TIME_SHOWN_BELOW_SECONDS;
}

void JetpackRunStandardHUDViewModel::Initialize() {
    JetpackRunHUDViewModel::Initialize();
    JetpackRun* run = Run();
    if (run == nullptr) return;
    m_subscriptions.push_back(
        run->PlayerState().CurrentDistanceChanged().Subscribe([this] { m_scoreChanged.Raise(); }));
    // Only the screen position is passed on; views fetch the count through PickupCount.
    if (JetpackRunPlayer* player = run->m_player.Get())
        m_subscriptions.push_back(player->PickupConsumed().Subscribe(
            [this](const PickupData&, Engine::Vector2 screenPosition) { m_pickupConsumed.Raise(screenPosition); }));
}

void JetpackRunStandardHUDViewModel::OnGameStateChanged(JetpackRunGameState state) {
    if (state == JetpackRunGameState::Respawn) StartRespawnReleaseSequence(RESPAWN_IMMORTALITY_DURATION);
    else if (state == JetpackRunGameState::Aim) {
        // Listeners hear of the restart before the countdown starts. The first countdown, started
        // by the base Initialize, raises no restart.
        OnRunRestarted();
        StartLaunchSequence();
    }
}

}  // namespace Brask::Tezra::Pet::Jetpack
