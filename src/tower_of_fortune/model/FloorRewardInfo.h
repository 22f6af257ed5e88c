#pragma once
// The rewards of one jackpot floor after their descriptions were made into rewards: built from
// the configuration's FloorRewardInfoConfig and changed afterwards by live events.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Events::TowerMania::Settings {
struct TowerManiaJackpotBigReward;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RewardTierPair {
    Rewards::RewardPtr Reward;
    int32_t Tier = 0;
    // The Divav Evidi big reward attached to this pair; null for none.
    std::shared_ptr<Events::TowerMania::Settings::TowerManiaJackpotBigReward> TowerManiaJackpotBigReward;
};

struct FloorRewardInfo {
    int32_t Floor = 0;
    // Ordered by tier, lowest first.
    std::vector<RewardTierPair> RewardTierPairs;
};

}  // namespace Brask::Tezra::RezidEdUrereru
