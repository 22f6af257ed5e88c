#pragma once
// How the handout screen shows a rule-breaking extra card: its container and the received text stay
// until the player continues, then the text fades out (on real time) and the container goes.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Cards::ExtraCards {

class RuleBreakingExtraCard;

class GUIRuleBreakingExtraCardRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr const char* LOCALIZATION_KEY = "Extra-Card-DC-GRX-Reward";
    static constexpr int32_t RENDER_QUEUE_OFFSET = 50;

    void SetFastForward(bool value) override { m_fastForward = value; }
    // The container comes from the reward art of the service locator, the text's adapter from there too.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    // Never ends by itself: once FastForward is set the text fades out and the container goes.
    Engine::Routine Visualize() override;
    Engine::GameObject* Container() const { return m_container.Get(); }
    bool FastForward() const { return m_fastForward; }

    Engine::Ref<Engine::Widgets::Label> receivedText;
    Engine::Ref<Engine::AlphaTween> textTweenOut;
    Engine::Ref<Engine::AlphaTween> textTweenIn;
    Engine::Ref<Engine::Transform> rewardContentParent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("receivedText", s.receivedText);
        v("textTweenOut", s.textTweenOut);
        v("textTweenIn", s.textTweenIn);
        v("rewardContentParent", s.rewardContentParent);
    }

private:
    Engine::Routine HideText();
    void Reset();

    bool m_fastForward = false;
    std::shared_ptr<RuleBreakingExtraCard> m_reward;
    Engine::Ref<Engine::GameObject> m_container;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::Cards::ExtraCards
