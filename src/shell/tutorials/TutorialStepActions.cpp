/*
 * Carries out the simpler tutorial steps by talking to the rest of the game over the event bus.
 * Enter turns context keys into scene objects and starts the work, then Update tells the plan
 * whether to wait. The longest path is the pause step's: the launch event disables the bird's
 * ability, the trigger brings up advisor, overlay and pause, and closing the overlay starts a
 * routine that resumes the game and fires the ability. Callbacks handed to other objects hold
 * their step weakly, while routines hold it shared, so a step has to be owned by a shared_ptr
 * before it is entered.
 */
#include "shell/tutorials/TutorialStepActions.h"

#include <limits>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localization.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/objects/ForceZones.h"
#include "game/objects/triggers/Triggers.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/shell/TutorialHighlight.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::StartScreen {

namespace {

// Looked up afresh at each use and not kept, so callers have to check for null each time: there
// may be no UI core when a step is disposed.
UI::GUIAdvisorCharacter* TutorialStepActionsAdvisor() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->Advisor() : nullptr;
}

std::string TutorialStepActionsLocalized(const std::string& key) { return Engine::Widgets::Localization::Get(key); }

// Null when the key leads to no scene object. The pause step keeps such a result as an empty Ref
// and then places no pointer.
Engine::Transform* TutorialStepActionsTransformUnder(const AutomationContext& context, const std::string& key) {
    Engine::GameObject* object = SceneObjectOf(AutomationAction::GetContextValue(context, key));
    return object ? object->Transform() : nullptr;
}

}  // namespace

// ---- highlight ----

const PropertyTable& TutorialHighlightAction::Properties() const {
    using A = TutorialHighlightAction;
    // The table holds pointers to members and no values, so one static table serves every instance
    // of the step.
    static const PropertyTable table = {
        Props::Text<A>("HighlightType", &A::HighlightType),
        Props::Text<A>("ScoreObject", &A::ScoreObject),
        Props::Float<A>("HighlightClipRadius", &A::HighlightClipRadius),
        Props::Text<A>("TargetObject", &A::TargetObject),
        Props::Float<A>("Delay", &A::Delay),
    };
    return table;
}

// Both objects are looked up before the delay begins. The Refs give null if an object is destroyed
// while the routine waits, so ShowRoutine reads them only when it builds the request.
void TutorialHighlightAction::Enter(AutomationContext& context) {
    m_scoreObject = Engine::Ref<Engine::GameObject>(SceneObjectOf(GetContextValue(context, ScoreObject)));
    m_targetObject = Engine::Ref<Engine::GameObject>(SceneObjectOf(GetContextValue(context, TargetObject)));
    RoutineHelper::RunRoutine(ShowRoutine(shared_from_this()));
}

Engine::Routine TutorialHighlightAction::ShowRoutine(std::shared_ptr<TutorialHighlightAction> self) {
    if (self->Delay > 0.0f) co_yield RoutineHelper::Delay(self->Delay);
    TutorialHighlightType type = TutorialHighlightType::None;
    // The parsed value is turned back into text and compared, so text that parses but is not
    // exactly the value's own name is refused too.
    if (!Runtime::EnumTryParse(self->HighlightType, type) || Runtime::EnumToString(type) != self->HighlightType) {
        // Nothing would ever close a request that was never sent.
        Engine::Debug::LogError("TutorialHighlight: no highlight type named \"" + self->HighlightType + "\"");
        self->m_showingScreen = false;
        co_return;
    }
    TutorialScreenHighlightEventArgs request;
    request.ShowTutorialScreen = true;
    request.HighlightType = type;
    request.BlockInteraction = true;
    request.DisableGameUI = true;
    // Held weakly because the receiver may keep the request: a shared capture would keep the step
    // alive for as long as the callback exists.
    std::weak_ptr<TutorialHighlightAction> weak = self;
    request.Closed = [weak] {
        if (auto step = weak.lock()) step->OnClosed();
    };
    // A missing target is logged, but the request still goes out with a null target. The step then
    // ends as usual, through Closed or the timer.
    if (type == TutorialHighlightType::ColliderBox) {
        request.TargetObject = self->m_targetObject.Get();
        if (request.TargetObject == nullptr) Engine::Debug::LogError("TargetObject not found: " + self->TargetObject);
    } else if (type == TutorialHighlightType::ScoreObject) {
        request.ScoreObject = self->m_scoreObject.Get();
        request.HighlightClipRadius = self->HighlightClipRadius;
    }
    Run::BusSubscriptions::Send(request);
    // The request's answer may already have closed the highlight.
    if (self->m_showingScreen) self->m_closeTimer = RoutineHelper::RunRoutine(CloseTimer(self));
}

Engine::Routine TutorialHighlightAction::CloseTimer(std::shared_ptr<TutorialHighlightAction> self) {
    co_yield RoutineHelper::Delay(kCloseAfterSeconds);
    // Forgotten before the closing event is sent: if that event calls Closed, OnClosed would
    // otherwise stop the very routine that is running here.
    self->m_closeTimer = {};
    Run::BusSubscriptions::Send(TutorialScreenHighlightEventArgs{});
    self->m_showingScreen = false;
}

// May run while ShowRoutine is still inside Send, before there is a timer. The handle is then
// empty, and the cleared flag keeps ShowRoutine from starting one.
void TutorialHighlightAction::OnClosed() {
    m_showingScreen = false;
    RoutineHelper::StopRoutine(std::exchange(m_closeTimer, {}));
}

// The flag is true from construction, so the step counts as in progress during its delay as well,
// before a highlight has been asked for.
AutomationAction::Status TutorialHighlightAction::Update(float, AutomationContext&) {
    return m_showingScreen ? Status::InProgress : Status::Finished;
}

// ---- pause ----

TutorialPauseAction::TutorialPauseAction() { RegisterHandlersFromCtor(); }

// SetPaused sends nothing unless this step still holds the pause, so destruction after a regular
// Dispose causes no second resume event.
TutorialPauseAction::~TutorialPauseAction() {
    // A step dropped without being disposed still gives the pause back.
    SetPaused(false);
}

const PropertyTable& TutorialPauseAction::Properties() const {
    using A = TutorialPauseAction;
    // Starts from a copy of the overlay settings in the base class and appends this step's own, so
    // plans can set both kinds on a pause step.
    static const PropertyTable table = [] {
        PropertyTable own = ScreenProperties();
        own.push_back(Props::Text<A>("TriggerObject", &A::TriggerObject));
        own.push_back(Props::Text<A>("ShootableName", &A::ShootableName));
        own.push_back(Props::Text<A>("PointerTransform", &A::PointerTransform));
        own.push_back(Props::Text<A>("PauseDelay", &A::PauseDelay));
        own.push_back(Props::Text<A>("MinimumTimeShown", &A::MinimumTimeShown));
        own.push_back(Props::Text<A>("LocalizedText", &A::LocalizedText));
        own.push_back(Props::Bool<A>("EnableTapArea", &A::EnableTapArea));
        own.push_back(Props::Text<A>("TapAreaTransform", &A::TapAreaTransform));
        return own;
    }();
    return table;
}

// The invariant culture keeps the decimal point a point whatever the device's language: "0.6"
// gives 0.6 and "1.5e1" gives 15. A negative number parses too; as PauseDelay it means no wait,
// because the routine waits only for values above zero.
bool TutorialPauseAction::TryParseSeconds(const std::string& text, float& seconds) {
    return Runtime::TryParseFloat(text, Runtime::CultureInfo::InvariantCulture(), Runtime::NumberStyles::Float,
                                  seconds);
}

// Runs from the constructor because the bird can be launched, or the run can end, before the plan
// reaches this step. The handlers capture the bare this pointer, so they must be gone before the
// step is.
void TutorialPauseAction::RegisterHandlersFromCtor() {
    m_subscriptions.Add<Run::ShootableFiredEventArgs>(
        [this](const Run::ShootableFiredEventArgs& e) { HandleShootableFired(e); });
    m_subscriptions.Add<GameStates::RunFinishedEventArgs>(
        [this](const GameStates::RunFinishedEventArgs&) { SetRunFinished(); });
}

// The flag set here stays on until UnpauseAndTriggerAbility lifts it for its own call. Birds
// without a card are left alone.
void TutorialPauseAction::HandleShootableFired(const Run::ShootableFiredEventArgs& e) {
    Run::Shootable* bird = e.Shootable;
    if (bird != nullptr && bird->Card && bird->Card->CardTemplateIdentifier() == ShootableName) {
        bird->SetAbilityDisabledByTutorial(true);
    }
}

void TutorialPauseAction::SetRunFinished() { m_runFinishedEventReceived = true; }

// The trigger's handler captures this as well, so it is disconnected along with the bus handlers.
// It is still connected here if no matching bird ever came by.
void TutorialPauseAction::RemoveHandlersInDispose() {
    m_subscriptions.Clear();
    m_notifierConnection.Disconnect();
    m_notifier = {};
}

// Covers three states. With the overlay open, it is destroyed and the advisor put away. With the
// overlay closed but the resume delay still running, only the pause is given back, at once; the
// routine's own SetPaused later does nothing, and a bird still alive gets its ability fired all
// the same. With no pause held, SetPaused returns straight away.
void TutorialPauseAction::Dispose(bool disposing) {
    if (Tutorials::GUITutorialScreen* screen = m_pauseScreen.Get()) {
        // Its close would start the resume; the resume happens here instead.
        screen->Close = nullptr;
        screen->DestroyScreen();
        if (UI::GUIAdvisorCharacter* advisor = TutorialStepActionsAdvisor()) {
            advisor->SetInputBlocking(true);
            advisor->ManualHide(true);
        }
    }
    m_pauseScreen = {};
    SetPaused(false);
    TutorialScreenAction::Dispose(disposing);
}

// The guard makes pause and resume events come in pairs: repeated calls with the same value send
// nothing. The field changes before the event goes out, so a call made from within a receiver
// already sees the new state.
void TutorialPauseAction::SetPaused(bool paused) {
    if (m_holdsPause == paused) return;
    m_holdsPause = paused;
    Run::BusSubscriptions::Send(GameStates::TutorialActionToggledEventArgs{paused});
}

// Sets up the trigger and returns without pausing; the pause comes later, from
// NotifierTriggerEnter. The parsed seconds are copied only on success, so a bad text leaves the
// default in place.
void TutorialPauseAction::Enter(AutomationContext& context) {
    float seconds = 0.0f;
    if (TryParseSeconds(PauseDelay, seconds)) m_delay = seconds;
    // Without a run, a room or a scene object for the room, only the slow-motion trigger is
    // skipped; the rest of Enter still takes place.
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    Engine::GameObject* roomObject = room ? room->SceneObject() : nullptr;
    if (roomObject != nullptr) {
        if (auto* trigger = roomObject->GetComponentInChildren<Run::SlowmotionTrigger>(true))
            trigger->GameObject()->SetActive(true);
    }
    if (TryParseSeconds(MinimumTimeShown, seconds)) m_minimumTimeShown = seconds;
    // With no object under the key, or no notifier on it, nothing is subscribed and this step
    // never pauses the game.
    if (Engine::GameObject* triggerObject = SceneObjectOf(GetContextValue(context, TriggerObject))) {
        if (auto* notifier = triggerObject->GetComponent<Run::TutorialTriggerNotifier>()) {
            m_notifier = Engine::Ref<Run::TutorialTriggerNotifier>(notifier);
            m_notifierConnection = notifier->TriggerEnter().Subscribe(
                [this](Run::TutorialTriggerNotifier* sender, const Run::TutorialTriggerEnterEventArgs& e) {
                    NotifierTriggerEnter(sender, e);
                });
        }
    }
    m_tapAreaTransform = Engine::Ref<Engine::Transform>(TutorialStepActionsTransformUnder(context, TapAreaTransform));
    m_pointerTransform = Engine::Ref<Engine::Transform>(TutorialStepActionsTransformUnder(context, PointerTransform));
}

// Colliders that are not birds, birds of another kind and a finished run are turned away before
// anything changes, so the trigger stays connected for the next bird.
void TutorialPauseAction::NotifierTriggerEnter(Run::TutorialTriggerNotifier*,
                                               const Run::TutorialTriggerEnterEventArgs& e) {
    UI::GUIAdvisorCharacter* advisor = TutorialStepActionsAdvisor();
    Run::Shootable* bird = e.Collider != nullptr ? e.Collider->GetComponent<Run::Shootable>() : nullptr;
    if (bird == nullptr) return;
    // A bird without a card counts as having an empty identifier, which matches only an empty
    // ShootableName.
    const std::string identifier = bird->Card ? bird->Card->CardTemplateIdentifier() : std::string();
    if (identifier != ShootableName || m_runFinishedEventReceived) return;
    // The step reacts to the first matching bird only; the handler runs to its end.
    m_notifierConnection.Disconnect();
    m_notifier = {};

    // The text has no end time of its own. OnScreenClosed, Dispose or the failure path below hides
    // the advisor.
    const float forever = std::numeric_limits<float>::infinity();
    const std::string character = UI::GUIAdvisorCharacter::DEFAULT_CHARACTER;
    if (advisor != nullptr) {
        advisor->SetInputBlocking(false);
        // The default text gets the bird's localised name as its one format argument; without a
        // card that argument is empty.
        if (LocalizedText.empty()) {
            const std::string name = bird->Card ? TutorialStepActionsLocalized(bird->Card->NameKey()) : std::string();
            advisor->SetText(Runtime::Format(TutorialStepActionsLocalized(kDefaultText), name), forever,
                             UI::GUIAdvisorCharacter::Side::Right, character, Engine::Vector3(0.0f, 0.0f, 0.0f));
            advisor->SetKeySpritePos(Engine::Vector3(26.8f, 57.0f, 0.0f));
        } else {
            std::vector<Runtime::FormatArg> args;
            // Each parameter is itself a localisation key, translated before it is filled in. The
            // order of the list is the order of the format's arguments.
            for (const std::string& key : m_localizedTextParams) args.emplace_back(TutorialStepActionsLocalized(key));
            advisor->SetText(Runtime::FormatList(TutorialStepActionsLocalized(LocalizedText), args), forever,
                             UI::GUIAdvisorCharacter::Side::Right, character, Engine::Vector3(0.0f, 0.0f, 0.0f));
        }
    }

    // This overlay is kept in m_pauseScreen and not in the base class's m_screen, so
    // OnScreenClosed and Dispose of this class have to let go of it.
    Tutorials::GUITutorialScreen* screen = NewScreen();
    if (screen == nullptr) {
        // Without an overlay nothing could close the pause: the game goes on.
        Engine::Debug::LogError("TutorialPause: no tutorial screen could be created; the game is not paused.");
        // Undoes the advisor changes made above. The trigger is already disconnected, so a later
        // bird does not bring a second attempt.
        if (advisor != nullptr) {
            advisor->SetInputBlocking(true);
            advisor->ManualHide(true);
        }
        return;
    }
    // Stored before the pause event is sent, so that a Dispose set off by that event would find
    // the overlay and close it.
    m_pauseScreen = Engine::Ref<Tutorials::GUITutorialScreen>(screen);
    SetPaused(true);
    screen->Init(true, false, m_minimumTimeShown, EnableTapArea);
    if (Engine::Transform* pointer = m_pointerTransform.Get()) {
        screen->PlacePointerAtTransformAfterDelay(pointer, 0.0f, PointerAnimationState::ZIV_A, m_minimumTimeShown,
                                                  std::string(), 1, 230.0f, 0.0f, 0.0f);
    }
    // One of the two ways to close has to be switched on: apart from disposal, only closing the
    // overlay leads to the resume.
    if (EnableTapArea) {
        screen->PlaceTapAreaAtTransform(m_tapAreaTransform.Get(), 0.0f);
    } else {
        screen->AllowCloseTutorialAfterUserTap(true);
    }
    // The overlay can outlive the step, hence the weak pointer; a step already destroyed has given
    // the pause back in its destructor. The bird is kept as a Ref because it may be destroyed
    // while the overlay is open.
    std::weak_ptr<TutorialPauseAction> weak = weak_from_this();
    Engine::Ref<Run::Shootable> held(bird);
    screen->Close = [weak, held] {
        if (auto step = weak.lock()) step->OnScreenClosed(held);
    };
}

// Forgets the overlay first, so that a later Dispose does not close it again. The pause is still
// held when this returns; the routine ends it.
void TutorialPauseAction::OnScreenClosed(Engine::Ref<Run::Shootable> bird) {
    m_pauseScreen = {};
    if (UI::GUIAdvisorCharacter* advisor = TutorialStepActionsAdvisor()) {
        advisor->SetInputBlocking(true);
        advisor->ManualHide(true);
    }
    RoutineHelper::RunRoutine(UnpauseAndTriggerAbility(shared_from_this(), std::move(bird)));
}

// By default the game resumes 0.6 seconds after the overlay closes, and the ability fires right
// after the resume event. A bird destroyed in the meantime is skipped, but the resume still
// happens.
Engine::Routine TutorialPauseAction::UnpauseAndTriggerAbility(std::shared_ptr<TutorialPauseAction> self,
                                                              Engine::Ref<Run::Shootable> bird) {
    if (self->m_delay > 0.0f) co_yield RoutineHelper::Delay(self->m_delay);
    self->SetPaused(false);
    if (Run::Shootable* alive = bird.Get()) {
        // Lifted just for the forced activation and set again afterwards, so the player's own taps
        // stay without effect on this bird.
        alive->SetAbilityDisabledByTutorial(false);
        alive->ForceAbilityToActivate();
        alive->SetAbilityDisabledByTutorial(true);
    }
}

// ---- label ----

const PropertyTable& TutorialLabelAction::Properties() const {
    using A = TutorialLabelAction;
    static const PropertyTable table = {Props::Bool<A>("ShowLabel", &A::ShowLabel)};
    return table;
}

void TutorialLabelAction::Enter(AutomationContext&) {
    Run::BusSubscriptions::Send(GameStates::TutorialLabelChangeEventArgs{ShowLabel, false});
}

// ---- director flag ----

const PropertyTable& TutorialSetBoolPropertyAction::Properties() const {
    using A = TutorialSetBoolPropertyAction;
    static const PropertyTable table = {Props::Text<A>("Key", &A::Key), Props::Bool<A>("Value", &A::Value)};
    return table;
}

void TutorialSetBoolPropertyAction::Enter(AutomationContext&) {
    auto director = ::ServiceLocator<GameStates::Director>::Service();
    if (!director) throw Runtime::InvalidOperationException("No tutorial director to set " + Key + " on.");
    director->SetValue(Key, Value);
}

// ---- fast forward ----

TutorialFastForwardAction::~TutorialFastForwardAction() = default;

const PropertyTable& TutorialFastForwardAction::Properties() const {
    using A = TutorialFastForwardAction;
    static const PropertyTable table = {Props::Text<A>("FastForwardButton", &A::FastForwardButton)};
    return table;
}

// A missing object or button does not fail here. The Refs are checked when the button's event
// arrives, and an empty one then ends the step.
void TutorialFastForwardAction::Enter(AutomationContext& context) {
    Engine::GameObject* object = SceneObjectOf(GetContextValue(context, FastForwardButton));
    m_buttonObject = Engine::Ref<Engine::GameObject>(object);
    if (object != nullptr) {
        m_fastForwardButton = Engine::Ref<UI::GUI::AnimatedButton>(object->GetComponent<UI::GUI::AnimatedButton>());
    }
    // Cleared first so that entering the step again does not leave two handlers for the same
    // event.
    m_subscriptions.Clear();
    m_subscriptions.Add<RunScreens::FastForwardButtonEnabledChangedEventArgs>(
        [this](const RunScreens::FastForwardButtonEnabledChangedEventArgs& e) {
            OnFastForwardButtonEnabledChanged(e.IsEnabled);
        });
}

// Events that disable the button change nothing. The conditions are read at the moment of enabling
// and not on Enter, since the run or the room may change in between.
void TutorialFastForwardAction::OnFastForwardButtonEnabledChanged(bool isEnabled) {
    if (!isEnabled) return;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto tweak = gameData ? gameData->TweakData() : nullptr;
    // Without tweak data the flag comes from a default-constructed configuration, so the check
    // still has a value to work with.
    const bool enabled = tweak ? tweak->FastForwardTutorialEnabled
                               : Tezra::Configuration::TweakDataConfiguration().FastForwardTutorialEnabled;
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    if (!enabled || m_buttonObject.Get() == nullptr || m_fastForwardButton.Get() == nullptr || room == nullptr) {
        m_tutorialFinished = true;
        return;
    }
    // The tutorial itself is not played: the step keeps running until it is disposed.
    (void)room->IsPrimaryObjectiveComplete();
}

AutomationAction::Status TutorialFastForwardAction::Update(float, AutomationContext&) {
    return m_tutorialFinished ? Status::Finished : Status::InProgress;
}

void TutorialFastForwardAction::Exit(AutomationContext&) { m_subscriptions.Clear(); }

// Clears again what Exit may have cleared already, because a step can be disposed without having
// been exited. The handler captures this and must not outlast the step.
void TutorialFastForwardAction::Dispose(bool disposing) {
    m_subscriptions.Clear();
    AutomationAction::Dispose(disposing);
}

}  // namespace Brask::Tezra::StartScreen
