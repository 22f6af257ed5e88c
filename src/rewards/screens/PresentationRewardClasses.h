#pragma once
// The reward classes of reward presentation that the inner reward factories
// build once they have decided what to give: extra cards. Reward presentation implements it with its
// classes (they hold the player and localisation services).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Rewards::Screens {

class IPresentationRewardClasses {
public:
    virtual ~IPresentationRewardClasses() = default;
    // `inventory` is what the reward writes the card to.
    virtual RewardPtr CreateExtraCardReward(Competitive::ExtraCardSource source, int32_t amount,
                                            std::string birdIdentifier,
                                            std::shared_ptr<Competitive::IExtraCardRewardController> inventory) = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
