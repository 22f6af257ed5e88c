#pragma once
// Marks the rule-broken selected bird's card in the deck-building popup opened from the tower-climb
// screen: an effect overlay and a highlight sit on the card that holds the bird, their render queues
// 10 above the card's, and follow the bird when two cards exchange their contents. Nothing happens
// while the bird is not rule-broken. A missing overlay or highlight asset is logged and that popup
// shows nothing.
//
// Main thread only. The overlay and highlight copies of each Show belong to the card they are on.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "flock/deck/DeckCardPresentation.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class SetRenderQueue;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRuleBreakingProvider;

class PowerGrindRuleBreakingVisualModifier final : public Flock::ICardVisualModifier {
public:
    static constexpr int32_t RENDER_QUEUE_OFFSET = 10;
    static constexpr const char* RULE_BREAKING_CARD_FX_PATH = "RuleBreakingCard_FX";
    static constexpr const char* RULE_BREAKING_CARD_HIGHLIGHT_PATH =
        "Events/Content/PowerGrind/PowerGrindRuleBrokenHighlight";
    static constexpr const char* RESET_TRIGGER = "Reset";

    // ArgumentNullException without either.
    PowerGrindRuleBreakingVisualModifier(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                         std::shared_ptr<PowerGrindRuleBreakingProvider> ruleBreakingProvider);

    // The bird whose card is marked: the selected bird, set before the popup opens.
    void UpdateBirdId(std::string birdId) { m_birdId = std::move(birdId); }

    void Show(const std::vector<std::shared_ptr<Flock::ICardPresenter>>& cardPresenters) override;
    void OnPress(Flock::ICardPresenter& selectedCardPresenter) override;
    void Swap(Flock::ICardPresenter& oldCardPresenter, Flock::ICardPresenter& newCardPresenter) override;
    void Hide(Flock::ICardPresenter& oldCardPresenter, Flock::ICardPresenter& newCardPresenter) override;

    // The copies of the last Show; empty before it or after a missing asset.
    Engine::Transform* Overlay() const;
    Engine::Animator* Highlight() const;

private:
    bool HoldsBird(const Flock::ICardPresenter& presenter) const;
    void MoveOverlayTo(Flock::ICardPresenter& presenter);
    void SetRenderQueues(int32_t renderQueue);
    void SetShown(bool shown);

    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<PowerGrindRuleBreakingProvider> m_powerGrindRuleBreakingProvider;
    std::string m_birdId;
    Engine::Ref<Engine::Transform> m_ruleBreakingCardOverlay;
    Engine::Ref<Engine::Animator> m_ruleBreakingCardHighlightAnimator;
    std::vector<Engine::Ref<::Brask::Tezra::UI::SetRenderQueue>> m_setRenderQueues;
};

}  // namespace Brask::Tezra::PowerGrind
