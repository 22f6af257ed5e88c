#pragma once
// The tutorial steps that teach aiming. "TutorialAim" shows the aim widget at a target, switches
// the slingshot's perfect-aim feedback and the level's TutorialAimMarker on and runs until a bird
// is fired. "TutorialAimZiv" adds the key-control lesson: a small machine of six steps that shows,
// step by step, which key to press (load, cancel, load again, move the aim line, shoot, speed up) and
// runs until the fast-forward button goes away again at the last step. "TutorialZiv" shows one key
// tip and runs until the slingshot is activated.
//
// Every lesson step writes its number to the device preference "ZIV_Tutorial_Step", which the
// launched bird's key input reads. Enumeration settings are parsed in Enter, by exact name; a name
// that does not exist fails Enter after the screen and the aim set-up are done.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "shell/tutorials/TutorialScreenAction.h"

namespace Brask::Tezra::Run {
class Shootable;
class Slingshot;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::StartScreen {

enum class ZivTouchAnimation : int32_t { None = 0, TouchA = 1, Updown = 2, LongY = 3 };
enum class ZivActivateAnimation : int32_t { Now = 0, TouchA = 1, AimOK = 2, SpeedBtnShow = 3 };

// The name tables of the two enumerations: ArgumentException for a name that is not a value's.
ZivTouchAnimation ParseZivTouchAnimation(const std::string& name);
ZivActivateAnimation ParseZivActivateAnimation(const std::string& name);

class TutorialAimAction : public TutorialScreenAction {
public:
    // Context key of the scene object the aim widget is anchored to.
    std::string AimTransform;
    // Accepted; no effect.
    bool ActivateOnSlingshot = false;
    bool ActivateImmediately = false;

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    void HandleShootableFired();
    bool BirdFired() const noexcept { return m_birdFired; }

    // What both aim steps do on Enter: perfect aim on at the scene's slingshot, the aim widget at
    // the target under `aimTransform`, the scene's aim marker enabled.
    static void SetUpAim(AutomationContext& context, const std::string& aimTransform,
                         Tutorials::GUITutorialScreen* screen, Engine::Ref<Run::Slingshot>& slingshot,
                         Engine::Ref<Engine::GameObject>& target);

protected:
    void RemoveHandlersInDispose() override { m_subscriptions.Clear(); }

private:
    Engine::Ref<Engine::GameObject> m_targetObjectTransform;
    Engine::Ref<Run::Slingshot> m_slingShot;
    bool m_birdFired = false;
    Run::BusSubscriptions m_subscriptions;
};

// The settings and the tip placement the two key-tip steps share.
class TutorialZivStepAction : public TutorialScreenAction {
public:
    static constexpr const char* kDuplicatedActivation = "Duplicated Activation Canceled";

    double ZivRotation = 0.0;
    // Context key of the scene object the tip is anchored to.
    std::string ZivTransform;
    // Names of a ZivTouchAnimation, a PointerAnimationState and a ZivActivateAnimation value.
    std::string TouchAnimation;
    std::string AnimationState;
    std::string ActivateSituaion;
    // Localisation key of the tip's label.
    std::string Words;
    // Accepted; no effect.
    std::string Sprite1;
    std::string Sprite2;
    int32_t Sprite1AnchorL = 0;
    int32_t Sprite2AnchorL = 0;
    // Horizontal anchor offsets of the first, second and third key sprite shown.
    int32_t SpritePos = 0;
    int32_t Sprite2Pos = 0;
    int32_t Sprite3Pos = 0;
    // Which key sprites the tip shows (the tips' bit mask).
    int32_t AnimationMask = 0;
    ZivActivateAnimation m_activateSituaion = ZivActivateAnimation::Now;

    // Places the tip once per step: a second call logs kDuplicatedActivation and changes nothing.
    virtual void ActivateZIV();

    bool Activated() const noexcept { return _bActivated; }
    PointerAnimationState AnimationStateValue() const noexcept { return m_animationState; }
    ZivTouchAnimation TouchAnimationValue() const noexcept { return m_touchAnimation; }

protected:
    // Keeps the tip's anchor and parses the three enumeration settings.
    void ReadZivSettings(AutomationContext& context);
    static PropertyTable ZivProperties();
    void RemoveHandlersInDispose() override { m_subscriptions.Clear(); }

    bool _bActivated = false;
    Engine::Ref<Engine::Transform> m_transform;
    PointerAnimationState m_animationState = PointerAnimationState::Tap;
    ZivTouchAnimation m_touchAnimation = ZivTouchAnimation::None;
    Run::BusSubscriptions m_subscriptions;
};

class TutorialAimZivAction : public TutorialZivStepAction {
public:
    static constexpr const char* kTutorialStepPreference = "ZIV_Tutorial_Step";

    std::string AimTransform;
    bool ActivateOnSlingshot = false;
    bool ActivateImmediately = false;
    // The lesson's step: 0 not started, 1 to 6; a plan may set the step to start from.
    int32_t NumStep = 0;

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
    void ActivateZIV() override;

    void StepActivate();
    void StepDeactivate();
    void StepReActivate();
    void StepControlLine();
    void StepShoot();
    void StepSpeedUp();

    void HandleSlingshotActivated(Run::Shootable* shootable);
    void HandleSlingshotDeactivated();
    void HandleShootableFired();
    void HandlePerfectAimChanged(bool isPerfectAim);
    void OnFastForward(bool isEnabled);

    bool Finished() const noexcept { return m_ToFinished; }

private:
    // Sets the step's row, places its tip and records the step.
    void EnterStep(int32_t step, const char* words, int32_t mask, int32_t spritePos, int32_t sprite2Pos);
    void RecordStep() const;

    Engine::Ref<Engine::GameObject> m_targetObjectTransform;
    Engine::Ref<Run::Slingshot> m_slingShot;
    Engine::Ref<Run::Shootable> m_shootable;
    bool m_ToFinished = false;
};

class TutorialZivAction : public TutorialZivStepAction {
public:
    void Enter(AutomationContext& context) override;
    void OnEnter(AutomationContext& context);
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    void HandleSlingshotActivated();

private:
    bool m_slingshotActivated = false;
};

}  // namespace Brask::Tezra::StartScreen
