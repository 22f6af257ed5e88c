/*
 * Gives the card levelling-up presentation access to a run deck card visual and its token meter
 * through a scene reference. The factory builds the visual, fills it from a card and puts on the
 * local player's hat before wrapping it; later calls look the visual up again and yield null, zero
 * or nothing once it is gone.
 */
#include "game/deck/screens/CardMeterVisuals.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/UI.h"
#include "ui/widgets/CardWidgets.h"

namespace Brask::Tezra::GameCard {

Engine::GameObject* CardMeterVisual::VisualObject() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->GameObject() : nullptr;
}

std::shared_ptr<Cards::Card> CardMeterVisual::Card() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->Card : nullptr;
}

UI::GUICardProgressBar* CardMeterVisual::ProgressBar() const {
    auto* view = m_view.Get();
    return view != nullptr ? view->CardProgressBar() : nullptr;
}

Engine::Transform* CardMeterVisual::LevelNumberLabel() const {
    auto* view = m_view.Get();
    if (view == nullptr) return nullptr;
    // The label is looked up on each call and may be missing on a living visual, so null does not
    // prove that the visual is gone.
    Engine::Widgets::Label* label = view->GetCardVisualBackgroundController().LevelNumberLabel();
    return label != nullptr ? label->Transform() : nullptr;
}

int32_t CardMeterVisual::GetRenderQueue() const {
    auto* view = m_view.Get();
    // Zero stands for a missing visual and cannot be told from an actual queue of 0.
    return view != nullptr ? view->GetRenderQueue() : 0;
}

void CardMeterVisual::SetRenderQueue(int32_t renderQueue) {
    if (auto* view = m_view.Get()) view->SetRenderQueue(renderQueue);
}

void CardMeterVisual::PlayLevelUpAnimation() {
    // ProgressBar covers both a lost visual and one without a bar.
    if (UI::GUICardProgressBar* bar = ProgressBar()) bar->PlayAnimation("LevelUp");
}

std::shared_ptr<Flock::ICardMeterVisual> CardMeterVisualFactory::Create(Engine::Transform* parent,
                                                                        std::shared_ptr<Cards::Card> card,
                                                                        int32_t bonusScoreMultiplier,
                                                                        int32_t renderQueue) {
    auto* view = Tezra::UI::UI::Create<Tezra::Run::CardVisual>(parent);
    if (view == nullptr) return nullptr;
    view->Reset();
    Tezra::Run::CardVisual::Context context;
    context.Card = std::move(card);
    context.BonusScoreMultiplier = bonusScoreMultiplier;
    context.RenderQueue = renderQueue;
    // True asks for the meter, which ProgressBar and the level-up animation use later. The card
    // goes in here, ahead of the hat reload, which returns at once while the visual has no card.
    view->Init(context, true);
    // The local player's hat of the bird, as on every card button.
    CardButtonVisual(view).ReloadHatDisplay(nullptr);
    return std::make_shared<CardMeterVisual>(view);
}

}  // namespace Brask::Tezra::GameCard
