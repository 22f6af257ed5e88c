#include "runtime/text/NumberFormatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

namespace Runtime {
namespace {

const CultureInfo& Invariant() { return CultureInfo::InvariantCulture(); }

TEST(TextNumberFormattingTests, DoubleDefaultIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {-60, "-60"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.0, "-0"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value, "", Invariant()), c.expected) << c.expected;
        EXPECT_EQ(ToString(c.value, "R", Invariant()), c.expected) << c.expected;
    }
    EXPECT_EQ(ToStringInvariant(2.5), "2.5");
}

TEST(TextNumberFormattingTests, FloatDefaultIsShortestForFloat) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1f, "0.1"},    {3.14159f, "3.14159"},    {1234567.f, "1234567"}, {1e7f, "1E+07"},
        {1e-5f, "1E-05"}, {16777216.f, "16777216"}, {-0.0f, "-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToString(c.value, "", Invariant()), c.expected);
    EXPECT_EQ(ToString(0.1f, "G9", Invariant()), "0.100000001");
    EXPECT_EQ(ToStringInvariant(0.1f), "0.1");
}

TEST(TextNumberFormattingTests, DoubleStandardFormats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, "N2", "1,234.50"},
        {1234.5, "N", "1,234.50"},
        {-1234567.891, "N0", "-1,234,568"},
        {0.125, "F2", "0.12"},  // exact tie: to even
        {0.375, "F2", "0.38"},
        {1.005, "F2", "1.00"},  // the double is below 1.005
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {-0.0001, "F2", "-0.00"},
        {3.14159265358979, "F20", "3.14159265358979000737"},
        {1e21, "F0", "1000000000000000000000"},
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {0.0, "E0", "0E+000"},
        {-1234.5678, "G3", "-1.23E+03"},
        {0.000012345, "g2", "1.2e-05"},
        {123.456, "G", "123.456"},
        {0.5, "P", "50.00 %"},
        {-0.1234, "P1", "-12.3 %"},
        {1234.5, "C", "\u00A41,234.50"},
        {-1234.5, "C0", "(\u00A41,234)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format, Invariant()), c.expected) << c.value << " " << c.format;
    }
}

TEST(TextNumberFormattingTests, IntegerStandardFormats) {
    EXPECT_EQ(ToString(int32_t{42}, "D5", Invariant()), "00042");
    EXPECT_EQ(ToString(int32_t{-42}, "D5", Invariant()), "-00042");
    EXPECT_EQ(ToString(int32_t{-42}, "X", Invariant()), "FFFFFFD6");
    EXPECT_EQ(ToString(int32_t{255}, "x8", Invariant()), "000000ff");
    EXPECT_EQ(ToString(int16_t{-1}, "X", Invariant()), "FFFF");
    EXPECT_EQ(ToString(uint8_t{200}, "X", Invariant()), "C8");
    EXPECT_EQ(ToString(int64_t{-1}, "X", Invariant()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ToString(int32_t{5}, "B8", Invariant()), "00000101");
    EXPECT_EQ(ToString(std::numeric_limits<int32_t>::min(), "", Invariant()), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min(), "N0", Invariant()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max(), "", Invariant()), "18446744073709551615");
    EXPECT_EQ(ToString(int32_t{1234567}, "N", Invariant()), "1,234,567.00");
    EXPECT_EQ(ToString(int32_t{1234567}, "G2", Invariant()), "1.2E+06");
    EXPECT_EQ(ToString(int32_t{1250}, "G2", Invariant()), "1.3E+03");  // integers round half away
    EXPECT_EQ(ToString(int32_t{0}, "E2", Invariant()), "0.00E+000");
    EXPECT_EQ(ToString(int32_t{42}, "P0", Invariant()), "4,200 %");
    EXPECT_EQ(ToString(int32_t{-7}, "F1", Invariant()), "-7.0");
    EXPECT_EQ(ToString(uint32_t{7}, "R", Invariant()), "7");
}

TEST(TextNumberFormattingTests, CustomFormats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {10.15, "0.#", "10.2"},  // 15 digits first, then half away from zero
        {0.125, "0.##", "0.13"},
        {2.5, "0", "3"},
        {10.0, "0.#", "10"},
        {0.1, "0.############", "0.1"},
        {1234567.891, "#,0", "1,234,568"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {42, "0000", "0042"},
        {0.5, "0%", "50%"},
        {1234.5, "0.0E+00", "1.2E+03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {1234.5, "'#'0\\%", "#1235%"},
        {1234567, "0,,", "1"},
        {-5, "0;(0)", "(5)"},
        {0, "0.0;(0.0);zero", "zero"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {-0.001, "0.00", "-0.00"},
        {0.25, "#.##", ".25"},
        {0, "#", ""},
        {0.012, "0\u2030", "12\u2030"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format, Invariant()), c.expected) << c.value << " " << c.format;
    }
    EXPECT_EQ(ToString(int32_t{-1234}, "#,##0;[#,##0]", Invariant()), "[1,234]");
    EXPECT_EQ(ToString(int32_t{7}, "00.00", Invariant()), "07.00");
}

TEST(TextNumberFormattingTests, CulturesChangeSeparatorsAndPatterns) {
    struct Case {
        const char* culture;
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", 1234567.891, "N2", "1,234,567.89"},
        {"en-US", 1234.5, "N", "1,234.500"},  // ICU allows three fraction digits
        {"en-US", -0.256, "P1", "-25.6%"},
        {"en-US", -1234.5, "C", "-$1,234.50"},
        {"en-US", -std::numeric_limits<double>::infinity(), "", "-\u221E"},
        {"fr-FR", 1234567.891, "N2", "1\u202F234\u202F567,89"},
        {"fr-FR", -1234.5, "C", "-1\u202F234,50 \u20AC"},
        {"fr-FR", 0.5, "P0", "50 %"},
        {"de-DE", 1234567, "N0", "1.234.567"},
        {"it-IT", 1234567, "N0", "1.234.567"},
        {"es-ES", 1234, "N0", "1.234"},
        {"ru-RU", 1234567, "N0", "1\u00A0234\u00A0567"},
        {"ru-RU", std::nan(""), "", "\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E"},
        {"tr-TR", 0.5, "P0", "%50"},
        {"tr-TR", -0.5, "P0", "-%50"},
        {"pt-BR", 1234.5, "C", "R$ 1.234,50"},
        {"ja-JP", 1234.6, "C", "\uFFE51,235"},
        {"ko-KR", 1234, "C", "\u20A91,234"},
        {"zh-Hans", 1234567, "N0", "1,234,567"},
        {"zh-TW", std::nan(""), "", "\u975E\u6578\u503C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format, CultureInfo::GetCultureInfo(c.culture)), c.expected)
            << c.culture << " " << c.value << " " << c.format;
    }
    EXPECT_EQ(ToString(int32_t{-1234567}, "N0", CultureInfo::GetCultureInfo("fr-FR")), "-1\u202F234\u202F567");
}

TEST(TextNumberFormattingTests, GroupSizesFollowTheCulture) {
    CultureInfo culture("en-US");
    NumberFormatInfo info = culture.NumberFormat();
    info.NumberGroupSizes = {3, 2};
    culture.SetNumberFormat(info);
    EXPECT_EQ(ToString(int64_t{1234567890}, "N0", culture), "1,23,45,67,890");
    EXPECT_EQ(ToString(1234567890.0, "#,0", culture), "1,23,45,67,890");
    info.NumberGroupSizes = {3, 0};
    culture.SetNumberFormat(info);
    EXPECT_EQ(ToString(int64_t{1234567890}, "N0", culture), "1234567,890");
    info.NumberGroupSeparator = " ";
    info.NumberGroupSizes = {3};
    culture.SetNumberFormat(info);
    EXPECT_EQ(ToString(int32_t{1234567}, "N0", culture), "1 234 567");
}

TEST(TextNumberFormattingTests, BadStandardFormatThrows) {
    for (const char* format : {"Z", "K2", "Q", "D1000000000", "F100", "F999999999"}) {
        EXPECT_THROW(ToString(int32_t{1}, format, Invariant()), FormatException) << format;
    }
    EXPECT_EQ(ToString(int32_t{1}, "D99", Invariant()).size(), 99u);
    EXPECT_THROW(ToString(1.5, "D", Invariant()), FormatException);
    EXPECT_THROW(ToString(1.5, "X", Invariant()), FormatException);
    try {
        ToString(int32_t{1}, "Z", Invariant());
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "Format specifier was invalid.");
    }
}

}  // namespace
}  // namespace Runtime
