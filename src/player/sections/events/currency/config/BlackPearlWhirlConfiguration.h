#pragma once
// A section of the master configuration (key "BlackPearlWhirlConfiguration"): the black-pearl
// whirl's switch, its daily free and paid spins, the gem price of a paid spin, the multiplier of
// the paid wheel's rewards and the wheel's reward rows. Members not named here are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Events::Currency {

struct BlackPearlWhirlConfiguration {
    // One reward row of the reward factory: "RewardType" (a reward type's name), "Amount" (an
    // integer) and whatever further keys the factory reads.
    using RewardRow = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

    bool IsEnabled = true;
    int32_t DailyFreeSpinCount = 1;
    int32_t DailyPaidSpinCount = 5;
    // Gems per paid spin.
    int32_t GemCost = 60;
    float PaidSpinRewardMultiplier = 2.0f;
    // The wheel's slots in order; the wheel needs exactly ten. Absent when the server sent null.
    std::optional<std::vector<RewardRow>> Rewards = BuiltInRewards();

    // Ten black-pearl rows of 10, 10, 20, 20, 50, 50, 100, 100, 200 and 400.
    static std::vector<RewardRow> BuiltInRewards();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("DailyFreeSpinCount", s.DailyFreeSpinCount);
        v("DailyPaidSpinCount", s.DailyPaidSpinCount);
        v("GemCost", s.GemCost);
        v("PaidSpinRewardMultiplier", s.PaidSpinRewardMultiplier);
        v("Rewards", s.Rewards);
    }
};

}  // namespace Brask::Tezra::Events::Currency
