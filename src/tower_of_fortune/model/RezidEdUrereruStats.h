#pragma once
// What one tower run has gained and spent. The game model owns one per run and starts a fresh
// one when the run ends; the analytics tracker copies it into every tower action message. Not
// saved with a run in progress: a resumed run counts from 0.
//
// Main thread only.

#include <cstdint>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruStats {
    int32_t GemsGained = 0;
    int32_t FeathersGained = 0;
    int32_t HatsGained = 0;
    int32_t SpellsGained = 0;
    int32_t FoodGained = 0;
    // Written by the game model: +1 per pig picked.
    int32_t PigsEncountered = 0;
    // Written by the game model: + the price of each gem continue.
    int32_t GemsSpent = 0;
    int32_t BlackPearlsGained = 0;
    int32_t FreeBirdTokensGained = 0;
    int32_t TOFExpressTicketsGained = 0;
    // Written by the game model: + the charges of each pig-detector card picked.
    int32_t PigDetectorChargedGained = 0;
    int32_t EventCurrencyGained = 0;
    int32_t JackpotEggShardsGained = 0;

    // Adds the reward's amount to the counter of its type; a type without one (a duplicate
    // costume, a jackpot, ...) counts nowhere. A null reward counts nowhere either.
    void TrackSelectedReward(const Rewards::RewardPtr& reward);
};

}  // namespace Brask::Tezra::RezidEdUrereru
