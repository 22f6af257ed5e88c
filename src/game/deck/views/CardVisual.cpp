/*
 * Drives one card view from Init to discard: the card's data picks the background, a front is
 * instantiated for its template, and later calls select, lock, recolour, re-costume or destroy it.
 * SetCardFront must follow Init before the front sits on the card and its animator responds. The
 * parts are layered as offsets from one base render queue, so code that swaps a part calls
 * SetRenderQueue again. Widget references may be empty, in which case that step is skipped. A
 * factory at the end makes the fronts and keeps one inert blueprint per card template across scene
 * loads.
 */
#include "game/deck/views/CardVisual.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Panel.h"
#include "game/birds/Shootable.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/Button.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Run {

namespace {

int32_t TriggerHash(const char* name) { return Engine::Animator::StringToHash(name); }

// Hashed once during static initialisation, so firing a trigger later passes an integer instead of
// hashing the name again.
const int32_t kCardSelected = TriggerHash("CardSelected");
const int32_t kCardDeselected = TriggerHash("CardDeselected");
const int32_t kLocked = TriggerHash("Locked");
const int32_t kUnlock = TriggerHash("Unlock");

// The null check lets Lock, UnlockBird and TriggerScowlAnimation run on a card whose front has not
// been placed yet; the trigger is then dropped, not queued.
void Fire(Engine::Animator* animator, int32_t trigger) {
    if (animator != nullptr) animator->SetTrigger(trigger);
}

void PlayForward(const Engine::Ref<Engine::PlayTween>& tween, bool forward) {
    if (Engine::PlayTween* play = tween.Get()) play->Play(forward);
}

void SetPanelQueue(const Engine::Ref<Engine::Widgets::Panel>& panel, int32_t renderQueue) {
    if (Engine::Widgets::Panel* found = panel.Get()) found->SetStartingRenderQueue(renderQueue);
}

// Waits a frame, then reloads the equipped costume of the card's bird; nothing when the card is gone.
Engine::Routine ReloadCostumeNextFrame(Engine::Ref<CardVisual> view) {
    co_yield nullptr;
    // Resolved after the wait, not before: the card can be discarded during that frame, and a raw
    // pointer taken earlier would dangle.
    CardVisual* card = view.Get();
    auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
    if (card == nullptr || !card->Card || !costumes) co_return;
    const Costumes::CostumePartId part = costumes->GetEquippedPartForBird(card->Card->CardTemplateIdentifier());
    const Costumes::CustomizationInfo owned = costumes->LoadPlayerOwnedCustomizationsFor(part);
    const Gameplay::Birds::CustomizationInfo info(ShootableFactory::ToCustomizations(owned), part.SetId, "", 0.0f);
    card->ReloadCustomizations(&info);
}

}  // namespace

// The button object is switched on before the tween plays. Hide only plays the tween the other way
// and leaves the object active, so a second ShowAt mainly moves it to the requested anchor.
void CardVisualInfoButton::ShowAt(Anchor anchor) {
    UI::GUI::AnimatedButton* button = _button.Get();
    if (button != nullptr) {
        button->GameObject()->SetActive(true);
        button->Transform()->SetLocalPosition(anchor == Anchor::TopRight ? _anchorTopRight : _anchorTopLeft);
    }
    PlayForward(_tween, true);
}

void CardVisualInfoButton::Hide() { PlayForward(_tween, false); }

void CardVisualInfoButton::SetRenderQueue(int32_t renderQueue) { SetPanelQueue(_panel, renderQueue); }

// The tween's own object is what gets switched, so without a tween nothing happens. Activation
// comes first, because the tween should play on an active object; switching off is immediate and
// plays nothing.
void CardVisualCheckMark::SetActive(bool active) {
    Engine::PlayTween* play = tween.Get();
    if (play == nullptr) return;
    play->GameObject()->SetActive(active);
    if (active) play->Play(true);
}

void CardVisualCheckMark::SetRenderQueue(int32_t renderQueue) { SetPanelQueue(panel, renderQueue); }

// Exactly one of the two effect groups is enabled, chosen by the object's layer: card effects on
// the GUI layer, level effects elsewhere. The choice is made once, so moving the object to another
// layer after Start does not swap them.
void CardEffectGUIFork::Start() {
    const bool onGui = GameObject()->Layer() == Engine::LayerMask::NameToLayer("GUI");
    if (Engine::GameObject* effects = m_cardEffects.Get()) effects->SetActive(onGui);
    if (Engine::GameObject* effects = m_levelEffects.Get()) effects->SetActive(!onGui);
}

CardVisual::CardVisual() = default;
CardVisual::~CardVisual() = default;

// The event manager is kept in a field so that OnDestroy removes the handler from the same
// instance it was registered with, even if the service has changed by then. The handler holds a
// raw pointer to this view, so the removal must stay paired with this registration.
void CardVisual::Awake() {
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) m_events->RegisterHandler(GameStates::MakeHandler<&CardVisual::OnCostumeChanged>(this));
}

void CardVisual::Start() {
    // SetSelected returns before showing the info button while the front's animator is missing or
    // inactive. A rule-breaking card that was already selected by then gets its button here.
    if (IsSelected && Card && Card->HasRuleBreaking()) {
        if (CardVisualInfoButton* info = m_infoButton.Get()) info->ShowAt(CardVisualInfoButton::Anchor::TopLeft);
    }
}

void CardVisual::OnDestroy() {
    if (m_events) m_events->RemoveHandler(GameStates::MakeHandler<&CardVisual::OnCostumeChanged>(this));
}

bool CardVisual::IsSpellCard() const { return Card && Card->IsSpell(); }

// The order matters: UpdateCardData sets Card, which the front lookup reads; the front must exist
// before SetRenderQueue walks its visuals; the progress bar comes last and sets its own queue.
void CardVisual::Init(const Context& context, bool isLevelVisible) {
    // Kept beyond Init because SetRenderQueue and ShowInfoButtonIfLocked read the card and the
    // locked flag from it later.
    m_context = context;
    // Cleared so that a repeated Init with isLevelVisible false leaves no bar behind: the panel is
    // switched off here and only InitProgressBar turns both back on.
    HasProgressBar = false;
    if (Engine::Widgets::Panel* panel = m_panel.Get()) panel->GameObject()->SetActive(false);
    m_isFlockOfTheDayBannerActive = context.Locked && context.ShouldShowFlockOfTheDayBanner;
    if (Engine::GameObject* banner = m_flockOfTheDayBanner.Get()) banner->SetActive(m_isFlockOfTheDayBannerActive);
    UpdateCardData(context);
    const std::string identifier = Card ? Card->CardTemplateIdentifier() : std::string();
    if (!identifier.empty()) {
        if (auto fronts = ::ServiceLocator<CardFrontFactory>::Service()) {
            // The new front is parked 1000 units up, out of the way, until SetCardFront places it.
            // The factory returns null for an identifier without a template, and the card then
            // keeps whatever front it had before.
            m_cardFront = fronts->InstantiateCardFront(identifier, Engine::Vector3::Up() * 1000.0f,
                                                       Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
        }
        if (Engine::GameObject* front = m_cardFront.Get()) {
            VisualTemplateLoader = front->GetComponentInChildren<Tezra::Run::VisualTemplateLoader>(true);
            if (Tezra::Run::VisualTemplateLoader* loader = VisualTemplateLoader.Get())
                loader->LoadCustomizations(context.CostumeData);
        }
    }
    SetRenderQueue(context.RenderQueue);
    if (Card && Card->HasRuleBreaking()) {
        Engine::GameObject* background = m_cardBackgroundController.CardBackground();
        if (CardRuleBreakFX* effect = m_ruleBreakFx.Get())
            effect->Init(background != nullptr ? background->Transform() : nullptr,
                         RenderQueue + m_panelRenderQueueAdd);
    }
    if (Card && Card->HasRuleBreakingTimer()) ActivateRuleBreakingTimer();
    if (isLevelVisible) InitProgressBar(context);
}

void CardVisual::UpdateCardData(const Context& context) {
    Card = context.Card;
    RenderQueue = context.RenderQueue;
    const std::string identifier = Card ? Card->CardTemplateIdentifier() : std::string();
    // Cases are tested by priority: empty, then locked, then the levelled background. A locked
    // card with ShowEmptyBackground set therefore gets the empty look in its locked form, not the
    // locked look. With no card and neither flag set, the background stays as it was.
    if (identifier == kEmptyCard || context.ShowEmptyBackground) {
        m_cardBackgroundController.SetEmptyCardVisual(context.Locked);
    } else if (context.Locked) {
        m_cardBackgroundController.SetLockedCardVisual();
    } else if (Card) {
        m_cardBackgroundController.SetCardVisual(Card->Level(), context.BonusScoreMultiplier, identifier,
                                                 context.IgnoreMultiplier, true, Card->HasRuleBreaking());
    }
}

// Passing null places the front the card already has, such as the one Init created; passing an
// object replaces the reference without destroying the previous front.
void CardVisual::SetCardFront(Engine::GameObject* cardFront) {
    if (cardFront != nullptr) m_cardFront = cardFront;
    Engine::GameObject* front = m_cardFront.Get();
    if (front == nullptr) return;
    Engine::Vector3 offset;
    float scale = 1.0f;
    // The template loader's offset and scale win over the defaults of the shootable visuals. With
    // neither component the offset stays default and the scale stays 1.
    if (const auto* loader = front->GetComponentInChildren<Tezra::Run::VisualTemplateLoader>(true)) {
        offset = loader->CardFrontOffset();
        scale = loader->CardFrontScale();
    } else if (const auto* visuals = front->GetComponentInChildren<UI::ShootableVisuals>(true)) {
        offset = visuals->DefaultCardFrontOffset();
        scale = visuals->DefaultCardFrontScale();
    }
    const std::string identifier = Card ? Card->CardTemplateIdentifier() : std::string();
    UI::GUIHelper::SetCardFront(identifier, X_BOUNDS, Transform(), RenderQueue + 1, offset, scale, front, "", true);
    // Spells and the empty card are moved onto fixed anchors, overriding the position just
    // computed, while birds keep it and are nudged by m_birdOffset in local space.
    if (IsSpellCard()) {
        if (Engine::Transform* anchor = m_spellPosition.Get()) SetCardFrontPosition(anchor->Position());
    } else if (identifier == kEmptyCard) {
        if (Engine::Transform* anchor = m_emptyCardPosition.Get()) SetCardFrontPosition(anchor->Position());
    } else {
        front->Transform()->SetLocalPosition(front->Transform()->LocalPosition() + m_birdOffset);
    }
    // Applied again because the front may be a new object whose visuals have not yet received
    // their queue.
    SetRenderQueue(RenderQueue);
    // Until this runs the animator reference is empty: SetSelected still sends its event but plays
    // no animation.
    m_cardFrontAnimator = GetComponentInChildren<Engine::Animator>(true);
}

// Takes a world position, not a local one. The front's direct children are reset to a scale of
// one, while the front's own scale and deeper descendants are left alone.
void CardVisual::SetCardFrontPosition(Engine::Vector3 position) {
    Engine::GameObject* front = m_cardFront.Get();
    if (front == nullptr) return;
    Engine::Transform* transform = front->Transform();
    transform->SetPosition(position);
    for (int32_t i = 0; i < transform->ChildCount(); ++i) transform->GetChild(i)->SetLocalScale(Engine::Vector3::One());
}

// Everything is stacked relative to the base. With 3020, the info button gets 3022, the check mark
// 3023 and the card's own custom queue 3026. Changing one offset can put a part behind its
// neighbour.
void CardVisual::SetRenderQueue(int32_t renderQueue) {
    RenderQueue = renderQueue;
    m_cardBackgroundController.SetRenderQueue(renderQueue);
    if (auto* own = GetComponent<UI::GUICustomRenderQueue>()) own->SetRenderQueue(renderQueue + 6, 0);
    if (Engine::GameObject* front = m_cardFront.Get()) {
        // The tint is reserved for an empty card that Init was told is locked, and it is reapplied
        // on each call, so visuals added since the last call are coloured too.
        const bool tint = m_context.Card && m_context.Card->CardTemplateIdentifier() == kEmptyCard && m_context.Locked;
        for (UI::ShootableVisuals* visuals : front->GetComponentsInChildren<UI::ShootableVisuals>(true)) {
            visuals->SetRenderQueue(renderQueue + CARD_DEPTH_BOOST_VALUE, 1);
            if (tint) visuals->SetSpriteRendererColors(m_emptyCardFrontLockedColor);
        }
    }
    // Skipped while there is no progress bar; InitProgressBar sets the panel's queue itself
    // because Init calls this method before the bar exists.
    if (HasProgressBar) SetPanelQueue(m_panel, renderQueue + m_panelRenderQueueAdd);
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->SetRenderQueue(renderQueue + 2);
    if (CardVisualCheckMark* check = m_checkmarkPanel.Get()) check->SetRenderQueue(renderQueue + 3);
    SetRuleBreakingTimerRenderQueue(renderQueue + m_panelRenderQueueAdd);
}

void CardVisual::SetRuleBreakingTimerRenderQueue(int32_t renderQueue) {
    if (RuleBreakingCardVisualTimer* timer = m_ruleBreakingTimer.Get()) timer->SetRenderQueue(renderQueue);
}

void CardVisual::ActivateRuleBreakingTimer() {
    RuleBreakingCardVisualTimer* timer = m_ruleBreakingTimer.Get();
    if (timer != nullptr && Card) timer->Activate(Card->CardTemplateIdentifier());
}

void CardVisual::SpawnShootable() {
    // Calling this twice is harmless: a card that already carries a bird keeps it. A card without
    // a shootable template path gets none, and that is not logged as an error.
    if (Shootable.Get() != nullptr || !Card || Card->ShootableTemplatePath().empty()) return;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    // Each lookup depends on the one before, so a missing run info, run, room or factory ends in
    // the same logged error, with Shootable left empty.
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
    IShootableFactory* factory = run != nullptr ? run->ShootableFactory() : nullptr;
    if (room == nullptr || factory == nullptr) {
        Engine::Debug::LogError("No current room or shootable factory to spawn the bird of " +
                                Card->CardTemplateIdentifier() + ".");
        return;
    }
    Shootable =
        factory->InstantiateShootable(Card, *room, Engine::Vector3::Zero(), Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
}

int32_t CardVisual::CardLevel() const { return Card ? Card->Level() : 0; }
int32_t CardVisual::CardTokens() const { return Card ? Card->Tokens() : 0; }
std::string CardVisual::CardIdentifier() const { return Card ? Card->CardTemplateIdentifier() : std::string(); }
Engine::GameObject* CardVisual::VisualObject() const { return GameObject(); }

Engine::Animator* CardVisual::CardfrontAnimator() const { return m_cardFrontAnimator.Get(); }

UI::GUI::AnimatedButton* CardVisual::InfoButton() const {
    CardVisualInfoButton* info = m_infoButton.Get();
    return info != nullptr ? info->Button() : nullptr;
}

void CardVisual::SetSelected(bool isEnabled, bool wasClicked) {
    const bool wasSelected = IsSelected;
    IsSelected = isEnabled;
    // Sent only on the change from unselected to selected, after IsSelected is updated so handlers
    // read the new state. Selecting twice sends one event but fires the animation trigger twice.
    // The shootable in the event may be null.
    if (!wasSelected && isEnabled && m_events) m_events->Send(CardSelectedEventArgs{Shootable.Get(), this, wasClicked});
    Engine::Animator* animator = m_cardFrontAnimator.Get();
    // State and event are already handled at this point; an inactive card just skips the animation
    // and the info button.
    if (animator == nullptr || !animator->GameObject()->ActiveInHierarchy()) return;
    const bool ruleBreaking = Card && Card->HasRuleBreaking();
    CardVisualInfoButton* info = m_infoButton.Get();
    if (isEnabled) {
        animator->SetTrigger(kCardSelected);
        if (ruleBreaking && info != nullptr) info->ShowAt(CardVisualInfoButton::Anchor::TopLeft);
    } else {
        animator->SetTrigger(kCardDeselected);
        if (ruleBreaking && info != nullptr) info->Hide();
    }
}

// Listeners are told before the object is destroyed, so they can still use the view they receive.
// IsSelected is cleared directly, without SetSelected, so no deselect animation plays.
void CardVisual::Discard() {
    IsSelected = false;
    m_cardVisualDiscarded.Raise(this);
    Engine::Object::Destroy(GameObject());
}

// Differs from Discard only in the event raised, which lets listeners tell a card returning to the
// draw pile from one that is spent.
void CardVisual::DiscardToDrawPile() {
    IsSelected = false;
    m_cardVisualDiscardedToDrawPile.Raise(this);
    Engine::Object::Destroy(GameObject());
}

void CardVisual::Lock() {
    Fire(m_cardFrontAnimator.Get(), kLocked);
    m_cardBackgroundController.SetLockedCardVisual();
    if (HasProgressBar) {
        if (UI::GUICardProgressBar* bar = m_cardProgressBar.Get()) bar->Hide();
    }
}

// Reuses the animator's locked trigger for the reaction alone; unlike Lock, it leaves the
// background and progress bar unchanged.
void CardVisual::TriggerScowlAnimation() { Fire(m_cardFrontAnimator.Get(), kLocked); }

// Level and multiplier come from the caller instead of the card, so the background can show values
// that differ from Card->Level().
void CardVisual::UnlockBird(int32_t level, int32_t bonusScoreMultiplier) {
    SetFlockOfTheDayBannerActive(false);
    const std::string identifier = Card ? Card->CardTemplateIdentifier() : std::string();
    m_cardBackgroundController.SetCardVisual(level, bonusScoreMultiplier, identifier, false, true, false);
    Fire(m_cardFrontAnimator.Get(), kUnlock);
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->Hide();
    if (HasProgressBar) {
        if (UI::GUICardProgressBar* bar = m_cardProgressBar.Get()) bar->Show();
    }
}

// Goes by the locked flag in the context given to Init; Lock and UnlockBird do not write to it.
void CardVisual::ShowInfoButtonIfLocked() {
    if (!m_context.Locked) return;
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->ShowAt(CardVisualInfoButton::Anchor::TopRight);
}

// Shows the info button whether or not the card breaks rules, unlike SetSelected. The unlock group
// is activated before its button tween so that the tween plays on visible objects.
void CardVisual::Focus() {
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->ShowAt(CardVisualInfoButton::Anchor::TopLeft);
    if (Engine::GameObject* group = m_unlockGroup.Get()) group->SetActive(true);
    PlayForward(m_unlockButtonTween, true);
    PlayForward(m_cardFocusTween, true);
    if (Engine::GameObject* banner = m_flockOfTheDayBanner.Get()) banner->SetActive(false);
}

void CardVisual::UnFocus() {
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->Hide();
    PlayForward(m_unlockButtonTween, false);
    PlayForward(m_cardFocusTween, false);
    // Returns the banner to the state Init worked out, so a card that never had one does not gain
    // it after losing focus.
    if (Engine::GameObject* banner = m_flockOfTheDayBanner.Get()) banner->SetActive(m_isFlockOfTheDayBannerActive);
}

void CardVisual::Bounce(bool isLocked) {
    PlayForward(isLocked ? m_lockedCardBounceTween : m_unlockedCardBounceTween, true);
}

void CardVisual::HideButtons() {
    if (CardVisualInfoButton* info = m_infoButton.Get()) info->Hide();
    PlayForward(m_unlockButtonTween, false);
}

void CardVisual::SetCheckmarkActive(bool active) {
    if (CardVisualCheckMark* check = m_checkmarkPanel.Get()) check->SetActive(active);
}

void CardVisual::SetFlockOfTheDayBannerActive(bool active) {
    if (Engine::GameObject* banner = m_flockOfTheDayBanner.Get()) banner->SetActive(active);
}

// With shared true the renderers' shared materials are returned, otherwise the ones from
// Materials(). Inactive renderers are included and null entries dropped, so callers dereference
// the results without checking; without a front the list is empty.
std::vector<std::shared_ptr<Engine::Material>> CardVisual::FrontMaterials(bool shared) const {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    Engine::GameObject* front = m_cardFront.Get();
    if (front == nullptr) return materials;
    for (Engine::Renderer* renderer : front->GetComponentsInChildren<Engine::Renderer>(true)) {
        for (auto& material : shared ? renderer->SharedMaterials() : renderer->Materials()) {
            if (material) materials.push_back(material);
        }
    }
    return materials;
}

void CardVisual::SetShader(const std::vector<std::shared_ptr<Engine::Material>>& materials, const std::string& name) {
    // The name of the last applied shader stands for the whole front, so repeated calls cost
    // nothing. Code that changes the front or targets other materials must clear it first, as
    // SetColorTint and DestroyCardFront do.
    if (m_currentShaderName == name) return;
    std::shared_ptr<Engine::Shader> shader = Engine::Shader::Find(name);
    // The remembered name is left unchanged on failure, so the next call looks the shader up
    // again.
    if (!shader) {
        Engine::Debug::LogError("The card shader \"" + name + "\" was not found.");
        return;
    }
    for (const auto& material : materials) {
        // Assigning a shader can reset a material's render queue to the shader's default, which
        // would break the card's layering, so the queue is saved and put back.
        const int32_t queue = material->RenderQueue();
        material->SetShader(shader);
        material->SetRenderQueue(queue);
    }
    m_currentShaderName = name;
}

void CardVisual::SetBirdColor(bool isSelectable) {
    if (IsSpellCard()) return;
    SetShader(FrontMaterials(true), isSelectable ? kNormalShader : kGreyShader);
}

void CardVisual::SetColorTint(Engine::Color color) {
    if (IsSpellCard()) return;
    std::vector<std::shared_ptr<Engine::Material>> normal;
    // Only materials on the normal shader move to the tint shader. A material on another shader,
    // such as grey, keeps it but still receives the colour below.
    for (const auto& material : FrontMaterials(false)) {
        if (material->GetShader() && material->GetShader()->Name() == kNormalShader) normal.push_back(material);
    }
    if (!normal.empty()) {
        // Cleared so that SetShader does not return early when the tint shader was already
        // recorded while some materials are still on the normal one.
        m_currentShaderName.clear();
        SetShader(normal, kTintShader);
    }
    for (const auto& material : FrontMaterials(false)) material->SetColor(color);
}

// Repeating the current state does nothing. Deactivating passes false to SetBirdColor, which picks
// the grey shader; spell cards change only their background.
void CardVisual::SetDeactivated(bool shouldBeDeactivated) {
    if (m_cardIsDeactivated == shouldBeDeactivated) return;
    m_cardIsDeactivated = shouldBeDeactivated;
    m_cardBackgroundController.SetDeactivated(shouldBeDeactivated);
    SetBirdColor(!shouldBeDeactivated);
}

void CardVisual::InitProgressBar(const Context& context) {
    // Set even when the bar widget is missing: the flag tells SetRenderQueue to move the panel,
    // and Lock and UnlockBird to hide or show the bar.
    HasProgressBar = true;
    if (Engine::Widgets::Panel* panel = m_panel.Get()) panel->GameObject()->SetActive(true);
    if (UI::GUICardProgressBar* bar = m_cardProgressBar.Get()) {
        bar->SetToCard(this, Deck::CardVisualContext{context.BonusScoreMultiplier});
    }
    SetPanelQueue(m_panel, context.RenderQueue + m_panelRenderQueueAdd);
}

void CardVisual::UpdateTokens(int32_t bonusScoreMultiplier) {
    UI::GUICardProgressBar* bar = m_cardProgressBar.Get();
    if (bar == nullptr || !Card) return;
    bar->SetDisplayAmount(Card->Tokens());
    bar->SetDisplayedLevel(Card->Level(), bonusScoreMultiplier);
}

// Works through alpha, so the panel stays active and the bar can still be updated while invisible.
void CardVisual::HideMeter(bool hide) {
    if (Engine::Widgets::Panel* panel = m_panel.Get()) panel->SetAlpha(hide ? 0.0f : 1.0f);
}

// Changes the look only: the card's own level is untouched and CardLevel still reports it.
void CardVisual::SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) {
    const std::string identifier = Card ? Card->CardTemplateIdentifier() : std::string();
    m_cardBackgroundController.SetCardVisual(level, bonusScoreMultiplier, identifier, false, true,
                                             Card && Card->HasRuleBreaking());
}

void CardVisual::UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier) {
    m_cardBackgroundController.UpdateBackgroundLevelNumber(level, bonusScoreMultiplier,
                                                           Card ? Card->CardTemplateIdentifier() : std::string());
}

void CardVisual::UpdateFlockPowerSprite(const std::string& bestCostumeSet) {
    m_cardBackgroundController.UpdateFlockpowerSprite(bestCostumeSet);
}

// The old customizations are unloaded first. A null info therefore strips the front without
// dressing it again, and an empty bestCostumeId leaves the flock power sprite as it is.
void CardVisual::ReloadCustomizations(const Gameplay::Birds::CustomizationInfo* info) {
    Engine::GameObject* front = m_cardFront.Get();
    auto* loader = front != nullptr ? front->GetComponentInChildren<Tezra::Run::VisualTemplateLoader>(true) : nullptr;
    if (loader == nullptr) return;
    loader->UnloadCustomizations(true);
    if (info != nullptr) {
        loader->LoadCustomizations(info->customizations);
        if (!info->bestCostumeId.empty()) UpdateFlockPowerSprite(info->bestCostumeId);
    }
    // Loading may have added visuals that do not carry the card's queue or locked tint yet.
    SetRenderQueue(RenderQueue);
}

// The event's content is ignored, so a change for another bird reloads this card too. The routine
// gets a Ref instead of a raw pointer because it can outlive the card.
void CardVisual::OnCostumeChanged(const Costumes::CostumeChangedEventArgs&) {
    ::RoutineHelper::RunRoutine(ReloadCostumeNextFrame(Engine::Ref<CardVisual>(this)));
}

void CardVisual::DestroyCardFront() {
    Engine::GameObject* front = m_cardFront.Get();
    if (front == nullptr) return;
    if (RuleBreakingCardVisualTimer* timer = m_ruleBreakingTimer.Get()) timer->Deactivate();
    // Without this, a new front needing the same shader as the old one would be skipped by
    // SetShader and keep its own.
    m_currentShaderName.clear();
    // Detached before destruction so the outgoing front is no longer found by searches through the
    // card's children, such as the animator lookup in SetCardFront.
    front->Transform()->SetParent(nullptr, true);
    Engine::Object::Destroy(front);
    m_cardFront = nullptr;
    m_cardFrontAnimator = nullptr;
}

// The holder is the parent of the blueprint copies and is marked to survive scene loads, so they
// are not rebuilt for each scene.
CardFrontFactory::CardFrontFactory() {
    Engine::GameObject* holder = Engine::GameObject::Create(kHolderName);
    Engine::Object::DontDestroyOnLoad(holder);
    m_cardFrontBluePrintCollection = holder;
}

// Makes a fresh copy from the visual template, not from the blueprints, so it works for
// identifiers that were never initialised. Returns null when there is no template.
Engine::GameObject* CardFrontFactory::InstantiateCardFront(const std::string& identifier, Engine::Vector3 position,
                                                           Engine::Quaternion rotation) {
    const Engine::GameObject* visual = Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(identifier);
    if (visual == nullptr) return nullptr;
    return Engine::Object::Instantiate(visual, position, rotation);
}

void CardFrontFactory::InitCardFrontFromCard(const Cards::Card& card) {
    const std::string& identifier = card.CardTemplateIdentifier();
    if (m_initializedCardFrontTemplates.contains(identifier)) return;
    const Engine::GameObject* visual = Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(identifier);
    Engine::GameObject* holder = m_cardFrontBluePrintCollection.Get();
    // Nothing is recorded on failure, so a later call for the same identifier tries again.
    if (visual == nullptr || holder == nullptr) return;
    Engine::GameObject* copy =
        Engine::Object::Instantiate(visual, Engine::Vector3(0.0f, 10000.0f, 0.0f), Engine::Quaternion::Identity());
    // The copy keeps its world position, far above the origin, when it joins the holder. A
    // kinematic body stops gravity from pulling it down, and the disabled animator keeps it from
    // playing.
    copy->Transform()->SetParent(holder->Transform(), true);
    if (auto* body = copy->GetComponent<Engine::Rigidbody2D>()) body->SetIsKinematic(true);
    if (auto* animator = copy->GetComponentInChildren<Engine::Animator>(true)) animator->SetEnabled(false);
    m_initializedCardFrontTemplates[identifier] = copy;
}

// Null entries are skipped and duplicates share a blueprint: a deck holding the same bird three
// times instantiates one copy.
void CardFrontFactory::InitCardFrontsFromDeck(const std::vector<std::shared_ptr<Cards::Card>>& cards) {
    for (const auto& card : cards) {
        if (card) InitCardFrontFromCard(*card);
    }
}

// Null covers both an identifier that was never initialised and a copy that has since been
// destroyed.
Engine::GameObject* CardFrontFactory::Blueprint(const std::string& identifier) const {
    auto found = m_initializedCardFrontTemplates.find(identifier);
    return found != m_initializedCardFrontTemplates.end() ? found->second.Get() : nullptr;
}

void CardFrontFactory::ResetForTests() {
    // Destroyed at once rather than deferred, so the old holder is gone before a new one with the
    // same name is created.
    if (Engine::GameObject* holder = m_cardFrontBluePrintCollection.Get()) Engine::Object::DestroyImmediate(holder);
    // The entries refer to copies that went with the old holder. Left in place, they would make
    // InitCardFrontFromCard believe the blueprints still exist.
    m_initializedCardFrontTemplates.clear();
    Engine::GameObject* holder = Engine::GameObject::Create(kHolderName);
    Engine::Object::DontDestroyOnLoad(holder);
    m_cardFrontBluePrintCollection = holder;
}

}  // namespace Brask::Tezra::Run
