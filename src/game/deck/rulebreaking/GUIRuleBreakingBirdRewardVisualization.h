#pragma once
// How the handout screen shows a rule-breaking bird: its container with the bird's card and the
// card's countdown stay until the player continues, then the container goes.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra::Cards::RuleBreaking {

class RuleBreakingBirdReward;

class GUIRuleBreakingBirdRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr int32_t BIRD_RENDER_QUEUE = 4120;

    void SetFastForward(bool value) override { m_fastForward = value; }
    // ArgumentException "Reward is not of type RuleBreakingBirdReward" for any other reward. The
    // container comes from the reward art of the service locator (Medium, with art, at
    // BIRD_RENDER_QUEUE, under rewardContentParent); its RuleBreakingBirdDisplaySetter shows the
    // bird's card with its timer.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    // Never ends by itself: once FastForward is set it clears the flag and the container goes.
    Engine::Routine Visualize() override;
    Engine::GameObject* Container() const { return m_rewardContainer.Get(); }
    bool FastForward() const { return m_fastForward; }

    Engine::Ref<Engine::Transform> rewardContentParent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardContentParent", s.rewardContentParent);
    }

private:
    bool m_fastForward = false;
    std::shared_ptr<RuleBreakingBirdReward> m_reward;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
};

}  // namespace Brask::Tezra::Cards::RuleBreaking
