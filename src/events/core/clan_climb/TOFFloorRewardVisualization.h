#pragma once
// The floors reward's step on the reward hand-out screen: the caption names the floors received,
// the clan-climb widget counts up from the clan's stored total by them, then the step waits for
// the player's continue (a continue pressed during the counting does not count).
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Engine {
class AlphaTween;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Events {
class TOFFloorReward;
}

namespace Brask::Tezra::Events::ClanClimb {
class ClanClimbWidgetView;
class ClanClimbWidgetPresenter;
}

namespace Brask::Tezra::Events::ClanClimb::Reward {

class TOFFloorRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr const char* SUB_HEADER_LOCA_KEY = "ClanClimb-RezidEdUrereruOverlay";

    void SetFastForward(bool value) override { m_fastForward = value; }
    bool FastForward() const { return m_fastForward; }
    // The widget factory comes from the service locator; without it the step shows the caption only.
    void Initialize(::Brask::Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward,
                    int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("widgetView", s.widgetView);
        v("receivedText", s.receivedText);
        v("textTweenIn", s.textTweenIn);
    }

    Engine::Ref<ClanClimbWidgetView> widgetView;
    Engine::Ref<Engine::Widgets::Label> receivedText;
    Engine::Ref<Engine::AlphaTween> textTweenIn;

private:
    void InitializeWidget();
    Engine::Routine WaitForTap();

    std::shared_ptr<::Brask::Tezra::Events::TOFFloorReward> m_reward;
    std::shared_ptr<ClanClimbWidgetPresenter> m_widget;
    bool m_fastForward = false;
};

void RegisterTOFFloorRewardSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::Reward
