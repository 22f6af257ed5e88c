#pragma once
// The out-of-birds offer's block of the tower climb's rewards at stake: one medium reward widget
// with its art and amount per reward, in order, under the rewards parent its template places.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindOutOfBirdsContentView final : public KXBehaviour {
public:
    // The reward art; none: the service locator's at each AddReward.
    void SetRewardArt(std::shared_ptr<Rewards::Screens::IRewardArt> rewardArt) { m_rewardArt = std::move(rewardArt); }

    // A reward without art (no reward art, or none for the reward) is logged and left out.
    void AddReward(const Rewards::RewardPtr& reward);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardsParent", s.m_rewardsParent);
    }

    Engine::Ref<Engine::Transform> m_rewardsParent;

private:
    std::shared_ptr<Rewards::Screens::IRewardArt> m_rewardArt;
};

// A new content view from its template, filled with the rewards in order; null (logged) when the
// view cannot be made.
Engine::GameObject* CreatePowerGrindOutOfBirdsContent(const std::vector<Rewards::RewardPtr>& rewards);

void RegisterPowerGrindOutOfBirdsContentSceneComponents();

}  // namespace Brask::Tezra::PowerGrind
