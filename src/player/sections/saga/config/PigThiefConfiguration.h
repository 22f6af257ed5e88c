#pragma once
// A section of the master configuration (key "PigThiefConfiguration"): the pig thief map event's
// switch, its escape distance, its duration and cooldowns in seconds, and its triggers. Members not
// named here are ignored. The event's controller checks the values where it reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Saga {

// One trigger level of the event.
struct PigThiefTrigger {
    // The total level number (over all chapters) at which the event starts.
    int32_t TriggerLevel = 0;
    // The thief's distance at the start, in levels ahead of the player.
    int32_t ThiefAppearDistance = 0;
    // The rewards for catching the thief: reward dictionaries ("RewardType" by exact name,
    // "Amount", and whatever further keys the reward factory reads).
    std::vector<Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TriggerLevel", s.TriggerLevel);
        v("ThiefAppearDistance", s.ThiefAppearDistance);
        v("Rewards", s.Rewards);
    }
};

struct PigThiefConfiguration {
    bool IsEnabled = false;
    // Expected within 2..12.
    int32_t ThiefEscapeDistance = 9;
    int32_t EventDurationSeconds = 3600;
    int32_t WinnerCooldownTimeSeconds = 18000;
    int32_t LoserCooldownTimeSeconds = 300;
    // In configuration order; the first trigger of a level counts.
    std::vector<PigThiefTrigger> ThiefData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("ThiefEscapeDistance", s.ThiefEscapeDistance);
        v("EventDurationSeconds", s.EventDurationSeconds);
        v("WinnerCooldownTimeSeconds", s.WinnerCooldownTimeSeconds);
        v("LoserCooldownTimeSeconds", s.LoserCooldownTimeSeconds);
        v("ThiefData", s.ThiefData);
    }
};

}  // namespace Brask::Tezra::Saga
