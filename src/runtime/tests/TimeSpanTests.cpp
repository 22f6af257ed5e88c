#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

using Runtime::TimeSpan;

namespace {

constexpr int64_t Ms = TimeSpan::TicksPerMillisecond;
const TimeSpan Sample(1, 2, 3, 4, 5);  // 1.02:03:04.005

}  // namespace

TEST(TimeSpanTest, ComponentsCarryTheSign) {
    EXPECT_EQ(Sample.Ticks(), ((((1 * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * Ms);
    EXPECT_EQ(Sample.Days(), 1);
    EXPECT_EQ(Sample.Hours(), 2);
    EXPECT_EQ(Sample.Minutes(), 3);
    EXPECT_EQ(Sample.Seconds(), 4);
    EXPECT_EQ(Sample.Milliseconds(), 5);
    const TimeSpan negative = -Sample;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    // Parts of mixed sign are summed.
    EXPECT_EQ(TimeSpan(1, -30, 0), TimeSpan(0, 30, 0));
    EXPECT_EQ(TimeSpan(0, 0, 90).Minutes(), 1);
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(TimeSpan(1, 12, 0, 0).TotalDays(), 1.5);
    EXPECT_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(0, 0, 1, 30).TotalMinutes(), 1.5);
    EXPECT_EQ(TimeSpan(15'000'000).TotalSeconds(), 1.5);
    EXPECT_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    EXPECT_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);
    EXPECT_EQ(TimeSpan::MinValue().TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpanTest, FromDoublesRoundToMilliseconds) {
    struct Case {
        TimeSpan value;
        int64_t expectedTicks;
    };
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(1.5), 2 * Ms},
        {TimeSpan::FromMilliseconds(-1.5), -2 * Ms},
        {TimeSpan::FromMilliseconds(0.4), 0},
        {TimeSpan::FromSeconds(0.0001), 0},
        {TimeSpan::FromSeconds(1.2345), 1235 * Ms},
        {TimeSpan::FromMinutes(0.25), 15'000 * Ms},
        {TimeSpan::FromHours(-0.5), -1'800'000 * Ms},
        {TimeSpan::FromDays(1.5), 129'600'000 * Ms},
        {TimeSpan::FromTicks(7), 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Ticks(), c.expectedTicks);

    const std::string tooLong = "TimeSpan overflowed because the duration is too long.";
    for (double bad : {1e9, -1e9, std::numeric_limits<double>::infinity()}) {
        try {
            TimeSpan::FromDays(bad);
            ADD_FAILURE() << bad;
        } catch (const Runtime::OverflowException& e) {
            EXPECT_EQ(e.Message(), tooLong);
        }
    }
    try {
        TimeSpan::FromSeconds(NAN);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "TimeSpan does not accept floating point Not-a-Number values.");
    }
}

TEST(TimeSpanTest, ArithmeticAndOverflow) {
    EXPECT_EQ(Sample + Sample - Sample, Sample);
    EXPECT_EQ((-Sample).Duration(), Sample);
    EXPECT_EQ((Sample * 2.0).Ticks(), 2 * Sample.Ticks());
    EXPECT_EQ((2.0 * Sample).Ticks(), 2 * Sample.Ticks());
    // Multiplication and division round half to even, to whole ticks.
    EXPECT_EQ((TimeSpan(3) / 2.0).Ticks(), 2);
    EXPECT_EQ((TimeSpan(5) / 2.0).Ticks(), 2);
    EXPECT_EQ((TimeSpan(5) * 0.5).Ticks(), 2);
    EXPECT_EQ((TimeSpan(7) * 0.5).Ticks(), 4);
    EXPECT_EQ(TimeSpan(3) / TimeSpan(2), 1.5);
    EXPECT_LT(-Sample, Sample);
    EXPECT_EQ(TimeSpan::MaxValue() * 1.0, TimeSpan::MaxValue());

    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), Runtime::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), Runtime::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Negate(), Runtime::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), Runtime::OverflowException);
    EXPECT_THROW(TimeSpan::MaxValue() * 2.0, Runtime::OverflowException);
    EXPECT_THROW(Sample / 0.0, Runtime::OverflowException);
    EXPECT_THROW(Sample * NAN, Runtime::ArgumentException);
}

TEST(TimeSpanTest, Formats) {
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {TimeSpan(), "c", "00:00:00"},
        {Sample, "c", "1.02:03:04.0050000"},
        {-Sample, "c", "-1.02:03:04.0050000"},
        {Sample, "", "1.02:03:04.0050000"},
        {Sample, "T", "1.02:03:04.0050000"},
        {TimeSpan::MaxValue(), "c", "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
        {TimeSpan(0, 0, 5), "c", "00:00:05"},
        {Sample, "g", "1:2:03:04.005"},
        {-Sample, "g", "-1:2:03:04.005"},
        {TimeSpan(0, 0, 5), "g", "0:00:05"},
        {TimeSpan(0, 0, 5), "G", "0:00:00:05.0000000"},
        {-Sample, "G", "-1:02:03:04.0050000"},
        {Sample, "hh\\:mm\\:ss", "02:03:04"},
        {-Sample, "hh\\:mm\\:ss", "02:03:04"},
        {Sample, "d\\.hh", "1.02"},
        {Sample, "ddd", "001"},
        {Sample, "%h", "2"},
        {Sample, "fff", "005"},
        {Sample, "FFFF", "005"},
        {TimeSpan(0, 0, 4), "ss\\.FFF", "04."},
        {Sample, "'took 'm' min'", "took 3 min"},
        {Sample, "\"q\"s", "q4"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(Sample.ToString(), "1.02:03:04.0050000");
    for (const char* bad : {"mm:ss", "hhh", "ffffffff", "ddddddddd", "x", "'open", "\\", "%%"})
        EXPECT_THROW(Sample.ToString(bad), Runtime::FormatException) << bad;
}

TEST(TimeSpanTest, Parse) {
    struct Case {
        const char* text;
        TimeSpan expected;
    };
    const Case cases[] = {
        {"1", TimeSpan(1, 0, 0, 0)},
        {"1:2", TimeSpan(1, 2, 0)},
        {"01:02:03", TimeSpan(1, 2, 3)},
        {"1.02:03", TimeSpan(1, 2, 3, 0)},
        {"1.02:03:04", TimeSpan(1, 2, 3, 4)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4)},
        {"1.02:03:04.005", Sample},
        {"-1.02:03:04.005", -Sample},
        {"  10:20:30.1234567 ", TimeSpan(TimeSpan(10, 20, 30).Ticks() + 1234567)},
        {"00:00:00.5", TimeSpan(5'000'000)},
        {"00:00:00.05", TimeSpan(500'000)},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue()},
        {"-10675199.02:48:05.4775808", TimeSpan::MinValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpan::Parse(c.text), c.expected) << c.text;
        TimeSpan out;
        EXPECT_TRUE(TimeSpan::TryParse(c.text, out));
        EXPECT_EQ(out, c.expected);
    }
    EXPECT_EQ(TimeSpan::Parse(Sample.ToString()), Sample);

    for (const char* overflow : {"1:60", "24:00", "1:02:03.12345678", "10675200", "10675199.02:48:05.4775808"})
        EXPECT_THROW(TimeSpan::Parse(overflow), Runtime::OverflowException) << overflow;
    for (const char* bad : {"", "abc", "1::2", "1:", "--1", "1.2", "1:2:3:4:5:6", "1:2 x"}) {
        try {
            TimeSpan::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const Runtime::FormatException& e) {
            EXPECT_EQ(e.Message(), "String was not recognized as a valid TimeSpan.") << bad;
        }
        TimeSpan out(9);
        EXPECT_FALSE(TimeSpan::TryParse(bad, out)) << bad;
        EXPECT_EQ(out, TimeSpan::Zero());
    }
}
