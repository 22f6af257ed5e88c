/*
 * Builds the default reward table and tells whether a floor falls on a jackpot period. The table
 * grows from single reward pairs to floors to the full list, while both floor queries share one
 * divisibility helper. The table's floor numbers are fixed, so changing RegularJackpotPeriod does
 * not move its rows.
 */
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::RezidEdUrereru {

namespace {

// The tier is stored twice, in Tier and inside RewardData, and both must agree.
RewardTierPairConfig CostumePair(int32_t tier) {
    RewardTierPairConfig pair;
    pair.Tier = tier;
    pair.RewardData.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Costume")));
    pair.RewardData.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(1)));
    pair.RewardData.insert_or_assign("Tier", Runtime::Json::JsonValue(nlohmann::ordered_json(tier)));
    return pair;
}

// Unlike a costume pair, RewardData gets no Tier entry here; the tier lives in the Tier member
// alone.
RewardTierPairConfig JackpotPair(int32_t tier) {
    RewardTierPairConfig pair;
    pair.Tier = tier;
    pair.RewardData.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Jackpot")));
    pair.RewardData.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(1)));
    return pair;
}

// Makes one pair for each listed tier, in order and with repeats, so {3, 4, 4, 4} gives four
// pairs.
FloorRewardInfoConfig CostumeFloor(int32_t floor, std::initializer_list<int32_t> tiers) {
    FloorRewardInfoConfig info;
    info.Floor = floor;
    for (int32_t tier : tiers) info.RewardTierPairsData.push_back(CostumePair(tier));
    return info;
}

// A period of 0 marks floor 0 alone and -1 every floor; neither may reach the modulo (0 divides
// by zero, and the lowest floor modulo -1 overflows).
bool IsMultipleOf(int32_t floorNumber, int32_t period) {
    if (period == 0) return floorNumber == 0;
    if (period == -1) return true;
    // A negative multiple also leaves remainder 0, so -10 with period 5 counts.
    return floorNumber % period == 0;
}

}  // namespace

std::vector<FloorRewardInfoConfig> RezidEdUrereruConfiguration::BuiltInFloorRewardsData() {
    FloorRewardInfoConfig top = CostumeFloor(60, {10, 10, 10});
    // CostumeFloor makes costume pairs only, so the jackpot is put in front afterwards, giving
    // tiers 12, 10, 10, 10.
    top.RewardTierPairsData.insert(top.RewardTierPairsData.begin(), JackpotPair(12));
    return {top,
            CostumeFloor(55, {3, 4, 4, 4}),
            CostumeFloor(50, {3, 4, 4, 10}),
            CostumeFloor(45, {3, 3, 3, 4}),
            CostumeFloor(40, {3, 3, 3, 10}),
            CostumeFloor(35, {3, 3, 3, 4}),
            CostumeFloor(30, {3, 3, 3, 10}),
            CostumeFloor(25, {2, 2, 2, 2}),
            CostumeFloor(20, {1, 2, 2, 4}),
            CostumeFloor(15, {1, 1, 2, 2}),
            CostumeFloor(10, {1, 1, 1, 1}),
            CostumeFloor(5, {1, 1, 1, 1})};
}

bool RezidEdUrereruConfiguration::IsRegularJackpotFloor(int32_t floorNumber) const {
    return IsMultipleOf(floorNumber, RegularJackpotPeriod);
}

// With the default periods, floors 30 and 60 are regular jackpot floors too, so the two answers do
// not exclude each other.
bool RezidEdUrereruConfiguration::IsSuperJackpotFloor(int32_t floorNumber) const {
    return IsMultipleOf(floorNumber, SuperJackpotPeriod);
}

}  // namespace Brask::Tezra::RezidEdUrereru
