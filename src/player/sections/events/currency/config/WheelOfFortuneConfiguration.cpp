/*
 * Supplies the wheel's built-in drop rates and reward sets. The two are tied together by name: a
 * drop rate carries the key of a set, and the set holds the reward rows to pick from. The small
 * helpers only shorten the table in the constructor, and the row formats themselves come from the
 * shared reward dictionary functions.
 */
#include "player/sections/events/currency/config/WheelOfFortuneConfiguration.h"

#include <initializer_list>

#include "player/config/RewardDictionaries.h"

namespace Brask::Tezra::Events::Currency {

namespace {

using ::Brask::Tezra::Configuration::GachaRewardSetWithTier;
using ::Brask::Tezra::Configuration::RewardDictionary;
namespace WheelOfFortuneConfigurationRows = ::Brask::Tezra::Configuration::Rewards;

// Copies the listed rows into a set with the given tier. The list's own storage is temporary, so
// the set needs its own vector.
GachaRewardSetWithTier WheelOfFortuneConfigurationSet(int32_t tier, std::initializer_list<RewardDictionary> rows) {
    return GachaRewardSetWithTier{tier, std::vector<RewardDictionary>(rows)};
}

// Feather rows here differ only in amount; the first argument is "Random" for each of them.
RewardDictionary WheelOfFortuneConfigurationFeathers(int32_t amount) {
    return WheelOfFortuneConfigurationRows::FeathersBy("Random", amount);
}

}  // namespace

// The chances add up to 100 (85 + 10 + 4 + 1), so raising one means lowering another. Each name in
// DropRates needs a set with the same key in RewardSets; rename both together. "Jackpot" has no
// drop rate because JackpotSet names it and JackpotChancePercent governs it. With ten items, one
// slot is the jackpot and nine are filled through the drop rates. Members not initialized here
// keep the values given in the header.
WheelOfFortuneConfiguration::WheelOfFortuneConfiguration()
    : DropRates{{85, "Uncommon"}, {10, "Rare"}, {4, "Magical"}, {1, "Epic"}},
      RewardSets{
          {"Jackpot", WheelOfFortuneConfigurationSet(10, {WheelOfFortuneConfigurationRows::Of("HardCurrency", 20),
                                                          WheelOfFortuneConfigurationRows::Of("HardCurrency", 30),
                                                          WheelOfFortuneConfigurationRows::Of("HardCurrency", 40),
                                                          WheelOfFortuneConfigurationRows::Of("HardCurrency", 50)})},
          {"Uncommon", WheelOfFortuneConfigurationSet(
                           0, {WheelOfFortuneConfigurationFeathers(500), WheelOfFortuneConfigurationFeathers(750),
                               WheelOfFortuneConfigurationRows::Spell("AquilorCaller", 1),
                               WheelOfFortuneConfigurationRows::Spell("Chili", 3),
                               WheelOfFortuneConfigurationRows::Spell("PigInflater", 3),
                               WheelOfFortuneConfigurationRows::Of("BlackPearl", 75),
                               WheelOfFortuneConfigurationRows::Of("ArenaTicket", 3),
                               WheelOfFortuneConfigurationRows::CostumeOfTier(2),
                               WheelOfFortuneConfigurationRows::Of("HardCurrency", 10),
                               WheelOfFortuneConfigurationRows::Of("ArenaTicket", 1),
                               WheelOfFortuneConfigurationRows::Spell("PigInflater", 1),
                               WheelOfFortuneConfigurationRows::Spell("Chili", 1),
                               WheelOfFortuneConfigurationRows::Spell("MagicDuck", 1),
                               WheelOfFortuneConfigurationRows::Spell("Blizzard", 1)})},
          {"Rare", WheelOfFortuneConfigurationSet(0, {WheelOfFortuneConfigurationRows::CostumeOfTier(3)})},
          {"Magical",
           WheelOfFortuneConfigurationSet(
               0, {WheelOfFortuneConfigurationFeathers(5500), WheelOfFortuneConfigurationFeathers(7000),
                   WheelOfFortuneConfigurationFeathers(9000), WheelOfFortuneConfigurationRows::Of("BlackPearl", 800),
                   WheelOfFortuneConfigurationRows::Of("BlackPearl", 1000)})},
          {"Epic", WheelOfFortuneConfigurationSet(
                       0, {WheelOfFortuneConfigurationFeathers(12500), WheelOfFortuneConfigurationFeathers(15000),
                           WheelOfFortuneConfigurationRows::Of("BlackPearl", 1500)})},
      } {}

}  // namespace Brask::Tezra::Events::Currency
