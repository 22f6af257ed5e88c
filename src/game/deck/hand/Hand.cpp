/*
 * Keeps the player's cards in a row of slots and refills that row from the run's card dealer.
 * Awake takes the dealer from the current run, the run set-up event starts the drawing in Update,
 * and a drawn card becomes a view in the first free slot. Slot 0 is the front: gaps are packed
 * towards it, automatic selection picks it, and the selected view's shootable is attached to the
 * current room's slingshot. Discards come back through view callbacks, which return the card to
 * the dealer and schedule a new selection.
 */
#include "game/deck/hand/Hand.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "game/level/Slingshot.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/progression/BirdSwitchedInHand.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include <cctype>

namespace Brask::Tezra::Run {

namespace {

IRun* HandCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The cast to unsigned char is needed since std::tolower is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const std::string& IdentifierOf(const CardVisual* view) {
    static const std::string none;
    return view != nullptr && view->Card ? view->Card->CardTemplateIdentifier() : none;
}

}  // namespace

Hand::Hand() {
    // A run handed this hand sees it as its run hand (cards left, the out-of-cards fail rule).
    static const bool resolverBound = [] {
        // Bound once, when the first hand is built, since a function-local static is initialised a
        // single time. The lambda captures nothing and turns whichever hand it is given into its
        // IRunHand base.
        SetHandResolver([](Hand* hand) -> IRunHand* { return hand; });
        return true;
    }();
    (void)resolverBound;
    RegisterInvokable("SelectRighmostCardUnlessSlingshotIsActivated",
                      &Hand::SelectRighmostCardUnlessSlingshotIsActivated);
}

Hand::~Hand() = default;

void Hand::Awake() {
    if (Engine::Transform* parent = Transform()->Parent())
        m_cardPanel = parent->GameObject()->GetComponent<CardPanel>();
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    if (!runInfo) throw Runtime::InvalidOperationException("The hand needs the RunInfo.");
    IRun* run = runInfo->CurrentRun();
    if (run == nullptr) throw Runtime::InvalidOperationException("The hand needs the RunInfo's CurrentRun.");
    m_cardDealer = run->CardDealer();
    if (m_cardDealer == nullptr)
        throw Runtime::InvalidOperationException("The hand needs the current run's CardDealer.");
    // With an ordered dealer and no tutorial filter the player may use slot 0 alone: the automatic
    // selection deactivates the other cards and OnCardVisualClicked ignores them.
    m_enableOnlyFirstCard = dynamic_cast<Cardgame::OrderedCardDealer*>(m_cardDealer) != nullptr;
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    m_events->RegisterHandler(GameStates::MakeHandler<&Hand::OnGameRoom>(this));
    m_events->RegisterHandler(GameStates::MakeHandler<&Hand::OnRunSetupComplete>(this));
    m_events->RegisterHandler(GameStates::MakeHandler<&Hand::OnRoomSnapshot>(this));
    m_events->RegisterHandler(GameStates::MakeHandler<&Hand::OnOutInput>(this));
    m_events->RegisterHandler(GameStates::MakeHandler<&Hand::OnShuffleDeckToggledEvent>(this));
}

void Hand::OnDestroy() {
    StopAllCoroutines();
    CancelInvoke();
    m_replacedConnection.Disconnect();
    m_replaceClosedConnection.Disconnect();
    m_replacePopup.reset();
    if (!m_events) return;
    // Has to mirror the registrations in Awake. The handlers are made from the raw this pointer,
    // so one left behind would be called on a destroyed hand.
    m_events->RemoveHandler(GameStates::MakeHandler<&Hand::OnGameRoom>(this));
    m_events->RemoveHandler(GameStates::MakeHandler<&Hand::OnRunSetupComplete>(this));
    m_events->RemoveHandler(GameStates::MakeHandler<&Hand::OnRoomSnapshot>(this));
    m_events->RemoveHandler(GameStates::MakeHandler<&Hand::OnOutInput>(this));
    m_events->RemoveHandler(GameStates::MakeHandler<&Hand::OnShuffleDeckToggledEvent>(this));
}

// ---- queries ------------------------------------------------------------------------------------

CardSlot* Hand::SlotAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_slots.size())) return nullptr;
    return m_slots[static_cast<size_t>(index)].Get();
}

CardVisual* Hand::ViewAt(int32_t index) const {
    CardSlot* slot = SlotAt(index);
    return slot != nullptr ? slot->CardVisual() : nullptr;
}

CardPtr Hand::GetSelectedCard() const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i); view != nullptr && view->IsSelected) return view->Card;
    }
    return nullptr;
}

std::vector<CardPtr> Hand::GetAllCards() const {
    std::vector<CardPtr> cards;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i)) cards.push_back(view->Card);
    }
    return cards;
}

int32_t Hand::NumberOfCardsInHand() const {
    int32_t count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) count += ViewAt(i) != nullptr ? 1 : 0;
    return count;
}

bool Hand::IsHandFull() const { return NumberOfCardsInHand() == static_cast<int32_t>(m_slots.size()); }

// Empty means nothing left to shoot, not that there are no views. A fired bird whose view is still
// in a slot does not count as held, while a card without a shootable does. One fired bird in an
// otherwise free row gives true here, although NumberOfCardsInHand gives 1.
bool Hand::IsHandEmpty() const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr || !view->Card) continue;
        Shootable* shootable = view->Shootable.Get();
        if (shootable == nullptr || !shootable->WasFired()) return false;
    }
    return true;
}

bool Hand::IsOutOfCards() const {
    return IsHandEmpty() && (m_cardDealer == nullptr || !m_cardDealer->HasCardsToDraw());
}

bool Hand::HasCardInHand(const std::string& identifier) const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i); view != nullptr && IdentifierOf(view) == identifier) return true;
    }
    return false;
}

bool Hand::TryGetActiveCardTransform(const std::string& cardIdentifier, Engine::Transform*& transform) const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i); view != nullptr && IdentifierOf(view) == cardIdentifier) {
            transform = view->Transform();
            return true;
        }
    }
    transform = nullptr;
    return false;
}

// ---- set-up and drawing ---------------------------------------------------------------------------

void Hand::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_layer = std::move(layer);
    for (const auto& reference : m_slots) {
        CardSlot* slot = reference.Get();
        if (slot == nullptr) continue;
        slot->Init(m_layer);
        m_slotConnections.push_back(
            slot->CardVisualPressed().Subscribe([this](CardVisual* view) { OnCardVisualClicked(view); }));
    }
}

void Hand::SetRenderQueueForSlots(int32_t startQueue, int32_t stepBetweenCards) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        // Lower slots get the higher queue: a start of 3000 and a step of 10 give 3000, 2990,
        // 2980. AddCardToHand reads the value from the slot when it spawns a view.
        if (CardSlot* slot = SlotAt(i)) slot->SetRenderQueue(startQueue - i * stepBetweenCards);
    }
}

float Hand::FrameTime() const {
    return m_useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
}

void Hand::Update() {
    if (!m_isRunStarted) return;
    // The frame that uses up the pause still returns without drawing. A pause of 0.25 s at 0.1 s a
    // frame skips three frames, and drawing resumes on the fourth.
    if (m_cardDrawingPauseTimer > 0.0f) {
        m_cardDrawingPauseTimer -= FrameTime();
        return;
    }
    TryToDrawCard();
}

int32_t Hand::FirstFreeSlot() const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (SlotAt(i) != nullptr && ViewAt(i) == nullptr) return i;
    }
    return -1;
}

void Hand::TryToDrawCard() {
    if (IsHandFull() || m_cardDealer == nullptr) return;
    // The cool-down runs only while the hand has room, and a timer of exactly 0 still waits; it
    // has to drop below zero.
    m_drawCardCoolDownTimer -= FrameTime();
    if (m_drawCardCoolDownTimer >= 0.0f) return;
    CardPtr card = m_tryToDrawSpellCardFromDiscardPileAsNextCard
                       ? m_cardDealer->RequestCardFromDiscardPile(m_spellCardToDrawAsNextCard)
                       : m_cardDealer->DrawCardFromDrawPile();
    // The request for a spell is good for one attempt. It is dropped even if the dealer returned
    // no card, and the next draw uses the draw pile again.
    m_tryToDrawSpellCardFromDiscardPileAsNextCard = false;
    if (card) AddCardToHand(card, FirstFreeSlot());
    // Restarted after an empty draw too, so a dealer without cards is asked once per cool-down and
    // not in each frame.
    m_drawCardCoolDownTimer = kDrawCooldown;
}

void Hand::AddCardToHand(const CardPtr& card, int32_t slotIndex) {
    CardSlot* slot = SlotAt(slotIndex);
    CardPanel* panel = m_cardPanel.Get();
    if (slot == nullptr || panel == nullptr) return;
    CardVisual* view = panel->SpawnCardVisual(card, m_layer, slot->RenderQueue(), false, m_overrideHatSet);
    if (view == nullptr) return;
    m_slotConnections.push_back(
        view->CardVisualDiscarded().Subscribe([this](CardVisual* v) { OnCardVisualDiscarded(v); }));
    m_slotConnections.push_back(
        view->CardVisualDiscardedToDrawPile().Subscribe([this](CardVisual* v) { OnCardVisualDiscardedToDrawPile(v); }));
    slot->PutCardVisualInSlot(view, false);
    // With a tutorial filter set, a card dealt later must come in deactivated, because
    // SetSelectableCard handled just the cards in hand at that time.
    if (!m_selectableCards.empty() && !FilterNames(IdentifierOf(view))) view->SetDeactivated(true);
    // Selection waits until dealing has come to an end, with the row full or the dealer out of
    // cards, and is not scheduled for the cards in between.
    if (IsHandFull() || !m_cardDealer->HasCardsToDraw()) ScheduleAutomaticSelection();
    SynchronizeWithSlingshot();
    MoveHandByCardAmount();
}

void Hand::ScheduleAutomaticSelection() {
    Invoke(&Hand::SelectRighmostCardUnlessSlingshotIsActivated, m_delayWhenAutoSelectingRightmostCard);
}

// ---- selection ---------------------------------------------------------------------------------------

void Hand::SelectRighmostCardUnlessSlingshotIsActivated() {
    // Slot 0 is what the method name calls rightmost. An activated slingshot blocks the change, so
    // the bird attached to it stays.
    Slingshot* slingshot = m_slingshot.Get();
    if (slingshot != nullptr && slingshot->IsActivated) return;
    CardVisual* first = ViewAt(0);
    if (first == nullptr) return;
    SelectCardVisual(first, false);
    // SelectCardVisual returns early if the card is already selected; in that case this call is
    // what attaches its bird to the slingshot.
    SynchronizeWithSlingshot();
    if (m_selectableCards.empty() && m_enableOnlyFirstCard) {
        for (int32_t i = 1; i < static_cast<int32_t>(m_slots.size()); ++i) {
            if (CardVisual* view = ViewAt(i)) view->SetDeactivated(true);
        }
        first->SetDeactivated(false);
    }
}

// Walks the slots, selects the given view and turns the others off, so two views are not left
// selected together. The switch event is sent for a click alone; an automatic selection does not
// report a bird switch.
void Hand::SelectCardVisual(CardVisual* cardVisual, bool wasClicked) {
    if (cardVisual == nullptr || cardVisual->IsSelected) return;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        if (view == cardVisual) {
            m_selectedCardVisual = view;
            view->SetSelected(true, wasClicked);
        } else {
            view->SetSelected(false, false);
        }
    }
    if (wasClicked && m_events) m_events->Send(Progression::BirdSwitchedInHandEventArgs{});
    SynchronizeWithSlingshot();
}

void Hand::SynchronizeWithSlingshot() {
    Slingshot* slingshot = m_slingshot.Get();
    CardVisual* selected = m_selectedCardVisual.Get();
    // The remembered view may have been destroyed or deselected since it was stored, so both are
    // checked before its bird is attached.
    if (slingshot == nullptr || selected == nullptr || !selected->IsSelected) return;
    slingshot->AttachShootable(selected->Shootable.Get());
}

// Exact, case-sensitive match. An empty list gives false, so callers have to test for the absence
// of a filter separately.
bool Hand::FilterNames(const std::string& identifier) const {
    return std::find(m_selectableCards.begin(), m_selectableCards.end(), identifier) != m_selectableCards.end();
}

void Hand::OnCardVisualClicked(CardVisual* cardVisual) {
    IRun* run = HandCurrentRun();
    if (run == nullptr || run->RunState() != RunState::Running || m_hasLockedCardInteraction) return;
    // The order of these checks matters. A card named by the filter may be picked from a slot
    // other than 0, even with an ordered dealer; a filter that does not name the card rules it
    // out; the slot 0 rule applies only when there is no filter.
    if (FilterNames(IdentifierOf(cardVisual))) {
        SelectCardVisual(cardVisual, true);
        return;
    }
    if (!m_selectableCards.empty()) return;
    if (m_enableOnlyFirstCard && cardVisual != ViewAt(0)) return;
    SelectCardVisual(cardVisual, true);
}

// ---- discards and row moves -----------------------------------------------------------------------------

void Hand::OnCardVisualDiscarded(CardVisual* cardVisual) {
    CardPtr card = cardVisual->Card;
    if (m_cardDealer != nullptr && card) m_cardDealer->DiscardCard(card);
    PackCardsToTheRight();
    ScheduleAutomaticSelection();
    MoveHandByCardAmount();
    m_onCardDiscarded.Raise(card);
}

void Hand::OnCardVisualDiscardedToDrawPile(CardVisual* cardVisual) {
    CardPtr card = cardVisual->Card;
    if (m_cardDealer != nullptr && card) m_cardDealer->DiscardCardToDrawPile(card);
    // Unlike OnCardVisualDiscarded, this does not pack the row. AddCardOnTop relies on the gap at
    // slot 0 staying open, since a drawn card goes to the first free slot.
    ScheduleAutomaticSelection();
    MoveHandByCardAmount();
    m_onCardDiscarded.Raise(card);
}

void Hand::MoveCard(CardVisual* cardVisual, int32_t fromIndex, int32_t toIndex) {
    CardSlot* from = SlotAt(fromIndex);
    CardSlot* to = SlotAt(toIndex);
    if (from == nullptr || to == nullptr) return;
    from->ClearSlot();
    to->PutCardVisualInSlot(cardVisual, false);
}

void Hand::PackCardsToTheRight() {
    // Going up from the front, each move frees the slot that the next card needs: [-, B, C]
    // becomes [B, -, C] and then [B, C, -]. A card moves by at most one slot per call.
    for (int32_t i = 1; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view != nullptr && SlotAt(i - 1) != nullptr && ViewAt(i - 1) == nullptr) MoveCard(view, i, i - 1);
    }
}

void Hand::SwapCard(int32_t fromIndex, int32_t toIndex) {
    if (fromIndex == toIndex) return;
    CardSlot* from = SlotAt(fromIndex);
    CardSlot* to = SlotAt(toIndex);
    if (from == nullptr || to == nullptr) return;
    CardVisual* first = from->ClearSlot();
    CardVisual* second = to->ClearSlot();
    to->PutCardVisualInSlot(first, false);
    if (second != nullptr) from->PutCardVisualInSlot(second, false);
}

void Hand::RotateCardsLeft(bool keepSpells) {
    // Going down from the last slot carries the last card to the front and shifts the others back
    // by one: [A, B, C] becomes [A, C, B], then [C, A, B]. With keepSpells a spell is not carried
    // forward itself, so [A, B, S] with the spell S becomes [B, A, S].
    for (int32_t i = static_cast<int32_t>(m_slots.size()) - 1; i >= 1; --i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        if (keepSpells && view->Card && view->Card->IsSpell()) continue;
        SwapCard(i, i - 1);
    }
}

void Hand::PutCardOnTop(const std::string& identifier) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i); view != nullptr && IdentifierOf(view) == identifier) {
            // A swap, not a rotation: bringing C forward in [A, B, C] gives [C, B, A]. If the card
            // is already in slot 0 the swap does nothing and the card is just selected.
            SwapCard(i, 0);
            SelectRighmostCardUnlessSlingshotIsActivated();
            return;
        }
    }
}

void Hand::MoveHandByCardAmount() {
    const int32_t count = NumberOfCardsInHand();
    if (count < 1 || count > static_cast<int32_t>(m_postionForCardAmounts.size())) return;
    // The table is indexed by count minus one, so a single card uses entry 0. For an empty hand or
    // a count beyond the table the row keeps its position.
    Transform()->SetLocalPosition(m_postionForCardAmounts[static_cast<size_t>(count - 1)]);
}

void Hand::DisableBirdInput(CardVisual* cardVisual) {
    if (Shootable* shootable = cardVisual != nullptr ? cardVisual->Shootable.Get() : nullptr) {
        shootable->SetInputDisabled(true);
    }
}

// ---- deck actions ---------------------------------------------------------------------------------------

void Hand::Mulligan(float pauseDrawingForSeconds) {
    if (m_cardDealer == nullptr || !m_cardDealer->HasCardsToDraw()) return;
    std::vector<std::string> oldHand;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        oldHand.push_back(IdentifierOf(view));
        DisableBirdInput(view);
        view->DiscardToDrawPile();
        SlotAt(i)->ClearSlot();
    }
    // A true from the dealer leads to another shuffle, false ends the loop, and
    // kMaxMulliganShuffles bounds it. The pause is set before the shuffle, so Update does not
    // refill the emptied slots until it has run out.
    for (int32_t attempt = 0; attempt < kMaxMulliganShuffles; ++attempt) {
        m_cardDrawingPauseTimer = pauseDrawingForSeconds;
        if (!m_cardDealer->TryShuffleForMulligan(oldHand)) break;
    }
}

// True means that the popup was shown, not that a card was replaced. The replacement happens
// later, when the popup raises ReplacedCard and OnReplacedCard runs with the slot index captured
// here.
bool Hand::TryToReplaceCurrentCardWithRandomSpell() {
    if (m_cardDealer == nullptr || m_cardDealer->CountCardsOfTypes(false, false, true, true) < 1) return false;
    int32_t selected = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()) && selected < 0; ++i) {
        if (CardVisual* view = ViewAt(i); view != nullptr && view->IsSelected) selected = i;
    }
    if (selected < 0) return false;
    auto launcher = ::ServiceLocator<IReplaceCardWithSpellPopupLauncher>::Service();
    if (!launcher) {
        Engine::Debug::LogError("No replace-card-with-spell popup to show.");
        return false;
    }
    m_replacePopup = launcher->Show(ViewAt(selected), m_cardDealer);
    if (!m_replacePopup) return false;
    m_replacedConnection = m_replacePopup->ReplacedCard().Subscribe(
        [this, selected](std::string given, int32_t gems) { OnReplacedCard(selected, given, gems); });
    m_replaceClosedConnection = m_replacePopup->Closed().Subscribe([this]() {
        m_replacedConnection.Disconnect();
        m_replaceClosedConnection.Disconnect();
        m_replacePopup.reset();
    });
    return true;
}

void Hand::OnReplacedCard(int32_t slotIndex, const std::string& cardGivenIdentifier, int32_t totalGemsCost) {
    CardSlot* slot = SlotAt(slotIndex);
    CardVisual* view = ViewAt(slotIndex);
    // Sent first because the identifier of the outgoing card is read from its view, which is
    // discarded further down.
    if (m_events) m_events->Send(SpellSwapEventArgs{cardGivenIdentifier, IdentifierOf(view), totalGemsCost});
    m_spellCardToDrawAsNextCard = cardGivenIdentifier;
    // The spell is not put into the slot here. The flag makes the next TryToDrawCard request it
    // from the discard pile instead of drawing from the draw pile.
    m_tryToDrawSpellCardFromDiscardPileAsNextCard = true;
    if (view == nullptr || slot == nullptr) return;
    DisableBirdInput(view);
    view->Discard();
    slot->ClearSlot();
}

void Hand::AddCardOnTop(const CardPtr& newCard, bool keepSpells) {
    // With room left, the card takes the first free slot and the rotation brings it to slot 0 of a
    // packed row. In a full hand the last card is rotated to slot 0 and goes to the draw pile: [A,
    // B, C] turns into [C, A, B], then [-, A, B]. With keepSpells the last card that is not a
    // spell goes instead; if the hand holds nothing but spells, the one in slot 0 goes.
    if (!IsHandFull()) {
        AddCardToHand(newCard, FirstFreeSlot());
        RotateCardsLeft(false);
        return;
    }
    RotateCardsLeft(keepSpells);
    if (CardVisual* first = ViewAt(0)) {
        DisableBirdInput(first);
        first->DiscardToDrawPile();
        SlotAt(0)->ClearSlot();
    }
    if (m_cardDealer != nullptr) m_cardDealer->AddCardToDrawPile(newCard);
    // From 0 the next subtraction makes the timer negative, so the draw below happens within this
    // call. With a frame time of 0 the timer stays at 0 and the draw is left to a later Update.
    m_drawCardCoolDownTimer = 0.0f;
    TryToDrawCard();
}

void Hand::SwapSelectedCard(const CardPtr& newCard) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr || !view->IsSelected) continue;
        DisableBirdInput(view);
        view->Discard();
        // The slot is emptied before the new card is added at the same index, so the replacement
        // takes the place of the card it replaces.
        SlotAt(i)->ClearSlot();
        AddCardToHand(newCard, i);
        return;
    }
}

void Hand::MoveFirstCardToDrawPile() {
    if (!GetSelectedCard()) return;
    CardVisual* first = ViewAt(0);
    if (first == nullptr) return;
    // Held here because the view that refers to the card is destroyed next, while the dealer still
    // has to receive the card.
    CardPtr card = first->Card;
    Engine::Object::Destroy(first->GameObject());
    if (m_cardDealer != nullptr && card) m_cardDealer->AddCardToDrawPile(card);
    PackCardsToTheRight();
    ScheduleAutomaticSelection();
    MoveHandByCardAmount();
}

// ---- tutorial filter -----------------------------------------------------------------------------------

void Hand::SetSelectableCards(std::vector<std::string> cardTemplateNames) {
    m_selectableCards = std::move(cardTemplateNames);
    SpecificCardActivatedForTutorial = true;
}

void Hand::SetSelectableCard(const std::string& cardTemplateName) {
    SetSelectableCards({cardTemplateName});
    DeactivateAllBut(cardTemplateName);
}

void Hand::DeactivateAllBut(const std::string& identifier) {
    bool kept = false;
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        // Just the first match stays active: with the same bird in slots 0 and 2, the one in slot
        // 2 is deactivated. Case is ignored in this comparison.
        if (!kept && EqualsIgnoringCase(IdentifierOf(view), identifier)) {
            kept = true;
            continue;
        }
        view->SetDeactivated(true);
    }
}

void Hand::ActivateAllCards() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        if (CardVisual* view = ViewAt(i)) view->SetDeactivated(false);
    }
}

void Hand::ClearSelectableCards() {
    m_selectableCards.clear();
    ActivateAllCards();
    SpecificCardActivatedForTutorial = false;
}

void Hand::DisableHand() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        view->SetSelected(false, false);
        if (auto* collider = view->GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
    }
    SynchronizeWithSlingshot();
}

void Hand::EnableHand() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
        CardVisual* view = ViewAt(i);
        if (view == nullptr) continue;
        if (auto* collider = view->GetComponent<Engine::Collider2D>()) collider->SetEnabled(true);
    }
    // DisableHand deselected the cards, so one has to be selected again before the slingshot can
    // get a bird from the hand.
    SelectRighmostCardUnlessSlingshotIsActivated();
    MoveHandByCardAmount();
}

// ---- events and snapshots ----------------------------------------------------------------------------

void Hand::OnGameRoom(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType == GameStates::GameRoomEventType::RoomActivated) {
        // A new room brings its own slingshot, which receives the selected bird at the end of this
        // branch. Clicks, locked by RoomCompleted, are allowed again, and gamepad stepping
        // restarts from index 0.
        m_slingshot = args.Room != nullptr ? args.Room->Slingshot() : nullptr;
        m_hasLockedCardInteraction = false;
        curSelectedIndex = 0;
        SynchronizeWithSlingshot();
    } else if (args.EventType == GameStates::GameRoomEventType::RoomCompleted) {
        m_hasLockedCardInteraction = true;
    }
}

void Hand::OnRunSetupComplete(const GameStates::RunSetupCompleteEventArgs&) {
    m_isRunStarted = true;
    IRun* run = HandCurrentRun();
    IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
    m_slingshot = room != nullptr ? room->Slingshot() : nullptr;
}

void Hand::OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) {
    using Action = GameStates::RoomSnapshotEventArgs::Action;
    if (args.EventAction == Action::TakePostConstruction) TakePostConstructionSnapshot();
    if (args.EventAction == Action::RestorePostConstruction) RestorePostConstructionSnapshot();
}

void Hand::TakePostConstructionSnapshot() {
    if (m_cardDealer == nullptr) return;
    CardsSnapshot = m_cardDealer->GetCardsInDrawPile();
    // The hand is stored as part of the draw pile, from the last slot to slot 0: a pile [X] and
    // slots [A, B, C] give [X, C, B, A]. Restoring therefore refills the piles alone, and the hand
    // is dealt anew by Update.
    for (int32_t i = static_cast<int32_t>(m_slots.size()) - 1; i >= 0; --i) {
        if (CardVisual* view = ViewAt(i)) CardsSnapshot.push_back(view->Card);
    }
    DiscardSnapshot = m_cardDealer->GetCardsInDiscardPile();
}

void Hand::ClearHand() {
    if (m_cardDealer != nullptr) m_cardDealer->Clear();
    // One pass may not be enough. If a discard calls OnCardVisualDiscarded straight away, the row
    // is packed into slots already visited: once A leaves [A, B, C], B moves to slot 0 and C to
    // slot 1, so this pass goes on to clear C and leaves B for the next one.
    while (NumberOfCardsInHand() > 0) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_slots.size()); ++i) {
            CardSlot* slot = SlotAt(i);
            if (slot == nullptr) continue;
            if (CardVisual* view = slot->ClearSlot()) view->Discard();
        }
    }
}

void Hand::RestorePostConstructionSnapshot() {
    // Comes first because a discard also hands its card to the dealer; done after the restore, it
    // would add cards to the restored piles.
    ClearHand();
    if (m_cardDealer == nullptr) return;
    m_cardDealer->RestoreDrawSnapshot(CardsSnapshot);
    m_cardDealer->RestoreDiscardSnapshot(DiscardSnapshot);
}

// ---- gamepad -------------------------------------------------------------------------------------------

IHandHudController* Hand::FindHudController() {
    // The search runs once, and a failed search is remembered as well. The controller is looked
    // for exactly four parents up, on that object alone.
    if (!m_hudLookedUp) {
        m_hudLookedUp = true;
        Engine::Transform* above = Transform();
        for (int32_t i = 0; i < 4 && above != nullptr; ++i) above = above->Parent();
        if (above != nullptr) {
            for (Engine::Behaviour* behaviour : above->GameObject()->GetComponents<Engine::Behaviour>()) {
                if (dynamic_cast<IHandHudController*>(behaviour) != nullptr) {
                    m_hudController = behaviour;
                    break;
                }
            }
        }
    }
    return dynamic_cast<IHandHudController*>(m_hudController.Get());
}

void Hand::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    using Type = StartScreen::OutInputType;
    IHandHudController* hud = FindHudController();
    if (StartScreen::OutInput::GetHasOpenedPanel() || hud == nullptr || hud->GetShouldHideCardPanel()) return;
    switch (input.inputType) {
        case Type::InputHoldPressX:
            isCameraZoom = true;
            return;
        case Type::InputPressXUp:
            isCameraZoom = false;
            return;
        case Type::InputHoldPressY:
            isCameraPreview = true;
            return;
        case Type::InputPressYUp:
            isCameraPreview = false;
            return;
        default:
            break;
    }
    // While either hold is active, for zoom or for preview, the short presses of both buttons are
    // ignored.
    if (isCameraZoom || isCameraPreview) return;
    if (input.inputType == Type::InputShortPressY) SwitchBridCardDown();
    if (input.inputType == Type::InputShortPressX) SwitchBridCardUp();
}

void Hand::SwitchBridCardDown() {
    const int32_t count = GetSoltRealMax();
    int32_t index = 0;
    // An unchanged count continues from the stored index, a changed one starts from 0. With a
    // count of 3, index 0 steps to 1 and index 2 wraps to 0; right after a change to 3 the result
    // is 1.
    if (count == maxIndex) {
        index = curSelectedIndex;
    } else {
        maxIndex = count;
    }
    index = count == index + 1 ? 0 : index + 1;
    // Stored before the click, so the index moves on even when OnCardVisualClicked refuses the
    // card.
    curSelectedIndex = index;
    if (CardVisual* view = ViewAt(index)) OnCardVisualClicked(view);
}

void Hand::SwitchBridCardUp() {
    const int32_t count = GetSoltRealMax();
    int32_t index = count;
    if (count == maxIndex) {
        // Index 0 is replaced by the count, so that subtracting one lands on the last card: with a
        // count of 3 the order is 0, 2, 1, 0. A changed count starts from the last card too. A
        // count of 0 ends at -1, which the test before ViewAt skips.
        index = curSelectedIndex == 0 ? count : curSelectedIndex;
    } else {
        maxIndex = count;
    }
    index -= 1;
    curSelectedIndex = index;
    if (index >= 0) {
        if (CardVisual* view = ViewAt(index)) OnCardVisualClicked(view);
    }
}

}  // namespace Brask::Tezra::Run
