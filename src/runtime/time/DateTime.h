#pragma once
// A point on the proleptic Gregorian calendar, 0001-01-01 to 9999-12-31,
// counted in 100-nanosecond ticks, with a kind (UTC, local or unspecified).
// Equality, ordering and differences use the ticks alone; the kind only
// steers conversions and the text forms. Formatting and parsing follow the
// invariant culture. Local conversions go through TimeZoneInfo::Local().

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/time/TimeSpan.h"

namespace Runtime {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside [MinTicks, MaxTicks] raise ArgumentOutOfRangeException.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid parts raise ArgumentOutOfRangeException.
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind == LocalAmbiguousDst ? DateTimeKind::Local : m_kind; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const;
    int32_t Minute() const;
    int32_t Second() const;
    int32_t Millisecond() const;
    Runtime::DayOfWeek DayOfWeek() const;
    int32_t DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Results outside the range raise ArgumentOutOfRangeException; the kind
    // is kept.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    // The double forms round to whole milliseconds, away from zero at .5.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the end of the resulting month.
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime value) const;
    DateTime Subtract(TimeSpan value) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime value) const { return Subtract(value); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    constexpr bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }
    // -1, 0 or 1 by ticks.
    int32_t CompareTo(DateTime other) const;

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // 1970-01-01T00:00:00, kind UTC.
    static DateTime UnixEpoch();
    static int32_t DaysInMonth(int32_t year, int32_t month);
    static bool IsLeapYear(int32_t year);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);
    // 64-bit form keeping the kind (local values are stored as their UTC
    // instant, as the platform does).
    static DateTime FromBinary(int64_t data);
    int64_t ToBinary() const;

    // Utc stays; Local and Unspecified are read as local time.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are read as UTC.
    DateTime ToLocalTime() const;

    // Invariant "G": "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A standard format (one letter) or a custom format; FormatException on
    // a malformed format.
    std::string ToString(std::string_view format) const;

    // Invariant parse, white space around ignored: ISO-8601 forms (date only,
    // date and time with 'T' or a space, fraction digits rounded to the tick,
    // "Z" or a numeric offset) plus the invariant "G" (with an optional AM/PM),
    // "o" and "r" forms (a day name must match the date). "Z" and "GMT" give
    // kind Utc; an offset gives the local time of that instant with kind
    // Local; otherwise Unspecified. FormatException on bad text.
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result);
    // Exact parse against a standard or custom format (invariant culture, no
    // white space beyond the format's own). Zones as for Parse ("K" takes "Z"
    // or an offset, "z" an offset; "u" and "U" texts are UTC). Missing date
    // parts: today when none is given, else January and the first.
    static DateTime ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);

private:
    friend class TimeZoneInfo;

    // A local reading met twice when clocks go back is read as standard time,
    // unless it came from an instant in the daylight hour: this internal kind
    // remembers that, so ToUniversalTime() gives the original instant back.
    static constexpr DateTimeKind LocalAmbiguousDst = static_cast<DateTimeKind>(3);

    constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : m_ticks(ticks), m_kind(kind) {}
    bool IsAmbiguousDaylightSavingTime() const { return m_kind == LocalAmbiguousDst; }
    // The local reading `localTicks` of an instant whose true offset is
    // `offset`; marks the reading when its default reading differs.
    static DateTime LocalReadingOf(int64_t localTicks, TimeSpan offset);

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace Runtime
