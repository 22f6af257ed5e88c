/*
 * Builds the reward rows a whirl configuration holds by default.
 */
#include "player/sections/events/currency/config/BlackPearlWhirlConfiguration.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Events::Currency {

std::vector<BlackPearlWhirlConfiguration::RewardRow> BlackPearlWhirlConfiguration::BuiltInRewards() {
    std::vector<RewardRow> rows;
    // One row per slot, in wheel order. Repeated amounts are separate slots, so removing one
    // leaves nine and breaks the required ten.
    for (int32_t amount : {10, 10, 20, 20, 50, 50, 100, 100, 200, 400}) {
        RewardRow row;
        row.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("BlackPearl")));
        row.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Brask::Tezra::Events::Currency
