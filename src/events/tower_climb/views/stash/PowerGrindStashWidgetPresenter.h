#pragma once
// The stash widget's presenter: shows the stash at once or grown from an earlier one (each
// amount counting up from what the earlier stash held of that reward), flies a won floor's
// reward into it, and shows the explanatory text while it is empty. Rewards are mapped with the
// source PowerGrind.
//
// Main thread only; made once per event screen.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListItemView.h"
#include "events/tower_climb/views/stash/IPowerGrindStashWidgetView.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {
struct PersistentRewardQuantity;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Events::PowerGrind::UI::Stash {

class PowerGrindStashWidgetPresenter {
public:
    using RewardQuantity = GameServer::Common::Models::Rewards::RewardQuantity;

    // ArgumentNullException for a missing view or mapper.
    PowerGrindStashWidgetPresenter(Engine::Ref<IPowerGrindStashWidgetView> view,
                                   std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);

    // Final amounts, no counting. A quantity the mapper does not know is left out (logged).
    void SetStash(const std::vector<RewardQuantity>& rewards);
    void UpdateStash(const std::vector<RewardQuantity>& fromRewards, const std::vector<RewardQuantity>& toRewards);
    Runtime::Task<void> AnimateRewardToStashAsync(
        Rewards::RewardPtr reward, Engine::Ref<LevelList::IPowerGrindLevelListItemView> previousLevelView);
    // Null when the mapper does not know the reward.
    Rewards::RewardPtr CreateReward(const RewardQuantity& quantity);
    Rewards::RewardPtr CreateReward(const Events::PersistentRewardQuantity& quantity);
    void UpdateStashDescription(const std::vector<RewardQuantity>& rewards);

private:
    Engine::Ref<IPowerGrindStashWidgetView> m_view;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Stash
