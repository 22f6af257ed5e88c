/*
 * Runs the tutorial steps that point at a hand card or at the slingshot and close their screen
 * once the player has acted. The select steps subscribe while being constructed, so they react to
 * card and bird events before Enter; m_activated and m_cardSelected decide whether those events
 * may touch the pointer. The fallback variant may replace CardName before the base Enter runs, and
 * the handlers then compare against the new name. The slingshot step subscribes in Enter instead
 * and reports its end through Update.
 */
#include "shell/tutorials/TutorialCardActions.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/hand/HandEvents.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/text/StringUtil.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/TutorialScreen.h"

namespace Brask::Tezra::StartScreen {

namespace {

std::string TutorialCardActionsCardIdentifierOf(const Run::Shootable* shootable) {
    return shootable != nullptr && shootable->Card ? shootable->Card->CardTemplateIdentifier() : std::string();
}

// Ignores case, so "Red" and "RED" name the same card. The fallback exclusion list compares
// exactly instead.
bool SameCard(const std::string& a, const std::string& b) {
    return Runtime::Equals(a, b, Runtime::StringComparison::InvariantCultureIgnoreCase);
}

}  // namespace

// ---- select a card ----

TutorialSelectCardAction::TutorialSelectCardAction() { RegisterHandlersFromCtor(); }

// Returned by value so that the derived action can append its own entry to a copy.
PropertyTable TutorialSelectCardAction::SelectCardProperties() {
    using A = TutorialSelectCardAction;
    PropertyTable table = PointerProperties();
    table.push_back(Props::Text<A>("CardName", &A::CardName));
    table.push_back(Props::Text<A>("DisableInputCardName", &A::DisableInputCardName));
    return table;
}

const PropertyTable& TutorialSelectCardAction::Properties() const {
    static const PropertyTable table = SelectCardProperties();
    return table;
}

// Called from the base constructor, where a virtual call reaches this version and not an override
// in a derived class. The handlers run later, so their calls to IsHandValid and
// OnCorrectCardSelected do reach the overrides.
void TutorialSelectCardAction::RegisterHandlersFromCtor() {
    m_ctorSubscriptions.Add<Run::CardSelectedEventArgs>(
        [this](const Run::CardSelectedEventArgs& e) { HandleShootableSelected(e.Shootable); });
    m_ctorSubscriptions.Add<Run::ShootableAttachedEventArgs>(
        [this](const Run::ShootableAttachedEventArgs& e) { HandleShootableAttached(e.Shootable); });
    m_ctorSubscriptions.Add<RunScreens::CardPanelFinishedTweeningEventArgs>(
        [this](const RunScreens::CardPanelFinishedTweeningEventArgs& e) { OnCardPanelBecameVisible(e.IsVisible); });
    m_ctorSubscriptions.Add<Run::SlingshotOnScreenEventArgs>(
        [this](const Run::SlingshotOnScreenEventArgs& e) { HandleSlingshotOnScreenChange(e.IsOnScreen); });
}

Run::Hand* TutorialSelectCardAction::HandComponent() {
    // While the ref gives null, each call searches the scene again, so a hand that appears later
    // is still found.
    if (m_hand.Get() == nullptr) {
        Engine::GameObject* object = Engine::GameObject::Find(kHandObjectName);
        m_hand = Engine::Ref<Run::Hand>(object != nullptr ? object->GetComponent<Run::Hand>() : nullptr);
    }
    return m_hand.Get();
}

bool TutorialSelectCardAction::IsHandValid() {
    Run::Hand* hand = HandComponent();
    // A hand holding nothing but the wanted card fails here, as its count is 1.
    return hand != nullptr && hand->HasCardInHand(CardName) && hand->NumberOfCardsInHand() > 1;
}

void TutorialSelectCardAction::Enter(AutomationContext& context) {
    // An invalid hand skips the base Enter and leaves m_activated unset, which keeps the two
    // pointer handlers below idle.
    if (!IsHandValid()) {
        DestroyScreen();
        return;
    }
    TutorialPointerAction::Enter(context);
    m_activated = true;
}

// Only the hand ref is dropped. The constructor's subscriptions and a held-back bird outlast the
// step, so a card selection after Exit still gives the bird its input back.
void TutorialSelectCardAction::Exit(AutomationContext&) { m_hand = {}; }

void TutorialSelectCardAction::PlacePointer(Engine::Transform* target) {
    Tutorials::GUITutorialScreen* screen = Screen();
    if (screen == nullptr) return;
    screen->ShowPointer();
    screen->PlacePointerAtTransform(target, static_cast<float>(PointerRotation), m_animationState, 1.0f, true, false);
}

void TutorialSelectCardAction::OnCardPanelBecameVisible(bool isVisible) {
    // The pointer comes back with the card panel only while the step has been entered and its card
    // is still unchosen.
    if (!isVisible || m_cardSelected || !m_activated) return;
    PlacePointer(m_transform.Get());
}

void TutorialSelectCardAction::HandleSlingshotOnScreenChange(bool isOnScreen) {
    if (isOnScreen || m_cardSelected || !m_activated) return;
    if (Tutorials::GUITutorialScreen* screen = Screen()) screen->HidePointer();
}

void TutorialSelectCardAction::HandleShootableAttached(Run::Shootable* shootable) {
    // One bird at most is held at a time, until a selection releases it. Without a valid hand the
    // bird keeps its input, because the player could not pick the wanted card to free it.
    if (shootable == nullptr || !IsHandValid() || m_cardSelected || m_shootableDisabled) return;
    if (SameCard(TutorialCardActionsCardIdentifierOf(shootable), CardName)) return;
    shootable->SetInputDisabled(true);
    m_disabledShootable = Engine::Ref<Run::Shootable>(shootable);
    m_shootableDisabled = true;
}

// Any selection event releases the held bird, even one for a wrong card or with a null bird. A
// wrong bird attached afterwards can be held again.
void TutorialSelectCardAction::HandleShootableSelected(Run::Shootable* shootable) {
    if (shootable != nullptr && SameCard(TutorialCardActionsCardIdentifierOf(shootable), CardName))
        OnCorrectCardSelected();
    if (!m_shootableDisabled) return;
    if (Run::Shootable* held = m_disabledShootable.Get()) held->SetInputDisabled(false);
    m_disabledShootable = {};
    // Kept apart from the ref, so the state resets even when the ref no longer gives a bird.
    m_shootableDisabled = false;
}

void TutorialSelectCardAction::OnCorrectCardSelected() {
    DestroyScreen();
    // Nothing in this class resets this flag, so later panel and attach events leave the pointer
    // and the birds alone.
    m_cardSelected = true;
}

// ---- select a card or a fallback ----

const PropertyTable& TutorialSelectCardOrAnyValidAction::Properties() const {
    using A = TutorialSelectCardOrAnyValidAction;
    static const PropertyTable table = [] {
        PropertyTable properties = SelectCardProperties();
        properties.push_back(Props::TextList<A>("ExcludedCardNamesIfFallback", &A::ExcludedCardNamesIfFallback));
        return properties;
    }();
    return table;
}

// Runs lazily: each step goes on to the next match and then suspends. Two cards with the same
// identifier are yielded twice.
Runtime::Generator<std::string> TutorialSelectCardOrAnyValidAction::GetValidFallbackCardsInHand() {
    Run::Hand* hand = HandComponent();
    if (hand == nullptr) co_return;
    // A copy, because the hand's own list may change while the generator is suspended between two
    // yields.
    const std::vector<Run::CardPtr> snapshot = hand->CardsSnapshot;
    for (const Run::CardPtr& card : snapshot) {
        if (!card) continue;
        std::string identifier = card->CardTemplateIdentifier();
        // The snapshot can list a card that has left the hand, so the hand is asked again.
        if (!hand->HasCardInHand(identifier)) continue;
        const auto& excluded = ExcludedCardNamesIfFallback;
        if (std::find(excluded.begin(), excluded.end(), identifier) != excluded.end()) continue;
        co_yield identifier;
    }
}

bool TutorialSelectCardOrAnyValidAction::IsHandValid() {
    if (TutorialSelectCardAction::IsHandValid()) return true;
    auto fallbacks = GetValidFallbackCardsInHand();
    // begin() runs the generator just to its first yield, so one match is enough. Since CardName
    // itself can be yielded, a hand with only that card, not excluded, is valid here though the
    // base check rejects it.
    return fallbacks.begin() != fallbacks.end();
}

void TutorialSelectCardOrAnyValidAction::Enter(AutomationContext& context) {
    Run::Hand* hand = HandComponent();
    if (hand != nullptr && !hand->HasCardInHand(CardName)) {
        auto fallbacks = GetValidFallbackCardsInHand();
        // Replaced before the base Enter, whose check and later handlers use CardName. If "A" is
        // wanted and the hand holds an excluded "B" and then "C", the name becomes "C". With no
        // fallback it stays "A" and the base Enter closes the screen.
        if (auto first = fallbacks.begin(); first != fallbacks.end()) CardName = *first;
    }
    TutorialSelectCardAction::Enter(context);
    if (!m_activated) return;
    // Undone by OnCorrectCardSelected and not by Exit, so the camera lock lasts until the card is
    // chosen.
    Run::BusSubscriptions::Send(Run::LockCameraEventArgs{true});
    Tutorials::GUITutorialScreen* screen = Screen();
    if (screen != nullptr) {
        screen->SetScreenDarkeningEnabled(true);
        screen->AllowCloseTutorialAfterUserTap(false);
    }
    hand = HandComponent();
    if (hand == nullptr) return;
    hand->SetSelectableCard(CardName);
    Engine::Transform* card = nullptr;
    // Without a card transform the step goes on with no pointer placed on the card, and the
    // selection limit set above still applies.
    if (!hand->TryGetActiveCardTransform(CardName, card) || card == nullptr) return;
    PlacePointer(card);
    Engine::GameObject* shadow = Engine::GameObject::Find(kMeterShadowName);
    // The tip is optional: without the shadow object, only the pointer is shown.
    if (screen != nullptr && shadow != nullptr) {
        screen->PlaceZivAtTransformState(shadow->Transform(), 0.0f, PointerAnimationState::ZIV_A, kTipWords, 9999.0f,
                                         9999.0f, 0.0f, 12);
    }
}

// Reverses the selection limit and the camera lock made in Enter. It also runs for a matching card
// chosen before Enter, as the base handler calls it virtually.
void TutorialSelectCardOrAnyValidAction::OnCorrectCardSelected() {
    TutorialSelectCardAction::OnCorrectCardSelected();
    if (Run::Hand* hand = HandComponent()) hand->ClearSelectableCards();
    Run::BusSubscriptions::Send(Run::LockCameraEventArgs{false});
}

// ---- the slingshot ----

const PropertyTable& TutorialSlingshotAction::Properties() const {
    static const PropertyTable table = PointerProperties();
    return table;
}

void TutorialSlingshotAction::Enter(AutomationContext& context) {
    TutorialPointerAction::Enter(context);
    // Added here and not in a constructor, so an activation before the step starts does not count.
    m_subscriptions.Add<Run::ActivateSlingshotEventArgs>(
        [this](const Run::ActivateSlingshotEventArgs&) { HandleSlingshotActivated(); });
    if (Tutorials::GUITutorialScreen* screen = Screen()) {
        screen->PlacePointerAtTransform(m_transform.Get(), static_cast<float>(PointerRotation), m_animationState, 1.0f,
                                        true, false);
    }
}

void TutorialSlingshotAction::HandleSlingshotActivated() {
    DestroyScreen();
    // The event can arrive between updates, so the flag carries the result to the next Update.
    m_slingshotActivated = true;
}

AutomationAction::Status TutorialSlingshotAction::Update(float, AutomationContext&) {
    return m_slingshotActivated ? Status::Finished : Status::InProgress;
}

// Stops a later activation from closing a screen after this step has ended.
void TutorialSlingshotAction::Exit(AutomationContext&) { m_subscriptions.Clear(); }

}  // namespace Brask::Tezra::StartScreen
