/*
 * Composes reward dictionaries in layers: the Of builders lay down the common keys, and the more
 * specific builders call them and append at most one extra key, so the key order is settled in the
 * Of builders.
 */
#include "player/config/RewardDictionaries.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Configuration::Rewards {

namespace {

using Json = nlohmann::ordered_json;

// Taking the JSON by value lets strings, integers and nested objects convert implicitly at the
// call.
Runtime::Json::JsonValue Value(Json value) { return Runtime::Json::JsonValue(std::move(value)); }

}  // namespace

RewardDictionary Of(const std::string& type, int32_t amount) {
    return {{"RewardType", Value(type)}, {"Amount", Value(amount)}};
}

RewardDictionary Of(const std::string& type, const std::string& identifier, int32_t amount) {
    return {{"RewardType", Value(type)}, {"Identifier", Value(identifier)}, {"Amount", Value(amount)}};
}

RewardDictionary Feathers(const std::string& bird, int32_t amount) { return Of("Feathers", bird, amount); }

RewardDictionary FeathersBy(const std::string& featherProviderMode, int32_t amount) {
    RewardDictionary reward = Of("Feathers", amount);
    reward["FeatherProviderMode"] = Value(featherProviderMode);
    return reward;
}

RewardDictionary Spell(const std::string& spell, int32_t amount) { return Of("Spell", spell, amount); }

RewardDictionary CostumeOfTier(int32_t tier) {
    RewardDictionary reward = Of("Costume", 1);
    reward["Tier"] = Value(tier);
    return reward;
}

RewardDictionary CostumePart(const std::string& setId, const std::string& birdId) {
    RewardDictionary reward = Of("Costume", 1);
    // nlohmann reads a braced list of pairs that each start with a string as an object, so this is
    // {"SetId": ..., "BirdId": ...} and not an array of arrays.
    reward["CostumePartId"] = Value(Json{{"SetId", setId}, {"BirdId", birdId}});
    return reward;
}

}  // namespace Brask::Tezra::Configuration::Rewards
