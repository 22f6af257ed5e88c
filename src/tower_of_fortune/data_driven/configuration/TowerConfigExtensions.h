#pragma once
// Reads of a data-driven tower's floors.
//
// Plain functions; one thread at a time.

#include <string>
#include <vector>

#include "server/ports/tower_of_fortune/TowerConfig.h"

namespace Brask::Tezra::RezidEdUrereru {

// Every reward of every card of the floor whose Type and Spec equal those given (exact
// comparison), in card order.
std::vector<TowerRewardConfig> GetRewards(const TowerFloorConfig& floor, const std::string& type,
                                          const std::string& resourceId);

// A card config with the same Chance and the given rewards.
TowerCardConfig CopyWithModifyRewards(const TowerCardConfig& card, std::vector<TowerRewardConfig> rewards);

// The reward dealt instead of a capped one: no Id, the same Type, Tier and Cap, the old
// replacement as Spec and Amount, and no replacement of its own (ReplacementAmount 0).
TowerRewardConfig CopyUsingReplacementResource(const TowerRewardConfig& reward);

}  // namespace Brask::Tezra::RezidEdUrereru
