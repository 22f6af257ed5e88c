/*
 * Turns a count of 100-nanosecond ticks into calendar fields and back, and builds arithmetic,
 * clock readings, zone conversion, a 64-bit stored form and text parsing on top. Calendar work
 * passes through two helpers, one from date to ticks and one from ticks to date, so the getters
 * recompute their answer from the ticks on each call. Public constructors check range and kind;
 * the private constructor with a trailing int checks nothing, so code that uses it must already
 * hold ticks in range. Parsing runs in two steps: the text parser yields ticks and a zone, then
 * Resolve turns them into a value of the right kind. The only state kept between calls is a
 * per-thread cache of the local offset.
 */
#include "runtime/time/DateTime.h"

#include <time.h>

#include "runtime/Exception.h"
#include "runtime/time/DateTimeText.h"
#include "runtime/time/TimeZoneInfo.h"

namespace Runtime {

namespace {

// 719,162 days lie between 0001-01-01 and 1970-01-01, and each holds 864,000,000,000 ticks.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr int32_t DaysPer400Years = 146097;
constexpr int32_t DaysPer100Years = 36524;
constexpr int32_t DaysPer4Years = 1461;
constexpr int32_t DaysTo10000 = 3'652'059;
// Length of the whole calendar in milliseconds. A shift of this size or more can't land in range
// from any start, and times 10,000 ticks it still fits in an int64_t.
constexpr int64_t MaxMillis = int64_t{DaysTo10000} * 86'400'000;

// Days before each month, counted from January 1. For month m, entry m - 1 is its first day and
// entry m the first day after it; the thirteenth entry gives December an end.
constexpr int32_t DaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t DaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* DateArithmetic = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* BadYearMonthDay = "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr const char* BadHourMinuteSecond =
    "Hour, Minute, and Second parameters describe an un-representable DateTime.";

bool Leap(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Counts whole days since 0001-01-01: the years before this one, their leap days, the months
// before this one, then the day. For 2000-03-01, 1999 * 365 + 499 - 19 + 4 gives 730119, and 60
// days of January and February make 730179.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
        const int32_t* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
        // The day is checked against the real length of the month, so February 29 passes in 2024
        // and is refused in 2023.
        if (day >= 1 && day <= days[month] - days[month - 1]) {
            const int32_t y = year - 1;
            const int64_t n = int64_t{y} * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
            return n * TimeSpan::TicksPerDay;
        }
    }
    throw ArgumentOutOfRangeException(std::string(), BadYearMonthDay);
}

// Second 60 is refused, so a leap second has no representation here.
int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second) {
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
        return (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * TimeSpan::TicksPerSecond;
    throw ArgumentOutOfRangeException(std::string(), BadHourMinuteSecond);
}

// The internal fourth kind, LocalAmbiguousDst, is refused as well, so a caller can't set that mark
// through a public constructor or SpecifyKind.
void CheckKind(DateTimeKind kind) {
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw ArgumentException("Invalid DateTimeKind value.", "kind");
}

struct YearMonthDay {
    int32_t year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks from the day number; this needs ticks that are not
// negative. Day 146096 gives y100 = 4, cut to 3, then y4 = 24 and y1 = 4, cut to 3, which makes
// year 400, with 365 days left: December 31, day 366 of the year.
YearMonthDay DateParts(int64_t ticks) {
    int32_t n = static_cast<int32_t>(ticks / TimeSpan::TicksPerDay);
    const int32_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int32_t y100 = n / DaysPer100Years;
    // The last day of a 400-year cycle divides to 4 because the fourth century is a day longer.
    // Without the cut it would land in the next cycle's first year. The y1 cut below does the same
    // for the last day of a leap year.
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    const int32_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int32_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    const int32_t year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * 365;
    // The fourth year of a 4-year block is a leap year, except in the block that ends a century
    // (y4 == 24), where it is one only in the fourth century.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 31 days, so n / 32 never overshoots the month and the loop only has
    // to move forward. Day 31 starts at month 1 and steps to February.
    int32_t m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    return {year, m, n - days[m - 1] + 1, n + 1};
}

// Rounds to whole milliseconds by adding half a unit away from zero and letting the cast cut the
// fraction: 1.5 becomes 2 and -1.5 becomes -2. The range test must come before the cast, since
// converting a double that doesn't fit an int64_t is undefined. AddTicks then checks the actual
// result.
DateTime AddRounded(DateTime value, double amount, int64_t scale) {
    const double millis = amount * static_cast<double>(scale) + (amount >= 0 ? 0.5 : -0.5);
    // NaN fails both comparisons and is refused too.
    if (!(millis > -static_cast<double>(MaxMillis) && millis < static_cast<double>(MaxMillis)))
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    return value.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    // Keeps the invariant the rest of the class leans on: ticks are never negative, so / and %
    // round down, and the differences to MinTicks and MaxTicks can't overflow.
    if (ticks < MinTicks || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("ticks",
                                          "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    CheckKind(kind);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day)), m_kind(kind) {
    CheckKind(kind);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), m_kind(kind) {
    CheckKind(kind);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : m_kind(kind) {
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    // The kind is checked before the date here, so with both invalid the kind is reported. The
    // other constructors compute the date in the initializer list and report the date first.
    CheckKind(kind);
    m_ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
              int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

int32_t DateTime::Year() const { return DateParts(m_ticks).year; }
int32_t DateTime::Month() const { return DateParts(m_ticks).month; }
int32_t DateTime::Day() const { return DateParts(m_ticks).day; }
int32_t DateTime::DayOfYear() const { return DateParts(m_ticks).dayOfYear; }
// Dividing by the unit drops everything smaller and the remainder drops everything larger; for
// 13:45 the total hours modulo 24 leave 13.
int32_t DateTime::Hour() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerHour % 24); }
int32_t DateTime::Minute() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerMinute % 60); }
int32_t DateTime::Second() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerSecond % 60); }
int32_t DateTime::Millisecond() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }

// Adding 1 maps day 0 to Monday's value. Day 719162, 1970-01-01, gives 719163 % 7 = 4, Thursday.
Runtime::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Runtime::DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Passes on the raw kind rather than Kind(), so the internal ambiguity mark is not lost.
DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind, 0); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares the shift with the room left on each side instead of adding first, because the sum
    // itself could overflow for a large value.
    if (value > MaxTicks - m_ticks || value < MinTicks - m_ticks)
        throw ArgumentOutOfRangeException("value", DateArithmetic);
    return DateTime(m_ticks + value, m_kind, 0);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddRounded(*this, value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddRounded(*this, value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddRounded(*this, value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddRounded(*this, value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddRounded(*this, value, 86'400'000); }

// Works on a zero-based month index, so the year carry is a plain division. January 31, 2024 plus
// one month gives index 1, February, and the day is cut to 29. The time of day is added back
// unchanged.
DateTime DateTime::AddMonths(int32_t months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    const YearMonthDay parts = DateParts(m_ticks);
    int32_t y = parts.year, d = parts.day;
    int32_t m;
    const int32_t i = parts.month - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // C++ division rounds toward zero, so negative indexes are shifted first. March 2024 minus
        // 5 months gives i = -3: month 12 + (-2 % 12) = 10 and year change -14 / 12 = -1, October
        // 2023.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    // Has to come before DaysInMonth, which would report a bad year under the name "year" instead
    // of "months".
    if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("months", DateArithmetic);
    const int32_t days = DaysInMonth(y, m);
    if (d > days) d = days;
    return DateTime(DateToTicks(y, m, d) + m_ticks % TimeSpan::TicksPerDay, m_kind, 0);
}

DateTime DateTime::AddYears(int32_t years) const {
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    // The limit of 10000 years matches the limit of 120000 months, and the day clamp turns
    // February 29 into February 28 in a common year.
    return AddMonths(years * 12);
}

TimeSpan DateTime::Subtract(DateTime value) const { return TimeSpan(m_ticks - value.m_ticks); }

DateTime DateTime::Subtract(TimeSpan value) const {
    const int64_t v = value.Ticks();
    // Tests the room on both sides without negating v, as the lowest int64_t has no positive
    // counterpart. A negative v moves forward and is caught by the second test.
    if (m_ticks - MinTicks < v || m_ticks - MaxTicks > v) throw ArgumentOutOfRangeException("value", DateArithmetic);
    return DateTime(m_ticks - v, m_kind, 0);
}

int32_t DateTime::CompareTo(DateTime other) const {
    return m_ticks < other.m_ticks ? -1 : m_ticks > other.m_ticks ? 1 : 0;
}

// Nanoseconds are cut down to whole ticks. The real-time clock can be set back, so two readings
// are not certain to be in order.
DateTime DateTime::UtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime(UnixEpochTicks + int64_t{now.tv_sec} * TimeSpan::TicksPerSecond + now.tv_nsec / 100,
                    DateTimeKind::Utc, 0);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    const TimeZoneInfo& zone = TimeZoneInfo::Local();
    // The zone's offset and whether the reading is ambiguous change only on
    // whole seconds: the thread reads them once a second (and again when the
    // machine zone is read anew, which gives another zone object).
    struct Reading {
        // Null until a thread's first call, which forces a full conversion. The pointer is only
        // compared, never followed.
        const TimeZoneInfo* zone = nullptr;
        int64_t second = 0;
        int64_t offset = 0;
        DateTimeKind kind = DateTimeKind::Local;
    };
    thread_local Reading last;
    const int64_t second = utc.m_ticks / TimeSpan::TicksPerSecond;
    if (last.zone != &zone || last.second != second) {
        const DateTime local = TimeZoneInfo::ConvertTimeFromUtc(utc, zone);
        // A Utc result, or one at either end of the range, is returned without being cached, so no
        // offset is derived from it.
        if (local.m_kind == DateTimeKind::Utc || local.m_ticks == 0 || local.m_ticks == MaxTicks) return local;
        last = Reading{&zone, second, local.m_ticks - utc.m_ticks, local.m_kind};
        return local;
    }
    // Only the offset is reused; the ticks come from the fresh UTC reading, so the fraction of a
    // second keeps advancing between calls that share an entry.
    return DateTime(utc.m_ticks + last.offset, last.kind, 0);
}
DateTime DateTime::Today() { return Now().Date(); }
DateTime DateTime::MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }
DateTime DateTime::UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc, 0); }

bool DateTime::IsLeapYear(int32_t year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    return Leap(year);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const int32_t* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    CheckKind(kind);
    return DateTime(value.m_ticks, kind, 0);
}

namespace {
// Layout of the 64-bit form: the low 62 bits hold ticks and the top two the kind. MaxTicks is
// below 2^62, so ticks never reach the kind bits.
constexpr uint64_t LocalMask = 0x8000'0000'0000'0000ULL;
constexpr int64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFLL;
constexpr int64_t TicksCeiling = 0x4000'0000'0000'0000LL;
constexpr const char* BadBinary =
    "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
    "DateTime.MaxValue.Ticks.";
}  // namespace

// Asks the zone which offset it would assume for this reading by default and sets the mark when
// the true offset is another one.
DateTime DateTime::LocalReadingOf(int64_t localTicks, TimeSpan offset) {
    const bool marked = TimeZoneInfo::Local().ReadLocal(localTicks).offset != offset;
    return DateTime(localTicks, marked ? LocalAmbiguousDst : DateTimeKind::Local, 0);
}

int64_t DateTime::ToBinary() const {
    if (Kind() == DateTimeKind::Local) {
        // Stored as the UTC instant, so the value survives a change of zone.
        int64_t ticks = m_ticks - TimeZoneInfo::Local().GetUtcOffset(*this).Ticks();
        // Early on 0001-01-01 a zone ahead of UTC gives a negative instant. Adding 2^62 wraps it
        // to the top of the tick field, where FromBinary recognizes it.
        if (ticks < 0) ticks += TicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(ticks) | LocalMask);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(m_ticks) | (static_cast<uint64_t>(m_kind) << 62));
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & static_cast<uint64_t>(TicksMask));
    if ((bits & LocalMask) != 0) {
        // Values within one day below 2^62 are wrapped negatives; real ticks end far lower, so the
        // two can't be confused.
        if (ticks > TicksCeiling - TimeSpan::TicksPerDay) ticks -= TicksCeiling;
        const TimeSpan offset = TimeZoneInfo::Local().GetUtcOffsetFromUtc(ticks);
        ticks += offset.Ticks();
        // The zone may differ from the one in use at writing. A reading still before year 1 moves
        // forward a day: -2 hours becomes 22:00 on 0001-01-01.
        if (ticks < 0) ticks += TimeSpan::TicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks) throw ArgumentException(BadBinary, "dateData");
        return LocalReadingOf(ticks, offset);
    }
    if (ticks < MinTicks || ticks > MaxTicks) throw ArgumentException(BadBinary, "dateData");
    // The top bit is clear here, so the shift gives only 0 or 1, Unspecified or Utc.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62), 0);
}

// Near the ends of the calendar the result is clamped to MinTicks or MaxTicks instead of throwing.
// Passing *this hands the raw kind, mark included, to the zone lookup.
DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // A reading skipped by a spring-forward change is not refused here.
    const __int128 ticks = static_cast<__int128>(m_ticks) - TimeZoneInfo::Local().GetUtcOffset(*this).Ticks();
    if (ticks < MinTicks) return DateTime(MinTicks, DateTimeKind::Utc, 0);
    if (ticks > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Utc, 0);
    return DateTime(static_cast<int64_t>(ticks), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) return *this;
    return TimeZoneInfo::ConvertTimeFromUtc(DateTime(m_ticks, DateTimeKind::Utc, 0), TimeZoneInfo::Local());
}

std::string DateTime::ToString() const { return TimeText::Format(*this, "G", nullptr); }

std::string DateTime::ToString(std::string_view format) const { return TimeText::Format(*this, format, nullptr); }

namespace {

// Applies the zone found in the text: "Z" keeps the clock as UTC, an offset
// turns the instant into local time.
bool Resolve(const TimeText::Parsed& parsed, DateTime& result, const char*& error) {
    switch (parsed.zone) {
        case TimeText::Zone::None:
            result = DateTime(parsed.ticks, DateTimeKind::Unspecified);
            return true;
        case TimeText::Zone::Utc:
            result = DateTime(parsed.ticks, DateTimeKind::Utc);
            return true;
        case TimeText::Zone::Offset: {
            // The text holds a clock reading, so the offset is subtracted to reach the instant:
            // 12:00 at +02:00 is 10:00 UTC.
            const int64_t utc = parsed.ticks - parsed.offsetTicks;
            if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) {
                error = TimeText::OutOfRange;
                return false;
            }
            const DateTime utcValue(utc, DateTimeKind::Utc);
            // The local clock is range-checked before the conversion, so text whose local time
            // leaves the calendar fails to parse.
            const int64_t local = utc + TimeZoneInfo::Local().GetUtcOffset(utcValue).Ticks();
            if (local < DateTime::MinTicks || local > DateTime::MaxTicks) {
                error = TimeText::OutOfRange;
                return false;
            }
            result = TimeZoneInfo::ConvertTimeFromUtc(utcValue, TimeZoneInfo::Local());
            return true;
        }
    }
    error = TimeText::BadDateTime;
    return false;
}

}  // namespace

DateTime DateTime::Parse(std::string_view text) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTime result;
    // Resolve runs only after the text was parsed, since it reads the fields that step fills in.
    if (!TimeText::ParseLenient(text, parsed, error) || !Resolve(parsed, result, error)) throw FormatException(error);
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTime value;
    if (!TimeText::ParseLenient(text, parsed, error) || !Resolve(parsed, value, error)) {
        // Failure overwrites the caller's value with the default, tick 0 and kind Unspecified.
        result = DateTime();
        return false;
    }
    result = value;
    return true;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTime result;
    // Differs from Parse only in the parser used; the zone rules in Resolve are shared.
    if (!TimeText::ParseExact(text, format, parsed, error) || !Resolve(parsed, result, error))
        throw FormatException(error);
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    TimeText::Parsed parsed;
    const char* error = nullptr;
    DateTime value;
    if (!TimeText::ParseExact(text, format, parsed, error) || !Resolve(parsed, value, error)) {
        result = DateTime();
        return false;
    }
    result = value;
    return true;
}

}  // namespace Runtime
