/*
 * Represents an instant together with the offset of the clock that showed it, kept as UTC ticks
 * plus a count of whole minutes. Input clock readings are turned into UTC once, on construction,
 * and the clock is rebuilt by adding the offset back when asked for. Constructors check the offset
 * first and the resulting instant second, and conversions to another offset leave the instant
 * alone. Parsing repeats those checks ahead of construction, so that bad text is reported as an
 * error rather than as an argument exception.
 */
#include "runtime/time/DateTimeOffset.h"

#include "runtime/Exception.h"
#include "runtime/time/DateTimeText.h"
#include "runtime/time/TimeZoneInfo.h"

namespace Runtime {

namespace {

constexpr int64_t DateTimeOffsetUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t UnixEpochSeconds = DateTimeOffsetUnixEpochTicks / TimeSpan::TicksPerSecond;
constexpr int64_t UnixEpochMilliseconds = DateTimeOffsetUnixEpochTicks / TimeSpan::TicksPerMillisecond;
// The limits follow from the calendar range: -62,135,596,800 is 0001-01-01T00:00:00 and
// 253,402,300,799 is 9999-12-31T23:59:59.
constexpr int64_t MinUnixSeconds = -UnixEpochSeconds;
constexpr int64_t MaxUnixSeconds = DateTime::MaxTicks / TimeSpan::TicksPerSecond - UnixEpochSeconds;
constexpr int64_t MinUnixMilliseconds = -UnixEpochMilliseconds;
constexpr int64_t MaxUnixMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochMilliseconds;
constexpr int64_t MaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

// Returns the offset in minutes, so +05:30 gives 330. The limit of 14 hours is 840 minutes, which
// fits an int16_t, and the range test must stay ahead of the cast.
int16_t ValidateOffset(TimeSpan offset) {
    const int64_t ticks = offset.Ticks();
    if (ticks % TimeSpan::TicksPerMinute != 0)
        throw ArgumentException("Offset must be specified in whole minutes.", "offset");
    if (ticks < -MaxOffsetTicks || ticks > MaxOffsetTicks)
        throw ArgumentOutOfRangeException("offset", "Offset must be within plus or minus 14 hours.");
    return static_cast<int16_t>(ticks / TimeSpan::TicksPerMinute);
}

// Expects an offset that ValidateOffset has accepted; with at most 14 hours the subtraction can't
// overflow. Midnight on 0001-01-01 at +01:00 would be an hour before the first tick and is
// refused.
int64_t ValidateUtc(int64_t clockTicks, TimeSpan offset) {
    const int64_t utc = clockTicks - offset.Ticks();
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks)
        throw ArgumentOutOfRangeException(
            "offset", "The UTC time represented when the offset is applied must be between year 0 and 10,000.");
    return utc;
}

// A Utc value is never passed here; others are local clock readings.
TimeSpan LocalOffsetOf(DateTime clock) { return TimeZoneInfo::Local().GetUtcOffset(clock); }

}  // namespace

// The kind limits which offsets are allowed: a Local value needs the machine zone's offset for
// that reading, a Utc value needs zero, and an Unspecified value takes any offset that passes
// validation.
DateTimeOffset::DateTimeOffset(Runtime::DateTime dateTime, TimeSpan offset) {
    if (dateTime.Kind() == DateTimeKind::Local) {
        if (offset != LocalOffsetOf(dateTime))
            throw ArgumentException(
                "The UTC Offset of the local dateTime parameter does not match the offset argument.", "offset");
    } else if (dateTime.Kind() == DateTimeKind::Utc) {
        if (offset != TimeSpan::Zero())
            throw ArgumentException("The UTC Offset for Utc DateTime instances must be 0.", "offset");
    }
    m_offsetMinutes = ValidateOffset(offset);
    m_utcTicks = ValidateUtc(dateTime.Ticks(), offset);
}

// An Unspecified value is read as local time here, so the same ticks can give another instant on a
// machine in another zone.
DateTimeOffset::DateTimeOffset(Runtime::DateTime dateTime) {
    const TimeSpan offset = dateTime.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : LocalOffsetOf(dateTime);
    m_offsetMinutes = ValidateOffset(offset);
    m_utcTicks = ValidateUtc(dateTime.Ticks(), offset);
}

Runtime::DateTime DateTimeOffset::DateTime() const {
    // The sum stays in range because the constructors start from a valid clock and ToOffset checks
    // the new one. The kind is Unspecified, since the offset need not be the machine's.
    return Runtime::DateTime(m_utcTicks + Offset().Ticks(), DateTimeKind::Unspecified);
}

Runtime::DateTime DateTimeOffset::UtcDateTime() const { return Runtime::DateTime(m_utcTicks, DateTimeKind::Utc); }

// Starts from the instant and uses the machine's zone; the stored offset plays no part.
Runtime::DateTime DateTimeOffset::LocalDateTime() const { return UtcDateTime().ToLocalTime(); }

int64_t DateTimeOffset::Ticks() const { return m_utcTicks + Offset().Ticks(); }

DateTimeOffset DateTimeOffset::UtcNow() { return DateTimeOffset(Runtime::DateTime::UtcNow()); }

// The offset comes from the kind of the reading: the machine zone's for a local one, zero if Now()
// returned a Utc one.
DateTimeOffset DateTimeOffset::Now() { return DateTimeOffset(Runtime::DateTime::Now()); }

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(int64_t seconds) {
    // Tested before the multiplication, which could overflow for a large count. Negative counts
    // are valid: -1 is 1969-12-31T23:59:59.
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds)
        throw ArgumentOutOfRangeException("seconds", "Valid values are between " + std::to_string(MinUnixSeconds) +
                                                         " and " + std::to_string(MaxUnixSeconds) + ", inclusive.");
    return DateTimeOffset(
        Runtime::DateTime(seconds * TimeSpan::TicksPerSecond + DateTimeOffsetUnixEpochTicks, DateTimeKind::Utc),
        TimeSpan::Zero());
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(int64_t milliseconds) {
    if (milliseconds < MinUnixMilliseconds || milliseconds > MaxUnixMilliseconds)
        throw ArgumentOutOfRangeException("milliseconds", "Valid values are between " +
                                                              std::to_string(MinUnixMilliseconds) + " and " +
                                                              std::to_string(MaxUnixMilliseconds) + ", inclusive.");
    return DateTimeOffset(Runtime::DateTime(milliseconds * TimeSpan::TicksPerMillisecond + DateTimeOffsetUnixEpochTicks,
                                            DateTimeKind::Utc),
                          TimeSpan::Zero());
}

// Divides before subtracting the epoch. UTC ticks are never negative, so this rounds down on both
// sides of 1970: half a second before the epoch gives -1, where subtracting first would give 0.
int64_t DateTimeOffset::ToUnixTimeSeconds() const { return m_utcTicks / TimeSpan::TicksPerSecond - UnixEpochSeconds; }

int64_t DateTimeOffset::ToUnixTimeMilliseconds() const {
    return m_utcTicks / TimeSpan::TicksPerMillisecond - UnixEpochMilliseconds;
}

DateTimeOffset DateTimeOffset::ToUniversalTime() const { return DateTimeOffset(UtcDateTime()); }

// Same instant, different clock: 10:00 UTC moved to +02:00 reads 12:00 while m_utcTicks stays as
// it was. The new clock has to be checked because an instant near either end of the calendar can
// be pushed out by the offset.
DateTimeOffset DateTimeOffset::ToOffset(TimeSpan offset) const {
    DateTimeOffset result;
    result.m_offsetMinutes = ValidateOffset(offset);
    const int64_t clock = m_utcTicks + offset.Ticks();
    if (clock < Runtime::DateTime::MinTicks || clock > Runtime::DateTime::MaxTicks)
        throw ArgumentOutOfRangeException(
            "offset", "The UTC time represented when the offset is applied must be between year 0 and 10,000.");
    result.m_utcTicks = m_utcTicks;
    return result;
}

std::string DateTimeOffset::ToString() const { return ToString(std::string_view()); }

std::string DateTimeOffset::ToString(std::string_view format) const {
    const TimeSpan offset = Offset();
    // Passes the clock reading, not the UTC time, with the offset beside it; the pointer refers to
    // a local that lives until the call returns.
    return TimeText::Format(DateTime(), format, &offset);
}

namespace {

// Keeps the clock and offset as written instead of converting to local time: 12:00 at +02:00 stays
// 12:00 with 120 minutes. Text without a zone takes the machine's offset for that reading.
bool DateTimeOffsetResolve(const TimeText::Parsed& parsed, DateTimeOffset& result, const char*& error) {
    TimeSpan offset;
    switch (parsed.zone) {
        case TimeText::Zone::None:
            offset = LocalOffsetOf(DateTime(parsed.ticks));
            break;
        case TimeText::Zone::Utc:
            offset = TimeSpan::Zero();
            break;
        case TimeText::Zone::Offset:
            offset = TimeSpan(parsed.offsetTicks);
            break;
    }
    // This and the next two tests mirror ValidateOffset and ValidateUtc. They keep the constructor
    // below from throwing, which would otherwise escape from TryParse.
    if (offset.Ticks() < -MaxOffsetTicks || offset.Ticks() > MaxOffsetTicks) {
        error = TimeText::OutOfRange;
        return false;
    }
    // Old local offsets can hold seconds (mean solar time); an offset is whole minutes.
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0) {
        error = TimeText::OutOfRange;
        return false;
    }
    const int64_t utc = parsed.ticks - offset.Ticks();
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) {
        error = TimeText::OutOfRange;
        return false;
    }
    // The DateTime built here is Unspecified, so the constructor does not compare the offset with
    // the machine's zone.
    result = DateTimeOffset(DateTime(parsed.ticks), offset);
    return true;
}

}  // namespace

DateTimeOffset DateTimeOffset::Parse(std::string_view text) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTimeOffset result;
    if (!TimeText::ParseLenient(text, parsed, error) || !DateTimeOffsetResolve(parsed, result, error))
        throw FormatException(error);
    return result;
}

bool DateTimeOffset::TryParse(std::string_view text, DateTimeOffset& result) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTimeOffset value;
    // Works on a separate value, and on failure the caller's result is reset to the default rather
    // than left as it was.
    if (!TimeText::ParseLenient(text, parsed, error) || !DateTimeOffsetResolve(parsed, value, error)) {
        result = DateTimeOffset();
        return false;
    }
    result = value;
    return true;
}

}  // namespace Runtime
