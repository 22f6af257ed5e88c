/*
 * Runs the aiming lessons as event-driven steps: Enter prepares the screen and the slingshot and
 * subscribes to bus events, the handlers change state, and Update only reports whether a handler
 * has set the finishing flag. The key lesson moves NumStep from 1 up to 6, going back from 5 to 4
 * whenever the perfect aim is lost before the shot. Its Step methods set the tip's fields and have
 * ActivateZIV place them on the tutorial screen, so a field written after that call does not reach
 * the tip. The handlers capture the action itself, so the subscriptions must be cleared, in Exit
 * or on disposal, before the action goes away.
 */
#include "shell/tutorials/TutorialAimActions.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Localization.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/TutorialAimMarker.h"
#include "shell/tutorials/TutorialScreen.h"

namespace Brask::Tezra::StartScreen {

namespace {

// The match is exact; every other language gets the second set of sprite offsets in the steps
// below.
bool InEnglish() { return Engine::Widgets::Localization::Language() == "English"; }

// Being noreturn lets both parsers end in this call without returning a value.
[[noreturn]] void NoValueNamed(const std::string& name) {
    throw Runtime::ArgumentException("Requested value '" + name + "' was not found.");
}

}  // namespace

// Case matters: "TouchA" is found, while "toucha" or an empty text throws. ReadZivSettings
// therefore skips empty settings before calling this.
ZivTouchAnimation ParseZivTouchAnimation(const std::string& name) {
    if (name == "None") return ZivTouchAnimation::None;
    if (name == "TouchA") return ZivTouchAnimation::TouchA;
    if (name == "Updown") return ZivTouchAnimation::Updown;
    if (name == "LongY") return ZivTouchAnimation::LongY;
    NoValueNamed(name);
}

ZivActivateAnimation ParseZivActivateAnimation(const std::string& name) {
    if (name == "Now") return ZivActivateAnimation::Now;
    if (name == "TouchA") return ZivActivateAnimation::TouchA;
    if (name == "AimOK") return ZivActivateAnimation::AimOK;
    if (name == "SpeedBtnShow") return ZivActivateAnimation::SpeedBtnShow;
    NoValueNamed(name);
}

// ---- aim ----

void TutorialAimAction::SetUpAim(AutomationContext& context, const std::string& aimTransform,
                                 Tutorials::GUITutorialScreen* screen, Engine::Ref<Run::Slingshot>& slingshot,
                                 Engine::Ref<Engine::GameObject>& target) {
    // The slingshot, the target and the marker are looked up independently, so a scene that lacks
    // one still gets the others. The slingshot goes back to the caller, which needs it to switch
    // perfect aim off after the shot.
    slingshot = Engine::Object::FindObjectOfType<Run::Slingshot>();
    if (Run::Slingshot* found = slingshot.Get()) found->SetPerfectAimEnabled(true);
    target = SceneObjectOf(GetContextValue(context, aimTransform));
    if (Engine::GameObject* object = target.Get(); object != nullptr && screen != nullptr) {
        screen->PlaceAimAtObject(object, 0.0f, false);
    }
    if (auto* marker = Engine::Object::FindObjectOfType<TutorialAimMarker>()) marker->SetEnabled(true);
}

const PropertyTable& TutorialAimAction::Properties() const {
    using A = TutorialAimAction;
    // Built on the first call and shared by all instances, which works because the entries hold
    // member pointers and not values.
    static const PropertyTable table = [] {
        PropertyTable properties = ScreenProperties();
        properties.push_back(Props::Text<A>("AimTransform", &A::AimTransform));
        properties.push_back(Props::Bool<A>("ActivateOnSlingshot", &A::ActivateOnSlingshot));
        properties.push_back(Props::Bool<A>("ActivateImmediately", &A::ActivateImmediately));
        return properties;
    }();
    return table;
}

void TutorialAimAction::Enter(AutomationContext& context) {
    TutorialScreenAction::Enter(context);
    SetUpAim(context, AimTransform, Screen(), m_slingShot, m_targetObjectTransform);
    // Subscribed last, so the handler cannot run before the slingshot reference it uses is filled
    // in.
    m_subscriptions.Add<Run::ShootableFiredEventArgs>(
        [this](const Run::ShootableFiredEventArgs&) { HandleShootableFired(); });
}

void TutorialAimAction::HandleShootableFired() {
    DestroyScreen();
    if (Run::Slingshot* slingshot = m_slingShot.Get()) slingshot->SetPerfectAimEnabled(false);
    // The step does not end here but at the next Update, which reads this flag.
    m_birdFired = true;
}

AutomationAction::Status TutorialAimAction::Update(float, AutomationContext&) {
    return m_birdFired ? Status::Finished : Status::InProgress;
}

void TutorialAimAction::Exit(AutomationContext&) { m_subscriptions.Clear(); }

// ---- key tips ----

PropertyTable TutorialZivStepAction::ZivProperties() {
    using A = TutorialZivStepAction;
    PropertyTable table = ScreenProperties();
    table.push_back(Props::Double<A>("ZivRotation", &A::ZivRotation));
    table.push_back(Props::Text<A>("ZivTransform", &A::ZivTransform));
    table.push_back(Props::Text<A>("TouchAnimation", &A::TouchAnimation));
    table.push_back(Props::Text<A>("AnimationState", &A::AnimationState));
    table.push_back(Props::Text<A>("ActivateSituaion", &A::ActivateSituaion));
    table.push_back(Props::Text<A>("Words", &A::Words));
    table.push_back(Props::Text<A>("Sprite1", &A::Sprite1));
    table.push_back(Props::Text<A>("Sprite2", &A::Sprite2));
    table.push_back(Props::Int<A>("Sprite1AnchorL", &A::Sprite1AnchorL));
    table.push_back(Props::Int<A>("Sprite2AnchorL", &A::Sprite2AnchorL));
    table.push_back(Props::Int<A>("SpritePos", &A::SpritePos));
    table.push_back(Props::Int<A>("Sprite2Pos", &A::Sprite2Pos));
    table.push_back(Props::Int<A>("Sprite3Pos", &A::Sprite3Pos));
    table.push_back(Props::Int<A>("AnimationMask", &A::AnimationMask));
    // The same setting can also come as text through ActivateSituaion. ReadZivSettings applies
    // that text later, so a text that is not empty wins over this value.
    table.push_back(
        Props::Enumeration<A, ZivActivateAnimation>("m_activateSituaion", &A::m_activateSituaion,
                                                    {{ZivActivateAnimation::Now, "Now"},
                                                     {ZivActivateAnimation::TouchA, "TouchA"},
                                                     {ZivActivateAnimation::AimOK, "AimOK"},
                                                     {ZivActivateAnimation::SpeedBtnShow, "SpeedBtnShow"}}));
    return table;
}

void TutorialZivStepAction::ReadZivSettings(AutomationContext& context) {
    if (Engine::GameObject* anchor = SceneObjectOf(GetContextValue(context, ZivTransform))) {
        m_transform = Engine::Ref<Engine::Transform>(anchor->Transform());
    }
    // An empty setting keeps the member's current value, for instance Tap for the animation state.
    // The names are parsed one after another, so a bad one throws with the earlier ones already
    // stored.
    if (!AnimationState.empty()) m_animationState = TutorialPointerAction::ParseAnimationState(AnimationState);
    if (!TouchAnimation.empty()) m_touchAnimation = ParseZivTouchAnimation(TouchAnimation);
    if (!ActivateSituaion.empty()) m_activateSituaion = ParseZivActivateAnimation(ActivateSituaion);
}

void TutorialZivStepAction::ActivateZIV() {
    if (_bActivated) {
        Engine::Debug::Log(kDuplicatedActivation);
        return;
    }
    if (Tutorials::GUITutorialScreen* screen = Screen()) {
        screen->PlaceZivAtTransformState(m_transform.Get(), static_cast<float>(ZivRotation), m_animationState, Words,
                                         static_cast<float>(SpritePos), static_cast<float>(Sprite2Pos),
                                         static_cast<float>(Sprite3Pos), AnimationMask);
    }
    // Set even when there was no screen to place the tip on, so a later call still counts as a
    // duplicate.
    _bActivated = true;
}

// ---- the key lesson ----

const PropertyTable& TutorialAimZivAction::Properties() const {
    using A = TutorialAimZivAction;
    static const PropertyTable table = [] {
        PropertyTable properties = ZivProperties();
        properties.push_back(Props::Text<A>("AimTransform", &A::AimTransform));
        properties.push_back(Props::Bool<A>("ActivateOnSlingshot", &A::ActivateOnSlingshot));
        properties.push_back(Props::Bool<A>("ActivateImmediately", &A::ActivateImmediately));
        properties.push_back(Props::Int<A>("NumStep", &A::NumStep));
        return properties;
    }();
    return table;
}

void TutorialAimZivAction::Enter(AutomationContext& context) {
    TutorialScreenAction::Enter(context);
    TutorialAimAction::SetUpAim(context, AimTransform, Screen(), m_slingShot, m_targetObjectTransform);
    ReadZivSettings(context);
    // With Now the lesson starts at step 1, whatever NumStep the plan gave. With another value no
    // tip is placed yet and the plan's NumStep stands: with 3, the next slingshot activation leads
    // to step 4.
    if (m_activateSituaion == ZivActivateAnimation::Now) StepActivate();
    m_subscriptions.Add<Run::ActivateSlingshotEventArgs>(
        [this](const Run::ActivateSlingshotEventArgs& e) { HandleSlingshotActivated(e.Shootable); });
    m_subscriptions.Add<Run::DeactivateSlingshotEventArgs>(
        [this](const Run::DeactivateSlingshotEventArgs&) { HandleSlingshotDeactivated(); });
    m_subscriptions.Add<Run::ShootableFiredEventArgs>(
        [this](const Run::ShootableFiredEventArgs&) { HandleShootableFired(); });
    m_subscriptions.Add<Run::PerfectAimChangedEventArgs>(
        [this](const Run::PerfectAimChangedEventArgs& e) { HandlePerfectAimChanged(e.IsPerfectAim); });
    m_subscriptions.Add<RunScreens::FastForwardButtonEnabledChangedEventArgs>(
        [this](const RunScreens::FastForwardButtonEnabledChangedEventArgs& e) { OnFastForward(e.IsEnabled); });
}

AutomationAction::Status TutorialAimZivAction::Update(float, AutomationContext&) {
    return m_ToFinished ? Status::Finished : Status::InProgress;
}

void TutorialAimZivAction::Exit(AutomationContext&) { m_subscriptions.Clear(); }

void TutorialAimZivAction::ActivateZIV() {
    // The base method makes the same check but does not tell its caller, so without this one a
    // duplicate call at step 4 would set the widget anchor again.
    if (_bActivated) {
        Engine::Debug::Log(kDuplicatedActivation);
        return;
    }
    TutorialZivStepAction::ActivateZIV();
    if (NumStep == 4) {
        if (Tutorials::GUITutorialScreen* screen = Screen()) screen->SetWidgetAnchor(0.0f, -600.0f);
    }
}

// Writes the current NumStep, so it has to follow the assignment of the new step.
void TutorialAimZivAction::RecordStep() const { Engine::PlayerPrefs::SetInt(kTutorialStepPreference, NumStep); }

void TutorialAimZivAction::EnterStep(int32_t step, const char* words, int32_t mask, int32_t spritePos,
                                     int32_t sprite2Pos) {
    // NumStep must be set before ActivateZIV, which tests it for step 4. The preference is written
    // by the calling Step methods after this returns.
    NumStep = step;
    Words = words;
    AnimationMask = mask;
    SpritePos = spritePos;
    Sprite2Pos = sprite2Pos;
    // Reopens the once-per-step guard; otherwise ActivateZIV would only log and the previous
    // step's tip would stay.
    _bActivated = false;
    ActivateZIV();
}

// Unlike the later steps, this one shows the plan's own words, mask and offsets, and replaces only
// SpritePos, with 130, in English.
void TutorialAimZivAction::StepActivate() {
    if (InEnglish()) SpritePos = 130;
    ActivateZIV();
    NumStep = 1;
    RecordStep();
}

void TutorialAimZivAction::StepDeactivate() {
    m_activateSituaion = ZivActivateAnimation::AimOK;
    // Passing Sprite2Pos back in leaves the second offset as it was.
    EnterStep(2, "Tutorial-ZIV-S3", 2, InEnglish() ? 240 : 230, Sprite2Pos);
    RecordStep();
}

void TutorialAimZivAction::StepReActivate() {
    m_activateSituaion = ZivActivateAnimation::AimOK;
    EnterStep(3, "Tutorial-ZIV-S3", 64, InEnglish() ? 240 : 230, Sprite2Pos);
    RecordStep();
}

void TutorialAimZivAction::StepControlLine() {
    // Set before EnterStep because placing the tip reads it. No later step changes it, so steps 5
    // and 6 keep this animation state.
    m_animationState = PointerAnimationState::ZIV_A;
    m_activateSituaion = ZivActivateAnimation::AimOK;
    // Both sprites get the same offset, 200 in English and 90 otherwise. Steps 5 and 6 change only
    // the first, so the second keeps this value.
    const int32_t position = InEnglish() ? 200 : 90;
    EnterStep(4, "Tutorial-ZIV-S2", 48, position, position);
    if (Run::Shootable* held = m_shootable.Get()) held->IsInTutorialBEnable = false;
    RecordStep();
}

void TutorialAimZivAction::StepShoot() {
    m_activateSituaion = ZivActivateAnimation::AimOK;
    EnterStep(5, "Tutorial-ZIV-S3", 1, InEnglish() ? 240 : 230, Sprite2Pos);
    RecordStep();
}

void TutorialAimZivAction::StepSpeedUp() {
    EnterStep(6, "Tutorial-ZIV-S4", 1, 230, Sprite2Pos);
    // The flag that step 4 cleared is restored before the reference is dropped; after that the
    // bird can no longer be reached from here.
    if (Run::Shootable* held = m_shootable.Get()) held->IsInTutorialBEnable = true;
    m_shootable = {};
    RecordStep();
}

void TutorialAimZivAction::HandleSlingshotActivated(Run::Shootable* shootable) {
    // Kept on every activation, even when the step does not change, and before the step runs,
    // because StepControlLine clears a flag on this bird.
    m_shootable = Engine::Ref<Run::Shootable>(shootable);
    if (NumStep == 3) {
        StepControlLine();
    } else if (NumStep == 1) {
        StepDeactivate();
    }
}

void TutorialAimZivAction::HandleSlingshotDeactivated() {
    // Only a cancel at step 2 counts; at any other step letting go of the slingshot leaves the
    // lesson where it is.
    if (NumStep == 2) StepReActivate();
}

void TutorialAimZivAction::HandlePerfectAimChanged(bool isPerfectAim) {
    // In English, gaining the aim at step 4 moves to step 5 with the first sprite at 240, and
    // losing it again returns to step 4 at 200. This can repeat until the fast-forward button
    // appears.
    if (isPerfectAim && NumStep == 4) {
        StepShoot();
    } else if (!isPerfectAim && NumStep == 5) {
        StepControlLine();
    }
}

void TutorialAimZivAction::OnFastForward(bool isEnabled) {
    // The button has to appear at step 5 before its disappearance can end the lesson; a disable
    // event at step 5 is ignored.
    if (isEnabled && NumStep == 5) {
        StepSpeedUp();
    } else if (!isEnabled && NumStep == 6) {
        m_ToFinished = true;
    }
}

void TutorialAimZivAction::HandleShootableFired() {
    // Neither the step nor the finishing flag changes here, and the screen is kept, unlike in
    // TutorialAimAction, because step 6 still places its tip on it.
    if (Run::Slingshot* slingshot = m_slingShot.Get()) slingshot->SetPerfectAimEnabled(false);
    if (Tutorials::GUITutorialScreen* screen = Screen()) screen->ToggleActiveElements(true);
}

// ---- one key tip ----

const PropertyTable& TutorialZivAction::Properties() const {
    // This step adds no settings of its own, so the shared table is used unchanged.
    static const PropertyTable table = ZivProperties();
    return table;
}

void TutorialZivAction::Enter(AutomationContext& context) {
    TutorialScreenAction::Enter(context);
    OnEnter(context);
}

void TutorialZivAction::OnEnter(AutomationContext& context) {
    ReadZivSettings(context);
    // With any value other than Now no tip is placed here, and the step just waits for the
    // slingshot.
    if (m_activateSituaion == ZivActivateAnimation::Now) ActivateZIV();
    m_subscriptions.Add<Run::ActivateSlingshotEventArgs>(
        [this](const Run::ActivateSlingshotEventArgs&) { HandleSlingshotActivated(); });
}

void TutorialZivAction::HandleSlingshotActivated() {
    // The first activation ends the step, whichever bird is loaded and whether or not the tip was
    // shown.
    DestroyScreen();
    m_slingshotActivated = true;
}

AutomationAction::Status TutorialZivAction::Update(float, AutomationContext&) {
    return m_slingshotActivated ? Status::Finished : Status::InProgress;
}

void TutorialZivAction::Exit(AutomationContext&) { m_subscriptions.Clear(); }

}  // namespace Brask::Tezra::StartScreen
