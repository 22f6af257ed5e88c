#pragma once
// The simple tutorial steps: highlight an element of the run's interface ("TutorialHighlight"),
// pause on a bird's ability ("TutorialPause"), show or hide the HUD's tutorial label
// ("TutorialLabel"), set a director flag ("SetBool") and wait on the fast-forward button
// ("TutorialFastForward").
//
// Routines a step starts run on the shared routine helper on real time (so they run out while
// the game is paused); each holds its step shared, so it may outlive the plan's disposal and then
// completes, touching only scene objects that are still alive.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "runtime/Event.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/TutorialScreenAction.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Run {
class Shootable;
struct ShootableFiredEventArgs;
class TutorialTriggerNotifier;
struct TutorialTriggerEnterEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::UI::GUI {
class AnimatedButton;
}

namespace Brask::Tezra::StartScreen {

// Asks the run's tutorial presenter to highlight one element after Delay seconds, and runs until
// the highlight is closed or 5 seconds after the request. A HighlightType that names no value
// is logged and ends the step.
class TutorialHighlightAction final : public AutomationAction,
                                      public std::enable_shared_from_this<TutorialHighlightAction> {
public:
    static constexpr float kCloseAfterSeconds = 5.0f;

    // The name of a TutorialHighlightType value.
    std::string HighlightType;
    // Context key of the score object (ScoreObject highlights).
    std::string ScoreObject;
    float HighlightClipRadius = 0.0f;
    // Context key of the target (ColliderBox highlights).
    std::string TargetObject;
    // Seconds of real time before the request.
    float Delay = 0.0f;

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    bool ShowingScreen() const noexcept { return m_showingScreen; }

private:
    static Engine::Routine ShowRoutine(std::shared_ptr<TutorialHighlightAction> self);
    static Engine::Routine CloseTimer(std::shared_ptr<TutorialHighlightAction> self);
    void OnClosed();

    bool m_showingScreen = true;
    Engine::Coroutine m_closeTimer;
    // Looked up on Enter: the plan waits on this step, so its values stay as they are.
    Engine::Ref<Engine::GameObject> m_scoreObject;
    Engine::Ref<Engine::GameObject> m_targetObject;
};

// Waits, from its Enter on, for the bird named ShootableName to pass the trigger under
// TriggerObject: then the advisor explains the ability, the game pauses under an overlay, and
// closing the overlay resumes the game (after PauseDelay seconds of real time) and fires the
// bird's ability. The step itself finishes in the frame it starts. The bird's ability cannot be
// triggered by the player from its launch on.
//
// The game never stays paused on this step's account: an overlay that cannot be made pauses
// nothing, and disposing the step while it holds the pause closes its overlay and resumes.
class TutorialPauseAction final : public TutorialScreenAction,
                                  public std::enable_shared_from_this<TutorialPauseAction> {
public:
    static constexpr float kDefaultPauseDelay = 0.6f;
    static constexpr float kDefaultMinimumTimeShown = 1.0f;
    static constexpr const char* kDefaultText = "Tip-Abilities-Tutorial";

    std::string TriggerObject;
    // Card template identifier of the bird the step is for.
    std::string ShootableName;
    std::string PointerTransform;
    // Seconds, invariant single precision; 0.6 when absent or unparsable.
    std::string PauseDelay;
    // Seconds before the pointer shows (and the overlay's minimum time); 1 when absent or
    // unparsable.
    std::string MinimumTimeShown;
    // Localisation key of the advisor's text, a format over the localised LocalizedTextParams.
    std::string LocalizedText;
    bool EnableTapArea = false;
    std::string TapAreaTransform;

    TutorialPauseAction();
    ~TutorialPauseAction() override;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    // Not a setting: plans cannot fill it.
    std::vector<std::string>& LocalizedTextParams() noexcept { return m_localizedTextParams; }

    float PauseDelaySeconds() const noexcept { return m_delay; }
    float MinimumTimeShownSeconds() const noexcept { return m_minimumTimeShown; }
    bool HoldsPause() const noexcept { return m_holdsPause; }

    // Invariant single precision with white space, a sign, a decimal point and an exponent.
    static bool TryParseSeconds(const std::string& text, float& seconds);

protected:
    void RegisterHandlersFromCtor() override;
    void RemoveHandlersInDispose() override;
    void Dispose(bool disposing) override;

private:
    // From the launch on, the player's tap cannot trigger the named bird's ability.
    void HandleShootableFired(const Run::ShootableFiredEventArgs& e);
    void SetRunFinished();
    void NotifierTriggerEnter(Run::TutorialTriggerNotifier* sender, const Run::TutorialTriggerEnterEventArgs& e);
    void OnScreenClosed(Engine::Ref<Run::Shootable> bird);
    void SetPaused(bool paused);
    static Engine::Routine UnpauseAndTriggerAbility(std::shared_ptr<TutorialPauseAction> self,
                                                    Engine::Ref<Run::Shootable> bird);

    float m_delay = kDefaultPauseDelay;
    float m_minimumTimeShown = kDefaultMinimumTimeShown;
    Engine::Ref<Engine::Transform> m_pointerTransform;
    Engine::Ref<Engine::Transform> m_tapAreaTransform;
    bool m_runFinishedEventReceived = false;
    bool m_holdsPause = false;
    std::vector<std::string> m_localizedTextParams;
    Engine::Ref<Run::TutorialTriggerNotifier> m_notifier;
    Runtime::Connection m_notifierConnection;
    // The overlay of the pause, while it is open.
    Engine::Ref<Tutorials::GUITutorialScreen> m_pauseScreen;
    Run::BusSubscriptions m_subscriptions;
};

// Shows or hides the HUD's tutorial label.
class TutorialLabelAction final : public AutomationAction {
public:
    bool ShowLabel = false;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// Sets a named flag of the tutorial director. Throws InvalidOperationException without a director.
class TutorialSetBoolPropertyAction final : public AutomationAction {
public:
    std::string Key;
    bool Value = false;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// Runs until the fast-forward button becomes enabled while the fast-forward tutorial cannot run
// (switched off, no button, no run or room); otherwise until it is disposed.
class TutorialFastForwardAction final : public AutomationAction {
public:
    // Context key of the fast-forward button's scene object.
    std::string FastForwardButton;

    ~TutorialFastForwardAction() override;

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

protected:
    void Dispose(bool disposing) override;

private:
    void OnFastForwardButtonEnabledChanged(bool isEnabled);

    Engine::Ref<Engine::GameObject> m_buttonObject;
    Engine::Ref<UI::GUI::AnimatedButton> m_fastForwardButton;
    bool m_tutorialFinished = false;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::StartScreen
