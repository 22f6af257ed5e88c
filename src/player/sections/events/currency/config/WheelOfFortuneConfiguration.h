#pragma once
// The wheel of fortune's tuning (master-configuration key "WheelOfFortuneConfiguration"): how many
// slots a wheel has (the jackpot included), the set the jackpot is drawn from and its chance per
// spin, the sets that fill the other slots with their chances in percent (in roll order), and the
// reward sets by key. The built-in defaults are the constructor's.

#include <cstdint>
#include <string>
#include <vector>

#include "player/config/GachaDataConfiguration.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Events::Currency {

struct WheelOfFortuneConfiguration {
    WheelOfFortuneConfiguration();

    int32_t NumberOfItems = 10;
    std::string JackpotSet = "Jackpot";
    // Percent.
    int32_t JackpotChancePercent = 5;
    std::vector<Configuration::GachaDropRateData> DropRates;
    Runtime::OrderedDictionary<std::string, Configuration::GachaRewardSetWithTier> RewardSets;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NumberOfItems", s.NumberOfItems);
        v("JackpotSet", s.JackpotSet);
        v("JackpotChancePercent", s.JackpotChancePercent);
        v("DropRates", s.DropRates);
        v("RewardSets", s.RewardSets);
    }
};

}  // namespace Brask::Tezra::Events::Currency
