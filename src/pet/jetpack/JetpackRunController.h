#pragma once
// The root of the jetpack run's scene. The custom-run state hands it the state info; it picks the
// tutorial run (the first time, or when the event forces it until it was played) or the event's
// standard run, lets the mode set up the run, counts the apples taken toward the event's food
// reward and leaves toward the start screen when the run is abandoned. Opened on its own (no
// application around it) it installs what the run needs and starts a run with its editor course.
//
// The tutorial mode flies the course on autopilot until its advisor has shown how to fly, moves
// the goal after every respawn, and on reaching its end marks the tutorial as seen and loads the
// scene again, which then picks the standard mode.
//
// Main thread only; the sequences run on the controller's object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "pet/custom_run/CustomRun.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunEndOfRun.h"
#include "pet/jetpack/JetpackRunEventProgress.h"
#include "pet/jetpack/JetpackRunStateInfo.h"
#include "pet/SingleConnectingPopup.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/async/BraskTaskResult.h"
#include "runtime/Event.h"
#include "ui/popups/GUIErrorPopup.h"

namespace Brask::Tezra::GameStates {
class Director;
}

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRun;
class JetpackRunController;
class JetpackRunDebriefScreenViewModel;
class JetpackRunHUDViewModel;
class JetpackRunFtueHUDViewModel;
class JetpackRunStandardHUDViewModel;
class GUIJetpackRunHUD;
class GUIJetpackRunFtueHUD;
class GUIJetpackRunStandardHUD;

// The advisor of the tutorial: messages on the right, the pointer at a screen position, and waits
// that end on a tap (or any input) or after their time-out.
class IJetpackRunTutorialGuide {
public:
    virtual ~IJetpackRunTutorialGuide() = default;
    virtual void ShowMessage(const std::string& localizedText) = 0;
    virtual void HideMessage() = 0;
    virtual void ShowPointer(Engine::Vector2 screenPosition) = 0;
    virtual void HidePointer() = 0;
    virtual Engine::Routine WaitForScreenTap(float timeoutInSeconds) = 0;
    virtual Engine::Routine WaitForInput(float timeoutInSeconds) = 0;
    // The guide is not used afterwards.
    virtual void Destroy() = 0;
};

class JetpackRunControllerMode {
public:
    JetpackRunControllerMode(JetpackRunController& controller,
                             std::shared_ptr<JetpackRunConfiguration> runConfiguration,
                             JetpackRunPlayerConfiguration playerConfiguration);
    virtual ~JetpackRunControllerMode() = default;

    virtual Engine::Routine Initialize() = 0;
    virtual void Deinitialize() {}
    virtual void OnGameStateChanged(JetpackRunGameState state) = 0;

    JetpackRunController& Controller() const { return m_controller; }
    const std::shared_ptr<JetpackRunConfiguration>& RunConfiguration() const { return m_runConfiguration; }
    const JetpackRunPlayerConfiguration& PlayerConfiguration() const { return m_playerConfiguration; }
    JetpackRun& Run() const;
    const JetpackRunStateInfo& StateInfo() const;

protected:
    void StartRoutine(Engine::Routine routine);
    // The HUD's view from its template under the UI root, initialised with the view model on the
    // controller's layer; none (logged) when it cannot be made, and the view model then runs alone.
    template <class View>
    View* CreateHUD(JetpackRunHUDViewModel& viewModel);

private:
    JetpackRunController& m_controller;
    std::shared_ptr<JetpackRunConfiguration> m_runConfiguration;
    JetpackRunPlayerConfiguration m_playerConfiguration;
};

class JetpackRunControllerFTUEMode final : public JetpackRunControllerMode {
public:
    static constexpr float FTUE_PAUSE_SLOWDOWN_TIME = 0.5f;
    static constexpr float FTUE_PAUSE_SPEEDUP_TIME = 0.5f;
    static constexpr float FTUE_TAP_GUARD_TIME = 1.3f;
    static constexpr float FTUE_ADVISOR_TIMEOUT = 10.0f;
    static constexpr float FTUE_FLIGHT_ADVISOR_DISTANCE = 38.0f;
    static constexpr float FTUE_GOAL_ADVISOR_LEAD = 400.0f;
    static constexpr Engine::Vector2 FTUE_FLIGHT_ADVISOR_POINTER_POSITION{100.0f, -51.0f};

    // `successDistance` is the tuning's tutorial goal.
    JetpackRunControllerFTUEMode(JetpackRunController& controller,
                                 std::shared_ptr<JetpackRunConfiguration> runConfiguration,
                                 JetpackRunPlayerConfiguration playerConfiguration, int32_t successDistance);
    ~JetpackRunControllerFTUEMode() override;

    Engine::Routine Initialize() override;
    void Deinitialize() override;
    void OnGameStateChanged(JetpackRunGameState state) override;

    const std::shared_ptr<JetpackRunPlayerState>& TutorialPlayerState() const { return m_playerState; }
    float GoalAdvisorDistance() const { return m_ftueGoalAdvisorDistance; }
    bool FlightAdvisorStarted() const { return m_ftueFlightAdvisorDistanceReached; }
    bool GoalAdvisorStarted() const { return m_ftueGoalAdvisorDistanceReached; }
    bool SuccessDistanceReached() const { return m_ftueSuccessDistanceReached; }
    bool InAdvisorSequence() const { return m_isInAdvisorSequence; }
    bool InDeathSequence() const { return m_isInDeathSequence; }
    JetpackRunFtueHUDViewModel* HUD() const { return m_hud.get(); }
    GUIJetpackRunFtueHUD* HUDView() const;

    void UpdateTutorialAdvisor(float distance);

private:
    Engine::Routine FTUEFlightAdvisorSequence();
    Engine::Routine FTUEGoalAdvisorSequence();
    Engine::Routine FTUESuccessSequence();
    Engine::Routine FTUEDeathSequence();
    Engine::Routine AdvisorSequence(std::string message, bool withPointer);

    int32_t m_successDistance;
    std::shared_ptr<JetpackRunPlayerState> m_playerState;
    bool m_ftueSuccessDistanceReached = false;
    bool m_ftueFlightAdvisorDistanceReached = false;
    float m_ftueGoalAdvisorDistance = FTUE_GOAL_ADVISOR_LEAD;
    bool m_ftueGoalAdvisorDistanceReached = false;
    bool m_isInAdvisorSequence = false;
    bool m_isInDeathSequence = false;
    Engine::Vector3 m_ftueCrashPosition;
    std::unique_ptr<JetpackRunFtueHUDViewModel> m_hud;
    Engine::Ref<GUIJetpackRunFtueHUD> m_hudView;
    std::vector<Runtime::Connection> m_subscriptions;
};

class JetpackRunControllerStandardMode final : public JetpackRunControllerMode {
public:
    static constexpr float END_OF_RUN_DELAY = 1.5f;

    JetpackRunControllerStandardMode(JetpackRunController& controller,
                                     std::shared_ptr<JetpackRunConfiguration> runConfiguration,
                                     JetpackRunPlayerConfiguration playerConfiguration);
    ~JetpackRunControllerStandardMode() override;

    Engine::Routine Initialize() override;
    void Deinitialize() override;
    void OnGameStateChanged(JetpackRunGameState state) override;
    JetpackRunStandardHUDViewModel* HUD() const { return m_hud.get(); }
    GUIJetpackRunStandardHUD* HUDView() const;
    // The debrief of the last run not respawned; none before the first such crash.
    const std::shared_ptr<JetpackRunDebriefScreenViewModel>& Debrief() const { return m_debrief; }

    // "Try Again" for a retried run, else "Lobby".
    std::string EntryType() const;

    // Posts the run's score: the connecting popup shows once the post has taken 2 s of game time;
    // a failure asks to retry or abort, and the retry posts again. onDone(true) after a post that
    // went through, onDone(false) after an abort (or when the error popup cannot be shown).
    Engine::Routine PostScore(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel,
                              std::function<void(bool)> onDone);
    // Asks for a new ticket the same way; a failure shows the error with its back button and ends
    // with onDone(false).
    Engine::Routine RefreshTicket(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel,
                                  std::function<void(bool)> onDone);

    static constexpr float CONNECTING_POPUP_DELAY = 2.0f;
    // The shared error popup with the given buttons; onClose hears the button pressed (None
    // when it could not be shown). The game's popup unless a test sets another.
    std::function<Engine::Routine(UI::GUIErrorPopup::ButtonConfiguration,
                                  std::function<void(UI::GUIErrorPopup::ErrorPopupResult)>)>
        ShowErrorPopup;

private:
    Engine::Routine EndOfRunSequence();
    void RetrySequence();
    Engine::Routine WaitForServer(std::shared_ptr<BraskTask<BraskTaskResult>> task, float connectingPopupTime);

    std::unique_ptr<JetpackRunStandardHUDViewModel> m_hud;
    Engine::Ref<GUIJetpackRunStandardHUD> m_hudView;
    std::shared_ptr<IJetpackRunRunAnalytics> m_analyticsLogger;
    std::shared_ptr<JetpackRunDebriefScreenViewModel> m_debrief;
    Hatchling::Wirework::SingleConnectingPopup m_connectingPopup;
};

class JetpackRunController final : public CustomRuns::CustomRun {
public:
    static constexpr const char* JETPACK_RUN_FTUE_KEY = "hasSeenJetpackRunTutorial";

    std::shared_ptr<Engine::IEnumerator> Initialize(GameStates::ICustomRunState& customRunState) override;
    // Throws Runtime::ArgumentNullException without a state ("customRunState") or with a state
    // info that is not a jetpack run's.
    Engine::Routine InitializeRun(GameStates::ICustomRunState* customRunState);

    // The tutorial runs when the event forces it until it was played, or when the director's flag
    // "hasSeenJetpackRunTutorial" is not set (or there is no director).
    static bool ChoosesTutorial(const JetpackRunStateInfo& stateInfo, GameStates::Director* director);

    JetpackRun* Run() const;
    GameStates::ICustomRunState* CustomRunState() const { return m_customRunState; }
    const std::shared_ptr<const JetpackRunStateInfo>& StateInfo() const { return m_stateInfo; }
    JetpackRunControllerMode* Mode() const { return m_mode.get(); }
    // The interaction layer "JetpackRun" the HUD and the player-info bar work on; pushed on the UI
    // coordinator while the controller lives inside the game.
    const std::shared_ptr<UI::UIInteractionLayer>& UILayer() const { return m_layer; }
    // The tutorial's advisor; the game's tutorial toolkit unless a scene or test sets another.
    std::function<std::unique_ptr<IJetpackRunTutorialGuide>()> TutorialGuideFactory;
    // The respawn offer, reward screen and cloud wipe of the standard run; the registered ones
    // unless a scene or test sets others.
    std::shared_ptr<IJetpackRunEndOfRunScreens> EndOfRunScreens;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_jetpackRun", s.m_jetpackRun);
    }

    Engine::Ref<JetpackRun> m_jetpackRun;
    JetpackRunPlayerConfiguration m_playerConfiguration;
    JetpackRunConfiguration m_ftueRunConfiguration;
    JetpackRunConfiguration m_editorRunConfiguration;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class JetpackRunControllerMode;
    void OnGameStateChanged(JetpackRunGameState state);
    void OnConsumedPickupsChanged();

    GameStates::ICustomRunState* m_customRunState = nullptr;
    std::shared_ptr<const JetpackRunStateInfo> m_stateInfo;
    std::unique_ptr<JetpackRunControllerMode> m_mode;
    bool m_standalone = false;
    bool m_layerPushed = false;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    int32_t m_countedPickups = 0;
    std::vector<Runtime::Connection> m_subscriptions;
};

// The event data's tutorial and food records, when the state info's event data keeps them.
IJetpackRunEventProgress* JetpackRunProgressOf(const JetpackRunStateInfo& stateInfo);

}  // namespace Brask::Tezra::Pet::Jetpack
