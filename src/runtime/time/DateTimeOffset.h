#pragma once
// A clock reading together with its offset from UTC (whole minutes, at most
// 14 hours either way). Equality and ordering compare the UTC instants.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {

class DateTimeOffset {
public:
    DateTimeOffset() = default;
    // A Utc date-time needs a zero offset, a Local one the local zone's
    // offset at that time (ArgumentException otherwise); an offset that is
    // not whole minutes or beyond 14 hours raises ArgumentException, a UTC
    // instant out of range ArgumentOutOfRangeException.
    DateTimeOffset(Runtime::DateTime dateTime, TimeSpan offset);
    // Offset zero for Utc, the local zone's offset otherwise.
    DateTimeOffset(Runtime::DateTime dateTime);  // NOLINT: implicit as on the platform

    // The clock reading, kind Unspecified.
    Runtime::DateTime DateTime() const;
    // The UTC instant, kind Utc.
    Runtime::DateTime UtcDateTime() const;
    // The instant in the machine's zone, kind Local.
    Runtime::DateTime LocalDateTime() const;
    TimeSpan Offset() const { return TimeSpan(int64_t{m_offsetMinutes} * TimeSpan::TicksPerMinute); }
    // Ticks of the clock reading.
    int64_t Ticks() const;
    int64_t UtcTicks() const { return m_utcTicks; }

    static DateTimeOffset UtcNow();
    static DateTimeOffset Now();
    static DateTimeOffset FromUnixTimeSeconds(int64_t seconds);
    static DateTimeOffset FromUnixTimeMilliseconds(int64_t milliseconds);
    // Floor division: instants before the epoch round toward the past.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    DateTimeOffset ToUniversalTime() const;
    DateTimeOffset ToOffset(TimeSpan offset) const;

    bool operator==(const DateTimeOffset& other) const { return m_utcTicks == other.m_utcTicks; }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const { return m_utcTicks <=> other.m_utcTicks; }
    TimeSpan operator-(const DateTimeOffset& other) const { return TimeSpan(m_utcTicks - other.m_utcTicks); }

    // Invariant "G" followed by " +hh:mm".
    std::string ToString() const;
    // Standard or custom format; K and z.. show this value's offset, "o"
    // ends in "+hh:mm", "u" and "r" show the UTC instant.
    std::string ToString(std::string_view format) const;

    // Invariant parse of the same texts as DateTime::Parse; the offset is the
    // text's, or the local zone's when the text has none ("Z" is zero).
    static DateTimeOffset Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTimeOffset& result);

private:
    int64_t m_utcTicks = 0;
    int16_t m_offsetMinutes = 0;
};

}  // namespace Runtime
