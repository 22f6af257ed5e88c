/*
 * Builds, scales, formats and parses durations held as one signed 64-bit tick count. Double inputs
 * pass through Interval or FromDoubleTicks, which reject NaN and out-of-range results before any
 * cast to an integer. Formatting splits the count into unsigned parts with AbsoluteParts, then
 * either ToString lays out a standard form or TimeSpanFormatCustom walks the format string. Parse
 * and TryParse share ParseCore, which reports errors as a code so that one caller can throw and
 * the other return false. The code keeps no mutable shared state.
 */
#include "runtime/time/TimeSpan.h"

#include <cmath>
#include <optional>
#include <vector>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

constexpr const char* TooLong = "TimeSpan overflowed because the duration is too long.";
constexpr const char* NotANumber = "TimeSpan does not accept floating point Not-a-Number values.";
constexpr const char* BadFormat = "Input string was not in a correct format.";
constexpr const char* BadTimeSpan = "String was not recognized as a valid TimeSpan.";
constexpr const char* ElementTooLarge =
    "The TimeSpan could not be parsed because at least one of the numeric components is out of range or "
    "contains too many digits.";

// Division truncates these bounds, so a whole number of seconds or milliseconds within them can be
// multiplied back to ticks without overflow.
constexpr int64_t MaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
constexpr int64_t MinSeconds = INT64_MIN / TimeSpan::TicksPerSecond;
constexpr int64_t MaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t MinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// The Total methods multiply by these reciprocals instead of dividing; the two can differ in the
// last bit of the result.
constexpr double MillisecondsPerTick = 1.0 / TimeSpan::TicksPerMillisecond;
constexpr double SecondsPerTick = 1.0 / TimeSpan::TicksPerSecond;
constexpr double MinutesPerTick = 1.0 / TimeSpan::TicksPerMinute;
constexpr double HoursPerTick = 1.0 / TimeSpan::TicksPerHour;
constexpr double DaysPerTick = 1.0 / TimeSpan::TicksPerDay;

// Indexed by 7 minus a digit count, which converts between a fraction of that many digits and
// ticks; callers must keep the count within 0 to 7.
constexpr int64_t TimeSpanPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Rounds value * scale (scale in milliseconds per unit) to whole
// milliseconds, half away from zero.
TimeSpan Interval(double value, int64_t scale) {
    // NaN compares false against both bounds below, so without this test it would reach the
    // integer cast, which is undefined for it.
    if (std::isnan(value)) throw ArgumentException(NotANumber);
    // The added half plus the truncating cast below do the rounding: 2.5 ms becomes 3.0 and then
    // 3, and -2.5 ms becomes -3.0 and then -3.
    const double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
    if (millis > static_cast<double>(MaxMilliseconds) || millis < static_cast<double>(MinMilliseconds))
        throw OverflowException(TooLong);
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Expects ticks already rounded by the caller, since the final cast simply drops a fraction.
TimeSpan FromDoubleTicks(double ticks) {
    // 2^63 compares equal to (double)INT64_MAX and stands for MaxValue.
    if (std::isnan(ticks) || ticks > static_cast<double>(INT64_MAX) || ticks < static_cast<double>(INT64_MIN))
        throw OverflowException(TooLong);
    // Casting 2^63 to int64_t is undefined, so this value must be caught before the cast. The
    // lower bound needs no such case because -2^63 is exact in both types.
    if (ticks == static_cast<double>(INT64_MAX)) return TimeSpan::MaxValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Pads with zeros but does not cut: 5 with a minimum of 2 gives "05", and 123 gives "123". The
// value must not be negative, or the zeros would land before its minus sign.
void TimeSpanAppendDigits(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

int TimeSpanRepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Appends the quoted literal starting at format[pos] (the quote); returns its
// length in the format, quotes included.
size_t AppendQuoted(std::string_view format, size_t pos, std::string& out) {
    // Only the same quote character closes the literal, so a double quote can stand inside single
    // quotes. A backslash takes the next character as it is, even the closing quote: 'a\'b'
    // appends a'b and returns 6.
    const char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == quote) return i - pos;
        if (ch == '\\') {
            if (i >= format.size()) throw FormatException(BadFormat);
            out += format[i++];
        } else {
            out += ch;
        }
    }
    // Reached when the format ends before the closing quote.
    throw FormatException(BadFormat);
}

struct Parts {
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
    int64_t fraction;  // ticks within the second
};

// Dividing first leaves a quotient and a remainder small enough to negate, even for INT64_MIN. The
// remainder has the sign of the dividend, so minus one and a half days splits into -1 day and -12
// hours, and both flip to give 1 and 12.
Parts AbsoluteParts(int64_t ticks) {
    // Work on the magnitude without negating INT64_MIN.
    int64_t day = ticks / TimeSpan::TicksPerDay;
    int64_t time = ticks % TimeSpan::TicksPerDay;
    if (ticks < 0) {
        day = -day;
        time = -time;
    }
    return {day, time / TimeSpan::TicksPerHour % 24, time / TimeSpan::TicksPerMinute % 60,
            time / TimeSpan::TicksPerSecond % 60, time % TimeSpan::TicksPerSecond};
}

// Works on the magnitude and writes no sign, so spans that differ only in sign give the same text.
// Each case sets len to the number of format characters it used, which moves the loop forward.
std::string TimeSpanFormatCustom(int64_t ticks, std::string_view format) {
    const Parts p = AbsoluteParts(ticks);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        int len = 1;
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                len = TimeSpanRepeatCount(format, i);
                if (len > 2) throw FormatException(BadFormat);
                TimeSpanAppendDigits(out, ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds, len);
                break;
            }
            case 'f': {
                len = TimeSpanRepeatCount(format, i);
                if (len > 7) throw FormatException(BadFormat);
                // Extra digits are cut, not rounded, and leading zeros are kept: 1234567 ticks
                // under "fff" gives "123", and 50000 ticks gives "005".
                TimeSpanAppendDigits(out, p.fraction / TimeSpanPow10[7 - len], len);
                break;
            }
            case 'F': {
                len = TimeSpanRepeatCount(format, i);
                if (len > 7) throw FormatException(BadFormat);
                int64_t value = p.fraction / TimeSpanPow10[7 - len];
                int digits = len;
                // Drops trailing zeros while digits tracks the remaining width, so leading zeros
                // survive: 500000 ticks under "FFF" goes from 50 to 5 with width 2 and prints
                // "05". The digits test also ends the loop for a zero fraction, which prints
                // nothing.
                while (digits > 0 && value % 10 == 0) {
                    value /= 10;
                    --digits;
                }
                if (digits > 0) TimeSpanAppendDigits(out, value, digits);
                break;
            }
            case 'd': {
                len = TimeSpanRepeatCount(format, i);
                // Eight places are enough for the largest day count, 10675199.
                if (len > 8) throw FormatException(BadFormat);
                TimeSpanAppendDigits(out, p.days, len);
                break;
            }
            case '\'':
            case '"':
                len = static_cast<int>(AppendQuoted(format, i, out));
                break;
            case '%': {
                // Lets a lone specifier be used as a custom format, since ToString takes a
                // one-character format as a standard one. Only one character is passed down and
                // "%%" is refused, so the recursion goes one level deep.
                if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException(BadFormat);
                out += TimeSpanFormatCustom(ticks, format.substr(i + 1, 1));
                len = 2;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw FormatException(BadFormat);
                out += format[i + 1];
                len = 2;
                break;
            default:
                // Separators must be quoted or escaped: "hh:mm" ends here at the colon, while
                // "hh\:mm" is accepted.
                throw FormatException(BadFormat);
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

// ---- parsing -------------------------------------------------------------

enum class ParseError { None, Format, Overflow };

// The digit count is kept because a fraction depends on it: ".5" and ".05" both have the value 5.
struct Number {
    int64_t value = 0;
    int digits = 0;  // digits written, leading zeros included
};

bool TimeSpanIsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Reads all numbers and separators first, then assigns units from the separator pattern, because
// the first number may be days or hours depending on what follows. The result is written only on
// success.
ParseError ParseCore(std::string_view text, int64_t& result) {
    size_t b = 0, e = text.size();
    while (b < e && TimeSpanIsSpace(text[b])) ++b;
    while (e > b && TimeSpanIsSpace(text[e - 1])) --e;
    text = text.substr(b, e - b);
    if (text.empty()) return ParseError::Format;

    bool negative = false;
    size_t i = 0;
    if (text[0] == '-') {
        negative = true;
        ++i;
    }
    std::vector<Number> numbers;
    std::string separators;  // one between each pair of numbers
    while (true) {
        // Each pass must start on a digit, which rejects a plus sign, a space after the minus,
        // doubled separators and a trailing separator.
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return ParseError::Format;
        Number n;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Ten digits keep the value below 10^10, so the accumulation cannot overflow. Leading
            // zeros count, and the error is returned before the rest of the text is checked.
            if (n.digits >= 10) return ParseError::Overflow;
            n.value = n.value * 10 + (text[i] - '0');
            ++n.digits;
            ++i;
        }
        numbers.push_back(n);
        if (i == text.size()) break;
        if (text[i] != '.' && text[i] != ':') return ParseError::Format;
        separators += text[i++];
        // Bounds the scan of long input. Six numbers can still get past this point, but no pattern
        // below has five separators.
        if (numbers.size() > 5) return ParseError::Format;
    }

    // Roles of the numbers by the shape of the separators.
    int64_t d = 0, h = 0, m = 0, s = 0;
    std::optional<Number> fraction;
    const size_t count = numbers.size();
    auto at = [&](size_t k) { return numbers[k].value; };
    // A lone number means days, so "5" is five days, while "5:0" is five hours.
    if (count == 1) {
        d = at(0);
    } else if (separators == ":") {
        h = at(0), m = at(1);
    } else if (separators == "::") {
        h = at(0), m = at(1), s = at(2);
    } else if (separators == ".:") {
        d = at(0), h = at(1), m = at(2);
    } else if (separators == ".::" || separators == ":::") {
        d = at(0), h = at(1), m = at(2), s = at(3);
    } else if (separators == "::.") {
        h = at(0), m = at(1), s = at(2), fraction = numbers[3];
    } else if (separators == ".::." || separators == ":::.") {
        d = at(0), h = at(1), m = at(2), s = at(3), fraction = numbers[4];
    } else {
        // Patterns without a meaning end here, such as "1.2", where the dot could start neither
        // hours nor a fraction.
        return ParseError::Format;
    }

    int64_t fractionTicks = 0;
    if (fraction) {
        if (fraction->digits > 7) return ParseError::Overflow;
        // Scales the written digits to ticks: ".5" gives 5 * 10^6 and ".05" gives 5 * 10^5. The
        // check above keeps the table index from going negative.
        fractionTicks = fraction->value * TimeSpanPow10[7 - fraction->digits];
    }
    // Components do not carry into the next unit, so "24:00" is an overflow and not one day.
    if (d > 10675199 || h > 23 || m > 59 || s > 59) return ParseError::Overflow;
    // 10675199.02:48:05.4775808 is the largest magnitude.
    const __int128 total =
        (static_cast<__int128>(d) * 86400 + static_cast<__int128>(h) * 3600 + static_cast<__int128>(m) * 60 + s) *
            TimeSpan::TicksPerSecond +
        fractionTicks;
    // The negative side reaches one tick further, 2^63. Widening before negating keeps that
    // magnitude representable, so the text of MinValue can be parsed.
    const __int128 limit = negative ? -static_cast<__int128>(INT64_MIN) : static_cast<__int128>(INT64_MAX);
    if (total > limit) return ParseError::Overflow;
    result = static_cast<int64_t>(negative ? -total : total);
    return ParseError::None;
}

}  // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) {
    // Widening each factor first prevents 32-bit overflow. The range check is still needed,
    // because INT32_MAX hours is about 7.7 * 10^12 seconds, beyond MaxSeconds.
    const int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    if (total > MaxSeconds || total < MinSeconds) throw ArgumentOutOfRangeException(std::string(), TooLong);
    m_ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
    : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
    // Only the total is checked, so parts may offset each other: 1 day and -1 hours gives 23
    // hours. Any int32_t arguments fit this 64-bit sum.
    const int64_t totalMs =
        (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 + milliseconds;
    if (totalMs > MaxMilliseconds || totalMs < MinMilliseconds)
        throw ArgumentOutOfRangeException(std::string(), TooLong);
    m_ticks = totalMs * TicksPerMillisecond;
}

double TimeSpan::TotalDays() const { return static_cast<double>(m_ticks) * DaysPerTick; }
double TimeSpan::TotalHours() const { return static_cast<double>(m_ticks) * HoursPerTick; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(m_ticks) * MinutesPerTick; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(m_ticks) * SecondsPerTick; }

double TimeSpan::TotalMilliseconds() const {
    const double value = static_cast<double>(m_ticks) * MillisecondsPerTick;
    // Clamps to whole-millisecond bounds: MaxValue is 922337203685477.5807 ms and is reported as
    // 922337203685477.
    if (value > static_cast<double>(MaxMilliseconds)) return static_cast<double>(MaxMilliseconds);
    if (value < static_cast<double>(MinMilliseconds)) return static_cast<double>(MinMilliseconds);
    return value;
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000); }
// Anything that rounds below one millisecond is lost: 0.0004 s becomes 0.4 ms, then 0.9 after the
// added half, and truncates to zero.
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }

TimeSpan TimeSpan::Duration() const {
    if (m_ticks == INT64_MIN)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks);
}

TimeSpan TimeSpan::Negate() const {
    if (m_ticks == INT64_MIN)
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t result;
    // The builtin reports overflow without performing an undefined signed addition.
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &result)) throw OverflowException(TooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result)) throw OverflowException(TooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw ArgumentException(NotANumber, "factor");
    // In the default rounding mode ties go to the even tick, unlike in Interval: 5 ticks * 0.5 is
    // 2.5 and gives 2. Counts beyond 2^53 may lose low digits in the conversion to double.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(m_ticks) * factor));
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException(NotANumber, "divisor");
    // A zero divisor yields an infinity, or NaN for a zero span, and FromDoubleTicks turns both
    // into OverflowException.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(m_ticks) / divisor));
}

double TimeSpan::operator/(TimeSpan divisor) const {
    // A zero divisor does not throw here; the result is an infinity or NaN.
    return static_cast<double>(m_ticks) / static_cast<double>(divisor.m_ticks);
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty()) format = "c";
    if (format.size() > 1) return TimeSpanFormatCustom(m_ticks, format);

    const char kind = format[0];
    if (kind != 'c' && kind != 't' && kind != 'T' && kind != 'g' && kind != 'G') throw FormatException(BadFormat);
    const Parts p = AbsoluteParts(m_ticks);
    std::string out;
    if (m_ticks < 0) out += '-';
    // For 1 day, 2 hours, 3 minutes and 4.5 seconds, "g" gives 1:2:03:04.5, "G" gives
    // 1:02:03:04.5000000, and "c", "t" and "T" give 1.02:03:04.5000000. Only "G" writes zero days
    // and a zero fraction.
    if (kind == 'g') {
        if (p.days != 0) {
            out += std::to_string(p.days);
            out += ':';
        }
        out += std::to_string(p.hours);
    } else if (kind == 'G') {
        out += std::to_string(p.days);
        out += ':';
        TimeSpanAppendDigits(out, p.hours, 2);
    } else {
        if (p.days != 0) {
            out += std::to_string(p.days);
            out += '.';
        }
        TimeSpanAppendDigits(out, p.hours, 2);
    }
    out += ':';
    TimeSpanAppendDigits(out, p.minutes, 2);
    out += ':';
    TimeSpanAppendDigits(out, p.seconds, 2);
    if (kind == 'G') {
        out += '.';
        TimeSpanAppendDigits(out, p.fraction, 7);
    } else if (p.fraction != 0) {
        out += '.';
        if (kind == 'g') {
            int64_t value = p.fraction;
            int digits = 7;
            // Ends because the fraction is known to be nonzero here; a zero would loop forever.
            while (value % 10 == 0) {
                value /= 10;
                --digits;
            }
            TimeSpanAppendDigits(out, value, digits);
        } else {
            TimeSpanAppendDigits(out, p.fraction, 7);
        }
    }
    return out;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    int64_t ticks = 0;
    switch (ParseCore(text, ticks)) {
        case ParseError::None:
            return TimeSpan(ticks);
        case ParseError::Overflow:
            throw OverflowException(ElementTooLarge);
        case ParseError::Format:
            break;
    }
    throw FormatException(BadTimeSpan);
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    int64_t ticks = 0;
    if (ParseCore(text, ticks) != ParseError::None) {
        // A failed parse overwrites the caller's value with a zero span.
        result = TimeSpan();
        return false;
    }
    result = TimeSpan(ticks);
    return true;
}

}  // namespace Runtime
