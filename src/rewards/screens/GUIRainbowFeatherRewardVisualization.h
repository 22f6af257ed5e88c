#pragma once
// Rainbow feathers go to the bird the player picks: the visualization lays out
// every bird card the player can obtain (birds not owned caged and locked),
// waits for a tap on an owned card, feeds the feathers into it as tokens and
// only then tells the reward which bird gets them. Continue speeds the token
// transfer up; before a pick it does nothing. While it is shown the gems bar
// of the player info is set aside, and it comes back however the
// visualization ends, its destruction included.
//
// The flock's cards, layout, card parents and feeder come from the flock port in
// the service locator; the running events from the event controller there.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra::Flock {
class IRainbowCardButton;
class IRainbowCardFeeder;
class IRainbowFeatherFlock;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Rewards::Classes {
class RainbowFeatherReward;
}

namespace Brask::Tezra::Rewards::Screens {

class GUIRainbowFeatherRewardVisualization final : public UI::GUIRewardVisualization {
public:
    GUIRainbowFeatherRewardVisualization();
    ~GUIRainbowFeatherRewardVisualization() override;

    void SetFastForward(bool value) override { m_fastForward = value; }
    // InvalidCastException for a reward that is not rainbow feathers. Clears
    // what the previous reward left, shows the event panels, lays the cards
    // out and sets the gems bar aside.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // Intro, the wait for a bird to be fed, outro, reset.
    Engine::Routine Visualize() override;
    // A locked card shows its bird's unlock information; the first owned card
    // tapped is fed; taps while feeding or after a pick are ignored.
    void OnCardClicked(Flock::IRainbowCardButton& card);

    const std::vector<std::shared_ptr<Flock::IRainbowCardButton>>& CardButtons() const { return m_cards; }
    bool HasSelected() const noexcept { return m_hasSelected; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_selectTween", s.m_selectTween);
        v("m_highlightTween", s.m_highlightTween);
        v("m_cardHighlighterContainer", s.m_cardHighlighterContainer);
        v("m_cardFeedingParent", s.m_cardFeedingParent);
        v("m_cardFeeder", s.m_cardFeeder);
        v("m_tweenScaleSelected", s.m_tweenScaleSelected);
        v("m_flock", s.m_flock);
        v("m_flockScaleTween", s.m_flockScaleTween);
        v("m_rewardAnimator", s.m_rewardAnimator);
        v("m_fromRewardTween", s.m_fromRewardTween);
        v("m_fromRewardTweenScale", s.m_fromRewardTweenScale);
        v("m_amountLabel", s.m_amountLabel);
        v("m_eventPlayTween", s.m_eventPlayTween);
        v("m_cardsRenderQueue", s.m_cardsRenderQueue);
        v("m_rainbowFeatherEventPanel", s.m_rainbowFeatherEventPanel);
        v("m_rainbowFeatherEventPanelWithFeatherFrenzy", s.m_rainbowFeatherEventPanelWithFeatherFrenzy);
        v("m_featherFrenzyEventPanel", s.m_featherFrenzyEventPanel);
        v("m_featherFrenzyEventLabel", s.m_featherFrenzyEventLabel);
    }

    Engine::Ref<Engine::PlayTween> m_selectTween;
    Engine::Ref<Engine::PlayTween> m_highlightTween;
    Engine::Ref<Engine::Transform> m_cardHighlighterContainer;
    Engine::Ref<Engine::Transform> m_cardFeedingParent;
    // The object whose card feeder fills the chosen card.
    Engine::Ref<Engine::GameObject> m_cardFeeder;
    // One per layout slot: its transform is the slot, its tween enlarges that slot's card.
    std::vector<Engine::Ref<Engine::ScaleTween>> m_tweenScaleSelected;
    Engine::Ref<Engine::GameObject> m_flock;
    Engine::Ref<Engine::ScaleTween> m_flockScaleTween;
    Engine::Ref<Engine::Animator> m_rewardAnimator;
    Engine::Ref<Engine::PositionTween> m_fromRewardTween;
    Engine::Ref<Engine::ScaleTween> m_fromRewardTweenScale;
    Engine::Ref<Engine::Widgets::Label> m_amountLabel;
    Engine::Ref<Engine::PlayTween> m_eventPlayTween;
    int32_t m_cardsRenderQueue = 4760;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherEventPanel;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherEventPanelWithFeatherFrenzy;
    Engine::Ref<Engine::GameObject> m_featherFrenzyEventPanel;
    Engine::Ref<Engine::Widgets::Label> m_featherFrenzyEventLabel;

    // The card parents, one per layout slot: collected by Initialize from the bird card transforms
    // component of this object.
    const std::vector<Engine::Ref<Engine::Transform>>& BirdCardParents() const { return m_birdCardTransforms; }

protected:
    void OnDestroy() override;

private:
    class GemsBarAside;

    void ShowEventPanels();
    void HideEventPanels();
    Engine::Routine Intro();
    Engine::Routine FeedSelected(Engine::Ref<GUIRainbowFeatherRewardVisualization> self);
    Engine::Routine PostDealSound();
    void PlayEventGroup(int32_t group, bool forward);

    std::shared_ptr<Classes::RainbowFeatherReward> m_reward;
    Tezra::UI::UIInteractionLayer* m_layer = nullptr;
    std::shared_ptr<Flock::IRainbowFeatherFlock> m_flockCards;
    std::shared_ptr<Flock::IRainbowCardFeeder> m_feeder;
    std::vector<Engine::Ref<Engine::Transform>> m_birdCardTransforms;
    std::vector<std::shared_ptr<Flock::IRainbowCardButton>> m_cards;
    std::shared_ptr<Flock::IRainbowCardButton> m_selectedCard;
    int32_t m_selectedOldRenderQueue = 0;
    bool m_hasSelected = false;
    bool m_fastForward = false;
    bool m_rainbowSwapRunning = false;
    bool m_frenzyRunning = false;
    std::unique_ptr<GemsBarAside> m_gemsBarAside;
};

}  // namespace Brask::Tezra::Rewards::Screens
