#pragma once
// The reward lists of the tower's special floors as the master configuration writes them: the
// jackpot floors of the tower section and the fixed floors of the scripted first run.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::RezidEdUrereru {

// A reward description as the reward factory reads it ("RewardType", "Amount", "Tier", ...).
using TowerRewardDictionary = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

struct RewardTierPairConfig {
    // The card's tier (its reveal effect and sound); higher is rarer.
    int32_t Tier = 0;
    TowerRewardDictionary RewardData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Tier", s.Tier);
        v("RewardData", s.RewardData);
    }
};

// The reward list of one jackpot floor.
struct FloorRewardInfoConfig {
    int32_t Floor = 0;
    std::vector<RewardTierPairConfig> RewardTierPairsData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("RewardTierPairsData", s.RewardTierPairsData);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru
