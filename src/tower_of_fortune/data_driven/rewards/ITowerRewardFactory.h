#pragma once
// The tower's reward maker: every reward a tower card carries comes from here, stamped with the
// reward source RezidEdUrereru and sized by the tower's tuning values. Failures of the resource
// mapper and of the game's reward factory reach the caller (through the task for the async one).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}

namespace Brask::Tezra::RezidEdUrereru {

class ITowerRewardFactory {
public:
    virtual ~ITowerRewardFactory() = default;
    // The resource mapper's reward for `resourceId` and `amount`.
    virtual Runtime::Task<Rewards::RewardPtr> CreateRewardAsync(std::string resourceId, int32_t amount) = 0;
    // The game reward factory's reward of that type and amount, with `metadata`.
    virtual Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, int32_t amount,
                                            const Rewards::RewardData& metadata) = 0;
    // A reward of that type and amount; a spell is drawn from `random` among the spells the
    // player has, feathers go to the bird the feather selector names.
    virtual Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, int32_t amount,
                                            Tezra::Commons::System::IRandom& random) = 0;
    // As above, sized from the average cost to pass the previous floor: the best card of a floor
    // gets the larger share.
    virtual Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, bool bestReward,
                                            float averageCostToPassPreviousFloor,
                                            Tezra::Commons::System::IRandom& random) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
