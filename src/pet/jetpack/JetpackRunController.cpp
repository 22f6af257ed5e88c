/*
 * Runs a jetpack run on behalf of the game around it, from choosing a mode to handing control
 * back. The controller checks the state info, picks the tutorial or the standard mode, lets that
 * mode set up the run and its HUD, and then passes the run's state changes on to it. The modes
 * answer with coroutines started on the controller: advice, death and success messages in the
 * tutorial; respawn offer, rewards and score screen in the standard mode. Both leave through the
 * host's EndCustomRun. The mode, state info and host must be in place before state changes arrive,
 * so the subscriptions come last in the setup.
 */
#include "pet/jetpack/JetpackRunController.h"

#include <utility>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localization.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "pet/CustomRunEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "pet/jetpack/EditorJetpackRunEventService.h"
#include "pet/jetpack/JetpackRun.h"
#include "pet/jetpack/JetpackRunEndScreens.h"
#include "pet/jetpack/JetpackRunHUDViewModels.h"
#include "pet/jetpack/JetpackRunHUDs.h"
#include "pet/jetpack/JetpackRunInput.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/HatchlingFood.h"
#include "backend/ports/pet/PetSessionData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/SocialManager.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

using GameState = GameStates::GameStateKey;

// Stands in when there is no data provider or it has no tweak data; see TutorialSuccessDistance.
constexpr int32_t kDefaultTutorialSuccessDistance = 1250;

// The game's tutorial toolkit as the tutorial's advisor.
class ToolkitGuide final : public IJetpackRunTutorialGuide {
public:
    // The toolkit is held through a Ref and looked up again in each method. With no toolkit the
    // messages and pointers do nothing and the two waits finish at once, so a tutorial sequence
    // goes on instead of hanging.
    ToolkitGuide() : m_toolkit(UI::Tutorial::TutorialToolkit::Create()) {}
    void ShowMessage(const std::string& localizedText) override {
        if (auto* toolkit = m_toolkit.Get()) toolkit->ShowMessage(localizedText, UI::Tutorial::Side::Right);
    }
    void HideMessage() override {
        if (auto* toolkit = m_toolkit.Get()) toolkit->HideMessage();
    }
    void ShowPointer(Engine::Vector2 screenPosition) override {
        if (auto* toolkit = m_toolkit.Get()) toolkit->ShowPointer(screenPosition, 0.0f);
    }
    void HidePointer() override {
        if (auto* toolkit = m_toolkit.Get()) toolkit->HidePointer();
    }
    Engine::Routine WaitForScreenTap(float timeoutInSeconds) override {
        if (auto* toolkit = m_toolkit.Get()) co_yield toolkit->WaitForScreenTap(timeoutInSeconds);
    }
    Engine::Routine WaitForInput(float timeoutInSeconds) override {
        if (auto* toolkit = m_toolkit.Get()) co_yield toolkit->WaitForInputRoutine(timeoutInSeconds);
    }
    // Removes the toolkit's game object, which deleting the guide alone would not do. The
    // sequences therefore call this before their unique_ptr lets go of the guide.
    void Destroy() override {
        if (auto* toolkit = m_toolkit.Get()) Engine::Object::Destroy(toolkit->GameObject());
    }

private:
    Engine::Ref<UI::Tutorial::TutorialToolkit> m_toolkit;
};

int32_t TutorialSuccessDistance() {
    if (auto data = ::ServiceLocator<Player::IGameDataProvider>::Service())
        if (auto tweaks = data->TweakData()) return tweaks->JetpackRunTutorialSuccessDistance;
    return kDefaultTutorialSuccessDistance;
}

// An empty Guid stands for a run without an event state or event, so the tutorial messages can
// still be sent for such a run.
Runtime::Guid EventIdOf(const JetpackRunStateInfo& info) {
    return info.EventState && info.EventState->Event ? info.EventState->Event->Id() : Runtime::Guid();
}

// Takes the message by its own type, so Send receives the concrete event arguments. Without an
// event manager the message is dropped silently.
void SendOnBus(const auto& message) {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(message);
}

void SaveLocally() {
    if (auto storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service())
        storage->SaveToLocalStorage();
}

std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime() {
    return ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
}

// Used for the normal end of a standard run and for an aborted run in either mode. A finished
// tutorial does not come here; it asks for another custom run.
std::shared_ptr<const ::StateInfo> ReturnToStartScreen() {
    return std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::ReturnFromEventRun,
                                                               true, 0, false, Runtime::Guid(), false);
}

}  // namespace

// Returns null in three cases: no event state, no event data, or data that does not implement the
// progress interface. The pointer is borrowed from the event state, so use it at once and do not
// keep it.
IJetpackRunEventProgress* JetpackRunProgressOf(const JetpackRunStateInfo& stateInfo) {
    if (!stateInfo.EventState) return nullptr;
    return dynamic_cast<IJetpackRunEventProgress*>(stateInfo.EventState->EventData.get());
}

// Mode -----------------------------------------------------------------------------------------

JetpackRunControllerMode::JetpackRunControllerMode(JetpackRunController& controller,
                                                   std::shared_ptr<JetpackRunConfiguration> runConfiguration,
                                                   JetpackRunPlayerConfiguration playerConfiguration)
    : m_controller(controller),
      m_runConfiguration(std::move(runConfiguration)),
      m_playerConfiguration(std::move(playerConfiguration)) {}

// Valid because InitializeRun refuses to build a mode when the scene has no run. Code that can run
// later than the scene, such as a transition's callback, should hold a Ref instead, as
// FTUEDeathSequence does.
JetpackRun& JetpackRunControllerMode::Run() const { return *m_controller.Run(); }

const JetpackRunStateInfo& JetpackRunControllerMode::StateInfo() const { return *m_controller.StateInfo(); }

// A mode is not a component, so the controller runs its coroutines. Those routines use the mode's
// members after each wait and so depend on the controller keeping the mode.
void JetpackRunControllerMode::StartRoutine(Engine::Routine routine) {
    m_controller.StartCoroutine(std::move(routine));
}

// Returns the view, or null when there is no UI root or the template failed. In the null case the
// view model is initialized here; otherwise it is handed to the view's Initialize. Callers own the
// view model and must keep it alive as long as the view uses it. The body is in this source file,
// so other source files cannot instantiate it for new view types.
template <class View>
View* JetpackRunControllerMode::CreateHUD(JetpackRunHUDViewModel& viewModel) {
    auto provider = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = provider ? provider->UIRoot() : nullptr;
    View* view = nullptr;
    if (root != nullptr) {
        try {
            // A failed HUD is logged and the run goes on without it, because an exception here
            // would end the mode's Initialize before the run is started.
            view = Engine::Templates::InstantiateComponent<View>(View::TemplatePath, root);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string("[JetpackRun] The HUD could not be made: ") + error.Message());
        }
    }
    if (view == nullptr) {
        // No UI around the run (its scene on its own, or a test): the view model still drives it.
        if (root != nullptr) Engine::Debug::LogError("[JetpackRun] The HUD template made no HUD.");
        viewModel.Initialize();
        return nullptr;
    }
    view->Initialize(&viewModel, m_controller.UILayer());
    return view;
}

// Tutorial mode --------------------------------------------------------------------------------

JetpackRunControllerFTUEMode::JetpackRunControllerFTUEMode(JetpackRunController& controller,
                                                           std::shared_ptr<JetpackRunConfiguration> runConfiguration,
                                                           JetpackRunPlayerConfiguration playerConfiguration,
                                                           int32_t successDistance)
    : JetpackRunControllerMode(controller, std::move(runConfiguration), std::move(playerConfiguration)),
      m_successDistance(successDistance) {}

JetpackRunControllerFTUEMode::~JetpackRunControllerFTUEMode() = default;

// The tutorial flies on a player state of its own. It copies the two levels from the given state,
// or uses 0 when there is none, and passes the success distance as the third argument. Reaching
// that distance is then noticed through NewRecordDistanceReached, and the state the caller gave is
// not the one the run changes.
Engine::Routine JetpackRunControllerFTUEMode::Initialize() {
    // Changes the mode's own copy of the configuration, made in InitializeRun, so the controller's
    // m_ftueRunConfiguration keeps its value.
    RunConfiguration()->LevelLength = m_successDistance;
    const JetpackRunPlayerState* given = StateInfo().PlayerState.get();
    m_playerState = std::make_shared<JetpackRunPlayerState>(
        given != nullptr ? given->HatchlingLevel : 0, given != nullptr ? given->SlingshotLevel : 0, m_successDistance);
    co_yield Run().Initialize(RunConfiguration(),
                              std::make_shared<JetpackRunPlayerConfiguration>(PlayerConfiguration()), m_playerState);
    // The bird starts under automatic input. The flight advice hands control to the player, and
    // the success sequence takes it back.
    Run().Input().SetMode(JetpackRunInputMode::Auto);
    m_hud =
        std::make_unique<JetpackRunFtueHUDViewModel>(&Run(), StateInfo().EventState, ServerTime(), m_successDistance);
    m_hudView = CreateHUD<GUIJetpackRunFtueHUD>(*m_hud);
    // Both handlers capture this, so the subscriptions are kept in m_subscriptions and dropped in
    // Deinitialize.
    m_subscriptions.push_back(m_playerState->CurrentDistanceChanged().Subscribe(
        [this] { UpdateTutorialAdvisor(static_cast<float>(m_playerState->CurrentDistance())); }));
    m_subscriptions.push_back(m_playerState->NewRecordDistanceReached().Subscribe([this] {
        // Set before the sequence starts: from here on FTUEDeathSequence returns at once, so a
        // crash after the goal cannot bring up the death messages or a respawn over the success
        // messages.
        m_ftueSuccessDistanceReached = true;
        StartRoutine(FTUESuccessSequence());
    }));
}

// The view goes first, since it was given a pointer to the view model. Either may be missing when
// setup stopped early or no HUD could be made, hence the checks.
void JetpackRunControllerFTUEMode::Deinitialize() {
    if (GUIJetpackRunFtueHUD* view = m_hudView.Get()) view->Deinitialize();
    if (m_hud) m_hud->Deinitialize();
    m_hudView = nullptr;
    m_subscriptions.clear();
}

GUIJetpackRunFtueHUD* JetpackRunControllerFTUEMode::HUDView() const { return m_hudView.Get(); }

// Reports the start on Release, moves the goal on Respawn, explains the crash on Dead, and on End
// records that the tutorial was played before asking the host for the next run.
void JetpackRunControllerFTUEMode::OnGameStateChanged(JetpackRunGameState state) {
    switch (state) {
        case JetpackRunGameState::Release:
            SendOnBus(CustomRunTutorialStartedEventArgs{{StateInfo().StateKey, EventIdOf(StateInfo())}});
            break;
        case JetpackRunGameState::Respawn: {
            // The full success distance must be flown again from the point of respawn. With a
            // success distance of 1250 and a respawn at 400, the level length and the record to
            // beat both become 1650. The run was given this same configuration object, so both
            // values must move together.
            const int32_t current = m_playerState->CurrentDistance();
            const int32_t goal = m_successDistance + current;
            RunConfiguration()->LevelLength = goal;
            m_playerState->SetRecordDistance(goal);
            // The goal advice moves along with the goal until it has been shown. Once shown it is
            // not repeated, so its distance no longer matters.
            if (!m_ftueGoalAdvisorDistanceReached)
                m_ftueGoalAdvisorDistance = static_cast<float>(current) + FTUE_GOAL_ADVISOR_LEAD;
            break;
        }
        case JetpackRunGameState::Dead:
            // The position is taken now because the death sequence may start much later, after an
            // open advice message closes, and it picks its text by this height.
            if (IJetpackRunPlayer* player = Run().Player()) m_ftueCrashPosition = player->Position();
            StartRoutine(FTUEDeathSequence());
            break;
        case JetpackRunGameState::End:
            // ChoosesTutorial reads this mark and the director's value below. Both must be set
            // before EndCustomRun, or the run that follows could choose the tutorial again.
            if (IJetpackRunEventProgress* progress = JetpackRunProgressOf(StateInfo()))
                progress->SetHasPlayedJetpackTutorial(true);
            SaveLocally();
            if (auto director = ::ServiceLocator<GameStates::Director>::Service())
                director->SetValue(JetpackRunController::JETPACK_RUN_FTUE_KEY, true);
            SendOnBus(CustomRunTutorialFinishedEventArgs{{StateInfo().StateKey, EventIdOf(StateInfo())}});
            // Asks for a custom run with the same state info, so the player goes from the tutorial
            // into the event's run instead of the start screen.
            if (GameStates::ICustomRunState* host = Controller().CustomRunState())
                host->EndCustomRun(GameState::CustomRun, Controller().StateInfo());
            break;
        default:
            break;
    }
}

// Called on each change of the flown distance. The two flags are set before their sequences start,
// so the many later calls beyond the same distance do not start them again.
void JetpackRunControllerFTUEMode::UpdateTutorialAdvisor(float distance) {
    // The bird is down and the death messages own the screen, so no advice may open until the
    // sequence ends.
    if (m_isInDeathSequence) return;
    if (distance > FTUE_FLIGHT_ADVISOR_DISTANCE && !m_ftueFlightAdvisorDistanceReached) {
        m_ftueFlightAdvisorDistanceReached = true;
        StartRoutine(FTUEFlightAdvisorSequence());
    }
    if (!m_ftueGoalAdvisorDistanceReached && distance > m_ftueGoalAdvisorDistance) {
        m_ftueGoalAdvisorDistanceReached = true;
        StartRoutine(FTUEGoalAdvisorSequence());
    }
}

// Pauses the run, shows the message until the player reacts or the timeout passes, and then
// resumes. The message is taken by value because the coroutine outlives the caller's temporary
// string. While m_isInAdvisorSequence is set, a death does not start its own sequence; the last
// step makes up for that.
Engine::Routine JetpackRunControllerFTUEMode::AdvisorSequence(std::string message, bool withPointer) {
    m_isInAdvisorSequence = true;
    co_yield Run().PauseRunSequence(FTUE_PAUSE_SLOWDOWN_TIME, {});
    // Only the flight advice passes withPointer, so this is where the player first gets control.
    // It happens while the run is paused, before the message asks for input.
    if (withPointer) Run().Input().SetMode(JetpackRunInputMode::Manual);
    std::unique_ptr<IJetpackRunTutorialGuide> guide = Controller().TutorialGuideFactory();
    guide->ShowMessage(message);
    if (withPointer) guide->ShowPointer(FTUE_FLIGHT_ADVISOR_POINTER_POSITION);
    // Input is first listened for after this wait, so a tap made just as the message appears does
    // not dismiss it unread. The wait is in real seconds because the run is paused.
    co_yield Engine::WaitForSecondsRealtime(FTUE_TAP_GUARD_TIME);
    co_yield guide->WaitForInput(FTUE_ADVISOR_TIMEOUT);
    if (withPointer) guide->HidePointer();
    guide->HideMessage();
    guide->Destroy();
    co_yield Run().UnpauseRunSequence(FTUE_PAUSE_SPEEDUP_TIME, {});
    m_isInAdvisorSequence = false;
    // A crash during the advice was turned away by FTUEDeathSequence. The flag must be cleared
    // before this call, or the sequence would be turned away again and the bird would stay dead.
    if (Run().GameState() == JetpackRunGameState::Dead) StartRoutine(FTUEDeathSequence());
}

Engine::Routine JetpackRunControllerFTUEMode::FTUEFlightAdvisorSequence() {
    co_yield AdvisorSequence(Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial1") + "\n\n" +
                                 Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial2"),
                             true);
}

Engine::Routine JetpackRunControllerFTUEMode::FTUEGoalAdvisorSequence() {
    co_yield AdvisorSequence(Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial8"), false);
}

// Takes control back from the player so the bird flies on by itself while the two messages are
// read. The first message waits for a tap on the screen, the second for the flight input, each up
// to the same timeout. A last second passes before the run is ended.
Engine::Routine JetpackRunControllerFTUEMode::FTUESuccessSequence() {
    Run().Input().SetMode(JetpackRunInputMode::Auto);
    std::unique_ptr<IJetpackRunTutorialGuide> guide = Controller().TutorialGuideFactory();
    guide->ShowMessage(Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial4"));
    co_yield Engine::WaitForSecondsRealtime(FTUE_TAP_GUARD_TIME);
    co_yield guide->WaitForScreenTap(FTUE_ADVISOR_TIMEOUT);
    guide->ShowMessage(Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial5"));
    co_yield Engine::WaitForSecondsRealtime(FTUE_TAP_GUARD_TIME);
    co_yield guide->WaitForInput(FTUE_ADVISOR_TIMEOUT);
    guide->HideMessage();
    guide->Destroy();
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    Run().EndRun();
}

// Explains the crash and then respawns the bird. It does nothing during an advice message, which
// restarts it on closing, after the goal was reached, or when it is already running.
Engine::Routine JetpackRunControllerFTUEMode::FTUEDeathSequence() {
    if (m_isInAdvisorSequence || m_ftueSuccessDistanceReached || m_isInDeathSequence) co_return;
    m_isInDeathSequence = true;
    co_yield Engine::WaitForSeconds(1.0f);
    std::unique_ptr<IJetpackRunTutorialGuide> guide = Controller().TutorialGuideFactory();
    guide->ShowMessage(Engine::Widgets::Localization::Get("Flappy-Hatchling-Tutorial7"));
    co_yield guide->WaitForScreenTap(FTUE_ADVISOR_TIMEOUT);
    // The text depends on the height of the crash: at y = -2 or exactly 0 it is Tutorial1, at y =
    // 2 it is Tutorial2. These are the two texts the flight advice showed together.
    guide->ShowMessage(Engine::Widgets::Localization::Get(
        m_ftueCrashPosition.y <= 0.0f ? "Flappy-Hatchling-Tutorial1" : "Flappy-Hatchling-Tutorial2"));
    guide->ShowPointer(FTUE_FLIGHT_ADVISOR_POINTER_POSITION);
    co_yield guide->WaitForInput(FTUE_ADVISOR_TIMEOUT);
    guide->HidePointer();
    guide->HideMessage();
    guide->Destroy();
    co_yield Engine::WaitForSeconds(1.0f);
    // Cleared before the respawn, so distance changes after it reach the advisor again and a new
    // crash can start this sequence anew.
    m_isInDeathSequence = false;
    // The bird comes back while the clouds cover the level; without the wipe it comes back at once.
    Engine::Ref<JetpackRun> run(&Run());
    // The transition may call back after this coroutine has finished, so the lambda holds a Ref
    // and checks that the run still exists instead of capturing the mode.
    auto respawn = [run] {
        if (JetpackRun* live = run.Get()) live->RespawnPlayer(0);
    };
    if (const std::shared_ptr<IJetpackRunEndOfRunScreens> screens = Controller().EndOfRunScreens)
        screens->ShowResetTransition(respawn);
    else respawn();
}

// Standard mode --------------------------------------------------------------------------------

JetpackRunControllerStandardMode::JetpackRunControllerStandardMode(
    JetpackRunController& controller, std::shared_ptr<JetpackRunConfiguration> runConfiguration,
    JetpackRunPlayerConfiguration playerConfiguration)
    : JetpackRunControllerMode(controller, std::move(runConfiguration), std::move(playerConfiguration)),
      m_connectingPopup(Hatchling::Wirework::MakeSingleConnectingPopup(
          [] { return ::ServiceLocator<UI::IConnectingPopupStack>::Service(); }, "[JetpackRun]")) {
    // Held as a function so that it can be replaced. PostScore and RefreshTicket wait on the
    // routine it returns and read the answer through onClose.
    ShowErrorPopup = [](UI::GUIErrorPopup::ButtonConfiguration buttons,
                        std::function<void(UI::GUIErrorPopup::ErrorPopupResult)> onClose) {
        return UI::GUIErrorPopup::Show(std::nullopt, std::nullopt, std::nullopt, buttons, std::move(onClose));
    };
}

JetpackRunControllerStandardMode::~JetpackRunControllerStandardMode() = default;

// Waits frame by frame until the task completes; a null task counts as done. The second argument
// is a point in scaled time, not a duration. Past it Show is called on each frame, so it must bear
// repeated calls. Close is waited for as well, so the connecting popup is gone before a caller
// shows an error.
Engine::Routine JetpackRunControllerStandardMode::WaitForServer(std::shared_ptr<BraskTask<BraskTaskResult>> task,
                                                                float connectingPopupTime) {
    while (task && !task->IsCompleted()) {
        if (Engine::Time::ScaledTime() > connectingPopupTime && m_connectingPopup.Show) m_connectingPopup.Show();
        co_yield nullptr;
    }
    if (m_connectingPopup.Close) co_yield m_connectingPopup.Close();
}

// Posts until the server accepts the score or the player gives up, and calls onDone once, as its
// last step, with the outcome. Each retry asks the view model for a new task.
Engine::Routine JetpackRunControllerStandardMode::PostScore(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel,
                                                            std::function<void(bool)> onDone) {
    // Taken once, outside the loop. The delay therefore covers the first attempt, and a retry made
    // after it has passed shows the connecting popup straight away.
    const float connectingPopupTime = Engine::Time::ScaledTime() + CONNECTING_POPUP_DELAY;
    for (;;) {
        std::shared_ptr<BraskTask<BraskTaskResult>> task = viewModel->PostScore();
        co_yield WaitForServer(task, connectingPopupTime);
        const bool posted = task->Result().Status == BraskTaskStatus::Success;
        if (posted) {
            if (onDone) onDone(true);
            co_return;
        }
        auto choice = UI::GUIErrorPopup::ErrorPopupResult::None;
        // The lambda writes to a local of this coroutine. That is valid because the frame, and
        // choice with it, stays alive while the routine waits for the popup.
        co_yield ShowErrorPopup(UI::GUIErrorPopup::ButtonConfiguration::Retry_Abort,
                                [&choice](UI::GUIErrorPopup::ErrorPopupResult result) { choice = result; });
        // An error popup that could not be shown answers None: retrying then would post for ever
        // with nobody asked.
        const bool retry =
            choice != UI::GUIErrorPopup::ErrorPopupResult::Abort && choice != UI::GUIErrorPopup::ErrorPopupResult::None;
        if (!retry) {
            if (onDone) onDone(false);
            co_return;
        }
    }
}

// Makes a single attempt, unlike PostScore: a failure shows a popup with just a Back button.
// onDone is called after that popup has closed, so the caller does not act underneath it.
Engine::Routine JetpackRunControllerStandardMode::RefreshTicket(
    std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel, std::function<void(bool)> onDone) {
    const float connectingPopupTime = Engine::Time::ScaledTime() + CONNECTING_POPUP_DELAY;
    std::shared_ptr<BraskTask<BraskTaskResult>> task = viewModel->RefreshTicket();
    co_yield WaitForServer(task, connectingPopupTime);
    const bool refreshed = task->Result().Status == BraskTaskStatus::Success;
    if (!refreshed)
        co_yield ShowErrorPopup(UI::GUIErrorPopup::ButtonConfiguration::Back,
                                [](UI::GUIErrorPopup::ErrorPopupResult) {});
    if (onDone) onDone(refreshed);
}

Engine::Routine JetpackRunControllerStandardMode::Initialize() {
    co_yield Run().Initialize(RunConfiguration(),
                              std::make_shared<JetpackRunPlayerConfiguration>(PlayerConfiguration()),
                              StateInfo().PlayerState);
    // Without the event screens or an event the logger stays null, and the later log calls are
    // skipped.
    if (auto eventScreens = ::ServiceLocator<IJetpackRunEventScreens>::Service();
        eventScreens && StateInfo().EventState && StateInfo().EventState->Event)
        m_analyticsLogger = eventScreens->CreateAnalyticsLogger(StateInfo().EventState->Event);
    m_hud = std::make_unique<JetpackRunStandardHUDViewModel>(&Run(), StateInfo().EventState, ServerTime());
    m_hudView = CreateHUD<GUIJetpackRunStandardHUD>(*m_hud);
}

void JetpackRunControllerStandardMode::Deinitialize() {
    if (GUIJetpackRunStandardHUD* view = m_hudView.Get()) view->Deinitialize();
    if (m_hud) m_hud->Deinitialize();
    m_hudView = nullptr;
}

GUIJetpackRunStandardHUD* JetpackRunControllerStandardMode::HUDView() const { return m_hudView.Get(); }

std::string JetpackRunControllerStandardMode::EntryType() const {
    const JetpackRunPlayerState* state = StateInfo().PlayerState.get();
    return state != nullptr && state->IsRetry ? "Try Again" : "Lobby";
}

// The standard mode leaves Respawn alone: the respawn is started from EndOfRunSequence, and
// another death runs that sequence again from the top.
void JetpackRunControllerStandardMode::OnGameStateChanged(JetpackRunGameState state) {
    switch (state) {
        case JetpackRunGameState::Release:
            if (m_analyticsLogger) m_analyticsLogger->LogRunStarted(StateInfo().StateKey, EntryType());
            break;
        case JetpackRunGameState::Dead:
            StartRoutine(EndOfRunSequence());
            break;
        case JetpackRunGameState::End:
            if (GameStates::ICustomRunState* host = Controller().CustomRunState())
                host->EndCustomRun(GameState::StartScreen, ReturnToStartScreen());
            break;
        default:
            break;
    }
}

// Goes through the end of a run in a fixed order: respawn offer, reward screen, analytics, score
// screen. A bought respawn leaves early, so the later steps wait for the death that really ends
// the run. Each screen is waited for before the next one opens.
Engine::Routine JetpackRunControllerStandardMode::EndOfRunSequence() {
    co_yield Engine::WaitForSeconds(END_OF_RUN_DELAY);
    SaveLocally();
    const std::shared_ptr<JetpackRunEventState> eventState = StateInfo().EventState;
    const std::shared_ptr<IJetpackRunEndOfRunScreens> screens = Controller().EndOfRunScreens;
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();

    // Shared, because the reset transition's callback below may run after this coroutine has
    // returned.
    auto respawn = std::make_shared<JetpackRunRespawnPopupViewModel>(
        &Run(), eventState, ::ServiceLocator<Player::PlayerController>::Service(), events);
    if (screens) co_yield screens->ShowRespawnPopup(respawn);
    if (respawn->IsRespawnPurchased()) {
        if (screens) screens->ShowResetTransition([respawn] { respawn->RespawnPlayer(); });
        else respawn->RespawnPlayer();
        co_return;
    }

    auto food = ::ServiceLocator<IHatchlingFood>::Service();
    // Kept in m_debrief as well, since the score screen's retry reaches it through RetrySequence.
    // The same food service is passed under two interfaces; the second is null if the service does
    // not implement IFoodController.
    m_debrief = std::make_shared<JetpackRunDebriefScreenViewModel>(
        &Run(), eventState, food, std::dynamic_pointer_cast<IFoodController>(food), ServerTime(), events);
    const std::shared_ptr<JetpackRunDebriefScreenViewModel> debrief = m_debrief;
    if (debrief->PickupsConsumedThisRun() > 0) {
        if (screens) co_yield screens->ShowRewardScreen(debrief);
        else debrief->UpdateClientFood();  // nothing to show them on, but the apples are the pet's
    }

    const int32_t distance = debrief->Distance();
    // Logged before the score screen opens, because its retry callback sets IsRetry. Logging later
    // could report a first run from the lobby as "Try Again".
    if (m_analyticsLogger && eventState)
        m_analyticsLogger->LogRunFinished(StateInfo().StateKey, EntryType(), distance,
                                          debrief->IsNewHiScoreReached() ? "new" : "current",
                                          eventState->SessionStartTime, eventState->GetSpentGems());

    JetpackRunScoreScreenViewContext context;
    context.Score = eventState ? eventState->CalculateScore(distance) : 0;
    context.Distance = distance;
    context.SessionStartTime = eventState ? eventState->SessionStartTime : Runtime::DateTime();
    // Captures the debrief by shared pointer, so the callback stays valid even if a later run
    // replaces m_debrief.
    context.EndRun = [debrief] { debrief->EndRun(); };
    context.RetryRun = [this] {
        // Set before the restart, so the next Release is logged with "Try Again" as its entry
        // type.
        if (StateInfo().PlayerState) StateInfo().PlayerState->IsRetry = true;
        RetrySequence();
    };
    auto eventScreens = ::ServiceLocator<IJetpackRunEventScreens>::Service();
    if (!eventScreens || !eventState || !eventState->Event) {
        // Without the event's score screen the player could neither retry nor leave.
        debrief->EndRun();
        co_return;
    }
    co_yield eventScreens->ShowScoreScreen(eventState->Event, std::move(context));
}

// Does nothing before the first debrief exists. Otherwise it restarts the run behind the reset
// transition, or directly when there are no screens.
void JetpackRunControllerStandardMode::RetrySequence() {
    const std::shared_ptr<JetpackRunDebriefScreenViewModel> debrief = m_debrief;
    if (!debrief) return;
    if (const std::shared_ptr<IJetpackRunEndOfRunScreens> screens = Controller().EndOfRunScreens)
        screens->ShowResetTransition([debrief] { debrief->RestartRun(); });
    else debrief->RestartRun();
}

// Controller -----------------------------------------------------------------------------------

bool JetpackRunController::ChoosesTutorial(const JetpackRunStateInfo& stateInfo, GameStates::Director* director) {
    const auto configuration =
        stateInfo.EventState && stateInfo.EventState->Event ? stateInfo.EventState->Event->Configuration() : nullptr;
    const IJetpackRunEventProgress* progress = JetpackRunProgressOf(stateInfo);
    // An event can force the tutorial on players who have already seen it, but just until its
    // progress marks it as played. With ForceTutorial set and no mark, the tutorial runs even if
    // the director's value is true; once marked, that value decides. Event data without progress
    // cannot carry the mark, so there the force stays on.
    const bool forced =
        configuration && configuration->ForceTutorial && !(progress != nullptr && progress->HasPlayedJetpackTutorial());
    const bool seen = director != nullptr && director->GetValue(JETPACK_RUN_FTUE_KEY);
    // A missing director counts as not seen, so the tutorial is chosen.
    return forced || !seen;
}

// Null when the scene has no run or it has been destroyed; callers on the controller check for
// this.
JetpackRun* JetpackRunController::Run() const { return m_jetpackRun.Get(); }

void JetpackRunController::Awake() {
    CustomRun::Awake();
    // The vertical sync count is set to 0 so that the target frame rate below sets the pace.
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(60);
    m_standalone = !JetpackRunApplicationPresent();
    m_layer = std::make_shared<UI::UIInteractionLayer>("JetpackRun");
    if (!m_standalone) {
        if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
            uiCore->CreatePlayerInfo(Profile::GUIPlayerInfoState::RunComplete, m_layer);
            if (const std::shared_ptr<UI::UICoordinator>& coordinator = uiCore->Coordinator()) {
                coordinator->PushLayer(m_layer);
                // Remembered so that OnDestroy pops the layer only if it was really pushed here.
                m_layerPushed = true;
            }
        }
    }
    // Both defaults are filled in only where nothing was set before, so another guide or set of
    // screens can be supplied ahead of Awake. EndOfRunScreens may stay null, and the modes then go
    // on without screens.
    if (!TutorialGuideFactory) TutorialGuideFactory = [] { return std::make_unique<ToolkitGuide>(); };
    if (!EndOfRunScreens) EndOfRunScreens = ::ServiceLocator<IJetpackRunEndOfRunScreens>::Service();
}

// Acts only when the scene runs on its own. It registers the services that are absent, leaves
// existing ones in place, and starts the run with the editor configuration. No mode is made and
// nothing is subscribed on this path, so the modes' HUD and end-of-run steps do not take part.
void JetpackRunController::Start() {
    if (!m_standalone || Run() == nullptr) return;
    if (!::ServiceLocator<GameStates::IEventManager>::Service())
        ::ServiceLocator<GameStates::IEventManager>::SetService(std::make_shared<GameStates::EventManager>());
    if (!::ServiceLocator<Online::IJetpackRunEventService>::Service()) {
        auto identity = ::ServiceLocator<Player::ILocalPlayerIdentity>::Service();
        ::ServiceLocator<Online::IJetpackRunEventService>::SetService(
            std::make_shared<EditorJetpackRunEventService>(identity ? identity->PlayerId() : std::string()));
    }
    if (Audio::AudioManager::Instance() == nullptr) {
        auto* audio = Engine::GameObject::Create("NullAudioManager")->AddComponent<Audio::NullAudioManager>();
        Audio::AudioManager::SetInstance(audio);
    }
    StartCoroutine(Run()->Initialize(std::make_shared<JetpackRunConfiguration>(m_editorRunConfiguration),
                                     std::make_shared<JetpackRunPlayerConfiguration>(m_playerConfiguration),
                                     std::make_shared<JetpackRunPlayerState>(1, 1, 0)));
}

// InitializeRun is a plain function that returns a coroutine, so its checks run during this call
// and a bad state info throws here, not at the routine's first step.
std::shared_ptr<Engine::IEnumerator> JetpackRunController::Initialize(GameStates::ICustomRunState& customRunState) {
    return std::make_shared<Engine::Routine>(InitializeRun(&customRunState));
}

Engine::Routine JetpackRunController::InitializeRun(GameStates::ICustomRunState* customRunState) {
    if (customRunState == nullptr) throw Runtime::ArgumentNullException("customRunState");
    auto info = std::dynamic_pointer_cast<const JetpackRunStateInfo>(customRunState->StateInfo());
    if (!info)
        throw Runtime::ArgumentNullException("customRunState",
                                             "customRunState.StateInfo is not of type JetpackRunStateInfo");
    if (Run() == nullptr) throw Runtime::InvalidOperationException("The jetpack run scene has no JetpackRun.");
    // Borrowed: the host must outlive the controller's use of it. The state info is shared and
    // kept, since the modes read it for the whole run.
    m_customRunState = customRunState;
    m_stateInfo = std::move(info);
    // The controller is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures would live in this temporary lambda, which is gone before
    // the routine finishes.
    return [](JetpackRunController* self) -> Engine::Routine {
        const JetpackRunStateInfo& info = *self->m_stateInfo;
        auto director = ::ServiceLocator<GameStates::Director>::Service();
        // Each mode gets a fresh copy of its configuration, so the tutorial can rewrite
        // LevelLength without touching the controller's settings or the event's.
        if (ChoosesTutorial(info, director.get()))
            self->m_mode = std::make_unique<JetpackRunControllerFTUEMode>(
                *self, std::make_shared<JetpackRunConfiguration>(self->m_ftueRunConfiguration),
                self->m_playerConfiguration, TutorialSuccessDistance());
        else
            self->m_mode = std::make_unique<JetpackRunControllerStandardMode>(
                *self, std::make_shared<JetpackRunConfiguration>(info.RunConfiguration), self->m_playerConfiguration);
        co_yield self->m_mode->Initialize();

        JetpackRun* run = self->Run();
        // Subscribed after the mode is ready, so state changes during its setup are not forwarded
        // to a half-built mode.
        self->m_subscriptions.push_back(
            run->GameStateChanged().Subscribe([self](JetpackRunGameState state) { self->OnGameStateChanged(state); }));
        JetpackRunPlayerState& playerState = run->PlayerState();
        // The baseline is read before subscribing, so pickups already on the player state are not
        // paid out as new.
        self->m_countedPickups = playerState.PickupsConsumedThisRun();
        self->m_subscriptions.push_back(
            playerState.ConsumedPickupsChanged().Subscribe([self] { self->OnConsumedPickupsChanged(); }));
        // Comes last: when the host is told to start, the handlers above are already listening.
        self->m_customRunState->StartCustomRun();
    }(this);
}

void JetpackRunController::OnGameStateChanged(JetpackRunGameState state) {
    // Abort is handled here for both modes and is not passed on, so no end-of-run sequence starts.
    if (state == JetpackRunGameState::Abort) {
        if (m_customRunState != nullptr) m_customRunState->EndCustomRun(GameState::StartScreen, ReturnToStartScreen());
        return;
    }
    if (m_mode) m_mode->OnGameStateChanged(state);
}

void JetpackRunController::OnConsumedPickupsChanged() {
    // A restart or a replaced set announces a change too; only apples taken in this run count.
    JetpackRun* run = Run();
    if (run == nullptr) return;
    const int32_t taken = run->PlayerState().PickupsConsumedThisRun();
    // Adds the increase since the last call. Going from 3 to 5 adds 2 to the food reward; a
    // restart back to 0 adds nothing, but lowers the baseline so that the next pickup counts as 1.
    if (taken > m_countedPickups && m_stateInfo)
        if (IJetpackRunEventProgress* progress = JetpackRunProgressOf(*m_stateInfo))
            progress->SetFoodReward(progress->FoodReward() + (taken - m_countedPickups));
    m_countedPickups = taken;
}

// Undoes Awake in the same cases: a standalone scene made no player info and pushed no layer. The
// mode is shut down before the controller's own subscriptions are dropped, and the base class goes
// last.
void JetpackRunController::OnDestroy() {
    if (!m_standalone) {
        if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
            uiCore->DestroyPlayerInfo();
            if (const std::shared_ptr<UI::UICoordinator>& coordinator = uiCore->Coordinator();
                coordinator && m_layerPushed)
                coordinator->PopLayer(m_layer.get());
        }
        m_layerPushed = false;
    }
    if (m_mode) m_mode->Deinitialize();
    m_subscriptions.clear();
    CustomRun::OnDestroy();
}

}  // namespace Brask::Tezra::Pet::Jetpack
