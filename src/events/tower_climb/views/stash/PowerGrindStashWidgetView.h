#pragma once
// The stash on the tower-climb screen: one reward container per stashed reward under a grid, an
// explanatory text while it is empty, and the flights of a won floor's rewards into it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"
#include "events/tower_climb/views/level_list/WidgetViewBase.h"
#include "events/tower_climb/views/stash/IPowerGrindStashWidgetView.h"
#include "rewards/screens/RewardContainer.h"

namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::Events::PowerGrind::UI::Stash {

class PowerGrindStashWidgetView final : public WidgetViewBase, public IPowerGrindStashWidgetView {
public:
    void ClearStash() override;
    // InvalidOperationException without an entry template or a stash parent.
    void AddRewardToStash(Rewards::RewardPtr reward, int32_t countStart) override;
    // From the row's first container of the reward's class (else the row), to the stash's first
    // container of that class (else the stash parent).
    Runtime::Task<void> AnimateRewardToStashAsync(
        Rewards::RewardPtr reward, Engine::Ref<LevelList::IPowerGrindLevelListItemView> levelView) override;
    void SetStashDescriptionEnabled(bool isActive) override;

    // None: the service locator's, asked at the first entry.
    void SetRewardArt(std::shared_ptr<IPowerGrindRewardArt> rewardArt) { m_rewardArt = std::move(rewardArt); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("stashParent", s.stashParent);
        v("stashDescription", s.stashDescription);
        v("stashRewardContainer", s.stashRewardContainer);
        v("stashRewardRenderQueue", s.stashRewardRenderQueue);
        v("flyingReward", s.flyingReward);
    }
    // Carries the grid that lays out the entries.
    Engine::Ref<Engine::Transform> stashParent;
    Engine::Ref<Engine::GameObject> stashDescription;
    Engine::Ref<Rewards::Screens::RewardContainer> stashRewardContainer;
    int32_t stashRewardRenderQueue = 4300;
    Engine::Ref<FlyingRewards::PowerGrindFlyingReward> flyingReward;

private:
    IPowerGrindRewardArt& RewardArt();

    std::shared_ptr<IPowerGrindRewardArt> m_rewardArt;
};

void RegisterPowerGrindStashSceneComponents();

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Stash
