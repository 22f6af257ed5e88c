#pragma once
// How the handout screen shows event tickets: the tickets' container and their name, the reward
// sound, and the player info bar's ticket bar counting up to the event's new ticket count; the
// container goes when the player continues.
//
// The reward art, the event bus and the ticket bar come from the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra::Events {
class EventTicketReward;
class IEventTicketBar;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Rewards::Screens {

class GUIEventTicketRewardVisualization final : public UI::GUIRewardVisualization {
public:
    static constexpr int32_t RENDER_QUEUE_OFFSET = 50;

    void SetFastForward(bool value) override { m_fastForward = value; }
    // InvalidCastException "Reward is not an EventTicketReward" for any other reward.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // The sound, the bar's count from (count after − amount) to the count after; never ends by
    // itself: once FastForward is set the container goes.
    Engine::Routine Visualize() override;
    Engine::GameObject* Container() const { return m_rewardContainer.Get(); }

    Engine::Ref<Engine::Transform> rewardContentParent;
    Engine::Ref<Engine::Widgets::Label> recievedText;
    Engine::Ref<Engine::AlphaTween> textTweenOut;
    Engine::Ref<Engine::AlphaTween> textTweenIn;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardContentParent", s.rewardContentParent);
        v("recievedText", s.recievedText);
        v("textTweenOut", s.textTweenOut);
        v("textTweenIn", s.textTweenIn);
    }

private:
    bool m_fastForward = false;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    std::shared_ptr<Events::EventTicketReward> m_reward;
    std::shared_ptr<Events::IEventTicketBar> m_eventTicketBar;
};

}  // namespace Brask::Tezra::Rewards::Screens
