#pragma once
// How the handout screen shows a hat the player already owned and that was turned into another
// reward: the hat's big card at the hat's tier, then the card's replacement with the other reward.
// The screen then shows the other reward on its own. Continue does not speed it up.
//
// The card's render queue is the template's m_renderQueue.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Rewards::Mapping {
class CostumeReplacementContext;
}

namespace Brask::Tezra::Costumes {

class CostumeReplacementRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr float CardScale = 1.8f;

    // Kept, never read: the replacement runs to its end whatever the player presses.
    void SetFastForward(bool value) override { m_fastForward = value; }
    // ArgumentException "CostumeReplacementRewardVisualization initialized with invalid reward" for a
    // reward that is not a costume replacement of a hat reward.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    // The hat's card (at the evolution's target tier, or Basic) and its replacement; ends with it.
    Engine::Routine Visualize() override;

    Engine::Ref<Engine::ScaleTween> m_introTween;
    Engine::Ref<Engine::Transform> cardParent;
    Engine::Ref<Engine::ScaleTween> cardTween;
    int32_t m_renderQueue = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_introTween", s.m_introTween);
        v("cardParent", s.cardParent);
        v("cardTween", s.cardTween);
        v("m_renderQueue", s.m_renderQueue);
    }

private:
    std::shared_ptr<Rewards::Mapping::CostumeReplacementContext> m_costumeReplacementContext;
    bool m_fastForward = false;
};

// Registers the visualization with the component registry.
void RegisterCostumeReplacementRewardVisualizationComponents();

}  // namespace Brask::Tezra::Costumes
