/*
 * Selects rewards from a floor and builds altered copies of card and reward configs. The arguments
 * are taken as const references or by value, so the loaded tower stays as it was read.
 */
#include "tower_of_fortune/data_driven/configuration/TowerConfigExtensions.h"

#include <utility>

namespace Brask::Tezra::RezidEdUrereru {

std::vector<TowerRewardConfig> GetRewards(const TowerFloorConfig& floor, const std::string& type,
                                          const std::string& resourceId) {
    std::vector<TowerRewardConfig> rewards;
    for (const TowerCardConfig& card : floor.Cards)
        for (const TowerRewardConfig& reward : card.Rewards)
            if (reward.Type == type && reward.Spec == resourceId) rewards.push_back(reward);
    return rewards;
}

TowerCardConfig CopyWithModifyRewards(const TowerCardConfig& card, std::vector<TowerRewardConfig> rewards) {
    TowerCardConfig copy;
    copy.Chance = card.Chance;
    copy.Rewards = std::move(rewards);
    return copy;
}

// Spec "a" with Amount 5 and a replacement of 2 "b" becomes Spec "b" with Amount 2. With
// ReplacementSpec empty, the capacity check can't swap the copy a second time.
TowerRewardConfig CopyUsingReplacementResource(const TowerRewardConfig& reward) {
    TowerRewardConfig copy;
    copy.Id = TowerRewardConfigId();
    copy.Type = reward.Type;
    copy.Tier = reward.Tier;
    copy.Cap = reward.Cap;
    copy.Amount = reward.ReplacementAmount;
    copy.Spec = reward.ReplacementSpec;
    copy.ReplacementSpec.clear();
    copy.ReplacementAmount = 0;
    return copy;
}

}  // namespace Brask::Tezra::RezidEdUrereru
