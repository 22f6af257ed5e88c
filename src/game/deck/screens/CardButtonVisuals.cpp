/*
 * Connects the flock's card button to the run deck's card visual: each call looks up the visual
 * through a scene reference and passes the request on, or returns null where a result is expected
 * and the visual is gone. Contexts are widened to the run deck's own type on the way, and the hat
 * display is put together here from the costume services. The factories at the end build the
 * visual and the unlock animator, and CardVisualOf goes the other way, from a button back to its
 * card visual.
 */
#include "game/deck/screens/CardButtonVisuals.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/power/BirdPower.h"
#include "game/deck/power/RecommendedBirdLabel.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/deck/unlock/BirdUnlockFlow.h"
#include "player/controller/PlayerController.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/UI.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::GameCard {

namespace {

// Returns a copy in the run deck's type. A context that already is of that type is copied whole;
// building it from the base reference in that case would drop what the derived type adds.
Tezra::Run::CardVisual::Context Full(const Flock::CardVisualContext& context) {
    if (const auto* full = dynamic_cast<const Tezra::Run::CardVisual::Context*>(&context)) return *full;
    return Tezra::Run::CardVisual::Context(context);
}

}  // namespace

CardButtonVisual::CardButtonVisual(Tezra::Run::CardVisual* view) : m_view(view) {}

// The reference is read once into a local and tested, the pattern of the whole class. The pointer
// is not kept between calls, as the visual can be destroyed in the meantime.
Engine::GameObject* CardButtonVisual::VisualObject() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->GameObject() : nullptr;
}

void CardButtonVisual::Reset() {
    if (auto* view = m_view.Get()) view->Reset();
}

void CardButtonVisual::Init(const Flock::CardVisualContext& context, bool createMeter) {
    if (auto* view = m_view.Get()) view->Init(Full(context), createMeter);
}

void CardButtonVisual::ClearCardFront() {
    if (auto* view = m_view.Get()) view->SetCardFront(nullptr);
}

UI::GUI::AnimatedButton* CardButtonVisual::UnlockButton() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->UnlockButton() : nullptr;
}

UI::GUI::AnimatedButton* CardButtonVisual::InfoButton() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->InfoButton() : nullptr;
}

void CardButtonVisual::UpdateCardData(const Flock::CardVisualContext& context) {
    if (auto* view = m_view.Get()) view->UpdateCardData(Full(context));
}

// Swaps the card alone, through the overload that takes a card; the rest of the context is not
// passed again.
void CardButtonVisual::ShowCard(std::shared_ptr<Cards::Card> card) {
    if (auto* view = m_view.Get()) view->UpdateCardData(std::move(card));
}

void CardButtonVisual::SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) {
    if (auto* view = m_view.Get()) view->SetVisualLevel(level, bonusScoreMultiplier);
}

// A null user means the local player. The two branches ask different services, and the hat is
// applied only once the customizations have been fetched.
void CardButtonVisual::ReloadHatDisplay(const Player::TEZRAUser* user) {
    auto* view = m_view.Get();
    // The bird id is read from the card, so a visual that has no card yet is left as it is.
    if (view == nullptr || !view->Card) return;
    const std::string birdId = view->Card->CardTemplateIdentifier();
    if (user != nullptr) {
        auto otherPlayerCostumes = ::ServiceLocator<Costumes::IDeckCostumeControllerFactory>::Service();
        if (!otherPlayerCostumes) {
            Engine::Debug::LogWarning("No costume controller for other players: the card of " + birdId +
                                      " shows no hat");
            return;
        }
        // The controller is a temporary made for this one user; the result is held by value and
        // outlasts it.
        const Gameplay::Birds::CustomizationInfo info =
            otherPlayerCostumes->CreateCostumeController(*user)->LoadPlayerCustomizationAssets(birdId);
        view->ReloadCustomizations(&info);
        // Only another player's card gets its flock power sprite from the best costume; the local
        // branch leaves the sprite alone.
        view->UpdateFlockPowerSprite(info.bestCostumeId);
        return;
    }
    auto costumes = ::ServiceLocator<Costumes::IEquippedCostumeProvider>::Service();
    // Returns without a warning, unlike the branch for another player.
    if (!costumes) return;
    const Costumes::CostumePartId part = costumes->GetEquippedPartForBird(birdId);
    const Costumes::CustomizationInfo owned = costumes->LoadPlayerOwnedCustomizationsFor(part);
    // The owned costume data is of another type than the one the card visual takes, so its parts
    // are converted and joined with the id of the equipped set.
    const Gameplay::Birds::CustomizationInfo info(Tezra::Run::ShootableFactory::ToCustomizations(owned), part.SetId, "",
                                                  0.0f);
    // The visual gets the address of a local, which is valid only until this function returns.
    view->ReloadCustomizations(&info);
}

void CardButtonVisual::SetRenderQueue(int32_t renderQueue) {
    if (auto* view = m_view.Get()) view->SetRenderQueue(renderQueue);
}

void CardButtonVisual::FlipLevelNumber() {
    if (auto* view = m_view.Get()) view->FlipLevelNumber();
}

void CardButtonVisual::Lock() {
    if (auto* view = m_view.Get()) view->Lock();
}

void CardButtonVisual::Focus() {
    if (auto* view = m_view.Get()) view->Focus();
}

void CardButtonVisual::UnFocus() {
    if (auto* view = m_view.Get()) view->UnFocus();
}

void CardButtonVisual::Bounce(bool isLocked) {
    if (auto* view = m_view.Get()) view->Bounce(isLocked);
}

void CardButtonVisual::HideButtons() {
    if (auto* view = m_view.Get()) view->HideButtons();
}

void CardButtonVisual::ShowRecommendationLabel(::KXBehaviour* label, Engine::Transform* buttonTransform) {
    auto* view = m_view.Get();
    auto* recommended = dynamic_cast<Cards::RecommendedBirdLabel*>(label);
    // The cast gives null both for a null label and for a behaviour of another kind, so one test
    // covers the two.
    if (view == nullptr || recommended == nullptr) return;
    recommended->ShowLabel(view->GetCardVisualBackgroundController(), buttonTransform);
}

Engine::Animator* CardButtonVisual::CardFrontAnimator() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->CardfrontAnimator() : nullptr;
}

Engine::Transform* CardButtonVisual::BirdModelHolder() const {
    auto* view = m_view.Get();
    // Null when the visual is gone and also while it has no card front, so a caller must test the
    // result even on a living visual.
    Engine::GameObject* front = view != nullptr ? view->CardFront() : nullptr;
    return front != nullptr ? front->Transform() : nullptr;
}

Engine::Transform* CardButtonVisual::PanelTransform() const {
    auto* view = m_view.Get();
    if (view == nullptr) return nullptr;
    auto* panel = view->m_panel.Get();
    // Without a panel the visual's own transform stands in, so null here means that the visual
    // itself is gone.
    return panel != nullptr ? panel->GameObject()->Transform() : view->Transform();
}

void CardButtonVisual::SetTokenAmountVisible(bool visible) {
    auto* view = m_view.Get();
    // The bar is null when either the visual or its progress bar is missing.
    if (auto* bar = view != nullptr ? view->CardProgressBar() : nullptr) bar->SetExpAmountVisible(visible);
}

void CardButtonVisual::UpdateTokens(int32_t bonusScoreMultiplier) {
    if (auto* view = m_view.Get()) view->UpdateTokens(bonusScoreMultiplier);
}

void CardButtonVisual::UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier) {
    if (auto* view = m_view.Get()) view->UpdateBackgroundLevelNumber(level, bonusScoreMultiplier);
}

void CardButtonVisual::SetSelected(bool selected) {
    if (auto* view = m_view.Get()) view->SetSelected(selected, true);
}

Flock::GUIBirdCage* CardButtonVisual::CreateCage(int32_t renderQueue) {
    auto* view = m_view.Get();
    return view != nullptr ? CardVisualExtensions::CreateCage(*view, renderQueue) : nullptr;
}

std::shared_ptr<Flock::ICardUnlockAnimator> CardUnlockAnimatorFactory::Create(Flock::GUIBirdCage* cage,
                                                                              Flock::CardButton* cardButton) {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // Without a player controller the animator is still made, but with null multipliers.
    std::shared_ptr<Cards::ICardBonusMultipliers> multipliers =
        player ? std::make_shared<Cards::PlayerCardBonusMultipliers>(player) : nullptr;
    return std::make_shared<Cards::Unlock::BirdUnlockAnimator>(cage, cardButton, multipliers);
}

std::shared_ptr<Flock::ICardButtonVisual> CardButtonVisualFactory::Create(Engine::Transform* parent) {
    auto* view = Tezra::UI::UI::Create<Tezra::Run::CardVisual>(parent);
    // Tested before wrapping: a wrapper around null would pass a caller's null check and then
    // ignore its calls.
    if (view == nullptr) return nullptr;
    return std::make_shared<CardButtonVisual>(view);
}

Tezra::Run::CardVisual* CardVisualOf(const Flock::CardButton& button) {
    // Casting a null visual gives null. The result is also null when the button still has its
    // wrapper but the wrapped visual was destroyed, because View reads the scene reference.
    auto* visual = dynamic_cast<CardButtonVisual*>(button.CardVisual());
    return visual != nullptr ? visual->View() : nullptr;
}

}  // namespace Brask::Tezra::GameCard
