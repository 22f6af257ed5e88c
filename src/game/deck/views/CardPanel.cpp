/*
 * Runs the card views of a run: the draw pile panel, the player's slots with their easing
 * animators, and the opponent's slots. CardPanel builds filled card views and keeps the pile count
 * current from draw and redraw events. A CardSlot holds at most one view, hands it to its
 * CardVisualAnimator to glide into place, and lets go of it when its shootable is fired. An
 * OpponentCardSlot builds its views itself, with levels and costumes taken from a recorded run.
 * Services are looked up through the ServiceLocator when needed, and most lookups tolerate a
 * missing one.
 */
#include "game/deck/views/CardPanel.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/birds/Shootable.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/deck/views/CardVisual.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/ports/competitive/ArenaRunRecording.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/deck/CardVisualView.h"
#include "ui/ports/flock/CardNames.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Run {

// Turns a runtime exception during creation into a logged error and a null result, so a broken
// template costs one card view instead of ending the caller.
CardVisual* CreateCardVisualUnder(Engine::Transform* parent) {
    try {
        return UI::UI::Create<Tezra::Run::CardVisual>(parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The card view could not be created: " + error.Message());
        return nullptr;
    }
}

// Creates the view, has the initializer fill it, wires the info button, and only then spawns the
// shootable, which relies on the view being set up. Returns null only when the view could not be
// created; a missing initializer is logged and the unfilled view is still returned.
CardVisual* CardPanel::SpawnCardVisual(const std::shared_ptr<Cards::Card>& card,
                                       std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue, bool locked,
                                       const std::string& overrideHatSet) {
    CardVisual* view = CreateCardVisual();
    if (view == nullptr) return nullptr;
    view->Shootable = nullptr;
    if (auto initializer = ::ServiceLocator<IGameplayCardInitializer>::Service()) {
        initializer->Initialize(*view, card, overrideHatSet, locked, renderQueue);
    } else {
        Engine::Debug::LogError("No gameplay card initializer to fill the card view.");
    }
    UI::GUI::AnimatedButton* info = view->InfoButton();
    if (card && card->HasRuleBreaking() && info != nullptr) {
        // Only the path is copied into the click handler, so the handler doesn't hold on to the
        // card or the view. The popup factory is looked up at click time.
        const std::string path = card->ShootableTemplatePath();
        info->SetClickAsyncDelegate(std::move(layer), [path]() -> Runtime::Task<void> {
            auto popups = ::ServiceLocator<IRuleBreakingDescriptionPopupFactory>::Service();
            if (popups) return popups->CreateAndShowAsync(path);
            return Runtime::CompletedTask();
        });
    }
    view->SetCardFront(nullptr);
    view->SpawnShootable();
    return view;
}

void CardPanel::Start() {
    // The manager is kept so that OnDestroy removes the handlers from the same object they were
    // registered with.
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) {
        m_events->RegisterHandler(GameStates::MakeHandler<&CardPanel::OnCardDraw>(this));
        m_events->RegisterHandler(GameStates::MakeHandler<&CardPanel::OnRedrawCards>(this));
    }
    // The pile stays hidden until an event brings a count.
    if (Engine::Widgets::Sprite* deck = m_deckSprite.Get()) deck->GameObject()->SetActive(false);
    if (Engine::Animator* animator = m_animator.Get()) animator->SetEnabled(true);
}

void CardPanel::OnDestroy() {
    if (!m_events) return;
    m_events->RemoveHandler(GameStates::MakeHandler<&CardPanel::OnCardDraw>(this));
    m_events->RemoveHandler(GameStates::MakeHandler<&CardPanel::OnRedrawCards>(this));
}

// Shows the pile whatever the count, even 0, unlike OnCardDraw, which hides it at 0.
void CardPanel::ShowCount(int32_t count) {
    if (Engine::Widgets::Sprite* deck = m_deckSprite.Get()) deck->GameObject()->SetActive(true);
    FakeCardCount(count);
}

void CardPanel::OnCardDraw(const Cardgame::CardDrawEventArgs&) {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    Cardgame::ICardDealer* dealer = run != nullptr ? run->CardDealer() : nullptr;
    // Outside a run, or before the run has a dealer, the panel is left as it is.
    if (dealer == nullptr) return;
    // The count comes from the dealer, not from the event, whose arguments are unused.
    const int32_t count = dealer->CountCardsToDraw();
    if (Engine::Widgets::Sprite* deck = m_deckSprite.Get()) deck->GameObject()->SetActive(count > 0);
    if (count > 0) FakeCardCount(count);
}

void CardPanel::OnRedrawCards(const Cardgame::RedrawCardsEventArgs& args) {
    // A redraw that reaches an inactive panel is dropped and not made up for later.
    if (!GameObject()->ActiveInHierarchy()) return;
    if (args.FromDestructometer) {
        // The destructometer case waits kDestructometerCountDelay seconds, then shows the number
        // carried by the event; the dealer isn't asked again.
        StartCoroutine(ShowCountLater(args.NumberOfCardsInDrawPile));
    } else {
        ShowCount(args.NumberOfCardsInDrawPile);
    }
}

Engine::Routine CardPanel::ShowCountLater(int32_t count) {
    co_yield Engine::WaitForSeconds(kDestructometerCountDelay);
    ShowCount(count);
}

void CardPanel::FakeCardCount(int32_t count) {
    if (Engine::Widgets::Label* label = m_cardCountLabel.Get()) label->SetText(std::to_string(count));
}

// Takes over a card without a visible jump: this object first moves to the card's world pose, then
// adopts the card with its world pose kept. From there Update eases this object's local pose to
// zero and the card rides along. Null just detaches the animator from its card.
void CardVisualAnimator::SetCardVisual(CardVisual* cardVisual, bool snapImmediately) {
    m_cardVisual = cardVisual;
    if (cardVisual == nullptr) return;
    Engine::Transform* own = Transform();
    own->SetPositionAndRotation(cardVisual->Transform()->Position(), cardVisual->Transform()->Rotation());
    cardVisual->Transform()->SetParent(own, true);
    cardVisual->Transform()->SetLocalScale(Engine::Vector3::One());
    // Snapping skips only the glide in position; the rotation still eases to identity in Update.
    if (snapImmediately) own->SetLocalPosition(Engine::Vector3::Zero());
    if (m_useUnscaledTimeOnVisual) {
        if (Engine::Animator* animator = cardVisual->CardfrontAnimator()) {
            animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
        }
    }
    // Restarting the clock holds back the selected lift for the first second, so an arriving card
    // settles in its slot first.
    m_lifeTime = 0.0f;
}

void CardVisualAnimator::Awake() {
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events)
        m_events->RegisterHandler(GameStates::MakeHandler<&CardVisualAnimator::OnShuffleDeckToggledEvent>(this));
}

void CardVisualAnimator::OnDestroy() {
    if (m_events)
        m_events->RemoveHandler(GameStates::MakeHandler<&CardVisualAnimator::OnShuffleDeckToggledEvent>(this));
}

// While the shuffle deck mode is on, selection no longer lifts the card and its front animator
// runs on unscaled time, so it keeps moving if game time is slowed or stopped. The flag is also
// kept for cards that arrive later.
void CardVisualAnimator::OnShuffleDeckToggled(bool enabled) {
    m_ignoreIfSelected = enabled;
    m_useUnscaledTimeOnVisual = enabled;
    CardVisual* view = m_cardVisual.Get();
    Engine::Animator* animator = view != nullptr ? view->CardfrontAnimator() : nullptr;
    if (animator != nullptr) {
        animator->SetUpdateMode(enabled ? Engine::AnimatorUpdateMode::UnscaledTime
                                        : Engine::AnimatorUpdateMode::Normal);
    }
}

void CardVisualAnimator::Update() {
    CardVisual* view = m_cardVisual.Get();
    if (view == nullptr) return;
    // Unscaled time keeps the glide going while game time is paused.
    const float delta = Engine::Time::UnscaledDeltaTime();
    m_lifeTime += delta;
    Engine::Vector3 targetPosition = Engine::Vector3::Zero();
    Engine::Quaternion targetRotation = Engine::Quaternion::Identity();
    // The share of the remaining distance covered this frame. At 60 frames a second delta is about
    // 0.0167, so about 17 percent; from 0.1 seconds on, the clamp makes it land exactly instead of
    // overshooting.
    float factor = std::clamp(delta * 10.0f, 0.0f, 1.0f);
    Engine::Transform* lifted = m_selectedOffsetTransform.Get();
    if (m_lifeTime > 1.0f && view->IsSelected && !m_ignoreIfSelected && lifted != nullptr) {
        targetPosition = lifted->LocalPosition();
        targetRotation = lifted->LocalRotation();
        // Lifting is four times faster: about 67 percent of the way per frame at 60 frames a
        // second.
        factor = std::clamp(delta * 40.0f, 0.0f, 1.0f);
    }
    Engine::Transform* own = Transform();
    const Engine::Vector3 current = own->LocalPosition();
    // The rotation keeps the rate of 10 in both cases, so a lifted card reaches its place before
    // its tilt.
    own->SetLocalPositionAndRotation(current + (targetPosition - current) * factor,
                                     Engine::Quaternion::Lerp(own->LocalRotation(), targetRotation, delta * 10.0f));
}

void CardSlot::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    UI::GUI::Button* button = m_button.Get();
    if (button == nullptr) return;
    button->SetClickDelegate(std::move(layer), [this]() -> std::shared_ptr<UI::UIOperation> {
        Press();
        // Press has done its work by now, so the button gets an operation that is already finished
        // and has nothing to wait for.
        return std::make_shared<UI::FinishedOperation>();
    });
}

void CardSlot::Press() {
    if (Tezra::Run::CardVisual* view = m_cardVisual.Get()) m_cardVisualPressed.Raise(view);
}

// Returns false and changes nothing when the slot is taken, so a caller must call ClearSlot first.
// Putting null into an empty slot counts as success and leaves it empty.
bool CardSlot::PutCardVisualInSlot(Tezra::Run::CardVisual* cardVisual, bool doInstantSnap) {
    if (m_cardVisual.Get() != nullptr) return false;
    m_cardVisual = cardVisual;
    if (cardVisual == nullptr) return true;
    if (CardVisualAnimator* animator = m_cardVisualAnimator.Get()) animator->SetCardVisual(cardVisual, doInstantSnap);
    // The card takes the slot's stored queue, whichever queue it had before.
    cardVisual->SetRenderQueue(m_renderQueue);
    if (Tezra::Run::Shootable* shootable = cardVisual->Shootable.Get()) {
        // The connection is kept so that ClearSlot can end it when the card leaves.
        m_firedConnection = shootable->ShootableFired().Subscribe([this]() { OnShootableFired(); });
    }
    return true;
}

// Empties the slot and hands the view back without destroying it. The disconnect matters:
// otherwise firing a card that has moved elsewhere would clear whatever this slot holds by then.
Tezra::Run::CardVisual* CardSlot::ClearSlot() {
    Tezra::Run::CardVisual* previous = m_cardVisual.Get();
    m_firedConnection.Disconnect();
    m_cardVisual = nullptr;
    return previous;
}

void CardSlot::OnShootableFired() {
    // The slot is emptied before Discard runs, so it can already take a new card during the
    // discard.
    if (Tezra::Run::CardVisual* view = ClearSlot()) view->Discard();
}

void CardSlot::SetRenderQueue(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    if (Tezra::Run::CardVisual* view = m_cardVisual.Get()) view->SetRenderQueue(renderQueue);
}

// Picks the level and bonus for cards that the recording doesn't list, taken from the weakest core
// bird, where strength is level plus bonus. With one bird at 3 + 2 = 5 and another at 4 + 0 = 4,
// the second wins and gives level 4 and bonus 0. On a tie the bird met first stays.
void OpponentCardSlot::Init(std::shared_ptr<const Competitive::ArenaRunRecording> recording) {
    m_runRecording = std::move(recording);
    m_isEmpty = true;
    bool found = false;
    int32_t weakest = 0;
    if (!m_runRecording) return;
    for (const auto& [bird, data] : m_runRecording->AllBirds) {
        if (!Flock::CardNames::IsCoreBird(bird)) continue;
        const int32_t strength = data.CardLevel + data.BonusMultiplier;
        if (found && strength >= weakest) continue;
        found = true;
        weakest = strength;
        m_spellCardLevel = data.CardLevel;
        m_spellCardBonusMultiplier = data.BonusMultiplier;
    }
}

void OpponentCardSlot::SetCard(const std::string& cardIdentifier, int32_t slotIndex) {
    // The view is tested as well as the identifier, so a card whose view failed to appear or has
    // since been destroyed is built again.
    if (m_card && m_card->CardTemplateIdentifier() == cardIdentifier && m_cardObject.Get() != nullptr) return;
    // Slot 0 gives an offset of 10 and slot 2 gives 30, which keeps ten queue steps between
    // neighbouring slots.
    Tezra::Run::CardVisual* view = Spawn(cardIdentifier, slotIndex * 10 + 10);
    // The old view goes even when the new one could not be made; the slot then counts as empty.
    if (Tezra::Run::CardVisual* previous = m_cardObject.Get()) Engine::Object::Destroy(previous->GameObject());
    m_cardObject = view;
    m_isEmpty = view == nullptr;
}

Tezra::Run::CardVisual* OpponentCardSlot::Spawn(const std::string& cardIdentifier, int32_t renderQueueOffset) {
    // Cleared up front, so that an early return doesn't leave the old card looking current to
    // SetCard.
    m_card = nullptr;
    if (cardIdentifier.empty()) return nullptr;
    int32_t level = m_spellCardLevel;
    int32_t multiplier = m_spellCardBonusMultiplier;
    Costumes::CostumePartId part{"", ""};
    if (m_runRecording) {
        if (auto found = m_runRecording->AllBirds.find(cardIdentifier); found != m_runRecording->AllBirds.end()) {
            level = found->second.CardLevel;
            multiplier = found->second.BonusMultiplier;
            // A bird recorded without a costume gets an empty set id, which skips the costume
            // lookup further down.
            part = {found->second.CostumeId.value_or(""), cardIdentifier};
        }
    }
    auto cards = ::ServiceLocator<Cards::ICardProvider>::Service();
    auto levels = ::ServiceLocator<Flock::ICardLevelTable>::Service();
    if (!cards || !levels) {
        Engine::Debug::LogError("No card provider or card level table to show the opponent's " + cardIdentifier + ".");
        return nullptr;
    }
    m_card = cards->CreateCard(cardIdentifier, levels->GetMaxCardLevel(), 0);
    if (!m_card) return nullptr;
    // The level from the recording, or the weakest core bird's, replaces the one the card was
    // created with.
    m_card->ForceSetLevel(level);
    Tezra::Run::CardVisual* view = CreateCardVisual();
    if (view == nullptr) return nullptr;
    view->Shootable = nullptr;
    CardVisual::Context context;
    context.Card = m_card;
    context.BonusScoreMultiplier = multiplier;
    if (auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
        costumes && !part.SetId.empty()) {
        context.CostumeData = ShootableFactory::ToCustomizations(costumes->LoadPlayerOwnedCustomizationsFor(part));
    }
    // The offset is subtracted, so higher slot indices get lower queues: slot 0 sits 10 below the
    // base, slot 2 sits 30 below.
    context.RenderQueue = kBaseRenderQueue - renderQueueOffset;
    view->Init(context, false);
    view->SetCardFront(nullptr);
    return view;
}

// Gives the view away and forgets it, so a later SetCard builds a new one instead of destroying
// this one. The world pose survives the change of parent; with a null slot the view keeps its
// present parent.
Tezra::Run::CardVisual* OpponentCardSlot::ChangeCardParentAndReturnObject(Engine::GameObject* slot) {
    m_card = nullptr;
    m_isEmpty = true;
    Tezra::Run::CardVisual* view = m_cardObject.Get();
    if (view == nullptr) return nullptr;
    if (slot != nullptr) view->Transform()->SetParent(slot->Transform(), true);
    m_cardObject = nullptr;
    return view;
}

// The counterpart of ChangeCardParentAndReturnObject: adopts an existing view and takes the card
// from it, so that SetCard recognises the same identifier. Here the queue rises with the index, so
// depth 2 gives kTakenOverRenderQueue + 20.
void OpponentCardSlot::SetCardCorrectly(Tezra::Run::CardVisual* cardVisual, int32_t depthIndex) {
    m_cardObject = cardVisual;
    m_isEmpty = cardVisual == nullptr;
    if (cardVisual == nullptr) return;
    m_card = cardVisual->Card;
    cardVisual->SetRenderQueue(depthIndex * 10 + kTakenOverRenderQueue);
}

}  // namespace Brask::Tezra::Run
