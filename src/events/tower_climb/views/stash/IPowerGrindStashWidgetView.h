#pragma once
// The stash widget of the tower-climb screen as its presenter drives it.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/Ref.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListItemView.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Stash {

class IPowerGrindStashWidgetView {
public:
    virtual ~IPowerGrindStashWidgetView() = default;
    // Destroys every entry.
    virtual void ClearStash() = 0;
    // A new last entry whose amount counts up from `countStart` to the reward's amount.
    virtual void AddRewardToStash(Rewards::RewardPtr reward, int32_t countStart) = 0;
    // Flies the reward from the floor row into its stash entry; ends when it has arrived.
    virtual Runtime::Task<void> AnimateRewardToStashAsync(
        Rewards::RewardPtr reward, Engine::Ref<LevelList::IPowerGrindLevelListItemView> levelView) = 0;
    virtual void SetStashDescriptionEnabled(bool isActive) = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Stash
