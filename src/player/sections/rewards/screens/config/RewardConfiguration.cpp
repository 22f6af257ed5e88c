#include "player/sections/rewards/screens/config/RewardConfiguration.h"

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Gachas {

namespace {

using Configuration::JackpotRewardConfiguration;
using Configuration::RewardDictionary;

RewardDictionary Entry(const char* type, int32_t amount, const char* identifier = nullptr, int32_t tier = 0) {
    RewardDictionary entry;
    entry.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
    entry.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    if (identifier != nullptr)
        entry.insert_or_assign("Identifier", Runtime::Json::JsonValue(nlohmann::ordered_json(identifier)));
    if (tier != 0) entry.insert_or_assign("Tier", Runtime::Json::JsonValue(nlohmann::ordered_json(tier)));
    return entry;
}

// One hat of the top tier that the player does not own yet.
RewardDictionary Hat() { return Entry("Costume", 1, nullptr, 10); }
RewardDictionary Feathers(const char* bird) { return Entry("Feathers", 10000, bird); }
RewardDictionary BlackPearls() { return Entry("BlackPearl", 5000); }
RewardDictionary Spell() { return Entry("Spell", 5, "AquilorCaller"); }

JackpotRewardConfiguration Egg(int32_t weight, std::initializer_list<RewardDictionary> rewards) {
    JackpotRewardConfiguration egg;
    egg.Weight = weight;
    egg.Rewards.assign(rewards.begin(), rewards.end());
    return egg;
}

}  // namespace

std::vector<Configuration::FeatherBonusCardConfiguration> DefaultFeatherBonusCardConfigurations() {
    return {{0.1f, 1}, {0.15f, 3}, {0.15f, 3}, {0.2f, 4}, {0.4f, 5}};
}

std::vector<JackpotRewardConfiguration> DefaultJackpotRewardConfigurations() {
    return {
        Egg(10, {Hat(), Hat(), Feathers("ZoruDevu"), Feathers("VudariZizu"), Spell()}),
        Egg(15, {Hat(), Feathers("ZoruDevu"), Feathers("DarEzid"), Feathers("VudariZizu"), Feathers("RadirEvar"),
                 Feathers("DazizOvev")}),
        Egg(20, {Hat(), Feathers("BrumbleBird"), Feathers("PurpleBird"), Feathers("ZoruDevu"), BlackPearls(), Spell()}),
        Egg(25, {Hat(), Feathers("DarEzid"), Feathers("RadirEvar"), BlackPearls()}),
        Egg(25, {Hat(), Feathers("VudariZizu"), Feathers("DazizOvev"), BlackPearls()}),
    };
}

}  // namespace Brask::Tezra::Gachas
