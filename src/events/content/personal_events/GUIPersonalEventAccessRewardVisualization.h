#pragma once
// The reward hand-out of a personal live event's access: the reward art with a title and a text
// that stay until the player moves on, then fade out quickly.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Engine {
class GameObject;
class Transform;
class Tweener;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Events::Content {

class GUIPersonalEventAccessRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    bool FastForward() const { return m_fastForward; }
    void SetFastForward(bool value) override { m_fastForward = value; }
    // The reward art comes from the service locator's; without one only the texts show.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    // Waits until the hand-out screen moves on, then hides the texts and resets.
    Engine::Routine Visualize() override;
    Engine::Routine HideText();
    void Reset();

    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_title", s.m_title);
        v("m_description", s.m_description);
        v("m_tweens", s.m_tweens);
        v("m_rewardContentParent", s.m_rewardContentParent);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_description;
    std::vector<Engine::Ref<Engine::Tweener>> m_tweens;
    Engine::Ref<Engine::Transform> m_rewardContentParent;
    bool m_fastForward = false;
    Rewards::RewardPtr m_reward;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
};

}  // namespace Brask::Tezra::Events::Content
