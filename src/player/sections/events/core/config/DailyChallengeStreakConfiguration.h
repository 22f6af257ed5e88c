#pragma once
// A section of the master configuration (key "DailyChallengeStreakConfiguration"): the length of the
// daily challenge streak's cycle, the reward of each step, and the completed cycles after which the
// Grunthar speech bubble hides. The Grunthar panic streak's section has the same shape.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Events {

// The reward of one step of a streak.
struct DailyChallengeStreakRewardConfig {
    // The 1-based step it rewards.
    int32_t StreakCount = 0;
    // A reward dictionary ("RewardType", "Amount" and whatever further keys the reward factory reads).
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StreakCount", s.StreakCount);
        v("Reward", s.Reward);
    }
};

// The built-in step rewards: feathers, arena tickets, the caller spell, feathers, a premium gacha,
// rainbow feathers and a legendary gacha, with the daily amounts, or 1 each for the Grunthar panic.
std::vector<DailyChallengeStreakRewardConfig> DefaultDailyChallengeStreakRewards(bool gruntharPanic);

struct DailyChallengeStreakConfiguration {
    // Expected at least 1; the controllers count a smaller length as 1.
    int32_t StreakLength = 7;
    std::vector<DailyChallengeStreakRewardConfig> StreakRewards = DefaultDailyChallengeStreakRewards(false);
    int32_t NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StreakLength", s.StreakLength);
        v("StreakRewards", s.StreakRewards);
        v("NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble",
          s.NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble);
    }
};

}  // namespace Brask::Tezra::Events
