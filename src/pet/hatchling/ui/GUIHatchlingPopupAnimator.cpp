/*
 * Plays the pet popup's timed sequences by setting animator triggers, waiting fixed times and
 * posting sounds in between. Init comes first, since it finds the helper components, keeps the
 * pet's starting render queue and registers on the event bus. A sequence yields its nested
 * routines, so whoever yields the outer one waits for the whole chain. Scene references are read
 * through Get() where they are used and skipped when null, so a missing widget drops its own step
 * while the waits and sounds go on.
 */
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"

#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "flock/power/PowerChangeAnimators.h"
#include "game/objects/visuals/PigScenarios.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Hatchling {

namespace {

constexpr float kJumpSelector = 0.81f;

// Takes the name by value because the routine resumes long after the caller's temporary string has
// gone.
Engine::Routine PostLater(std::string eventName, float delay) {
    co_yield Engine::WaitForSeconds(delay);
    Audio::AudioManagerPort::PostEvent(eventName);
}

// Finishes the operation when the routine that holds it ends, however it ends.
struct FinishOnExit {
    std::shared_ptr<UI::AsyncOperation> operation;
    ~FinishOnExit() {
        if (operation) operation->MarkAsFinished();
    }
};

}  // namespace

// The registered handler captures a raw `this`, so it has to leave the bus before this object
// does. m_registeredOn shares ownership of the bus, which keeps it alive until then.
GUIHatchlingPopupAnimator::~GUIHatchlingPopupAnimator() {
    if (m_registeredOn) m_registeredOn->RemoveHandler<HatchlingAnimationEventArgs>(m_animationHandler);
}

void GUIHatchlingPopupAnimator::Awake() {}

void GUIHatchlingPopupAnimator::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                     std::shared_ptr<UI::UICoordinator> coordinator) {
    m_layer = std::move(layer);
    m_coordinator = std::move(coordinator);
    if (!controller) controller = ::ServiceLocator<HatchlingController>::Service();
    if (!eventManager) eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    m_randomAnimationTrigger = GetComponentInChildren<::Brask::Tezra::Run::PigScenarioTriggerHandler>(true);
    m_hatchlingPowerChangeAnimator = GetComponent<BuildYourDeck::GUIHatchlingPowerChangeAnimator>();
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) m_startingRenderQueue = visuals->hatchlingRenderQueue;
    // Init may run again: the old handler is removed while m_registeredOn and m_animationHandler
    // still describe it, because both are overwritten just below. The starting queue is read
    // before registering, since the handler adds to it.
    if (m_registeredOn) m_registeredOn->RemoveHandler<HatchlingAnimationEventArgs>(m_animationHandler);
    m_registeredOn = eventManager;
    if (m_registeredOn) {
        m_animationHandler = m_registeredOn->RegisterHandler<HatchlingAnimationEventArgs>(
            [this](const HatchlingAnimationEventArgs& args) { OnHatchlingAnimationEvent(args); });
    }
}

void GUIHatchlingPopupAnimator::OnHatchlingAnimationEvent(const HatchlingAnimationEventArgs& args) {
    // The offset is added to the queue kept by Init and not to the current one, so events don't
    // pile up: from a start of 3000, offsets 5 and then 2 give 3005 and then 3002.
    SetHatchlingRenderQueue(m_startingRenderQueue + args.FloatValue);
}

bool GUIHatchlingPopupAnimator::Fever() const { return controller && controller->IsGettingFeverMultiplier(); }

void GUIHatchlingPopupAnimator::SetHatchlingVisualState(State state, int32_t level, bool allowInteraction) {
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) visuals->SetVisuals(state, level, true, Fever());
    ToggleTapInteraction(allowInteraction);
}

// Switches the egg's and the bird's colliders together, so callers needn't know which of the two
// is on screen.
void GUIHatchlingPopupAnimator::ToggleTapInteraction(bool enabled) {
    if (auto* collider = m_hatchlingCollider.Get()) collider->SetEnabled(enabled);
    if (auto* collider = m_eggCollider.Get()) collider->SetEnabled(enabled);
}

void GUIHatchlingPopupAnimator::SetHatchlingRenderQueue(float renderQueue) {
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) visuals->hatchlingRenderQueue = renderQueue;
}

void GUIHatchlingPopupAnimator::UiTrigger(const char* trigger) {
    if (auto* animator = m_uiAnimator.Get()) animator->SetTrigger(trigger);
}

// Without a change display this ends without waiting, and the calling sequence goes straight on.
Engine::Routine GUIHatchlingPopupAnimator::PlayChange(int32_t delta, int32_t level) {
    if (auto* change = m_hatchlingPowerChangeAnimator.Get()) co_yield change->PlayHatchlingChangeSequence(delta, level);
}

// Taps stay off for the whole sequence: the UI trigger comes at 1 s, the change display starts at
// 4 s, and taps return once that display has ended.
Engine::Routine GUIHatchlingPopupAnimator::PlayDazozSequence() {
    ToggleTapInteraction(false);
    auto* visuals = m_hatchlingVisualsHandler.Get();
    if (visuals != nullptr) {
        visuals->SetVisuals(State::Unknown, 1, false, Fever());
        visuals->SetTrigger("EggHatching", false);
        visuals->SetTrigger("Dazoz", true);
        visuals->ToggleHatchlingVisuals(true);
    }
    // Started beside this routine and not yielded, so its 0.9 s overlaps the 1 s wait below and
    // the sound lands about 0.1 s before the "DazozSeq2" trigger.
    StartCoroutine(PostLater("Animations/HatchlingBird/HatchlingDazoz", 0.9f));
    // Read before the waits, so the display shows the delta the controller gave when the sequence
    // began, even if it changes during the next four seconds.
    const int32_t delta = controller ? controller->GetScoreMultiplierDelta() : 0;
    co_yield Engine::WaitForSeconds(1.0f);
    UiTrigger("DazozSeq2");
    co_yield Engine::WaitForSeconds(3.0f);
    co_yield PlayChange(delta, 1);
    ToggleTapInteraction(true);
}

void GUIHatchlingPopupAnimator::TriggerEatingAnimation(const Record& response) {
    UiTrigger("AppleEating");
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) {
        visuals->SetTrigger("Eating", true);
        visuals->SetTrigger("NormalFeed", true);
    }
    // Applied after the triggers, and it also turns taps on. Nothing here waits, so the caller
    // gets control back while the eating animation is still playing.
    SetHatchlingVisualState(response.State, response.Level, true);
}

Engine::Routine GUIHatchlingPopupAnimator::TriggerLevelUpAnimation(Record response, int32_t deltaScoreMultiplier) {
    // The taps allowed here are turned off again by PlayLevelUpSequence and come back after its
    // 2.5 s delay.
    SetHatchlingVisualState(response.State, response.Level, true);
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) visuals->SetTrigger("LevelUp", true);
    co_yield PlayLevelUpSequence(response, deltaScoreMultiplier, 2.5f);
}

Engine::Routine GUIHatchlingPopupAnimator::PlayLevelUpSequence(Record response, int32_t deltaScoreMultiplier,
                                                               float delay) {
    ToggleTapInteraction(false);
    UiTrigger("HatchlingLevels");
    Audio::AudioManagerPort::PostEvent("Interface/CollectFeathers/LevelUp");
    co_yield Engine::WaitForSeconds(delay);
    // Taps return before the change display plays, unlike in the egg and death sequences, where
    // they come back last.
    ToggleTapInteraction(true);
    co_yield PlayChange(deltaScoreMultiplier, response.Level);
}

Engine::Routine GUIHatchlingPopupAnimator::TriggerDeathAnimation(Record response) {
    co_yield PlayDeathAnimation(std::move(response));
}

Engine::Routine GUIHatchlingPopupAnimator::PlayDeathAnimation(Record response) {
    // Recorded before the first wait, so a death sequence stopped halfway still counts as seen.
    // The fixed waits below add up to 7 s, with the change display's own time on top.
    if (controller) controller->SetPlayerHasSeenHatchlingDeath(response.Id);
    ToggleTapInteraction(false);
    if (auto* visuals = m_hatchlingVisualsHandler.Get())
        visuals->SetVisuals(State::Dying, response.Level, true, Fever());
    co_yield Engine::WaitForSeconds(0.5f);

    FinishOnExit block{std::make_shared<UI::AsyncOperation>()};
    if (m_coordinator && m_layer) m_coordinator->TrackOperation(*m_layer, block.operation);
    // The loss is shown as a negative delta: a fever multiplier of 2 and a score multiplier of 3
    // give -6. Without a controller the factor is 1, which gives -3.
    const int32_t fever = controller ? controller->HatchlingFeverMultiplier() : 1;
    co_yield PlayChange(-(fever * response.ScoreMultiplier), response.Level);
    Audio::AudioManagerPort::PostEvent("Interface/Hatchling/HubOut");
    co_yield Engine::WaitForSeconds(0.5f);
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) visuals->SetTrigger("Leaving", true);
    co_yield Engine::WaitForSeconds(5.0f);
    Audio::AudioManagerPort::PostEvent("Animations/HatchlingEgg/Enter");
    if (auto* visuals = m_hatchlingVisualsHandler.Get()) visuals->SetTrigger("EggEnters", false);
    co_yield Engine::WaitForSeconds(1.0f);
    // Ends the layer's block before taps return. The guard's destructor calls MarkAsFinished once
    // more when the routine ends, so on this path it runs twice on the same operation.
    block.operation->MarkAsFinished();
    ToggleTapInteraction(true);
}

void GUIHatchlingPopupAnimator::Jump() {
    if (auto* trigger = m_randomAnimationTrigger.Get()) trigger->PlayAnimation(kJumpSelector);
}

// The bubble shows from 0.5 s to 2 s. Jump is fired and not waited for, so its length doesn't
// change when the bubble goes.
Engine::Routine GUIHatchlingPopupAnimator::ReactToFeeding() {
    co_yield Engine::WaitForSeconds(0.5f);
    if (auto* bubble = m_speechBubbleAnimator.Get()) bubble->SetBool("BubbleVisible", true);
    Jump();
    co_yield Engine::WaitForSeconds(1.5f);
    if (auto* bubble = m_speechBubbleAnimator.Get()) bubble->SetBool("BubbleVisible", false);
}

}  // namespace Brask::Tezra::Hatchling
