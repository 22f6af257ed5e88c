/*
 * Stores the state it is given; the idle wait yields once and then ends.
 */
#include "rewards/screens/GUIRewardStreakNode.h"

namespace Brask::Tezra::Rewards::Screens {

void GUIRewardStreakNode::InitWithStateAndRotation(NodeState state, float) { m_state = state; }

Engine::Routine GUIRewardStreakNode::WaitUntilRewardIdle() { co_yield nullptr; }

}  // namespace Brask::Tezra::Rewards::Screens
