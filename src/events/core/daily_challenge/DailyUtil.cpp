/*
 * Plain date arithmetic and a fixed table lookup, with nothing kept between calls.
 */
#include "events/core/daily_challenge/DailyUtil.h"

#include <array>

#include "bootstrap/localization/LocalizationAdapter.h"

namespace Brask::Tezra::Events {

Runtime::DateTime DailyUtil::GetNextDailyChallengeStartDate(const Runtime::DateTime& activationStartDate,
                                                            const Runtime::TimeSpan& startTime) {
    // The date has to be a challenge day's own: 10 March with a 05:00 start gives 11 March 05:00,
    // but the raw instant 11 March 04:59 would give 12 March.
    Runtime::DateTime start(activationStartDate.Year(), activationStartDate.Month(), activationStartDate.Day(),
                            startTime.Hours(), startTime.Minutes(), startTime.Seconds(), startTime.Milliseconds(),
                            activationStartDate.Kind());
    return start.AddDays(1);
}

Runtime::DateTime DailyUtil::AdjustDateUsingDailyChallengeStartTime(const Runtime::DateTime& date,
                                                                    const Runtime::TimeSpan& startTime) {
    // With a 05:00 start, 11 March 04:59 becomes 10 March 23:59, and 05:00 becomes 11 March 00:00.
    return date.Add(startTime.Negate());
}

std::string DailyUtil::GetDailyBirdIdentifier(int32_t weekday) {
    static const std::array<const char*, 7> kBirds{"BrumbleBird", "DarEzid",    "ZoruDevu", "VudariZizu",
                                                   "DazizOvev",   "PurpleBird", "RadirEvar"};
    // Tested while still signed: a negative number cast to size_t would index far past the table.
    if (weekday < 0 || weekday >= static_cast<int32_t>(kBirds.size())) return "DarEzid";
    return kBirds[static_cast<size_t>(weekday)];
}

std::string DailyUtil::GetDailyChallengeTitle() {
    Frameworks::Localization::LocalizationAdapter localization;
    return localization.Get("Daily-Challenge");
}

}  // namespace Brask::Tezra::Events
