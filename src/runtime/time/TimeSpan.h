#pragma once
// A signed duration counted in 100-nanosecond ticks, with the platform's
// arithmetic, rounding, overflow errors and text forms (invariant culture).

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    // Parts may be of any sign; a total beyond the range raises
    // ArgumentOutOfRangeException.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);

    constexpr int64_t Ticks() const { return m_ticks; }
    // Components truncate toward zero and carry the sign of the span.
    constexpr int32_t Days() const { return static_cast<int32_t>(m_ticks / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(m_ticks / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(m_ticks / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(m_ticks / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>(m_ticks / TicksPerMillisecond % 1000); }
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    // The value is rounded to whole milliseconds as the platform does;
    // NaN raises ArgumentException, a result out of range OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Duration() and Negate() of MinValue raise OverflowException.
    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const { return *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    // Multiplication and division round to the nearest tick; NaN raises
    // ArgumentException, out of range OverflowException.
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    friend TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }
    // Ratio of two spans.
    double operator/(TimeSpan divisor) const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // Constant form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // Standard "c"/"t"/"T", "g", "G", or a custom format; FormatException on
    // a malformed format.
    std::string ToString(std::string_view format) const;

    // Invariant parse of "[ws][-]{ d | [d.]hh:mm[:ss[.ff]] }[ws]"; FormatException
    // on bad text, OverflowException on components out of range.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

private:
    int64_t m_ticks = 0;
};

}  // namespace Runtime
