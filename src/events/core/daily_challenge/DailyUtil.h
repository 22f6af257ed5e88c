#pragma once
// The challenge day: a day that begins at the daily challenge's start time of day on the server
// clock (UTC). Every daily rotation of the game (the daily challenge, the daily saga level limit,
// the daily birds, the rule-breaking cards) turns over at its start. Also the bird of each weekday.
//
// Stateless; any thread, except GetDailyChallengeTitle (main thread).

#include <cstdint>
#include <string>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events {

class DailyUtil {
public:
    DailyUtil() = default;

    // The first instant of the challenge day after the one of `activationStartDate`: its calendar
    // day (time of day ignored) at the hours, minutes, seconds and milliseconds of `startTime` (a
    // whole-day component is not used), plus one day.
    static Runtime::DateTime GetNextDailyChallengeStartDate(const Runtime::DateTime& activationStartDate,
                                                            const Runtime::TimeSpan& startTime);
    // `date` minus `startTime`: its calendar date and weekday are those of the challenge day the
    // instant belongs to.
    static Runtime::DateTime AdjustDateUsingDailyChallengeStartTime(const Runtime::DateTime& date,
                                                                    const Runtime::TimeSpan& startTime);
    // The bird of a weekday number (Sunday 0 to Saturday 6); "DarEzid" for any other number.
    static std::string GetDailyBirdIdentifier(int32_t weekday);
    // The localised text of "Daily-Challenge".
    static std::string GetDailyChallengeTitle();
};

}  // namespace Brask::Tezra::Events
