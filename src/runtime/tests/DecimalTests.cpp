/*
 * Pins what Decimal yields for conversion, arithmetic, rounding, formatting and parsing. Results
 * are mostly compared as text, because equality ignores scale: 1.0 equals 1.00, so only ToString
 * reveals a lost or added trailing zero. Inputs mostly pass through Decimal::Parse by way of a
 * short helper, so a change in the parser can fail tests in the arithmetic and rounding groups as
 * well. Overflow checks turn the exception into its message and compare that. Each test builds its
 * own values and shares no mutable state, so the order of running does not matter.
 */
#include "runtime/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"

namespace Runtime {

// Readable failures: the value with its scale.
void PrintTo(const Decimal& value, std::ostream* os) { *os << value.ToString() << "m"; }

namespace {

// Parses with the default styles, so parentheses and exponents are refused here, and the scale of
// the text is kept: D("0.00") is a zero with two decimals.
Decimal D(std::string_view text) { return Decimal::Parse(text); }

// Runs the action and hands back the overflow text, so a single EXPECT_EQ checks both the
// exception type and its message. If nothing is thrown, the fallback text makes that comparison
// fail readably. Any other exception type is not caught and reaches the test framework as a
// failure.
template <class F>
std::string OverflowMessage(F&& action) {
    try {
        action();
    } catch (const OverflowException& e) {
        return e.Message();
    }
    return "no overflow";
}

TEST(DecimalConversionTests, FromDoubleKeepsFifteenDigitsAndFromFloatSeven) {
    struct Case {
        double value;
        const char* text;
    };
    // The double is first rounded to 15 significant digits, so 123456789012345678 becomes
    // 123456789012346 followed by three zeros. Afterwards the 28-place limit applies: 1e-28 is the
    // smallest step, and 4e-29 is less than half of it, so it becomes 0. Negative zero prints
    // without a sign.
    const Case doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {100.0, "100"},
        {123456789012345678.0, "123456789012346000"},
        {-2.5, "-2.5"},
        {1e-28, "0.0000000000000000000000000001"},
        {1e-20, "0.00000000000000000001"},
        {4e-29, "0"},
        {1e28, "10000000000000000000000000000"},
        {0.0, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : doubles) EXPECT_EQ(Decimal(c.value).ToString(), c.text) << c.value;

    // 16777217 has no exact float and is already 16777216 before the conversion starts; seven
    // significant digits then give 16777220.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {123.456f, "123.456"},
        {16777217.0f, "16777220"},
        {-1.5e-7f, "-0.00000015"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(Decimal(value).ToString(), text) << value;
}

TEST(DecimalConversionTests, OutOfRangeBinaryValuesOverflow) {
    // NaN and infinity share the message used for finite values that are too large. 8e28 lies just
    // above the limit of 2^96, about 7.92e28.
    const std::string message = "Value was either too large or too small for a Decimal.";
    EXPECT_EQ(OverflowMessage([] { (void)Decimal(std::numeric_limits<double>::quiet_NaN()); }), message);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal(std::numeric_limits<double>::infinity()); }), message);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal(8e28); }), message);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal(-std::numeric_limits<float>::max()); }), message);
    // Just below 2^96 still converts.
    EXPECT_EQ(Decimal(7.9e28).ToString(), "79000000000000000000000000000");
}

TEST(DecimalConversionTests, ToIntegersTruncateAndCheckTheRange) {
    // The fraction is dropped before the range is checked, so a value up to but not including one
    // whole unit past the limit still converts. The same order lets -0.9 become 0 for an unsigned
    // target, while -1 overflows.
    EXPECT_EQ(Decimal::ToInt64(D("9223372036854775807.9")), INT64_MAX);
    EXPECT_EQ(Decimal::ToInt64(D("-9223372036854775808.9")), INT64_MIN);
    EXPECT_EQ(Decimal::ToInt64(D("-2.7")), -2);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal::ToInt64(D("9223372036854775808")); }),
              "Value was either too large or too small for an Int64.");
    EXPECT_EQ(Decimal::ToInt32(D("-2147483648.5")), INT32_MIN);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal::ToInt32(D("2147483648")); }),
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(Decimal::ToUInt32(D("-0.9")), 0u);
    EXPECT_EQ(OverflowMessage([] { (void)Decimal::ToUInt64(D("-1")); }),
              "Value was either too large or too small for a UInt64.");
    EXPECT_EQ(OverflowMessage([] { (void)Decimal::ToByte(D("256")); }),
              "Value was either too large or too small for an unsigned byte.");
    EXPECT_EQ(Decimal::ToSByte(D("-128.99")), -128);
    // The magnitude of INT64_MIN is 2^63, one more than INT64_MAX, so negating it as a signed
    // 64-bit number would overflow; the round trip guards that edge.
    EXPECT_EQ(static_cast<int64_t>(Decimal(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(Decimal(UINT64_MAX).ToString(), "18446744073709551615");
}

TEST(DecimalConversionTests, ToBinaryFloatingPoint) {
    EXPECT_EQ(Decimal::ToDouble(D("0.1")), 0.1);
    // Two roundings (coefficient to double, then the division), as the platform
    // does: one unit above the nearest double of 1/3.
    EXPECT_EQ(static_cast<double>(Decimal::One / Decimal(3)), 0.33333333333333337);
    // The coefficient is 2^96 - 1, which needs more bits than a double holds, so the nearest
    // double is exactly -2^96.
    EXPECT_EQ(static_cast<double>(Decimal::MinValue), -7.922816251426434e28);
    EXPECT_EQ(static_cast<float>(D("0.1")), 0.1f);
}

TEST(DecimalArithmeticTests, SumsAndProductsKeepTheScale) {
    // A sum takes the larger scale of its operands, even when the result is zero (1 - 1.000 gives
    // 0.000). A product adds the scales: 0.1 * 0.2 has one plus one decimals, and 1.5 * 2 stays
    // 3.0.
    EXPECT_EQ((D("1.10") + D("2.20")).ToString(), "3.30");
    EXPECT_EQ((D("1") - D("1.000")).ToString(), "0.000");
    EXPECT_EQ((D("0.1") * D("0.2")).ToString(), "0.02");
    EXPECT_EQ((D("1.5") * Decimal(2)).ToString(), "3.0");
    EXPECT_EQ((D("-3") + D("5.5")).ToString(), "2.5");
    // A product needing more than 28 fractional digits rounds half to even.
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000015")).ToString(), "0.0000000000000000000000000002");
    // In units of the 28th decimal place the exact products are 1.5 and 2.5. Both are ties, and
    // both go to the even neighbour 2.
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000025")).ToString(), "0.0000000000000000000000000002");
    // Beyond 96 bits the sum loses its last digit, rounding half to even.
    EXPECT_EQ((D("7922816251426433759354395033.5") + D("0.1")).ToString(), "7922816251426433759354395034");
    // The exact product carries three zero decimals that do not fit in 96 bits beside the integer
    // digits, so the scale shrinks without changing the value.
    EXPECT_EQ((D("79228162514264337593543950.335") * Decimal(1000)).ToString(), "79228162514264337593543950335");
    EXPECT_EQ((Decimal::MaxValue * D("1.0")).ToString(), "79228162514264337593543950335");
    // The exact sum ends in 334.5, a tie that goes down to the even 334. With 1.5 the sum ends in
    // 335.5, and the even neighbour 336 is 2^96 itself, so rounding alone causes the overflow.
    EXPECT_EQ((D("0.5") + D("79228162514264337593543950334")).ToString(), "79228162514264337593543950334");
    EXPECT_EQ(OverflowMessage([] { (void)(D("1.5") + D("79228162514264337593543950334")); }),
              "Value was either too large or too small for a Decimal.");
}

TEST(DecimalArithmeticTests, OverflowAndDivisionByZero) {
    const std::string message = "Value was either too large or too small for a Decimal.";
    EXPECT_EQ(OverflowMessage([] { (void)(Decimal::MaxValue + Decimal::One); }), message);
    EXPECT_EQ(OverflowMessage([] { (void)(D("10000000000000000000000000000") * Decimal(10)); }), message);
    EXPECT_EQ(OverflowMessage([] { (void)(Decimal::MaxValue / D("0.1")); }), message);
    EXPECT_THROW((void)(Decimal::One / Decimal::Zero), DivideByZeroException);
    // A zero divisor is recognised by value, whatever its scale.
    EXPECT_THROW((void)(Decimal::One % D("0.00")), DivideByZeroException);
}

TEST(DecimalArithmeticTests, QuotientsAreExactOrAsLongAsTheyFit) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
    };
    // Digits are added only while the quotient is inexact and still fits. 100 / 3 stops at 27
    // decimals, since one more would push the coefficient past 2^96. An exact quotient gets no
    // padding, but the dividend's own decimals survive: 1.00 / 1 stays 1.00. In the last case the
    // difference from 1 is about 1.3e-29, below the last place, so it rounds away and the zeros go
    // too.
    const Case cases[] = {
        {"1", "3", "0.3333333333333333333333333333"},
        {"2", "3", "0.6666666666666666666666666667"},
        {"100", "3", "33.333333333333333333333333333"},
        {"1", "8", "0.125"},
        {"10", "4", "2.5"},
        {"1.00", "1", "1.00"},
        {"1", "0.5", "2"},
        {"3", "0.2", "15"},
        {"-7", "2", "-3.5"},
        {"0.000", "5", "0.000"},
        {"1", "4294967296", "0.0000000002328306436538696289"},
        {"429496730", "4294967296", "0.1000000000931322574615478516"},
        {"79228162514264337593543950335", "79228162514264337593543950334", "1"},
    };
    for (const auto& c : cases) EXPECT_EQ((D(c.a) / D(c.b)).ToString(), c.quotient) << c.a << " / " << c.b;
}

TEST(DecimalArithmeticTests, RemainderHasTheSignOfTheDividend) {
    // 3.4 is 3 * 1.1 + 0.1, and the sign of the result follows the left operand. When a division
    // is needed the larger scale shows, as in 5 % 2.50; a dividend smaller than the divisor comes
    // back with its own scale, so 1 % 3.000 is 1.
    EXPECT_EQ((D("3.4") % D("1.1")).ToString(), "0.1");
    EXPECT_EQ((D("-3.4") % D("1.1")).ToString(), "-0.1");
    EXPECT_EQ((D("5") % D("2.50")).ToString(), "0.00");
    EXPECT_EQ((D("1") % D("3.000")).ToString(), "1");
    EXPECT_EQ((D("3") % D("-3.0")).ToString(), "0.0");
    EXPECT_EQ((Decimal::MaxValue % D("1.1")).ToString(), "0.3");
}

TEST(DecimalArithmeticTests, ComparisonIgnoresScaleAndSignOfZero) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(-Decimal::Zero, Decimal::Zero);
    EXPECT_LT(D("-0.001"), Decimal::Zero);
    EXPECT_LT(D("1.99"), Decimal(2));
    EXPECT_GT(D("-1.99"), Decimal(-2));
    EXPECT_LT(Decimal::MinValue, Decimal::MaxValue);
    EXPECT_EQ(Decimal::Compare(D("12345678901234567890.1"), D("12345678901234567890.10")), 0);
}

TEST(DecimalRoundingTests, MidpointModes) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* result;
    };
    // ToEven concerns exact ties only: 2.5 gives 2, but one unit in the 28th place above it gives
    // 3. Asking for more decimals than the value has does not pad it. 9.95 is a tie whose even
    // neighbour is 10.0, so the carry adds an integer digit and the requested decimal stays.
    const Case cases[] = {
        {"2.5", 0, MidpointRounding::ToEven, "2"},
        {"3.5", 0, MidpointRounding::ToEven, "4"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},
        {"2.5000000000000000000000000001", 0, MidpointRounding::ToEven, "3"},
        {"2.345", 2, MidpointRounding::ToEven, "2.34"},
        {"2.345", 2, MidpointRounding::AwayFromZero, "2.35"},
        {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
        {"2.99", 1, MidpointRounding::ToZero, "2.9"},
        {"-2.01", 0, MidpointRounding::ToNegativeInfinity, "-3"},
        {"2.01", 0, MidpointRounding::ToPositiveInfinity, "3"},
        {"2.00", 0, MidpointRounding::ToPositiveInfinity, "2"},
        {"1.2", 3, MidpointRounding::ToEven, "1.2"},
        {"9.95", 1, MidpointRounding::ToEven, "10.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.result)
            << c.value << " mode " << static_cast<int>(c.mode);
    }
    EXPECT_EQ(Decimal::Truncate(D("-2.7")).ToString(), "-2");
    EXPECT_EQ(Decimal::Floor(D("-2.1")).ToString(), "-3");
    EXPECT_EQ(Decimal::Floor(D("2.000")).ToString(), "2");
    EXPECT_EQ(Decimal::Ceiling(D("2.1")).ToString(), "3");
    // Rounding up to zero must not leave a minus sign in the text.
    EXPECT_EQ(Decimal::Ceiling(D("-0.5")).ToString(), "0");
}

TEST(DecimalRoundingTests, InvalidArgumentsAreRejected) {
    try {
        (void)Decimal::Round(Decimal::One, 29);
        FAIL() << "expected an error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "decimals");
        EXPECT_EQ(e.Message(), "Decimal can only round to between 0 and 28 digits of precision.");
    }
    // The cast yields a value outside the named modes, and it also selects the overload that takes
    // a mode rather than a digit count.
    try {
        (void)Decimal::Round(Decimal::One, static_cast<MidpointRounding>(5));
        FAIL() << "expected an error";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "mode");
        EXPECT_EQ(e.Message(), "The value '5' is not valid for this usage of the type MidpointRounding.");
    }
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), ArgumentOutOfRangeException);
    // Three words of -1 have every bit set, giving the coefficient 2^96 - 1; scale 28 then puts
    // the point after the first digit.
    EXPECT_EQ(Decimal(-1, -1, -1, true, 28).ToString(), "-7.9228162514264337593543950335");
}

TEST(DecimalTextTests, StandardFormats) {
    struct Case {
        const char* value;
        const char* format;
        const char* text;
    };
    // Formatting rounds ties away from zero, unlike the default of arithmetic: 2.5 with F0 is 3. A
    // negative value that rounds to zero loses its sign. G switches to an exponent once the
    // integer digits outnumber the precision, so 12345.6789 is 12346 under G5 but 1.23E+04 under
    // G3.
    const Case cases[] = {
        {"1.50", "", "1.50"},
        {"-0.000", "", "0.000"},
        {"-1234567.891", "G", "-1234567.891"},
        {"0.0001", "G", "0.0001"},
        {"12345.6789", "G5", "12346"},
        {"12345.6789", "G3", "1.23E+04"},
        {"0.00001", "g0", "1e-05"},
        {"1234567.891", "N", "1,234,567.89"},
        {"-1234567.891", "N1", "-1,234,567.9"},
        {"1234567.891", "F3", "1234567.891"},
        {"-0.001", "F2", "0.00"},
        {"2.5", "F0", "3"},
        {"12345.6789", "E", "1.234568E+004"},
        {"0", "e2", "0.00e+000"},
        {"0.1234", "P", "12.34 %"},
        {"-0.5", "P0", "-50 %"},
        {"1234.5", "C", "\u00A41,234.50"},
        {"-1234.5", "C", "(\u00A41,234.50)"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).ToString(c.format), c.text) << c.value << " " << c.format;
    EXPECT_THROW((void)Decimal::One.ToString("D"), FormatException);
    EXPECT_THROW((void)Decimal::One.ToString("R"), FormatException);
}

TEST(DecimalTextTests, CustomFormats) {
    struct Case {
        const char* value;
        const char* format;
        const char* text;
    };
    // Ties go away from zero here too: 1.0005 with three places is 1.001. Each comma directly
    // after the integer digits divides by 1000, so "0,," turns 1234567890 into 1234.56789 and then
    // 1235. A section for negatives supplies its own marking and no minus is added, while a value
    // that rounds to zero moves on to the third section, as -0.001 does. Quoted or escaped
    // characters are literal, so the escaped percent sign does not multiply by 100.
    const Case cases[] = {
        {"0.1000000000931322574615478516", "0.############", "0.100000000093"},
        {"1", "0.############", "1"},
        {"-0.5", "0.############", "-0.5"},
        {"-0.0000000000001", "0.############", "0"},
        {"1234.5678", "0.##", "1234.57"},
        {"1.0005", "0.###", "1.001"},
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"42", "00000", "00042"},
        {"0", "#", ""},
        {"0.25", "0%", "25%"},
        {"0.0125", "0.0\u2030", "12.5\u2030"},
        {"1234567890", "0,,", "1235"},
        {"12345", "0.0E+00", "1.2E+04"},
        {"0.00012345", "0.00e0", "1.23e-4"},
        {"-5", "#;(#);zero", "(5)"},
        {"0", "#;(#);zero", "zero"},
        {"-0.001", "0.0;(0.0);nil", "nil"},
        {"5", "'#'0\\%", "#5%"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).ToString(c.format), c.text) << c.value << " " << c.format;
}

TEST(DecimalTextTests, CultureSymbolsAreUsed) {
    // In a pattern, comma and point only mark the roles of group and decimal separator; the
    // characters written come from the culture.
    NumberFormatInfo german;
    german.NumberDecimalSeparator = ",";
    german.NumberGroupSeparator = ".";
    EXPECT_EQ(D("-1234.5").ToString("#,##0.00", german), "-1.234,50");
    EXPECT_EQ(D("-1234.5").ToString("N2", german), "-1.234,50");
    EXPECT_EQ(Decimal::Parse("1.234,5", NumberStyles::Number, german), D("1234.5"));
}

// The decimal shares the number text engine with the integers and floating
// point; these are the places where its rules stay its own.
TEST(DecimalTextTests, RulesThatDifferFromOtherNumberTypes) {
    // Precision stops at 99 for every number type (patterns can be downloaded).
    EXPECT_EQ(D("1.5").ToString("F99"), "1.5" + std::string(98, '0'));
    EXPECT_THROW((void)D("1.5").ToString("F100"), FormatException);
    EXPECT_THROW((void)ToString(1.5, "F100"), FormatException);
    EXPECT_THROW((void)ToString(int32_t{1}, "F100"), FormatException);

    EXPECT_EQ(ToString(int32_t{15}, "R"), "15");
    EXPECT_THROW((void)D("15").ToString("R"), FormatException);

    // A hyphen stands for a minus sign that is another dash, wherever a sign may go.
    NumberFormatInfo dash;
    dash.NegativeSign = "\u2212";
    EXPECT_EQ(Decimal::Parse("-1.5", NumberStyles::Number, dash).ToString(), "-1.5");
    EXPECT_EQ(Decimal::Parse("1.5-", NumberStyles::Number, dash).ToString(), "-1.5");
    EXPECT_EQ(Decimal::Parse("\u22121.5", NumberStyles::Number, dash).ToString(), "-1.5");
    EXPECT_EQ(Decimal::Parse("1.5e-2", NumberStyles::Float, dash).ToString(), "0.015");
    NumberFormatInfo word;
    // The hyphen is accepted in place of another dash only; with a word as the negative sign it is
    // refused.
    word.NegativeSign = "neg";
    EXPECT_THROW((void)Decimal::Parse("-1.5", NumberStyles::Number, word), FormatException);
}

// A negative group size ends grouping, as 0 does, in standard and custom
// formats alike.
TEST(DecimalTextTests, NegativeGroupSizeEndsGrouping) {
    NumberFormatInfo info;
    // Sizes apply from the right: the first group takes 567, then the negative entry leaves 1234
    // as one run.
    info.NumberGroupSizes = {3, -1};
    EXPECT_EQ(D("1234567").ToString("N0", info), "1234,567");
    EXPECT_EQ(D("1234567").ToString("#,0", info), "1234,567");
    info.NumberGroupSizes = {-2};
    EXPECT_EQ(D("1234567").ToString("N0", info), "1234567");
    EXPECT_EQ(D("1234567").ToString("#,0", info), "1234567");
}

TEST(DecimalTextTests, ParsingKeepsTheScaleAndRoundsExtraDigits) {
    struct Case {
        const char* text;
        NumberStyles styles;
        const char* value;
    };
    // Digits past the 28th decimal are rounded half to even, with later digits deciding whether it
    // is a tie: 5.1e-29 rounds up to one unit, while exactly 5e-29 goes to zero and keeps 28
    // decimals. Likewise a final 5 after 789 gives 790, but after 788 it leaves 788.
    const Case cases[] = {
        {"1.00", NumberStyles::Number, "1.00"},
        {" -1,234.5 ", NumberStyles::Number, "-1234.5"},
        {"5-", NumberStyles::Number, "-5"},
        {"0.00", NumberStyles::Number, "0.00"},
        {"(5)", NumberStyles::Any, "-5"},
        {"1e3", NumberStyles::Any, "1000"},
        {"1.5E-3", NumberStyles::Any, "0.0015"},
        {"\u00A4 5.25", NumberStyles::Any, "5.25"},
        {"79228162514264337593543950335", NumberStyles::Number, "79228162514264337593543950335"},
        {"0.00000000000000000000000000001", NumberStyles::Number, "0.0000000000000000000000000000"},
        {"0.000000000000000000000000000051", NumberStyles::Number, "0.0000000000000000000000000001"},
        {"0.000000000000000000000000000050", NumberStyles::Number, "0.0000000000000000000000000000"},
        {"1.23456789012345678901234567895", NumberStyles::Number, "1.2345678901234567890123456790"},
        {"1.23456789012345678901234567885", NumberStyles::Number, "1.2345678901234567890123456788"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decimal::Parse(c.text, c.styles).ToString(), c.value) << c.text;
}

TEST(DecimalTextTests, ParseFailures) {
    EXPECT_THROW((void)D("abc"), FormatException);
    EXPECT_THROW((void)D(""), FormatException);
    EXPECT_THROW((void)D("- 5"), FormatException);
    // This text and the exponent below are well formed under NumberStyles::Any; the default styles
    // are what refuse them.
    EXPECT_THROW((void)D("(5)"), FormatException);
    EXPECT_THROW((void)D("1e3"), FormatException);
    EXPECT_THROW((void)D("5 x"), FormatException);
    try {
        (void)D("x");
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "Input string was not in a correct format.");
    }
    EXPECT_EQ(OverflowMessage([] { (void)D("79228162514264337593543950336"); }),
              "Value was either too large or too small for a Decimal.");
    // The extra half is a tie, and rounding it to even would reach 2^96, so parsing overflows
    // instead of cutting the fraction off.
    EXPECT_EQ(OverflowMessage([] { (void)D("79228162514264337593543950335.5"); }),
              "Value was either too large or too small for a Decimal.");
    EXPECT_EQ(OverflowMessage([] { (void)Decimal::Parse("1e29", NumberStyles::Any); }),
              "Value was either too large or too small for a Decimal.");
    // Starting from One shows that a failed TryParse overwrites its output with zero rather than
    // leaving the old value.
    Decimal result = Decimal::One;
    EXPECT_FALSE(Decimal::TryParse("1e40x", result));
    EXPECT_EQ(result, Decimal::Zero);
    EXPECT_TRUE(Decimal::TryParse("2.50", result));
    EXPECT_EQ(result.ToString(), "2.50");
    // Unsupported styles are reported as a bad argument, not as bad text, even though "1" itself
    // would parse.
    EXPECT_THROW((void)Decimal::Parse("1", NumberStyles::HexNumber), ArgumentException);
    EXPECT_THROW((void)Decimal::Parse("1", static_cast<NumberStyles>(0x4000)), ArgumentException);
}

}  // namespace
}  // namespace Runtime
