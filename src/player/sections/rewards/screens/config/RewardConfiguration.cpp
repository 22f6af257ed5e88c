/*
 * Supplies the default feather bonus cards and jackpot eggs. Small helpers fix the type and amount
 * of each kind of reward, so an egg row only names its weight, the reward kinds and the birds; all
 * of them go through RewardConfigurationEntry, which writes the keyed JSON form.
 */
#include "player/sections/rewards/screens/config/RewardConfiguration.h"

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Gachas {

namespace {

using Configuration::JackpotRewardConfiguration;
using Configuration::RewardDictionary;

// The optional arguments leave out their key when not given. A hat passes a null identifier just
// to reach the tier argument, and gets RewardType "Costume", Amount 1 and Tier 10.
RewardDictionary RewardConfigurationEntry(const char* type, int32_t amount, const char* identifier = nullptr,
                                          int32_t tier = 0) {
    RewardDictionary entry;
    entry.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
    entry.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    if (identifier != nullptr)
        entry.insert_or_assign("Identifier", Runtime::Json::JsonValue(nlohmann::ordered_json(identifier)));
    // Zero means no tier, so an entry with an explicit tier 0 cannot be made here.
    if (tier != 0) entry.insert_or_assign("Tier", Runtime::Json::JsonValue(nlohmann::ordered_json(tier)));
    return entry;
}

// One hat of the top tier that the player does not own yet.
RewardDictionary RewardConfigurationHat() { return RewardConfigurationEntry("Costume", 1, nullptr, 10); }
RewardDictionary RewardConfigurationFeathers(const char* bird) {
    return RewardConfigurationEntry("Feathers", 10000, bird);
}
RewardDictionary RewardConfigurationBlackPearls() { return RewardConfigurationEntry("BlackPearl", 5000); }
RewardDictionary RewardConfigurationSpell() { return RewardConfigurationEntry("Spell", 5, "AquilorCaller"); }

JackpotRewardConfiguration RewardConfigurationEgg(int32_t weight, std::initializer_list<RewardDictionary> rewards) {
    JackpotRewardConfiguration egg;
    egg.Weight = weight;
    // The elements of an initializer_list are const and its storage ends with the calling
    // expression, so the rewards are copied.
    egg.Rewards.assign(rewards.begin(), rewards.end());
    return egg;
}

}  // namespace

std::vector<Configuration::FeatherBonusCardConfiguration> DefaultFeatherBonusCardConfigurations() {
    // The first numbers add up to 1 (0.1 + 0.15 + 0.15 + 0.2 + 0.4). The two equal entries are
    // separate cards, so neither can be dropped without changing that sum.
    return {{0.1f, 1}, {0.15f, 3}, {0.15f, 3}, {0.2f, 4}, {0.4f, 5}};
}

std::vector<JackpotRewardConfiguration> DefaultJackpotRewardConfigurations() {
    // The weights 10, 15, 20, 25 and 25 add up to 95, so they are not percentages. The first egg
    // lists two hats as two entries of amount 1, not one of amount 2.
    return {
        RewardConfigurationEgg(
            10, {RewardConfigurationHat(), RewardConfigurationHat(), RewardConfigurationFeathers("ZoruDevu"),
                 RewardConfigurationFeathers("VudariZizu"), RewardConfigurationSpell()}),
        RewardConfigurationEgg(15,
                               {RewardConfigurationHat(), RewardConfigurationFeathers("ZoruDevu"),
                                RewardConfigurationFeathers("DarEzid"), RewardConfigurationFeathers("VudariZizu"),
                                RewardConfigurationFeathers("RadirEvar"), RewardConfigurationFeathers("DazizOvev")}),
        RewardConfigurationEgg(20, {RewardConfigurationHat(), RewardConfigurationFeathers("BrumbleBird"),
                                    RewardConfigurationFeathers("PurpleBird"), RewardConfigurationFeathers("ZoruDevu"),
                                    RewardConfigurationBlackPearls(), RewardConfigurationSpell()}),
        RewardConfigurationEgg(25, {RewardConfigurationHat(), RewardConfigurationFeathers("DarEzid"),
                                    RewardConfigurationFeathers("RadirEvar"), RewardConfigurationBlackPearls()}),
        RewardConfigurationEgg(25, {RewardConfigurationHat(), RewardConfigurationFeathers("VudariZizu"),
                                    RewardConfigurationFeathers("DazizOvev"), RewardConfigurationBlackPearls()}),
    };
}

}  // namespace Brask::Tezra::Gachas
