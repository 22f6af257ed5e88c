#pragma once
// The run deck's card visual with its token meter, as the flock's card levelling-up presentation
// draws it, and the factory the presentation finds in the service locator.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "flock/ports/game/CardMeterVisual.h"
#include "game/deck/views/CardVisual.h"

namespace Brask::Tezra::GameCard {

// Forwards to one card visual; calls after the visual is gone do nothing.
class CardMeterVisual final : public Flock::ICardMeterVisual {
public:
    explicit CardMeterVisual(Tezra::Run::CardVisual* view) : m_view(view) {}

    Engine::GameObject* VisualObject() const override;
    std::shared_ptr<Cards::Card> Card() const override;
    UI::GUICardProgressBar* ProgressBar() const override;
    Engine::Transform* LevelNumberLabel() const override;
    int32_t GetRenderQueue() const override;
    void SetRenderQueue(int32_t renderQueue) override;
    // The meter's "LevelUp" animation on the visual.
    void PlayLevelUpAnimation() override;

private:
    Engine::Ref<Tezra::Run::CardVisual> m_view;
};

// Builds the card visual's template under the parent, with the local player's hat of the bird.
class CardMeterVisualFactory final : public Flock::ICardMeterVisualFactory {
public:
    std::shared_ptr<Flock::ICardMeterVisual> Create(Engine::Transform* parent, std::shared_ptr<Cards::Card> card,
                                                    int32_t bonusScoreMultiplier, int32_t renderQueue) override;
};

}  // namespace Brask::Tezra::GameCard
