#pragma once
// The returning-player gift section of the master configuration (key "ReturnGiftConfiguration"):
// whether the gift is on, and the gifts by the number of days the player stayed away. Members
// are matched by name; a new configuration has the gift off and no days.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Progression {

// A reward as the reward factory reads it ("RewardType", "Amount", "Identifier", ...).
using ReturnGiftRewardDictionary = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

struct ReturnGiftConfigurationDay {
    // The number of days away from which this gift applies.
    int32_t DayNumber = 0;
    std::optional<std::vector<ReturnGiftRewardDictionary>> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DayNumber", s.DayNumber);
        v("Rewards", s.Rewards);
    }
};

struct ReturnGiftConfiguration {
    bool IsReturnGiftEnabled = false;
    std::optional<std::vector<ReturnGiftConfigurationDay>> Days;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsReturnGiftEnabled", s.IsReturnGiftEnabled);
        v("Days", s.Days);
    }
};

}  // namespace Brask::Tezra::Progression
