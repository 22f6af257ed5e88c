#pragma once
// The run deck's card visual as the flock's card button drives it, and the factory the button
// finds in the service locator. Game code reaches the card visual of a button with CardVisualOf.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "flock/cards/CardButton.h"
#include "game/deck/views/CardVisual.h"

namespace Brask::Tezra::GameCard {

// Forwards to one card visual; calls after the visual is gone do nothing.
class CardButtonVisual final : public Flock::ICardButtonVisual {
public:
    explicit CardButtonVisual(Tezra::Run::CardVisual* view);
    Tezra::Run::CardVisual* View() const { return m_view.Get(); }

    Engine::GameObject* VisualObject() const override;
    void Reset() override;
    void Init(const Flock::CardVisualContext& context, bool createMeter) override;
    void ClearCardFront() override;
    UI::GUI::AnimatedButton* UnlockButton() const override;
    UI::GUI::AnimatedButton* InfoButton() const override;
    void UpdateCardData(const Flock::CardVisualContext& context) override;
    void ShowCard(std::shared_ptr<Cards::Card> card) override;
    void SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) override;
    // The local player's hat comes from the equipped costume provider of the service locator;
    // another player's from a costume controller the service locator's factory makes for them
    // (none without a factory, with a warning).
    void ReloadHatDisplay(const Player::TEZRAUser* user) override;
    void SetRenderQueue(int32_t renderQueue) override;
    void FlipLevelNumber() override;
    void Lock() override;
    void Focus() override;
    void UnFocus() override;
    void Bounce(bool isLocked) override;
    void HideButtons() override;
    void ShowRecommendationLabel(::KXBehaviour* label, Engine::Transform* buttonTransform) override;
    Engine::Animator* CardFrontAnimator() const override;
    // The card front.
    Engine::Transform* BirdModelHolder() const override;
    Engine::Transform* PanelTransform() const override;
    void SetTokenAmountVisible(bool visible) override;
    void UpdateTokens(int32_t bonusScoreMultiplier) override;
    void UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier) override;
    void SetSelected(bool selected) override;
    // Over the visual's parent object, padlock not scaled.
    Flock::GUIBirdCage* CreateCage(int32_t renderQueue) override;

private:
    Engine::Ref<Tezra::Run::CardVisual> m_view;
};

// The bird unlock animator over a caged card, with the local player's multipliers of the service
// locator's player controller.
class CardUnlockAnimatorFactory final : public Flock::ICardUnlockAnimatorFactory {
public:
    std::shared_ptr<Flock::ICardUnlockAnimator> Create(Flock::GUIBirdCage* cage,
                                                       Flock::CardButton* cardButton) override;
};

// Builds the card visual's template under the parent.
class CardButtonVisualFactory final : public Flock::ICardButtonVisualFactory {
public:
    std::shared_ptr<Flock::ICardButtonVisual> Create(Engine::Transform* parent) override;
};

// The run deck's card visual of the button; null when it has none or another kind.
Tezra::Run::CardVisual* CardVisualOf(const Flock::CardButton& button);

}  // namespace Brask::Tezra::GameCard
