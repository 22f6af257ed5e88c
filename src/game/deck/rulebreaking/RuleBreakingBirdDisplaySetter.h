#pragma once
// Shows a rule-breaking bird reward as the bird's card: on the rule-breaking offer with its duration
// and an info button that opens the bird's description popup, or in the handout with the card's
// countdown to the expiry.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/RewardDisplay.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Run {
class CardVisual;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Cards::RuleBreaking {

class RuleBreakingBirdReward;

class RuleBreakingBirdDisplaySetter final : public KXBehaviour, public Rewards::UI::IRewardDisplaySetter {
public:
    // The card's render queue when none above 0 is given.
    static constexpr int32_t BIRD_RENDER_QUEUE = 3910;

    // ArgumentException "Reward is not of type RuleBreakingBirdReward" for any other reward.
    void Init(const Rewards::IReward& reward, int32_t renderQueue,
              const Rewards::RewardDisplayContext& context) override;
    void CreateCardWithOfferVisuals(const std::string& duration, bool showInfoButton,
                                    std::shared_ptr<UI::UIInteractionLayer> layer);
    void CreateCardWithTimer();
    // A card of the reward's bird at max level 1 and no tokens, flagged rule-breaking (and showing the
    // countdown when `hasTimer`); the shootable template stays the catalogue's. None (logged) when
    // the card catalogue does not know the bird.
    std::shared_ptr<Card> CreateCard(const RuleBreakingBirdReward& reward, bool hasTimer);
    // Fills the card view; a missing card leaves it as it is.
    void CreateCardVisual(const std::shared_ptr<Card>& card);
    void SetDurationLabel(const std::string& duration);
    Runtime::Task<void> OpenInfoPopupAsync();

    Engine::Ref<Run::CardVisual> cardVisual;
    Engine::Ref<Engine::Widgets::Label> durationLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("cardVisual", s.cardVisual);
        v("durationLabel", s.durationLabel);
    }

private:
    std::shared_ptr<const RuleBreakingBirdReward> m_reward;
    int32_t m_renderQueue = 0;
};

}  // namespace Brask::Tezra::Cards::RuleBreaking
