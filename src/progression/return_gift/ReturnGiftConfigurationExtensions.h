#pragma once
// The gift a returning player gets for the days away: the configured day entry with the largest
// DayNumber that the absence reaches (the first listed among equal ones), and how the absence is
// counted in whole days.

#include <cstdint>
#include <vector>

#include "player/sections/progression/config/ReturnGiftConfiguration.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Progression::ReturnGift {

class ReturnGiftConfigurationExtensions {
public:
    ReturnGiftConfigurationExtensions() = delete;

    // True with the chosen day's rewards (none when the day lists none); false with no rewards
    // when no day applies, Days being absent included.
    static bool TryGetDayRewards(const ReturnGiftConfiguration& configuration, int32_t dayNumber,
                                 std::vector<ReturnGiftRewardDictionary>& rewards);

    // The absence in days with its fraction, rounded to the nearest whole day, halves to the even
    // neighbour (2.5 days count 2, 3.5 count 4); clamped to the 32-bit range.
    static int32_t WholeDaysAway(Runtime::TimeSpan away);
};

}  // namespace Brask::Tezra::Progression::ReturnGift
