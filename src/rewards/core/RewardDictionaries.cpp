/*
 * Copies the dictionary into one ordered JSON object, in its own iteration order, so that the
 * existing JSON reader does the conversion to reward data.
 */
#include "rewards/core/RewardDictionaries.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Rewards {

RewardData ToRewardData(const Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>& description) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : description) object[key] = value.Get();
    return RewardDataJson::FromJson(Runtime::Json::JsonValue(std::move(object)));
}

}  // namespace Brask::Tezra::Rewards
