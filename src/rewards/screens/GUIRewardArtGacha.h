#pragma once
// The art of a gacha chest: idle until opened, then the opening animation
// (its own for a legendary chest).
//
// Main thread only.

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards::Screens {

class GUIRewardArtGacha final : public Engine::Behaviour {
public:
    // Seconds.
    float m_openAnimationDuration = 0.0f;
    Engine::Ref<Engine::Animator> m_animator;
    // Seconds from the end of the opening to the deactivation.
    float m_durationUntilRemove = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_openAnimationDuration", s.m_openAnimationDuration);
        v("m_animator", s.m_animator);
        v("m_durationUntilRemove", s.m_durationUntilRemove);
    }

    // Remembers the chest's type and plays "GachaIdle 0".
    void Init(GameServer::Common::Models::Rewards::RewardType gachaType);
    float GetDelay() const { return m_openAnimationDuration; }
    GameServer::Common::Models::Rewards::RewardType GachaType() const { return m_gachaType; }
    // Fires "OpenGachaLegendaryAndStayOpen" for a legendary chest, else
    // "OpenGachaAndStayOpen"; after the opening calls `onDone` (when given);
    // after the removal delay deactivates `rewardObject` when asked. Waits in
    // scaled time.
    Engine::Routine OpenFlow(Engine::GameObject* rewardObject, std::function<void()> onDone, bool deactivate);

private:
    GameServer::Common::Models::Rewards::RewardType m_gachaType =
        GameServer::Common::Models::Rewards::RewardType::FreeGacha;
};

}  // namespace Brask::Tezra::Rewards::Screens
