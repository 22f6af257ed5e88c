/*
 * Turns requests for an advisor message into timed jumps in and out. SetText stores the request
 * and, unless the same character already stands on the same side, ends the current message; once
 * the animator is out and idle, AfterJumpOut makes the request current and Update starts the jump
 * in. Update also counts the message's time down and starts the jump out. The animator plays each
 * jump as a coroutine and holds Animating true meanwhile, which keeps Update from starting
 * anything else. Costume changes reach the animator through the event bus.
 */
#include "ui/popups/GUIAdvisorCharacter.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/ports/player/PlayerEvents.h"
#include "ui/widgets/GUICharacterVisuals.h"

namespace Brask::Tezra::UI {

namespace {

std::shared_ptr<GameStates::IEventManager> GUIAdvisorCharacterEvents() {
    return ::ServiceLocator<GameStates::IEventManager>::Service();
}

template <class E>
void Send(const E& args) {
    // Without a bus the event is dropped silently.
    if (auto events = GUIAdvisorCharacterEvents()) events->Send(args);
}

// SetText puts the key sprite back here, so a position from SetKeySpritePos lasts until the next
// accepted SetText.
const Engine::Vector3 kKeySpriteRest{-2.5f, -52.7f, 0.0f};

}  // namespace

// ---- GUIAdvisorAnimator

void GUIAdvisorAnimator::Awake() {
    auto events = GUIAdvisorCharacterEvents();
    if (!events) return;
    // Kept so that OnDestroy unregisters from this very bus, even if the service locator gives
    // another one by then.
    m_events = events;
    // The order matters: OnDestroy takes id 0 as the costume handler and id 1 as the Facebook one.
    m_eventHandlers.push_back(events->RegisterHandler<Costumes::CostumeChangedEventArgs>(
        [this](const Costumes::CostumeChangedEventArgs&) { ReloadCostumes(); }));
    m_eventHandlers.push_back(events->RegisterHandler<Player::ConnectedToFacebookEvent>(
        [this](const Player::ConnectedToFacebookEvent&) { ReloadCostumes(); }));
}

void GUIAdvisorAnimator::OnDestroy() {
    // The bus the handlers went to, if it still exists.
    auto events = m_events.lock();
    if (!events || m_eventHandlers.size() != 2) return;
    events->RemoveHandler<Costumes::CostumeChangedEventArgs>(m_eventHandlers[0]);
    events->RemoveHandler<Player::ConnectedToFacebookEvent>(m_eventHandlers[1]);
    m_eventHandlers.clear();
}

// Loads the visual and leaves the advisor hidden, so it belongs at a moment when the character is
// out. Both callers run SetCharacter first.
void GUIAdvisorAnimator::Init() {
    Visuals::VisualVariantLoader* loader = m_loader.Get();
    if (loader != nullptr) {
        Engine::GameObject* visual = loader->LoadAdvisorVisualVariant();
        ReloadCostumes(visual);
        // Runs after ReloadCostumes, which sets render queues but no layer, so that costume pieces
        // below the loader reach the GUI layer too.
        ApplyRenderQueue(loader->GameObject(), true);
        // Looked up again at each Init, since the visual just loaded may bring another animator.
        m_characterAnimator = loader->GetComponentInChildren<Engine::Animator>(true);
    }
    // On scaled time a paused game would freeze the jump, and JumpOutRoutine would wait for its
    // JumpedOut state until the game resumed.
    if (Engine::Animator* animator = m_characterAnimator.Get())
        animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    if (Engine::Animator* bubble = m_bubbleAnimator.Get())
        bubble->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    SetCharacterAndBubbleActive(false);
    m_isOnScreen = false;
    if (Engine::Collider* collider = m_birdCoversInputCollider.Get()) collider->SetEnabled(false);
}

void GUIAdvisorAnimator::SetCharacter(const std::string& characterKey, Engine::Vector3 scale) {
    if (Visuals::VisualVariantLoader* loader = m_loader.Get())
        loader->LoadRuntimeAnimatorController(characterKey, scale);
    ReloadCostumes();
}

void GUIAdvisorAnimator::SetCharacterAndBubbleActive(bool active) {
    if (Visuals::VisualVariantLoader* loader = m_loader.Get()) loader->GameObject()->SetActive(active);
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->GameObject()->SetActive(active);
}

void GUIAdvisorAnimator::JumpIn(const std::string& localizedText, const std::string& currentCharacter,
                                Engine::Vector3 bubbleOffset) {
    // The default position holds unless the character has its own; the first matching id counts.
    // With a listed position of (100, 50, 0) and an offset of (10, 0, 0) the bubble lands at (110,
    // 50, 0).
    Engine::Vector3 position = m_characterBubbleOriginalPosition;
    for (size_t i = 0; i < m_characterBubbleIds.size() && i < m_characterBubblePositions.size(); ++i) {
        if (m_characterBubbleIds[i] == currentCharacter) {
            position = m_characterBubblePositions[i];
            break;
        }
    }
    if (Engine::Animator* bubble = m_bubbleAnimator.Get())
        bubble->Transform()->SetLocalPosition(
            Engine::Vector3(position.x + bubbleOffset.x, position.y + bubbleOffset.y, position.z + bubbleOffset.z));
    if (Engine::Widgets::Label* label = m_textLabel.Get()) label->SetText(localizedText);
    // When the character is already on screen, only the bubble's position and text change.
    if (!m_isOnScreen) m_jumpInRoutine = StartCoroutine(JumpInRoutine());
}

Engine::Routine GUIAdvisorAnimator::JumpInRoutine() {
    SetOnScreen(true, 0.0f);
    m_animating = true;
    if (Visuals::VisualVariantLoader* loader = m_loader.Get()) loader->GameObject()->SetActive(true);
    if (Engine::Animator* animator = m_characterAnimator.Get()) {
        // Clears a JumpOut request that may still be pending, so that it cannot work against the
        // jump in.
        animator->ResetTrigger("JumpOut");
        animator->SetTrigger("JumpIn");
    }
    Send(AdvisorCharacterEventArgs(true, false));
    co_yield Engine::WaitForSecondsRealtime(m_textAppearDelay);
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) {
        bubble->GameObject()->SetActive(true);
        bubble->SetBool("BubbleVisible", true);
    }
    m_animating = false;
}

void GUIAdvisorAnimator::JumpOut() {
    // A jump-in routine still in its delay would otherwise wake later and show the bubble again
    // during the jump out.
    if (m_jumpInRoutine) StopCoroutine(m_jumpInRoutine);
    m_jumpInRoutine = {};
    m_jumpOutRoutine = StartCoroutine(JumpOutRoutine());
}

// Hides the bubble first, gives it m_textAppearDelay, then sends the character out and waits until
// its animator reaches the JumpedOut state on layer 0. Deactivating the objects earlier would cut
// the animation short.
Engine::Routine GUIAdvisorAnimator::JumpOutRoutine() {
    // The flag drops at once, but the input collider follows only 0.75 seconds later, while the
    // character is leaving.
    SetOnScreen(false, 0.75f);
    m_animating = true;
    Send(AdvisorCharacterEventArgs(false, false));
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->SetBool("BubbleVisible", false);
    co_yield Engine::WaitForSecondsRealtime(m_textAppearDelay);
    if (Engine::Animator* animator = m_characterAnimator.Get()) animator->SetTrigger("JumpOut");
    // A character without an animator has no jump to wait for.
    while (m_characterAnimator.Get() != nullptr &&
           !m_characterAnimator->GetCurrentAnimatorStateInfo(0).IsName("JumpedOut"))
        co_yield nullptr;
    SetCharacterAndBubbleActive(false);
    // Cleared only after everything is hidden, since WaitUntilOut takes it as the sign that
    // another character may be loaded.
    m_animating = false;
    DieIfAsked();
}

void GUIAdvisorAnimator::ReloadText(const std::string& localizedText) {
    StartCoroutine(ReloadTextRoutine(localizedText));
}

Engine::Routine GUIAdvisorAnimator::ReloadTextRoutine(std::string text) {
    m_animating = true;
    Send(AdvisorCharacterEventArgs(true, true));
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->SetTrigger("ReloadBubble");
    co_yield Engine::WaitForSecondsRealtime(m_textReloadDelay * 0.5f);
    if (Engine::Widgets::Label* label = m_textLabel.Get()) label->SetText(text);
    co_yield Engine::WaitForSecondsRealtime(m_textReloadDelay * 0.5f);
    m_animating = false;
}

// Takes the advisor off without any animation. Both jump routines are stopped first, as either
// would otherwise resume and change the objects and flags set here.
void GUIAdvisorAnimator::ForceOut() {
    if (m_jumpInRoutine) StopCoroutine(m_jumpInRoutine);
    if (m_jumpOutRoutine) StopCoroutine(m_jumpOutRoutine);
    m_jumpInRoutine = {};
    m_jumpOutRoutine = {};
    if (Engine::Animator* bubble = m_bubbleAnimator.Get()) bubble->SetBool("BubbleVisible", false);
    Send(AdvisorCharacterEventArgs(false, false));
    SetCharacterAndBubbleActive(false);
    m_isOnScreen = false;
    m_animating = false;
    DieIfAsked();
}

// Comes last in both ways out, because it destroys the object: the whole advisor when there is one
// above, otherwise just the animator's own object.
void GUIAdvisorAnimator::DieIfAsked() {
    if (!m_destroyAfterUse) return;
    if (auto* advisor = GetComponentInParent<GUIAdvisorCharacter>(true)) {
        Engine::Object::Destroy(advisor->GameObject());
    } else {
        Engine::Object::Destroy(GameObject());
    }
}

void GUIAdvisorAnimator::SetOnScreen(bool onScreen, float delayChange) {
    m_isOnScreen = onScreen;
    // Only the latest change may reach the collider. If a jump in followed 0.5 seconds after a
    // jump out, the old routine would otherwise disable the collider at 0.75 seconds, under the
    // new message.
    if (m_colliderRoutine) StopCoroutine(m_colliderRoutine);
    m_colliderRoutine = StartCoroutine(ColliderAfter(delayChange, onScreen));
}

Engine::Routine GUIAdvisorAnimator::ColliderAfter(float delay, bool onScreen) {
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    // m_shouldBlockInput is read after the wait, so a SetInputBlocking call made during the delay
    // counts.
    if (Engine::Collider* collider = m_birdCoversInputCollider.Get())
        collider->SetEnabled(onScreen && m_shouldBlockInput);
}

// Acts at once when the character is on screen; otherwise the stored value waits for the next jump
// in.
void GUIAdvisorAnimator::SetInputBlocking(bool state) {
    m_shouldBlockInput = state;
    if (Engine::Collider* collider = m_birdCoversInputCollider.Get()) collider->SetEnabled(state && m_isOnScreen);
}

// Dresses the given visual, or the loader's current one when none is given, as the event handlers
// and SetCharacter do. Characters that are not core birds are left as they are.
void GUIAdvisorAnimator::ReloadCostumes(Engine::GameObject* latestVisualInstance) {
    Visuals::VisualVariantLoader* loader = m_loader.Get();
    if (loader == nullptr) return;
    Engine::GameObject* visual = latestVisualInstance != nullptr ? latestVisualInstance : loader->VisualInstance();
    if (visual == nullptr || !Flock::CardNames::IsCoreBird(loader->CurrentCardIdentifier())) return;
    auto* customizations = visual->GetComponent<Visuals::VisualTemplateLoader>();
    auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
    if (customizations == nullptr || !costumes) return;
    // The old pieces go first, so that costumes do not pile up over repeated reloads.
    customizations->UnloadCustomizations(true);
    Costumes::CostumePartId part = costumes->GetEquippedPartForBird(loader->CurrentCardIdentifier());
    for (Engine::GameObject* created :
         customizations->LoadCustomizations(costumes->LoadPlayerOwnedCustomizationsFor(part).customizations))
        ApplyRenderQueue(created, false);
}

// Gives every renderer below the root the character's queue, and moves costume particles one step
// behind or in front. With the default of 3000 they get 2999 or 3001; other particles keep 3000.
void GUIAdvisorAnimator::ApplyRenderQueue(Engine::GameObject* root, bool moveToGuiLayer) {
    if (root == nullptr) return;
    if (moveToGuiLayer) Helper::SetLayerRecursively(root, Engine::LayerMask::NameToLayer("GUI"));
    for (Engine::Renderer* renderer : root->GetComponentsInChildren<Engine::Renderer>(true)) {
        int32_t queue = m_characterRenderQueue;
        if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer) != nullptr) {
            if (auto* costume = renderer->GetComponent<Costumes::CostumeParticleSystem>())
                queue += costume->renderBehind ? -1 : 1;
        }
        Helper::SetRenderQueue(renderer, queue);
    }
}

// ---- GUIAdvisorCharacter

void GUIAdvisorCharacter::Complete(std::optional<Runtime::TaskCompletionSource<bool>>& source, bool value) {
    if (source) source->TrySetResult(value);
}

void GUIAdvisorCharacter::SetText(std::string localizedText, float period, Side side, std::string character,
                                  Engine::Vector3 bubbleOffset,
                                  std::optional<Runtime::TaskCompletionSource<bool>> jumpOutComplete) {
    // A refused request leaves the running message and the stored wishes untouched; its source
    // completes with false at once.
    if (m_cooldownDelta > 0.0f) {
        Complete(jumpOutComplete, false);
        return;
    }
    if (jumpOutComplete) {
        // Completed sources are dropped here, so the list does not grow over the advisor's life.
        // The copy shares its state with the caller's source, which lets OnDestroy complete it.
        std::erase_if(m_pending,
                      [](const Runtime::TaskCompletionSource<bool>& source) { return source.Task().IsCompleted(); });
        m_pending.push_back(*jumpOutComplete);
    }
    m_wantedCharacter = std::move(character);
    m_wantedText = std::move(localizedText);
    m_wantedSide = side;
    m_bubbleOffset = bubbleOffset;
    m_wantedOnScreenPeriod = period;
    if (Engine::Transform* key = m_keySpriteTransform.Get()) key->SetLocalPosition(kKeySpriteRest);
    const Engine::Vector3 scale = GUICharacterVisualConfigs::GetScaleForCharacter(m_wantedCharacter);
    GUIAdvisorAnimator* animator = m_animator.Get();
    if (!m_isInitialized && animator != nullptr) {
        animator->SetCharacter(m_wantedCharacter, scale);
        animator->Init();
        m_isInitialized = true;
    }
    // The same character on the same side needs no jump: the text is swapped in place, the time on
    // screen starts anew and the source completes immediately.
    if (m_wantedCharacter == m_currentCharacter && m_wantedSide == m_currentSide && animator != nullptr &&
        animator->IsOnScreen()) {
        m_currentText = m_wantedText;
        m_currentOnScreenPeriod = m_wantedOnScreenPeriod;
        animator->ReloadText(m_currentText);
        m_inScreenDelta = m_wantedOnScreenPeriod;
        Complete(jumpOutComplete, true);
    } else {
        // The callback carries only the source. AfterJumpOut reads the m_wanted fields when it
        // runs, so a newer SetText accepted during the wait supplies the message.
        JumpOut([this, jumpOutComplete]() { AfterJumpOut(jumpOutComplete); });
    }
    m_cooldownDelta = minimalCooldown;
}

void GUIAdvisorCharacter::AfterJumpOut(std::optional<Runtime::TaskCompletionSource<bool>> jumpOutComplete) {
    GUIAdvisorAnimator* animator = m_animator.Get();
    if (m_currentCharacter != m_wantedCharacter && animator != nullptr) {
        animator->SetCharacter(m_wantedCharacter, GUICharacterVisualConfigs::GetScaleForCharacter(m_wantedCharacter));
        animator->Init();
    }
    // A period must exceed the minimum to ask for a jump in. With the default of 0.5, a period of
    // 0.5 makes the text current without requesting the screen, while 3 sets the countdown to 3.
    if (m_wantedOnScreenPeriod > m_minimumTimeOnScreen) {
        m_wantsToBeOnScreen = true;
        m_inScreenDelta = m_wantedOnScreenPeriod;
    }
    if (m_wantedSide != m_currentSide) SetSide(m_wantedSide);
    m_currentCharacter = m_wantedCharacter;
    m_currentText = m_wantedText;
    m_currentSide = m_wantedSide;
    m_currentOnScreenPeriod = m_wantedOnScreenPeriod;
    Complete(jumpOutComplete, true);
}

// The infinite period keeps the message up until something else ends it. The task ends when the
// message becomes current, which for a new character or side is before the jump in has played.
Runtime::Task<bool> GUIAdvisorCharacter::SetTextAndWaitForJump(std::string localizedText, Side side) {
    m_cooldownDelta = 0.0f;
    Runtime::TaskCompletionSource<bool> source;
    SetText(std::move(localizedText), std::numeric_limits<float>::infinity(), side, DEFAULT_CHARACTER, {}, source);
    return source.Task();
}

// Moves nothing itself: with the countdown at zero, the next idle Update makes it negative and
// drops the wish to be on screen, and the one after starts the animator's jump. The callback runs
// once that jump is over.
void GUIAdvisorCharacter::JumpOut(std::function<void()> done) {
    m_inScreenDelta = 0.0f;
    if (done) StartCoroutine(WaitUntilOut(std::move(done)));
}

// Both checks are needed: IsOnScreen turns false as the jump out starts, while Animating stays
// true until it ends. Without an animator there is nothing to wait for and the callback runs.
Engine::Routine GUIAdvisorCharacter::WaitUntilOut(std::function<void()> done) {
    while (m_animator.Get() != nullptr && (m_animator->IsOnScreen() || m_animator->Animating())) co_yield nullptr;
    done();
}

void GUIAdvisorCharacter::ForceHide() {
    // Cleared directly, so that Update does not start an animated jump out for a character already
    // gone.
    m_isOnScreen = false;
    m_wantsToBeOnScreen = false;
    if (GUIAdvisorAnimator* animator = m_animator.Get()) animator->ForceOut();
}

void GUIAdvisorCharacter::SetKeySpritePos(Engine::Vector3 pos) {
    if (Engine::Transform* key = m_keySpriteTransform.Get()) key->SetLocalPosition(pos);
}

void GUIAdvisorCharacter::SetInputBlocking(bool state) {
    if (GUIAdvisorAnimator* animator = m_animator.Get()) animator->SetInputBlocking(state);
}

bool GUIAdvisorCharacter::IsOnScreenOrAnimating() const {
    GUIAdvisorAnimator* animator = m_animator.Get();
    return animator != nullptr && (animator->IsOnScreen() || animator->Animating());
}

// Changes only the record of what is current, not the visual. The next SetText compares against
// it, and the next jump in shows this text.
void GUIAdvisorCharacter::SetCurrentState(std::string locaText, float period, Side side, std::string character) {
    m_currentText = std::move(locaText);
    m_currentCharacter = std::move(character);
    m_currentOnScreenPeriod = period;
    m_currentSide = side;
}

// For a period of 3 seconds, the countdown stands still while the jump in animates, then runs from
// 3 to below zero, which clears the wish; the next idle frame starts the jump out.
void GUIAdvisorCharacter::Update() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    // Comes before the early return, so the cooldown also runs during animations.
    m_cooldownDelta -= dt;
    GUIAdvisorAnimator* animator = m_animator.Get();
    if (animator == nullptr || animator->Animating()) return;
    if (m_isOnScreen) {
        if (m_wantsToBeOnScreen) {
            m_inScreenDelta -= dt;
            if (m_inScreenDelta < 0.0f) m_wantsToBeOnScreen = false;
        } else {
            animator->JumpOut();
            m_isOnScreen = false;
            Send(AdvisorOnScreenEventArgs{false});
        }
    } else if (m_wantsToBeOnScreen && m_inScreenDelta > m_minimumTimeOnScreen) {
        animator->JumpIn(m_currentText, m_currentCharacter, m_bubbleOffset);
        m_isOnScreen = true;
        Send(AdvisorOnScreenEventArgs{true});
    }
}

// Each call mirrors the content by negating its x scale, so it must run only when the side really
// changes; a second call for the same side would flip it back. The label is mirrored as well,
// which keeps its text readable.
void GUIAdvisorCharacter::SetSide(Side side) {
    Engine::Transform* content = m_content.Get();
    if (content == nullptr) return;
    Engine::Transform* parent = side == Side::Right ? m_rightSideParent.Get() : m_leftSideParent.Get();
    if (parent != nullptr) content->SetParent(parent, false);
    content->SetLocalScale(Engine::Vector3(-content->LocalScale().x, 1.0f, 1.0f));
    content->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    if (Engine::Transform* label = m_labelTransform.Get())
        label->SetLocalScale(Engine::Vector3(-label->LocalScale().x, 1.0f, 1.0f));
}

void GUIAdvisorCharacter::OnDestroy() {
    // Moved out first, so that code resumed by a completion cannot disturb the list being walked.
    std::vector<Runtime::TaskCompletionSource<bool>> pending = std::move(m_pending);
    m_pending.clear();
    for (auto& source : pending) source.TrySetResult(false);
}

}  // namespace Brask::Tezra::UI
