/*
 * Turns an absence into whole days and picks the gift day that such a count reaches. Both
 * functions are stateless; the one output besides the return value is the caller's rewards list.
 */
#include "progression/return_gift/ReturnGiftConfigurationExtensions.h"

#include <cmath>
#include <limits>

namespace Brask::Tezra::Progression::ReturnGift {

bool ReturnGiftConfigurationExtensions::TryGetDayRewards(const ReturnGiftConfiguration& configuration,
                                                         int32_t dayNumber,
                                                         std::vector<ReturnGiftRewardDictionary>& rewards) {
    // Cleared before any return, so a reused list cannot carry over an earlier gift.
    rewards.clear();
    if (!configuration.Days) return false;
    const ReturnGiftConfigurationDay* chosen = nullptr;
    for (const ReturnGiftConfigurationDay& day : *configuration.Days) {
        if (day.DayNumber > dayNumber) continue;
        // With days 1, 3 and 7 and dayNumber 5, day 7 is skipped and 3 replaces 1, in whatever
        // order they are listed.
        if (chosen == nullptr || day.DayNumber > chosen->DayNumber) chosen = &day;
    }
    if (chosen == nullptr) return false;
    if (chosen->Rewards) rewards = *chosen->Rewards;
    return true;
}

int32_t ReturnGiftConfigurationExtensions::WholeDaysAway(Runtime::TimeSpan away) {
    const double days = away.TotalDays();
    const double floor = std::floor(days);
    const double fraction = days - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    // Clamped while still a double, because casting an out-of-range double to int32_t is
    // undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

}  // namespace Brask::Tezra::Progression::ReturnGift
