#pragma once
// Date helpers over the runtime's date-time: "not set" checks (the minimum
// date-time means not set), spans to the next midnight, hour, week and month,
// and distances from the Unix epoch. Kinds are kept and never converted
// except where CompareToOffset says so. Thread-safe, no state.

#include <cstdint>
#include <optional>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {
class DateTimeOffset;
}

namespace Brask::Commons::System {

class DateTimeExtensions {
public:
    static bool IsNullOrMinValue(const std::optional<Runtime::DateTime>& value);
    static bool IsMinValue(Runtime::DateTime value);
    // `value` when present, else `defaultValue` when present, else the minimum.
    static Runtime::DateTime NonNull(const std::optional<Runtime::DateTime>& value,
                                     const std::optional<Runtime::DateTime>& defaultValue);

    // Reads the offset value as the kind of `dateTime` (its local time for
    // Local, its UTC time for Utc, its clock reading for Unspecified) and
    // compares by ticks: -1, 0 or 1.
    static int32_t CompareToOffset(Runtime::DateTime dateTime, const Runtime::DateTimeOffset& dateTimeOffset);
    // The same ticks with kind Utc; the time itself is not converted.
    static Runtime::DateTime ToUtc(Runtime::DateTime dateTime);

    static Runtime::TimeSpan TimeUntilMidnight(Runtime::DateTime dateTime);
    // At 23:20 this is 40 minutes; at 10:00:00 exactly, one hour.
    static Runtime::TimeSpan TimeUntilEndOfHour(Runtime::DateTime dateTime);
    // Midnight of the latest `startOfWeek` day at or before `dateTime`.
    static Runtime::DateTime StartOfWeek(Runtime::DateTime dateTime, Runtime::DayOfWeek startOfWeek);
    static Runtime::TimeSpan TimeUntilEndOfWeek(Runtime::DateTime dateTime, Runtime::DayOfWeek startOfWeek);
    static Runtime::TimeSpan TimeUntilEndOfMonth(Runtime::DateTime dateTime);

    // `dateTime` minus the epoch, kind ignored.
    static double TotalSecondsFromEpoc(Runtime::DateTime dateTime);
    static double TotalMillisecondsFromEpoc(Runtime::DateTime dateTime);
};

}  // namespace Brask::Commons::System
