/*
 * Supplies the default loot tables of the gacha chests as plain data: small helpers build each
 * reward set, and the constructor's initializer list names the sets in the drop rates next to
 * their chances, and adds card counts and repick costs.
 */
#include "player/config/GachaDataConfiguration.h"

#include <initializer_list>

#include "player/config/RewardDictionaries.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Configuration {

namespace {

using Rewards::Spell;

RewardDictionary RandomFeathers(int32_t amount) { return Rewards::FeathersBy("Random", amount); }

// Feathers come first, in the order given, followed by one each of four spells when withSpells is
// set. Set1 thus holds 6 feather rewards and 4 spells, 10 in all, while Set3 holds a single
// reward.
GachaRewardSetWithTier Set(int32_t tier, std::initializer_list<int32_t> feathers, bool withSpells = false) {
    GachaRewardSetWithTier set{tier, {}};
    for (int32_t amount : feathers) set.RewardsData.push_back(RandomFeathers(amount));
    if (withSpells) {
        for (const char* spell : {"PigInflater", "Chili", "MagicDuck", "Blizzard"}) {
            set.RewardsData.push_back(Spell(spell, 1));
        }
    }
    return set;
}

}  // namespace

// An Identifier has to spell the name of a set member, and the chances of one type have to total
// 100: Premium has 85 + 10 + 4 + 1, Epic 85 + 13 + 2.
GachaDataConfiguration::GachaDataConfiguration()
    : NumberOfCards{{"Free", 5}, {"Premium", 5}, {"Epic", 5}, {"BlackBox", 5}, {"Custom", 5}},
      DropRates{
          {"Free", {{90, "Set1"}, {10, "Set2"}}},
          {"Premium", {{85, "Set2"}, {10, "Set3"}, {4, "Set4"}, {1, "Set5"}}},
          {"Epic", {{85, "Set4"}, {13, "Set5"}, {2, "Set10"}}},
          {"BlackBox", {{70, "BlackBoxSet2"}, {20, "BlackBoxSet3"}, {8, "BlackBoxSet4"}, {2, "BlackBoxSet5"}}},
      },
      Set1(Set(1, {200, 100, 50, 50, 50, 50}, true)),
      Set2(Set(2, {500, 750, 500, 500, 500}, true)),
      Set3(Set(3, {500})),
      Set4(Set(4, {5500, 7000, 9000, 5500, 5500})),
      Set5(Set(5, {12500, 15000, 15000})),
      Set6(Set(6, {15000})),
      Set10(Set(10, {15000})),
      BlackBoxSet2(Set(2, {15000, 15000})),
      BlackBoxSet3(Set(3, {15000, 15000})),
      BlackBoxSet4(Set(4, {15000, 15000})),
      BlackBoxSet5(Set(5, {15000})),
      GetFeatherBonusCardConfigurations{{0.1f, 1}, {0.15f, 3}, {0.15f, 3}, {0.2f, 4}, {0.4f, 5}},
      GachaCardRepickCosts{{"Free", {20, 50, 100, 200}},
                           {"Premium", {80, 200, 500, 1000}},
                           {"Epic", {900, 2000, 5000, 10000}},
                           {"BlackBox", {120, 250, 600, 1200}},
                           {"Custom", {120, 250, 600, 1200}}} {}

TEZRA_JSON_RECORD_IMPL(GachaDataConfiguration)

}  // namespace Brask::Tezra::Configuration
