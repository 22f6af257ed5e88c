#pragma once
// What the gacha card table reads of the gacha service: the pet food prepared for the chest being
// opened (none when no food was rolled). The gacha controller answers it; the table finds it in
// the service locator, and shows no food when nothing is bound there.
//
// Main thread only.

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards::Screens {

class IGachaOpeningFood {
public:
    virtual ~IGachaOpeningFood() = default;
    virtual RewardPtr FoodDrop() const = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
