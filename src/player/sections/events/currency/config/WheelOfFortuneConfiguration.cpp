#include "player/sections/events/currency/config/WheelOfFortuneConfiguration.h"

#include <initializer_list>

#include "player/config/RewardDictionaries.h"

namespace Brask::Tezra::Events::Currency {

namespace {

using Configuration::GachaRewardSetWithTier;
using Configuration::RewardDictionary;
namespace Dictionaries = Configuration::Rewards;

GachaRewardSetWithTier WheelOfFortuneConfigurationSet(int32_t tier, std::initializer_list<RewardDictionary> rows) {
    return GachaRewardSetWithTier{tier, std::vector<RewardDictionary>(rows)};
}

RewardDictionary WheelOfFortuneConfigurationFeathers(int32_t amount) {
    return Dictionaries::FeathersBy("Random", amount);
}

}  // namespace

WheelOfFortuneConfiguration::WheelOfFortuneConfiguration()
    : DropRates{{85, "Uncommon"}, {10, "Rare"}, {4, "Magical"}, {1, "Epic"}},
      RewardSets{
          {"Jackpot", WheelOfFortuneConfigurationSet(
                          10, {Dictionaries::Of("HardCurrency", 20), Dictionaries::Of("HardCurrency", 30),
                               Dictionaries::Of("HardCurrency", 40), Dictionaries::Of("HardCurrency", 50)})},
          {"Uncommon", WheelOfFortuneConfigurationSet(
                           0, {WheelOfFortuneConfigurationFeathers(500), WheelOfFortuneConfigurationFeathers(750),
                               Dictionaries::Spell("AquilorCaller", 1), Dictionaries::Spell("Chili", 3),
                               Dictionaries::Spell("PigInflater", 3), Dictionaries::Of("BlackPearl", 75),
                               Dictionaries::Of("ArenaTicket", 3), Dictionaries::CostumeOfTier(2),
                               Dictionaries::Of("HardCurrency", 10), Dictionaries::Of("ArenaTicket", 1),
                               Dictionaries::Spell("PigInflater", 1), Dictionaries::Spell("Chili", 1),
                               Dictionaries::Spell("MagicDuck", 1), Dictionaries::Spell("Blizzard", 1)})},
          {"Rare", WheelOfFortuneConfigurationSet(0, {Dictionaries::CostumeOfTier(3)})},
          {"Magical", WheelOfFortuneConfigurationSet(
                          0, {WheelOfFortuneConfigurationFeathers(5500), WheelOfFortuneConfigurationFeathers(7000),
                              WheelOfFortuneConfigurationFeathers(9000), Dictionaries::Of("BlackPearl", 800),
                              Dictionaries::Of("BlackPearl", 1000)})},
          {"Epic", WheelOfFortuneConfigurationSet(
                       0, {WheelOfFortuneConfigurationFeathers(12500), WheelOfFortuneConfigurationFeathers(15000),
                           Dictionaries::Of("BlackPearl", 1500)})},
      } {}

}  // namespace Brask::Tezra::Events::Currency
