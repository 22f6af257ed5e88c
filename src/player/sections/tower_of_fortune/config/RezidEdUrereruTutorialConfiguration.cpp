/*
 * Builds the default rewards of the scripted run: three entry tickets for finishing it and the
 * card list of floor 20. The configuration struct uses both results as default member values, so a
 * fresh object holds them before any delivered field is read.
 */
#include "player/sections/tower_of_fortune/config/RezidEdUrereruTutorialConfiguration.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::RezidEdUrereru {

namespace {

Runtime::Json::JsonValue Json(nlohmann::ordered_json value) { return Runtime::Json::JsonValue(std::move(value)); }

}  // namespace

TowerRewardDictionary RezidEdUrereruTutorialConfiguration::BuiltInTutorialRewardData() {
    TowerRewardDictionary data;
    data.insert_or_assign("RewardType", Json("TOFEntryTicket"));
    data.insert_or_assign("Amount", Json(3));
    return data;
}

std::vector<FloorRewardInfoConfig> RezidEdUrereruTutorialConfiguration::BuiltInFloorRewardsData() {
    FloorRewardInfoConfig floor;
    floor.Floor = 20;
    // The repeated 2 yields two separate tier-2 cards, four pairs in all. Each tier is written
    // both to the pair and into its reward description.
    for (int32_t tier : {1, 2, 2, 4}) {
        RewardTierPairConfig pair;
        pair.Tier = tier;
        pair.RewardData.insert_or_assign("RewardType", Json("Costume"));
        pair.RewardData.insert_or_assign("Amount", Json(1));
        pair.RewardData.insert_or_assign("Tier", Json(tier));
        floor.RewardTierPairsData.push_back(std::move(pair));
    }
    return {floor};
}

}  // namespace Brask::Tezra::RezidEdUrereru
