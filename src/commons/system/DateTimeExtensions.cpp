/*
 * Answers "not set" checks, comparisons and distances by arithmetic on the values passed in. The
 * TimeUntil functions build the next boundary and subtract the input, so a time exactly on a
 * boundary gets the whole following period, not zero. The epoch distances take their origin from
 * DateTimeProvider.
 */
#include "commons/system/DateTimeExtensions.h"

#include "commons/system/DateTimeProvider.h"
#include "runtime/time/DateTimeOffset.h"

namespace Brask::Commons::System {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

bool DateTimeExtensions::IsNullOrMinValue(const std::optional<DateTime>& value) { return !value || IsMinValue(*value); }

bool DateTimeExtensions::IsMinValue(DateTime value) { return value == DateTime::MinValue(); }

DateTime DateTimeExtensions::NonNull(const std::optional<DateTime>& value,
                                     const std::optional<DateTime>& defaultValue) {
    // A present value wins even when it is the minimum date-time; only absence leads to the
    // default.
    if (value) return *value;
    if (defaultValue) return *defaultValue;
    return DateTime::MinValue();
}

int32_t DateTimeExtensions::CompareToOffset(DateTime dateTime, const Runtime::DateTimeOffset& dateTimeOffset) {
    DateTime other;
    switch (dateTime.Kind()) {
        case DateTimeKind::Local:
            other = dateTimeOffset.LocalDateTime();
            break;
        case DateTimeKind::Utc:
            other = dateTimeOffset.UtcDateTime();
            break;
        case DateTimeKind::Unspecified:
            other = dateTimeOffset.DateTime();
            break;
    }
    return dateTime.CompareTo(other);
}

DateTime DateTimeExtensions::ToUtc(DateTime dateTime) { return DateTime::SpecifyKind(dateTime, DateTimeKind::Utc); }

TimeSpan DateTimeExtensions::TimeUntilMidnight(DateTime dateTime) { return dateTime.Date().AddDays(1) - dateTime; }

TimeSpan DateTimeExtensions::TimeUntilEndOfHour(DateTime dateTime) {
    // Works on the time of day, so the last hour needs no step to the next date: 23:20 gives 24 h
    // minus 23 h 20 min.
    return TimeSpan(int64_t{dateTime.Hour() + 1} * TimeSpan::TicksPerHour) - dateTime.TimeOfDay();
}

DateTime DateTimeExtensions::StartOfWeek(DateTime dateTime, Runtime::DayOfWeek startOfWeek) {
    // Adding 7 keeps the dividend non-negative, as % takes its sign. Day 0 with start 1 gives (0 -
    // 1 + 7) % 7 = 6 days back; without the 7 it would be -1, a step forward.
    const int32_t daysBack = (static_cast<int32_t>(dateTime.DayOfWeek()) - static_cast<int32_t>(startOfWeek) + 7) % 7;
    return dateTime.AddDays(-daysBack).Date();
}

TimeSpan DateTimeExtensions::TimeUntilEndOfWeek(DateTime dateTime, Runtime::DayOfWeek startOfWeek) {
    return StartOfWeek(dateTime, startOfWeek).AddDays(7) - dateTime;
}

TimeSpan DateTimeExtensions::TimeUntilEndOfMonth(DateTime dateTime) {
    // Counts from day 1, which every month has; a month added to the 31st may have no such day to
    // land on.
    return DateTime(dateTime.Year(), dateTime.Month(), 1, dateTime.Kind()).AddMonths(1) - dateTime;
}

double DateTimeExtensions::TotalSecondsFromEpoc(DateTime dateTime) {
    return (dateTime - DateTimeProvider::Epoch()).TotalSeconds();
}

double DateTimeExtensions::TotalMillisecondsFromEpoc(DateTime dateTime) {
    return (dateTime - DateTimeProvider::Epoch()).TotalMilliseconds();
}

}  // namespace Brask::Commons::System
