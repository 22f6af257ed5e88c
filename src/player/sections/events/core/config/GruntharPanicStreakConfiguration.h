#pragma once
// A section of the master configuration (key "GruntharPanicStreakConfiguration"): the Grunthar panic
// streak (the pro variant's streak), shaped like the daily challenge streak's section.

#include <cstdint>
#include <vector>

#include "player/sections/events/core/config/DailyChallengeStreakConfiguration.h"

namespace Brask::Tezra::Events {

struct GruntharPanicStreakConfiguration {
    // Expected at least 1; the controllers count a smaller length as 1.
    int32_t StreakLength = 7;
    std::vector<DailyChallengeStreakRewardConfig> StreakRewards = DefaultDailyChallengeStreakRewards(true);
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
