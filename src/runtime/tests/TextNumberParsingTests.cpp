#include "runtime/text/NumberParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

namespace Runtime {
namespace {

const CultureInfo& TextNumberParsingTestsInvariant() { return CultureInfo::InvariantCulture(); }

TEST(TextNumberParsingTests, Int32WithDefaultStyle) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17\t", -17},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"12\0\0", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text, TextNumberParsingTestsInvariant()), c.expected) << c.text;
    EXPECT_EQ(ParseInt32(std::string_view("12\0\0", 4), TextNumberParsingTestsInvariant()), 12);

    for (const char* text : {"", " ", "-", "1,000", "1.0", "- 1", "1 2", "0x10", "12a", "(1)", "1e3"}) {
        int32_t result = 99;
        EXPECT_FALSE(TryParseInt32(text, TextNumberParsingTestsInvariant(), NumberStyles::Integer, result)) << text;
        EXPECT_EQ(result, 0);
        try {
            ParseInt32(text, TextNumberParsingTestsInvariant());
            ADD_FAILURE() << text;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), "Input string was not in a correct format.");
        }
    }
}

TEST(TextNumberParsingTests, OverflowNamesTheType) {
    try {
        ParseInt32("2147483648", TextNumberParsingTestsInvariant());
        ADD_FAILURE();
    } catch (const OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for an Int32.");
    }
    try {
        ParseUInt32("-1", TextNumberParsingTestsInvariant());
        ADD_FAILURE();
    } catch (const OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for a UInt32.");
    }
    EXPECT_THROW(ParseInt64("9223372036854775808", TextNumberParsingTestsInvariant()), OverflowException);
    EXPECT_THROW(ParseUInt64("18446744073709551616", TextNumberParsingTestsInvariant()), OverflowException);
    EXPECT_EQ(ParseInt64("-9223372036854775808", TextNumberParsingTestsInvariant()),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseUInt64("18446744073709551615", TextNumberParsingTestsInvariant()),
              std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ParseUInt32("-0", TextNumberParsingTestsInvariant()), 0u);
    // An invalid tail wins over overflow.
    EXPECT_THROW(ParseInt32("99999999999x", TextNumberParsingTestsInvariant()), FormatException);
}

TEST(TextNumberParsingTests, IntegerStyles) {
    const CultureInfo& german = CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(ParseInt32("1,234", TextNumberParsingTestsInvariant(), NumberStyles::Number), 1234);
    EXPECT_EQ(ParseInt32("1.234", german, NumberStyles::Number), 1234);
    EXPECT_EQ(ParseInt32("12-", TextNumberParsingTestsInvariant(), NumberStyles::Number), -12);
    EXPECT_EQ(ParseInt32("5.00", TextNumberParsingTestsInvariant(), NumberStyles::Number), 5);
    EXPECT_THROW(ParseInt32("5.5", TextNumberParsingTestsInvariant(), NumberStyles::Number), OverflowException);
    EXPECT_EQ(ParseInt32("(42)", TextNumberParsingTestsInvariant(), NumberStyles::AllowParentheses), -42);
    EXPECT_EQ(ParseInt32("$1,000", CultureInfo::GetCultureInfo("en-US"), NumberStyles::Currency), 1000);
    EXPECT_EQ(ParseInt32("1e3", TextNumberParsingTestsInvariant(), NumberStyles::Integer | NumberStyles::AllowExponent),
              1000);
    EXPECT_EQ(ParseInt32(" ff ", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber), 255);
    EXPECT_EQ(ParseInt32("FFFFFFFF", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber), -1);
    EXPECT_EQ(ParseUInt64("00000000FFFFFFFFFFFFFFFF", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber),
              std::numeric_limits<uint64_t>::max());
    EXPECT_THROW(ParseInt32("100000000", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber),
                 OverflowException);
    EXPECT_THROW(ParseInt32("-1", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber), FormatException);
    EXPECT_THROW(
        ParseInt32("1", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber | NumberStyles::AllowLeadingSign),
        ArgumentException);
    EXPECT_THROW(ParseInt32("1", TextNumberParsingTestsInvariant(), static_cast<NumberStyles>(0x10000)),
                 ArgumentException);
}

TEST(TextNumberParsingTests, DoubleWithDefaultStyle) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.1", 0.1},
        {"1,234.5e3", 1234500},
        {" -2.5E-3 ", -0.0025},
        {".5", 0.5},
        {"5.", 5},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-INFINITY", -std::numeric_limits<double>::infinity()},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"9007199254740993", 9007199254740992.0},  // halfway: to even
        {"9007199254740993.000000000000000000000000000000001", 9007199254740994.0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text, TextNumberParsingTestsInvariant()), c.expected) << c.text;
    // A non-zero digit far past the digits kept still breaks the tie upwards.
    const std::string longTail = "9007199254740993." + std::string(900, '0') + "1";
    EXPECT_EQ(ParseDouble(longTail, TextNumberParsingTestsInvariant()), 9007199254740994.0);
    EXPECT_EQ(ParseDouble("1,5", TextNumberParsingTestsInvariant()), 15);  // group separators are allowed by default
    EXPECT_TRUE(std::signbit(ParseDouble("-0", TextNumberParsingTestsInvariant())));
    EXPECT_TRUE(std::isnan(ParseDouble("nan", TextNumberParsingTestsInvariant())));
    EXPECT_TRUE(std::isnan(ParseDouble("-NaN", TextNumberParsingTestsInvariant())));

    for (const char* text : {"", "e5", "1e", "1.2.3", "--1", "0x1p3", "Inf", "1e5e5"}) {
        double result = 1;
        EXPECT_FALSE(TryParseDouble(text, TextNumberParsingTestsInvariant(),
                                    NumberStyles::Float | NumberStyles::AllowThousands, result))
            << text;
        EXPECT_EQ(result, 0);
    }
    EXPECT_THROW(ParseDouble("1", TextNumberParsingTestsInvariant(), NumberStyles::HexNumber), ArgumentException);
}

TEST(TextNumberParsingTests, FloatRoundsOnceFromTheDecimalText) {
    EXPECT_EQ(ParseFloat("0.1", TextNumberParsingTestsInvariant()), 0.1f);
    EXPECT_EQ(ParseFloat("3.4028235E+38", TextNumberParsingTestsInvariant()), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseFloat("3.5e38", TextNumberParsingTestsInvariant()), std::numeric_limits<float>::infinity());
    // Just above the halfway point between 1 and the next float: rounding
    // through double first would give 1.
    EXPECT_EQ(ParseFloat("1.00000005960464477539062500001", TextNumberParsingTestsInvariant()), 1.00000012f);
}

TEST(TextNumberParsingTests, CultureSeparators) {
    const CultureInfo& french = CultureInfo::GetCultureInfo("fr-FR");
    const CultureInfo& russian = CultureInfo::GetCultureInfo("ru-RU");
    EXPECT_EQ(ParseDouble("1\u202F234,5", french), 1234.5);
    EXPECT_EQ(ParseDouble("1 234,5", french), 1234.5);  // a plain space for the narrow no-break one
    EXPECT_EQ(ParseDouble("1 234,5", russian), 1234.5);
    EXPECT_EQ(ParseDouble("-1.234,5", CultureInfo::GetCultureInfo("de-DE")), -1234.5);
    EXPECT_EQ(ParseDouble("\u221E", CultureInfo::GetCultureInfo("en-US")), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ParseDouble("\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E", russian)));
    EXPECT_THROW(ParseDouble("1.5", french), FormatException);
}

}  // namespace
}  // namespace Runtime
