#pragma once
// One big jackpot reward of a Divav Evidi event, as the tower's loot table and its reward cards
// carry it. A shared record: the event's settings hand it out and the cards refer to it.

#include <cstdint>
#include <string>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Events::TowerMania::Settings {

struct TowerManiaJackpotBigReward {
    // The bird whose feathers are shown with the reward; may be empty.
    std::string BirdId;
    Rewards::RewardPtr Reward;
    // The tower floor whose loot table carries it.
    int32_t Floor = 0;
    // Percent chance that a pick on that floor turns into this reward.
    int32_t DropChance = 0;
    // Times collected during this event, and times it can be.
    int32_t Claimed = 0;
    int32_t Total = 0;
};

}  // namespace Brask::Tezra::Events::TowerMania::Settings
