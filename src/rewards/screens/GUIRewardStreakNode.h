#pragma once
// A node of a reward streak track. Only its state is kept; its animations
// and art placement do nothing in this client.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards::Screens {

enum class NodeState : int32_t { Passed = 0, Active = 1, Inactive = 2, Next = 3, Last = 4 };
TEZRA_ENUM(NodeState, Passed, Active, Inactive, Next, Last)

class GUIRewardStreakNode final : public Engine::Behaviour {
public:
    NodeState State() const { return m_state; }
    void SetState(NodeState state) { m_state = state; }
    // The rotation is not used.
    void InitWithStateAndRotation(NodeState state, float rotation);
    // Ends after one frame.
    Engine::Routine WaitUntilRewardIdle();

    void InitRewardArt(const RewardPtr&) {}
    void ShowReward() {}
    void SetBulbScale(float) {}
    void SetBulbPosition(Engine::Vector3) {}
    void RepositionRewardContainer() {}
    void PlayNodeClearAnimation() {}
    void PlayNodeClearedIdleAnimation() {}
    void PlayNodeFailAnimation() {}
    void PlayNodeActivatedAnimation() {}
    void PlayNodeActiveIdleAnimation() {}
    void PlayRewardActiveIdleAnimation() {}
    void PlayRewardIntroAnimation() {}
    void PlayRewardIntroLargeAnimation() {}
    void TweenOutRewardArt() {}
    void TweenInRewardArt() {}
    void PlayNodeHideAnimation() {}

private:
    NodeState m_state = NodeState::Passed;
};

}  // namespace Brask::Tezra::Rewards::Screens
