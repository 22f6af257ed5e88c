/*
 * Checks the date and time types against fixed tick counts, texts and zone rules, mostly through
 * tables of cases run in a loop. Because DateTime equality ignores the kind, tests compare ticks
 * or values and check Kind() separately where it matters. Results that depend on the local zone
 * are pinned by a guard object that sets TZ and drops the cached zone data, then undoes both when
 * it leaves scope. TZ belongs to the whole process, so these tests must not run in parallel
 * threads, and guards must nest. Failures are checked by exception type and often by exact
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/Exception.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"
#include "runtime/time/TimeZoneInfo.h"

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::DateTimeOffset;
using Runtime::TimeSpan;
using Runtime::TimeZoneInfo;

namespace {

// A tick is 100 nanoseconds, so a day holds 864,000,000,000. The sample value below counts 737,425
// whole days from 0001-01-01 to 2020-01-02, then adds the time of day and a fraction that uses all
// seven digits.
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;

// 2020-01-02T03:04:05.1234567, a Thursday.
constexpr int64_t SampleTicks = 737425 * TicksPerDay + (3 * 3600 + 4 * 60 + 5) * TimeSpan::TicksPerSecond + 1234567;

// US Eastern rules as a POSIX string: independent of the machine's zone files.
constexpr const char* Eastern = "EST5EDT,M3.2.0,M11.1.0";

// Pins the process zone for one test and restores the previous one.
class PinnedZone {
public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not survive a change of the environment. The cache is cleared last, so that the next
    // TimeZoneInfo::Local() reads the new TZ and not the zone held from before.
    explicit PinnedZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", tz, 1);
        TimeZoneInfo::ClearCachedData();
    }
    // Runs even when an ASSERT leaves the test early, so a failed test does not pass its zone on
    // to the next. TZ is restored before the cache is cleared; in the other order a reading in
    // between could cache the zone that is going away.
    ~PinnedZone() {
        if (m_old) setenv("TZ", m_old->c_str(), 1);
        else unsetenv("TZ");
        TimeZoneInfo::ClearCachedData();
    }

private:
    // Without a value, TZ was not set at all, and the destructor must unset it again instead of
    // setting it to some text.
    std::optional<std::string> m_old;
};

// E is named by the caller and F is deduced. An exception of another type is not caught here and
// fails the test, while a body that does not throw returns a marker text that differs from the
// expected messages.
template <class E, class F>
std::string MessageOfThrow(F&& body) {
    try {
        body();
    } catch (const E& e) {
        return e.Message();
    }
    return "<no exception>";
}

}  // namespace

TEST(DateTimeTest, PartsOfATickCount) {
    const DateTime dt(SampleTicks, DateTimeKind::Utc);
    EXPECT_EQ(dt.Year(), 2020);
    EXPECT_EQ(dt.Month(), 1);
    EXPECT_EQ(dt.Day(), 2);
    EXPECT_EQ(dt.Hour(), 3);
    EXPECT_EQ(dt.Minute(), 4);
    EXPECT_EQ(dt.Second(), 5);
    EXPECT_EQ(dt.Millisecond(), 123);
    EXPECT_EQ(dt.DayOfWeek(), Runtime::DayOfWeek::Thursday);
    EXPECT_EQ(dt.DayOfYear(), 2);
    // This comparison ignores the kind, so the next line checks separately that Date() carries Utc
    // over from its source.
    EXPECT_EQ(dt.Date(), DateTime(2020, 1, 2));
    EXPECT_EQ(dt.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(dt.TimeOfDay().Ticks(), SampleTicks % TicksPerDay);
    // The constructor stops at milliseconds: of the 1,234,567 fraction ticks, 123 ms account for
    // 1,230,000 and 4,567 remain.
    EXPECT_EQ(DateTime(2020, 1, 2, 3, 4, 5, 123).Ticks(), SampleTicks - 4567);

    const DateTime last = DateTime::MaxValue();
    EXPECT_EQ(last.Year(), 9999);
    EXPECT_EQ(last.Month(), 12);
    EXPECT_EQ(last.Day(), 31);
    EXPECT_EQ(last.DayOfYear(), 365);
    EXPECT_EQ(last.Millisecond(), 999);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2024, 2, 29).AddDays(1), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), Runtime::DayOfWeek::Monday);
    // 719,162 days lie between 0001-01-01 and 1970-01-01; times 864,000,000,000 ticks a day, that
    // gives this number.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, CalendarRules) {
    // The century years separate the two rules: 2000 divides by 400 and is a leap year, 1900
    // divides by 100 but not by 400 and is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // Month 13 and year 10000 lie just past the accepted ranges, and both must throw instead of
    // giving an answer.
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::IsLeapYear(10000), Runtime::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, InvalidPartsAreRefused) {
    const std::string ymd = "Year, Month, and Day parameters describe an un-representable DateTime.";
    const std::string hms = "Hour, Minute, and Second parameters describe an un-representable DateTime.";
    using E = Runtime::ArgumentOutOfRangeException;
    // A bad year, month or day gives one shared message and a bad hour, minute or second another.
    // A bad millisecond is told apart by its parameter name, which is why that case is caught by
    // hand below.
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(2023, 2, 29); }), ymd);
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(2020, 13, 1); }), ymd);
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(0, 1, 1); }), ymd);
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(10000, 1, 1); }), ymd);
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(2020, 1, 1, 24, 0, 0); }), hms);
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime(2020, 1, 1, 0, 0, 60); }), hms);
    try {
        DateTime(2020, 1, 1, 0, 0, 0, 1000);
        FAIL();
    } catch (const E& e) {
        EXPECT_EQ(e.ParamName(), "millisecond");
    }
    // Raw ticks are valid from 0 to MaxTicks inclusive; these two values lie one step outside each
    // end.
    EXPECT_THROW(DateTime(-1), E);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), E);
}

TEST(DateTimeTest, EqualityAndOrderIgnoreKind) {
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(5, DateTimeKind::Utc), DateTime(6, DateTimeKind::Unspecified));
    // CompareTo returns the sign of the comparison, 1 here, and not the difference of 2 ticks.
    EXPECT_EQ(DateTime(7).CompareTo(DateTime(5)), 1);
    EXPECT_EQ((DateTime(2020, 1, 2) - DateTime(2020, 1, 1)).Ticks(), TicksPerDay);
    EXPECT_EQ(DateTime::SpecifyKind(DateTime(5), DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, MonthArithmeticClampsTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The month moves first, then the day is cut to the length of the new month: January 31 plus
    // one month is February 29 in 2020 but 28 in 2021. Negative counts borrow years: 12 months
    // back from January 2020 is January 2019, and the 13th lands in December 2018. The time of day
    // is untouched.
    const Case cases[] = {
        {DateTime(2020, 1, 31), 1, DateTime(2020, 2, 29)},
        {DateTime(2021, 1, 31), 1, DateTime(2021, 2, 28)},
        {DateTime(2020, 3, 31), -1, DateTime(2020, 2, 29)},
        {DateTime(2020, 1, 15), -13, DateTime(2018, 12, 15)},
        {DateTime(2020, 12, 15), 1, DateTime(2021, 1, 15)},
        {DateTime(2020, 1, 15), -12, DateTime(2019, 1, 15)},
        {DateTime(2020, 5, 31, 10, 0, 0), 4, DateTime(2020, 9, 30, 10, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.months;
    EXPECT_EQ(DateTime(2020, 2, 29).AddYears(1), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime(2020, 2, 29, DateTimeKind::Utc).AddYears(4).Kind(), DateTimeKind::Utc);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), Runtime::ArgumentOutOfRangeException);
    // 120,001 months are 10,000 years and one month, more than the calendar holds, so no start
    // date could make this valid.
    EXPECT_THROW(DateTime(2020, 1, 1).AddMonths(120001), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2020, 1, 1).AddYears(-10001), Runtime::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, FractionalAdditionsRoundToMilliseconds) {
    const DateTime base(2020, 1, 1);
    struct Case {
        DateTime result;
        int64_t expectedTicks;
    };
    // Fractional amounts round to whole milliseconds, halves away from zero: 0.5 ms becomes 10,000
    // ticks, -0.5 ms becomes -10,000, and 1.0004 s is 1000.4 ms and so 1000 ms. AddTicks takes a
    // whole count and keeps it exactly, as the 3-tick case shows.
    const Case cases[] = {
        {base.AddMilliseconds(0.5), 10'000},
        {base.AddMilliseconds(0.4999), 0},
        {base.AddMilliseconds(-0.5), -10'000},
        {base.AddSeconds(1.0004), 10'000'000},
        {base.AddMinutes(0.5), 300'000'000},
        {base.AddHours(-1.5), -54'000'000'000},
        {base.AddDays(1.25), 1'080'000'000'000},
        {base.AddTicks(3), 3},
        {base.Add(TimeSpan(1, 0, 0)), TimeSpan::TicksPerHour},
        {base - TimeSpan(0, 0, 1), -TimeSpan::TicksPerSecond},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.Ticks() - base.Ticks(), c.expectedTicks);
    EXPECT_EQ(DateTime(5, DateTimeKind::Local).AddSeconds(1).Kind(), DateTimeKind::Local);

    using E = Runtime::ArgumentOutOfRangeException;
    // Two failures are kept apart. A usable amount that leads outside the calendar gets this
    // message; an amount that is itself unusable, such as NaN or ten billion days, gets "Value to
    // add was out of range." below.
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime::MaxValue().AddTicks(1); }),
              "The added or subtracted value results in an un-representable DateTime.");
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime::MinValue().AddDays(-1); }),
              "The added or subtracted value results in an un-representable DateTime.");
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime::MinValue().AddDays(NAN); }), "Value to add was out of range.");
    EXPECT_EQ(MessageOfThrow<E>([] { DateTime::MinValue().AddDays(1e10); }), "Value to add was out of range.");
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), E);
    // With the extremes of TimeSpan the tick arithmetic itself may leave the int64 range, so the
    // check must hold before a sum or a negation can wrap to a date that looks valid.
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::MaxValue(), E);
    EXPECT_THROW(DateTime::MaxValue() - TimeSpan::MinValue(), E);
}

TEST(DateTimeTest, StandardAndCustomFormats) {
    const DateTime unspecified(SampleTicks);
    const DateTime utc(SampleTicks, DateTimeKind::Utc);
    // Month, day, minute and second have one digit, and the hour is past noon. That makes padded
    // and unpadded forms differ, as well as the 12-hour and 24-hour ones.
    const DateTime afternoon(2005, 3, 9, 15, 7, 8, DateTimeKind::Utc);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // A lone letter names a standard format; a leading % makes it a custom one, so "d" is the
    // short date but "%d" the day number. The f digits are cut, not rounded: .1234567 gives 12 for
    // ff. F drops trailing zeros, and the point before it when nothing is left. K prints Z for Utc
    // and nothing for Unspecified.
    const Case cases[] = {
        {utc, "o", "2020-01-02T03:04:05.1234567Z"},
        {utc, "O", "2020-01-02T03:04:05.1234567Z"},
        {unspecified, "o", "2020-01-02T03:04:05.1234567"},
        {utc, "s", "2020-01-02T03:04:05"},
        {utc, "u", "2020-01-02 03:04:05Z"},
        {utc, "r", "Thu, 02 Jan 2020 03:04:05 GMT"},
        {utc, "R", "Thu, 02 Jan 2020 03:04:05 GMT"},
        {utc, "d", "01/02/2020"},
        {utc, "D", "Thursday, 02 January 2020"},
        {utc, "f", "Thursday, 02 January 2020 03:04"},
        {utc, "F", "Thursday, 02 January 2020 03:04:05"},
        {utc, "g", "01/02/2020 03:04"},
        {utc, "G", "01/02/2020 03:04:05"},
        {utc, "", "01/02/2020 03:04:05"},
        {utc, "t", "03:04"},
        {utc, "T", "03:04:05"},
        {utc, "M", "January 02"},
        {utc, "m", "January 02"},
        {utc, "Y", "2020 January"},
        {utc, "U", "Thursday, 02 January 2020 03:04:05"},
        {utc, "yyyy-MM-dd HH:mm:ss.fff", "2020-01-02 03:04:05.123"},
        {utc, "fffffff FFFFFFF ff F", "1234567 1234567 12 1"},
        {DateTime(2020, 1, 2, 3, 4, 5, 100), "ss.FFF", "05.1"},
        {DateTime(2020, 1, 2, 3, 4, 5), "ss.FFF", "05"},
        {afternoon, "h:mm tt", "3:07 PM"},
        {afternoon, "hh t", "03 P"},
        {DateTime(2005, 3, 9), "hh:mm tt", "12:00 AM"},
        {afternoon, "ddd, MMM d yy", "Wed, Mar 9 05"},
        {afternoon, "dddd MMMM", "Wednesday March"},
        {afternoon, "%d", "9"},
        {afternoon, "%y", "5"},
        {afternoon, "yyyyy", "02005"},
        {afternoon, "'T'HH\\:mm \"q\" \\'", "T15:07 q '"},
        {afternoon, "yyyy/MM/dd HH:mm", "2005/03/09 15:07"},
        {afternoon, "%K", "Z"},
        {DateTime(afternoon.Ticks()), "[K]", "[]"},
        {afternoon, "g", "03/09/2005 15:07"},
        {afternoon, "gg yyyy", "A.D. 2005"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(utc.ToString(), "01/02/2020 03:04:05");

    // Lone letters that name no standard format, among them K, which works in a longer pattern;
    // eight fraction digits where ticks hold seven; an unclosed quote; and a backslash or % with
    // nothing after it.
    for (const char* bad : {"Q", "e", "K", "ffffffff", "FFFFFFFF", "'abc", "\\", "%"})
        EXPECT_THROW(utc.ToString(bad), Runtime::FormatException) << bad;
}

TEST(DateTimeTest, ParseInvariantForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Slash dates read month first, so 01/02/2020 is January 2. Digits beyond the seventh are
    // rounded to a tick: .123456749 is 1,234,567.49 ticks and gives 1,234,567, while .12345665 is
    // 1,234,566.5 and gives 1,234,566, so that half does not go up. A trailing Z or GMT gives kind
    // Utc; texts without a zone stay Unspecified.
    const Case cases[] = {
        {"2020-01-02", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"2020-1-2", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"2020-01-02T03:04", DateTime(2020, 1, 2, 3, 4, 0), DateTimeKind::Unspecified},
        {"2020-01-02 03:04:05", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.1", DateTime(2020, 1, 2, 3, 4, 5, 100), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.1234567", DateTime(SampleTicks), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.123456749", DateTime(SampleTicks), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.12345665", DateTime(SampleTicks - 1), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.1234567Z", DateTime(SampleTicks), DateTimeKind::Utc},
        {"  2020-01-02T03:04:05Z ", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Utc},
        {"01/02/2020 03:04:05", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"1/2/2020", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"1/2/2020 3:04:05 PM", DateTime(2020, 1, 2, 15, 4, 5), DateTimeKind::Unspecified},
        {"1/2/2020 12:00 AM", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"Thu, 02 Jan 2020 03:04:05 GMT", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Utc},
        {"2 Jan 2020 03:04:05", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        const DateTime parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }

    const std::string bad = "String was not recognized as a valid DateTime.";
    const std::string calendar =
        "The DateTime represented by the string is not supported in calendar System.Globalization.GregorianCalendar.";
    struct Failure {
        const char* text;
        std::string message;
    };
    // Texts of the wrong shape, and hours or offsets out of range, share the general message. A
    // well-formed date that does not exist, such as February 30, gets the calendar message, and a
    // weekday that contradicts the date has its own: January 2, 2020 was a Thursday.
    const Failure failures[] = {
        {"", bad},
        {"garbage", bad},
        {"2020-01-02T25:00", bad},
        {"2020-01-02T03:04:05+15:00", bad},
        {"2020-01-02T03:04:05 trailing", bad},
        {"2020-01-02T", bad},
        {"2020-02-30", calendar},
        {"2020-13-01", calendar},
        {"Fri, 02 Jan 2020 03:04:05 GMT",
         "String was not recognized as a valid DateTime because the day of week was incorrect."},
    };
    for (const Failure& f : failures) {
        EXPECT_EQ(MessageOfThrow<Runtime::FormatException>([&] { DateTime::Parse(f.text); }), f.message) << f.text;
        // Starts at 5 ticks so that the last check can tell a reset to the default value from an
        // output left untouched.
        DateTime out(5);
        EXPECT_FALSE(DateTime::TryParse(f.text, out)) << f.text;
        EXPECT_EQ(out, DateTime());
    }
}

TEST(DateTimeTest, RoundTripFormsParseBack) {
    const DateTime utc(SampleTicks, DateTimeKind::Utc);
    const std::string text = utc.ToString("o");
    EXPECT_EQ(text, "2020-01-02T03:04:05.1234567Z");
    for (const DateTime& parsed : {DateTime::Parse(text), DateTime::ParseExact(text, "o")}) {
        EXPECT_EQ(parsed.Ticks(), SampleTicks);
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    }
    const DateTime plain(SampleTicks);
    // The "o" text of an Unspecified value has no suffix, so parsing it must not invent a kind.
    EXPECT_EQ(DateTime::Parse(plain.ToString("o")).Kind(), DateTimeKind::Unspecified);
    // "G", "r" and "s" print whole seconds, so the expected values lack the fraction that "o"
    // keeps.
    EXPECT_EQ(DateTime::Parse(plain.ToString("G")), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime::Parse(utc.ToString("r")), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime::Parse(utc.ToString("s")), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime::Parse(utc.ToString("u")).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, ParseExactCustomFormats) {
    struct Case {
        const char* text;
        const char* format;
        DateTime expected;
        DateTimeKind kind;
    };
    // Parts the format leaves out take defaults: "yy" alone gives January 1, and a format without
    // a date part beyond the year keeps that day too. Two-digit years split between centuries, 29
    // being 2029 and 99 being 1999. A .FFF may match nothing, point included. Names match in
    // either case. With "r" the GMT is fixed text and the kind stays Unspecified, whereas Parse
    // reads the same text as Utc.
    const Case cases[] = {
        {"2020-01-02 03:04:05", "yyyy-MM-dd HH:mm:ss", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"02/01/20", "dd/MM/yy", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"99", "yy", DateTime(1999, 1, 1), DateTimeKind::Unspecified},
        {"29", "yy", DateTime(2029, 1, 1), DateTimeKind::Unspecified},
        {"Jan 2 2020", "MMM d yyyy", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"Thursday, 02 january 2020", "D", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"20200102", "yyyyMMdd", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"2020-01-02 03:04:05", "yyyy-MM-dd HH:mm:ss.FFF", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"2020-01-02 03:04:05.12", "yyyy-MM-dd HH:mm:ss.FFF", DateTime(2020, 1, 2, 3, 4, 5, 120),
         DateTimeKind::Unspecified},
        {"2020-01-02 03:04 PM", "yyyy-MM-dd hh:mm tt", DateTime(2020, 1, 2, 15, 4, 0), DateTimeKind::Unspecified},
        {"2020-01-02 12:04 AM", "yyyy-MM-dd hh:mm tt", DateTime(2020, 1, 2, 0, 4, 0), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05.1234567Z", "o", DateTime(SampleTicks), DateTimeKind::Utc},
        {"2020-01-02 03:04:05Z", "u", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Utc},
        {"Thu, 02 Jan 2020 03:04:05 GMT", "r", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"2020-01-02T03:04:05", "s", DateTime(2020, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
        {"2020 T 03", "yyyy 'T' HH", DateTime(2020, 1, 1, 3, 0, 0), DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        const DateTime parsed = DateTime::ParseExact(c.text, c.format);
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text << " / " << c.format;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }

    struct Failure {
        const char* text;
        const char* format;
    };
    // ParseExact forgives less than Parse: MM needs two digits, so "2020-1-02" fails, and a
    // trailing blank is refused where Parse trims it. Also refused are an hour of 13 under hh, a
    // weekday that does not fit the date, and a field given twice with different values.
    const Failure failures[] = {
        {"2020-01-02", "yyyy-MM-dd HH"},
        {"2020-1-02", "yyyy-MM-dd"},
        {"Fri 2020-01-02", "ddd yyyy-MM-dd"},
        {"2020-01-02 ", "yyyy-MM-dd"},
        {"2020-02-30", "yyyy-MM-dd"},
        {"13:00 PM", "hh:mm tt"},
        {"2020-01-02 3", "yyyy-MM-dd ff"},
        {"2020", ""},
        {"2020", "Q"},
        {"2020 2021", "yyyy yyyy"},
        // Year digits worth more than an int32 (they once overflowed; the
        // second would have wrapped round to 2000).
        {"91111111111", "yyyyyyyyyyyyyyyyyyyy"},
        {"4294969296", "yyyyyyyyyy"},
    };
    for (const Failure& f : failures) {
        DateTime out;
        EXPECT_FALSE(DateTime::TryParseExact(f.text, f.format, out)) << f.text << " / " << f.format;
        EXPECT_THROW(DateTime::ParseExact(f.text, f.format), Runtime::FormatException) << f.text;
    }
}

TEST(DateTimeTest, BinaryFormKeepsKind) {
    // Local is left out because its conversion depends on the machine's zone; the tests with a
    // pinned zone cover it.
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc}) {
        const DateTime value(SampleTicks, kind);
        const DateTime back = DateTime::FromBinary(value.ToBinary());
        EXPECT_EQ(back.Ticks(), SampleTicks);
        EXPECT_EQ(back.Kind(), kind);
    }
    // The kind sits above the ticks: bit 62 marks Utc, and for Unspecified the two top bits are
    // zero.
    EXPECT_EQ(DateTime(SampleTicks, DateTimeKind::Utc).ToBinary(), SampleTicks | (int64_t{1} << 62));
    // Kind bits zero and the 62 tick bits all set: about 4.6e18, well above the largest valid tick
    // count of about 3.2e18, so it must be refused.
    EXPECT_THROW(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFF), Runtime::ArgumentException);
}

TEST(DateTimeTest, ClockReadingsAgree) {
    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_GT(utc.Year(), 2020);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // The kinds and a midnight time of day are checked, not exact values, as the clock moves
    // between calls.
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero());
}

// ---- local zone --------------------------------------------------------------

TEST(DateTimeLocalZone, OffsetsFollowThePinnedRules) {
    // The rules switch on the second Sunday of March and the first Sunday of November at 02:00
    // local time. In 2020 those are March 8, at 07:00 UTC, and November 1, at 06:00 UTC.
    PinnedZone zone(Eastern);
    const TimeZoneInfo& local = TimeZoneInfo::Local();
    EXPECT_EQ(local.Id(), Eastern);
    EXPECT_EQ(local.BaseUtcOffset(), TimeSpan(-5, 0, 0));
    // A value without a kind is read as a clock reading in the zone being asked, so January gives
    // the standard offset and July the daylight one.
    EXPECT_EQ(local.GetUtcOffset(DateTime(2020, 1, 15)), TimeSpan(-5, 0, 0));
    EXPECT_EQ(local.GetUtcOffset(DateTime(2020, 7, 15)), TimeSpan(-4, 0, 0));
    EXPECT_TRUE(local.IsDaylightSavingTime(DateTime(2020, 7, 15)));
    EXPECT_FALSE(local.IsDaylightSavingTime(DateTime(2020, 1, 15)));
    // Instants either side of the spring change (07:00 UTC).
    EXPECT_EQ(local.GetUtcOffset(DateTime(2020, 3, 8, 6, 59, 59, DateTimeKind::Utc)), TimeSpan(-5, 0, 0));
    EXPECT_EQ(local.GetUtcOffset(DateTime(2020, 3, 8, 7, 0, 0, DateTimeKind::Utc)), TimeSpan(-4, 0, 0));
    EXPECT_EQ(TimeZoneInfo::Utc().GetUtcOffset(DateTime(2020, 7, 15)), TimeSpan::Zero());
    EXPECT_EQ(TimeZoneInfo::Utc().Id(), "UTC");
}

TEST(DateTimeLocalZone, ConversionsByKind) {
    PinnedZone zone(Eastern);
    struct Case {
        DateTime input;
        DateTime expectedUtc;
    };
    // Local to UTC subtracts the offset: 03:04:05 in January is 08:04:05 at -5 hours, in July
    // 07:04:05 at -4. For the skipped 02:30 the standard offset gives 07:30, and for the doubled
    // 01:30 it gives 06:30, the later of the two instants.
    const Case toUtc[] = {
        {DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Local), DateTime(2020, 1, 2, 8, 4, 5)},
        {DateTime(2020, 7, 2, 3, 4, 5, DateTimeKind::Local), DateTime(2020, 7, 2, 7, 4, 5)},
        {DateTime(2020, 1, 2, 3, 4, 5), DateTime(2020, 1, 2, 8, 4, 5)},  // unspecified reads as local
        {DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc), DateTime(2020, 1, 2, 3, 4, 5)},
        // A reading skipped in spring takes standard time; one met twice in autumn too.
        {DateTime(2020, 3, 8, 2, 30, 0, DateTimeKind::Local), DateTime(2020, 3, 8, 7, 30, 0)},
        {DateTime(2020, 11, 1, 1, 30, 0, DateTimeKind::Local), DateTime(2020, 11, 1, 6, 30, 0)},
        {DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Local), DateTime(1, 1, 1, 6, 0, 0)},
        {DateTime::MaxValue(), DateTime::MaxValue()},  // clamped
    };
    for (const Case& c : toUtc) {
        const DateTime u = c.input.ToUniversalTime();
        EXPECT_EQ(u.Ticks(), c.expectedUtc.Ticks()) << c.input.ToString("o");
        EXPECT_EQ(u.Kind(), DateTimeKind::Utc);
    }

    // In this table expectedUtc holds the expected local reading. The first two rows straddle the
    // spring change: a minute before 07:00 UTC the clock shows 01:59, and at 07:00 it shows 03:00.
    // A value that is already Local comes back unchanged.
    const Case toLocal[] = {
        {DateTime(2020, 3, 8, 6, 59, 0, DateTimeKind::Utc), DateTime(2020, 3, 8, 1, 59, 0)},
        {DateTime(2020, 3, 8, 7, 0, 0, DateTimeKind::Utc), DateTime(2020, 3, 8, 3, 0, 0)},
        {DateTime(2020, 3, 8, 7, 0, 0), DateTime(2020, 3, 8, 3, 0, 0)},  // unspecified reads as UTC
        {DateTime(2020, 3, 8, 7, 0, 0, DateTimeKind::Local), DateTime(2020, 3, 8, 7, 0, 0)},
        {DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Utc), DateTime::MinValue()},  // clamped
    };
    for (const Case& c : toLocal) {
        const DateTime l = c.input.ToLocalTime();
        EXPECT_EQ(l.Ticks(), c.expectedUtc.Ticks()) << c.input.ToString("o");
        EXPECT_EQ(l.Kind(), DateTimeKind::Local);
    }

    const TimeZoneInfo& local = TimeZoneInfo::Local();
    const DateTime gap(2020, 3, 8, 2, 30, 0);
    EXPECT_TRUE(local.IsInvalidTime(gap));
    EXPECT_TRUE(local.IsAmbiguousTime(DateTime(2020, 11, 1, 1, 30, 0)));
    EXPECT_FALSE(local.IsAmbiguousTime(gap));
    // Stricter than ToUniversalTime, which accepts the same skipped reading and applies standard
    // time.
    EXPECT_THROW(TimeZoneInfo::ConvertTimeToUtc(gap), Runtime::ArgumentException);
    EXPECT_EQ(TimeZoneInfo::ConvertTimeToUtc(DateTime(2020, 1, 2)), DateTime(2020, 1, 2, 5, 0, 0));
    // The kind must agree with the zone passed in: a Local value cannot be a reading of the UTC
    // zone, nor the UTC input of the call after this one.
    EXPECT_THROW(TimeZoneInfo::ConvertTimeToUtc(DateTime(5, DateTimeKind::Local), TimeZoneInfo::Utc()),
                 Runtime::ArgumentException);
    EXPECT_THROW(TimeZoneInfo::ConvertTimeFromUtc(DateTime(5, DateTimeKind::Local), local), Runtime::ArgumentException);
    const DateTime fromUtc = TimeZoneInfo::ConvertTimeFromUtc(DateTime(2020, 1, 2, 5, 0, 0), local);
    EXPECT_EQ(fromUtc, DateTime(2020, 1, 2));
    // The result's kind follows the target zone, Local for the local zone and Utc for the UTC
    // zone.
    EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Local);
    EXPECT_EQ(TimeZoneInfo::ConvertTimeFromUtc(DateTime(7), TimeZoneInfo::Utc()).Kind(), DateTimeKind::Utc);

    // Both instants read 01:30 on the autumn night; each converts back to itself.
    for (const DateTime& instant :
         {DateTime(2020, 11, 1, 5, 30, 0, DateTimeKind::Utc), DateTime(2020, 11, 1, 6, 30, 0, DateTimeKind::Utc)}) {
        // A Local value that came from an instant remembers which of the two 01:30 readings it is,
        // although both compare equal. The checks below require that this survives AddMinutes, the
        // binary form and DateTimeOffset. A 01:30 built from its parts has no such memory and
        // takes standard time, as in the first table.
        const DateTime reading = instant.ToLocalTime();
        EXPECT_EQ(reading, DateTime(2020, 11, 1, 1, 30, 0));
        EXPECT_EQ(reading.Kind(), DateTimeKind::Local);
        EXPECT_EQ(reading.ToUniversalTime(), instant);
        EXPECT_EQ(reading.AddMinutes(1).ToUniversalTime(), instant.AddMinutes(1));
        EXPECT_EQ(DateTime::FromBinary(reading.ToBinary()).ToUniversalTime(), instant);
        EXPECT_EQ(DateTimeOffset(reading).UtcDateTime(), instant);
    }
    // The round-trip text shows the difference through the offset: the earlier instant is still on
    // daylight time at -04:00, the later one on standard time at -05:00.
    EXPECT_EQ(DateTime(2020, 11, 1, 5, 30, 0, DateTimeKind::Utc).ToLocalTime().ToString("o"),
              "2020-11-01T01:30:00.0000000-04:00");
    EXPECT_EQ(DateTime(2020, 11, 1, 6, 30, 0, DateTimeKind::Utc).ToLocalTime().ToString("o"),
              "2020-11-01T01:30:00.0000000-05:00");
    EXPECT_EQ(DateTime::Parse("2020-11-01T05:30:00Z").ToLocalTime().ToString("%K"), "-04:00");
    EXPECT_EQ(DateTime::Parse("2020-11-01T01:30:00-04:00").ToUniversalTime(), DateTime(2020, 11, 1, 5, 30, 0));

    const DateTime summer(2020, 7, 2, 3, 4, 5, DateTimeKind::Local);
    const DateTime back = DateTime::FromBinary(summer.ToBinary());
    EXPECT_EQ(back, summer);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST(DateTimeLocalZone, LocalTextForms) {
    PinnedZone zone(Eastern);
    const DateTime winter(2020, 1, 2, 3, 4, 5, DateTimeKind::Local);
    const DateTime summer(2020, 7, 2, 3, 4, 5, DateTimeKind::Local);
    EXPECT_EQ(winter.ToString("o"), "2020-01-02T03:04:05.0000000-05:00");
    EXPECT_EQ(summer.ToString("o"), "2020-07-02T03:04:05.0000000-04:00");
    // z prints the bare hour, zz pads it to two digits, and zzz adds the minutes; for a Local
    // value K prints the same as zzz.
    EXPECT_EQ(winter.ToString("z|zz|zzz|K"), "-5|-05|-05:00|-05:00");
    // zzz gives an Unspecified value the local offset for its date, unlike K, which prints nothing
    // for that kind.
    EXPECT_EQ(DateTime(2020, 7, 2).ToString("zzz"), "-04:00");

    // An offset in the text names an instant, given back as local time.
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The text's offset is taken off to get UTC, then the pinned zone is applied: 12:00+02:00 is
    // 10:00 UTC and in July 06:00 local; 12:00-0130 is 13:30 UTC and in January 08:30.
    const Case cases[] = {
        {"2020-07-01T12:00:00+02:00", DateTime(2020, 7, 1, 6, 0, 0)},
        {"2020-01-01T12:00:00-0130", DateTime(2020, 1, 1, 8, 30, 0)},
        {"2020-01-01T12:00:00+01", DateTime(2020, 1, 1, 6, 0, 0)},
        {"2020-01-02T03:04:05.0000000-05:00", DateTime(2020, 1, 2, 3, 4, 5)},
    };
    for (const Case& c : cases) {
        const DateTime parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Local) << c.text;
    }
    const DateTime exact = DateTime::ParseExact("2020-07-01 12:00 +02:00", "yyyy-MM-dd HH:mm zzz");
    EXPECT_EQ(exact, DateTime(2020, 7, 1, 6, 0, 0));
    EXPECT_EQ(exact.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Parse(summer.ToString("o")), summer);
    // This instant lies an hour before the first tick. Parsing reports it as an error, whereas the
    // conversions between local time and UTC clamp at the ends of the range.
    EXPECT_THROW(DateTime::Parse("0001-01-01T00:00:00+01:00"), Runtime::FormatException);
}

TEST(DateTimeLocalZone, ClearCachedDataRereadsTheZone) {
    PinnedZone first("UTC-3");  // POSIX signs are west-positive: three hours east
    EXPECT_EQ(TimeZoneInfo::Local().BaseUtcOffset(), TimeSpan(3, 0, 0));
    // Kept across the next guard, which clears the cache twice: clearing must not destroy or alter
    // zone objects that were handed out earlier.
    const TimeZoneInfo& old = TimeZoneInfo::Local();
    {
        PinnedZone second("UTC+7");
        EXPECT_EQ(TimeZoneInfo::Local().BaseUtcOffset(), TimeSpan(-7, 0, 0));
        EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2019, 12, 31, 17, 0, 0));
        EXPECT_EQ(old.BaseUtcOffset(), TimeSpan(3, 0, 0));  // references stay valid
    }
    // The inner guard had saved "UTC-3" as its old value, so leaving its scope brings back the
    // outer zone and not the one from before the test.
    EXPECT_EQ(TimeZoneInfo::Local().BaseUtcOffset(), TimeSpan(3, 0, 0));
}

// Now() reads the zone once a second: a zone read anew within that second
// still shows at once, and a run of readings keeps to the zone's offset.
TEST(DateTimeLocalZone, NowFollowsTheZoneWithinOneSecond) {
    // Measures the offset from outside by placing a local reading between two UTC ones. The
    // difference is the zone offset plus the short time that passed between the first two calls.
    const auto offsetOfNow = [] {
        const DateTime before = DateTime::UtcNow();
        const DateTime now = DateTime::Now();
        const DateTime after = DateTime::UtcNow();
        EXPECT_EQ(now.Kind(), DateTimeKind::Local);
        const int64_t offset = now.Ticks() - before.Ticks();
        // Since after is not earlier than before, the difference to after can be at most the one
        // to before; this fails if the UTC clock steps back in between.
        EXPECT_LE(now.Ticks() - after.Ticks(), offset);
        // Whole minutes: the readings lie microseconds apart.
        return std::llround(static_cast<double>(offset) / static_cast<double>(TimeSpan::TicksPerMinute));
    };
    PinnedZone east("UTC-3");
    // Repeated so that later rounds can fall within the same second as the first and use the zone
    // data already read. An offset of 3 hours is 180 minutes.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(offsetOfNow(), 180);
    {
        PinnedZone west("UTC+7");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(offsetOfNow(), -420);
    }
    EXPECT_EQ(offsetOfNow(), 180);
}

// ---- offsets ---------------------------------------------------------------------

TEST(DateTimeOffsetTest, InstantAndClockReading) {
    const DateTimeOffset value(DateTime(2020, 1, 2, 3, 4, 5), TimeSpan(2, 0, 0));
    EXPECT_EQ(value.DateTime(), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(value.DateTime().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(value.UtcDateTime(), DateTime(2020, 1, 2, 1, 4, 5));
    EXPECT_EQ(value.UtcDateTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.Offset(), TimeSpan(2, 0, 0));
    EXPECT_EQ(value.Ticks(), DateTime(2020, 1, 2, 3, 4, 5).Ticks());
    EXPECT_EQ(value.UtcTicks(), DateTime(2020, 1, 2, 1, 4, 5).Ticks());

    // Without an explicit offset, a Utc value gets offset zero.
    const DateTimeOffset sameInstant(DateTime(2020, 1, 2, 1, 4, 5, DateTimeKind::Utc));
    EXPECT_EQ(value, sameInstant);
    // Order follows the instant, not the clock: 03:04:05 at +3 is 00:04:05 UTC, an hour before the
    // same reading at +2.
    EXPECT_LT(DateTimeOffset(DateTime(2020, 1, 2, 3, 4, 5), TimeSpan(3, 0, 0)), value);
    EXPECT_EQ((value - sameInstant), TimeSpan::Zero());

    EXPECT_EQ(value.ToString("o"), "2020-01-02T03:04:05.0000000+02:00");
    EXPECT_EQ(value.ToString(), "01/02/2020 03:04:05 +02:00");
    // "u" and "r" print the UTC time, so 03:04:05 at +02:00 appears as 01:04:05; "o" and custom
    // patterns print the clock reading with its offset.
    EXPECT_EQ(value.ToString("u"), "2020-01-02 01:04:05Z");
    EXPECT_EQ(value.ToString("r"), "Thu, 02 Jan 2020 01:04:05 GMT");
    EXPECT_EQ(value.ToString("yyyy K zz"), "2020 +02:00 +02");
    EXPECT_EQ(DateTimeOffset(DateTime(5), TimeSpan(-9, -30, 0)).ToString("zzz"), "-09:30");
    EXPECT_THROW(value.ToString("U"), Runtime::FormatException);
    // ToOffset keeps the instant and changes the reading: 01:04:05 UTC is 00:04:05 at -1.
    EXPECT_EQ(value.ToOffset(TimeSpan(-1, 0, 0)).DateTime(), DateTime(2020, 1, 2, 0, 4, 5));
}

TEST(DateTimeOffsetTest, InvalidOffsetsAreRefused) {
    using Runtime::ArgumentException;
    using Runtime::ArgumentOutOfRangeException;
    EXPECT_EQ(MessageOfThrow<ArgumentException>([] { DateTimeOffset(DateTime(2020, 1, 1), TimeSpan(0, 0, 30)); }),
              "Offset must be specified in whole minutes.");
    EXPECT_EQ(
        MessageOfThrow<ArgumentOutOfRangeException>([] { DateTimeOffset(DateTime(2020, 1, 1), TimeSpan(15, 0, 0)); }),
        "Offset must be within plus or minus 14 hours.");
    EXPECT_EQ(MessageOfThrow<ArgumentException>(
                  [] { DateTimeOffset(DateTime(2020, 1, 1, DateTimeKind::Utc), TimeSpan(1, 0, 0)); }),
              "The UTC Offset for Utc DateTime instances must be 0.");
    // The offset is valid by itself, but taking an hour from tick 0 puts the UTC time before the
    // start of the calendar.
    EXPECT_THROW(DateTimeOffset(DateTime(0), TimeSpan(1, 0, 0)), ArgumentOutOfRangeException);
    PinnedZone zone(Eastern);
    // A Local value may not contradict its zone: on January 1 the pinned zone stands at -5, so -4
    // is refused. When no offset is passed, as in the next two lines, it is looked up for the
    // date.
    EXPECT_THROW(DateTimeOffset(DateTime(2020, 1, 1, DateTimeKind::Local), TimeSpan(-4, 0, 0)), ArgumentException);
    EXPECT_EQ(DateTimeOffset(DateTime(2020, 1, 1, DateTimeKind::Local)).Offset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(DateTimeOffset(DateTime(2020, 7, 1)).Offset(), TimeSpan(-4, 0, 0));
}

TEST(DateTimeOffsetTest, UnixTime) {
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(0).UtcDateTime(), DateTime::UnixEpoch());
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(0).Offset(), TimeSpan::Zero());
    // 2020-01-02 is 18,263 days after the epoch, or 1,577,923,200 s; 03:04:05 adds 11,045 s and
    // the fraction 123 ms.
    EXPECT_EQ(DateTimeOffset::FromUnixTimeMilliseconds(1'577'934'245'123).UtcDateTime(),
              DateTime(2020, 1, 2, 3, 4, 5, 123));
    EXPECT_EQ(DateTimeOffset(DateTime(2020, 1, 2, 3, 4, 5, 123, DateTimeKind::Utc)).ToUnixTimeMilliseconds(),
              1'577'934'245'123);
    // Instants before the epoch round toward the past.
    const DateTimeOffset before(DateTime::UnixEpoch().AddMilliseconds(-1500));
    // -1.5 s rounds down to -2; cutting the fraction would give -1 and move the instant forward.
    EXPECT_EQ(before.ToUnixTimeSeconds(), -2);
    EXPECT_EQ(before.ToUnixTimeMilliseconds(), -1500);
    // The lower bound is tick 0, 719,162 days before the epoch, and one second less must throw.
    // 253,402,300,800 is the first second of the year 10000, one past the upper bound.
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(-62'135'596'800).UtcTicks(), 0);
    EXPECT_THROW(DateTimeOffset::FromUnixTimeSeconds(-62'135'596'801), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeOffset::FromUnixTimeSeconds(253'402'300'800), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeOffset::FromUnixTimeMilliseconds(253'402'300'800'000), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(DateTimeOffset::UtcNow().Offset(), TimeSpan::Zero());
}

TEST(DateTimeOffsetTest, ParseKeepsTheTextsOffset) {
    PinnedZone zone(Eastern);
    struct Case {
        const char* text;
        DateTime clock;
        TimeSpan offset;
    };
    // An offset or Z in the text is kept as written, with the clock reading unchanged. Without
    // one, the pinned zone supplies the offset for that date, -5 in January and -4 in July.
    const Case cases[] = {
        {"2020-01-02T03:04:05+02:00", DateTime(2020, 1, 2, 3, 4, 5), TimeSpan(2, 0, 0)},
        {"2020-01-02T03:04:05.5Z", DateTime(2020, 1, 2, 3, 4, 5, 500), TimeSpan::Zero()},
        {"2020-01-02T03:04:05", DateTime(2020, 1, 2, 3, 4, 5), TimeSpan(-5, 0, 0)},
        {"2020-07-02", DateTime(2020, 7, 2), TimeSpan(-4, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateTimeOffset parsed = DateTimeOffset::Parse(c.text);
        EXPECT_EQ(parsed.DateTime(), c.clock) << c.text;
        EXPECT_EQ(parsed.Offset(), c.offset) << c.text;
    }
    const DateTimeOffset value(DateTime(SampleTicks), TimeSpan(5, 30, 0));
    EXPECT_EQ(DateTimeOffset::Parse(value.ToString("o")).Offset(), value.Offset());
    EXPECT_EQ(DateTimeOffset::Parse(value.ToString("o")).Ticks(), SampleTicks);
    DateTimeOffset out;
    EXPECT_FALSE(DateTimeOffset::TryParse("nope", out));
    EXPECT_THROW(DateTimeOffset::Parse("0001-01-01T00:00:00+01:00"), Runtime::FormatException);
}

TEST(DateTimeOffsetText, AnOffsetBeyondFourteenHoursFailsToParseInsteadOfThrowing) {
    Runtime::DateTimeOffset value;
    // The limit of 14 hours is inclusive, so 14:01 fails on both sides and 14:00 passes. The
    // DateTimeOffset constructor throws an argument exception for such an offset; TryParse must
    // return false instead, and Parse must throw its FormatException.
    EXPECT_FALSE(Runtime::DateTimeOffset::TryParse("2020-11-01T01:30:00-14:01", value));
    EXPECT_FALSE(Runtime::DateTimeOffset::TryParse("2020-11-01T01:30:00+14:01", value));
    EXPECT_TRUE(Runtime::DateTimeOffset::TryParse("2020-11-01T01:30:00-14:00", value));
    EXPECT_FALSE(Runtime::DateTimeOffset::TryParse("2000-01-01T00:00:00-14:01", value));
    EXPECT_THROW(Runtime::DateTimeOffset::Parse("2000-01-01T00:00:00-14:01"), Runtime::FormatException);
}

TEST(DateTimeOffsetText, ALocalOffsetWithSecondsFailsToParseInsteadOfThrowing) {
    // A zone whose offset is 19 minutes 32 seconds ahead, as local mean times were.
    PinnedZone zone("LMT-0:19:32");
    // The remaining checks mean something only if the C library accepts seconds in TZ, so the test
    // stops here when it does not.
    ASSERT_EQ(TimeZoneInfo::Local().GetUtcOffset(DateTime(20, 3, 30)), TimeSpan(0, 19, 32));
    Runtime::DateTimeOffset value;
    // With no offset in the text, the local one is used, and 19 minutes 32 seconds breaks the
    // whole-minute rule for offsets. The last text ends in Z, needs no local offset and therefore
    // parses.
    EXPECT_FALSE(Runtime::DateTimeOffset::TryParse("0020-03-30", value));
    EXPECT_THROW(Runtime::DateTimeOffset::Parse("0020-03-30"), Runtime::FormatException);
    EXPECT_TRUE(Runtime::DateTimeOffset::TryParse("0020-03-30T00:00:00Z", value));
}
