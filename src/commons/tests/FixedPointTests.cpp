/*
 * Checks the arithmetic, conversions, text forms and sequence functions of a 64-bit fixed-point
 * number whose raw integer counts units of 1/2^32. Small helpers build operands from raw units,
 * doubles or integers. Results are compared exactly where they are defined to the raw unit, and
 * within a tolerance where roots, logarithms or powers are approximated. Tests that depend on the
 * current culture share a fixture that installs the invariant one and then restores the old one.
 * Much of the checking settles which operations clamp to the range, which wrap and which throw.
 */
#include "commons/math/FixedPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "commons/math/FixedPointEnumerableExtensions.h"
#include "commons/math/FixedPointExtensions.h"
#include "commons/math/FixedPointTypeConverter.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::Math {

// Readable failures: the raw value and the number.
void PrintTo(FixedPoint value, std::ostream* os) {
    *os << "raw " << value.RawValue() << " (" << static_cast<double>(value) << ")";
}

namespace {

using FixedPointTestsExt = FixedPointExtensions;
using Runtime::Decimal;

// INT64_MAX / 10 rounded down, which is the raw value of MaxValue, just under 214748364.8 as a
// number. The range is symmetric, so MinValue is -kMaxRaw, and the 64-bit storage can hold raw
// values about ten times larger.
constexpr int64_t kMaxRaw = 922337203685477580;

FixedPoint Raw(int64_t raw) { return FixedPoint::FromRawInternal(raw); }
// Rounds to the nearest raw unit: binary fractions such as 2.75 are exact, while F(0.1) holds raw
// 429496730.
FixedPoint F(double value) { return FixedPoint::FromDouble(value); }
// Does not clamp, so I(INT32_MAX) holds a raw value about ten times kMaxRaw. Several tests use
// this to feed an operation operands from outside the range.
FixedPoint I(int32_t value) { return FixedPoint(value); }

const Runtime::CultureInfo& Invariant() { return Runtime::CultureInfo::InvariantCulture(); }

// The current culture is process-wide: tests that read it run under the invariant one.
class FixedPointTextTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line replaces it, or TearDown would restore the invariant
        // culture. Just the address is kept, so the saved culture has to outlive the test.
        m_saved = &Runtime::CultureInfo::CurrentCulture();
        Runtime::CultureInfo::SetCurrentCulture(Invariant());
    }
    // Runs after a failed assertion too, so a test body may switch the culture without affecting
    // later tests.
    void TearDown() override { Runtime::CultureInfo::SetCurrentCulture(*m_saved); }

private:
    const Runtime::CultureInfo* m_saved = nullptr;
};

TEST(FixedPointConversionTests, FloatingPointRoundsToTheNearestRawUnit) {
    // 0.1f × 2^32 × 10 is 4294967296 in single precision; a tenth of it rounds up.
    EXPECT_EQ(FixedPoint::FromSingle(0.1f).RawValue(), 429496730);
    // 0.1 × 2^32 is 429496729.6, so the nearest unit is 429496730; truncation would give
    // 429496729.
    EXPECT_EQ(FixedPoint::FromDouble(0.1).RawValue(), 429496730);
    EXPECT_EQ(FixedPoint::FromDouble(-0.1).RawValue(), -429496730);
    EXPECT_EQ(FixedPoint::FromDouble(1.5).RawValue(), 0x180000000LL);
    EXPECT_EQ(FixedPoint::FromDecimal(Decimal::Parse("0.1")).RawValue(), 429496730);
    EXPECT_EQ(FixedPoint::FromDecimal(Decimal::Parse("-2.25")), F(-2.25));

    // Inputs that do not fit are not errors here: NaN becomes Zero, and infinities and huge
    // magnitudes go to the limit of their sign.
    EXPECT_EQ(FixedPoint::FromSingle(std::numeric_limits<float>::quiet_NaN()), FixedPoint::Zero);
    EXPECT_EQ(FixedPoint::FromDouble(1e300), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromDouble(-1e300), FixedPoint::MinValue);
    EXPECT_EQ(FixedPoint::FromSingle(std::numeric_limits<float>::infinity()), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromDouble(-std::numeric_limits<double>::infinity()), FixedPoint::MinValue);
}

TEST(FixedPointConversionTests, OutConversions) {
    // The cast rounds toward negative infinity, so -0.5 gives -1, where casting a double would
    // give 0.
    EXPECT_EQ(static_cast<int64_t>(-FixedPoint::Half), -1);
    EXPECT_EQ(static_cast<int64_t>(F(2.75)), 2);
    EXPECT_EQ(static_cast<double>(F(-2.75)), -2.75);
    EXPECT_EQ(static_cast<float>(FixedPoint::Half), 0.5f);
    // The stored value is 429496730 / 2^32, slightly more than a tenth, and the Decimal shows that
    // excess.
    EXPECT_EQ(static_cast<Decimal>(Raw(429496730)).ToString(), "0.1000000000931322574615478516");
    EXPECT_EQ(FixedPoint::Precision, Decimal::One / Decimal(int64_t{4294967296}));
    EXPECT_EQ(FixedPoint::One / FixedPoint::Two, FixedPoint::Half);
}

TEST(FixedPointConversionTests, IntegersAreScaledAndTheInt64FormClamps) {
    EXPECT_EQ(FixedPoint::FromInt64(3).RawValue(), 3LL << 32);
    EXPECT_EQ(FixedPoint::FromInt64(-3).RawValue(), -(3LL << 32));
    // 300000000 lies beyond the limit of about 214748364.8.
    EXPECT_EQ(FixedPoint::FromInt64(300000000), FixedPoint::MaxValue);
    // The constructors keep raw values beyond the range; the next operation clamps them.
    EXPECT_EQ(I(INT32_MAX).RawValue(), static_cast<int64_t>(INT32_MAX) << 32);
    // Adding Zero leaves the number alone but sends the sum through the clamp, which brings the
    // stored 2147483647 down to MaxValue.
    EXPECT_EQ(I(INT32_MAX) + FixedPoint::Zero, FixedPoint::MaxValue);
    // Shifting 0x80000000 up by 32 bits sets just the sign bit, so the raw value reads as
    // INT64_MIN.
    EXPECT_EQ(FixedPoint(0x80000000u).RawValue(), INT64_MIN);
    EXPECT_EQ(FixedPoint(7u), I(7));
}

TEST(FixedPointConversionTests, FromRawChecksTheRange) {
    // kMaxRaw is the last raw value FromRaw accepts. One unit further, on either side,
    // FromRawInternal clamps and FromRaw throws.
    EXPECT_EQ(FixedPoint::FromRaw(kMaxRaw), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromRawInternal(kMaxRaw + 1), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromRawInternal(-kMaxRaw - 1), FixedPoint::MinValue);
    try {
        (void)FixedPoint::FromRaw(kMaxRaw + 1);
        FAIL() << "expected an overflow";
    } catch (const Runtime::OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value 922337203685477581 was either too large or too small for an FixedPoint.");
    }
    EXPECT_THROW((void)FixedPoint::FromRaw(-kMaxRaw - 1), Runtime::OverflowException);
}

TEST(FixedPointArithmeticTests, ResultsClampIntoTheRange) {
    EXPECT_EQ(FixedPoint::MaxValue + FixedPoint::One, FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::MaxValue * FixedPoint::Two, FixedPoint::MaxValue);
    EXPECT_EQ(-FixedPoint::MinValue, FixedPoint::MaxValue);
    // The operand holds INT64_MIN, whose negation does not fit an int64_t. Negating the raw value
    // and clamping afterwards would therefore not be enough to reach MaxValue.
    EXPECT_EQ(-FixedPoint(0x80000000u), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::MinValue - FixedPoint::One, FixedPoint::MinValue);
    EXPECT_EQ(FixedPointTestsExt::Abs(FixedPoint::MinValue), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPointTestsExt::Abs(F(-2.5)), F(2.5));
    FixedPoint counter = FixedPoint::MaxValue;
    // Post-increment returns the old value, and the stored one stays put because the addition
    // clamps.
    EXPECT_EQ(counter++, FixedPoint::MaxValue);
    EXPECT_EQ(counter, FixedPoint::MaxValue);
    counter = FixedPoint::Zero;
    EXPECT_EQ(--counter, -FixedPoint::One);
}

TEST(FixedPointArithmeticTests, MultiplicationRoundsTowardNegativeInfinity) {
    // The exact product is minus half a raw unit and goes down to -1; plus half a unit goes down
    // to 0.
    EXPECT_EQ((-FixedPoint::Half * Raw(1)).RawValue(), -1);
    EXPECT_EQ((FixedPoint::Half * Raw(1)).RawValue(), 0);
    EXPECT_EQ(F(1.5) * F(-2.25), F(-3.375));
    EXPECT_EQ(I(-3) * I(-4), I(12));
    // The checked form sees what the wrapping product hides.
    EXPECT_EQ(I(65536) * I(65536), FixedPoint::Zero);
    // 65536 × 65536 is 2^32, or 2^64 in raw units, and the low 64 bits of that are zero. SafeMul
    // detects the loss and saturates by the sign of the product.
    EXPECT_EQ(FixedPointTestsExt::SafeMul(I(65536), I(65536)), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPointTestsExt::SafeMul(I(100000), I(100000)), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPointTestsExt::SafeMul(I(-100000), I(100000)), FixedPoint::MinValue);
    EXPECT_EQ(FixedPointTestsExt::SafeMul(F(1.5), I(-2)), I(-3));
    EXPECT_EQ(FixedPointTestsExt::SafeMul(F(-0.5), F(-0.5)), F(0.25));
}

TEST(FixedPointArithmeticTests, DivisionRoundsHalvesAwayFromZero) {
    // Half a unit rounds to 1 and minus half to -1, so quotients are symmetric around zero, unlike
    // products. 3 units / 4 is 0.75 and also gives 1, while 2^32 / 3 is 1431655765.33 and drops
    // the fraction.
    EXPECT_EQ((Raw(1) / FixedPoint::Two).RawValue(), 1);
    EXPECT_EQ((Raw(-1) / FixedPoint::Two).RawValue(), -1);
    EXPECT_EQ((Raw(3) / I(4)).RawValue(), 1);
    EXPECT_EQ((FixedPoint::One / I(3)).RawValue(), 1431655765);
    EXPECT_EQ((I(-7) / FixedPoint::Two), F(-3.5));
    EXPECT_EQ(FixedPoint::Zero / Raw(1), FixedPoint::Zero);
    EXPECT_THROW((void)(FixedPoint::One / FixedPoint::Zero), Runtime::DivideByZeroException);
    // Quotients beyond 64 bits saturate by the signs.
    EXPECT_EQ(FixedPoint::MaxValue / Raw(1), FixedPoint::MaxValue);
    // Operands of different sign saturate to MinValue, operands of equal sign to MaxValue.
    EXPECT_EQ(FixedPoint::MaxValue / Raw(-1), FixedPoint::MinValue);
    EXPECT_EQ(FixedPoint::MinValue / Raw(-3), FixedPoint::MaxValue);
    // Twice kMaxRaw still fits 64 bits, so this case needs the range clamp and not the 64-bit
    // saturation.
    EXPECT_EQ(FixedPoint::MaxValue / FixedPoint::Half, FixedPoint::MaxValue);
}

TEST(FixedPointArithmeticTests, RemaindersAndSaturatingSums) {
    // The remainder takes the sign of the dividend: -5.5 is -2 × 2 - 1.5.
    EXPECT_EQ(F(5.5) % FixedPoint::Two, F(1.5));
    EXPECT_EQ(F(-5.5) % FixedPoint::Two, F(-1.5));
    EXPECT_THROW((void)(FixedPoint::One % FixedPoint::Zero), Runtime::DivideByZeroException);
    EXPECT_EQ(FixedPointTestsExt::BitwiseMod(I(7), I(3)), FixedPoint::One);
    EXPECT_EQ(FixedPointTestsExt::BitwiseMod(I(-7), I(3)), -FixedPoint::One);
    // Raw -1 divides any raw value without remainder. It deserves its own case because INT64_MIN %
    // -1 is undefined for int64_t.
    EXPECT_EQ(FixedPointTestsExt::BitwiseMod(I(7), Raw(-1)), FixedPoint::Zero);
    // A zero divisor returns the dividend here, whereas operator % throws.
    EXPECT_EQ(FixedPointTestsExt::BitwiseMod(F(2.5), FixedPoint::Zero), F(2.5));

    EXPECT_EQ(FixedPointTestsExt::SafeAdd(FixedPoint::MaxValue, FixedPoint::One), FixedPoint::MaxValue);
    // The raw sum is close to 2^64 and would wrap to a small negative number. Operands within the
    // range cannot get here, since twice kMaxRaw fits an int64_t, so the test needs the unclamped
    // values from I.
    EXPECT_EQ(FixedPointTestsExt::SafeAdd(I(INT32_MAX), I(INT32_MAX)), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPointTestsExt::SafeAdd(I(INT32_MIN), I(INT32_MIN)), FixedPoint::MinValue);
    EXPECT_EQ(FixedPointTestsExt::SafeSub(FixedPoint::MinValue, FixedPoint::One), FixedPoint::MinValue);
    // Subtraction overflows when the signs differ: the result would be 2^32 - 1, which the raw
    // form cannot hold.
    EXPECT_EQ(FixedPointTestsExt::SafeSub(I(INT32_MAX), I(INT32_MIN)), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPointTestsExt::SafeSub(I(2), I(5)), I(-3));
    bool overflow = false;
    // The helper returns the wrapped sum and reports the overflow through the flag.
    EXPECT_EQ(FixedPointTestsExt::AddOverflowHelper(INT64_MAX, 1, overflow), INT64_MIN);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(FixedPointTestsExt::AddOverflowHelper(1, 2, overflow), 3);
    // 1 + 2 does not overflow, yet the flag stays set from the call before. A chain of additions
    // can thus be tested once at its end, provided the flag was cleared at its start.
    EXPECT_TRUE(overflow);
}

TEST(FixedPointArithmeticTests, RoundingFunctions) {
    // Ties go to the even integer: 2.5 to 2, 3.5 to 4 and -2.5 to -2. One raw unit below -2.5 is
    // no longer a tie and goes to -3.
    EXPECT_EQ(FixedPointTestsExt::Round(F(2.5)), I(2));
    EXPECT_EQ(FixedPointTestsExt::Round(F(3.5)), I(4));
    EXPECT_EQ(FixedPointTestsExt::Round(F(-2.5)), I(-2));
    EXPECT_EQ(FixedPointTestsExt::Round(F(-2.5) - Raw(1)), I(-3));
    EXPECT_EQ(FixedPointTestsExt::Round(F(2.4999)), I(2));
    EXPECT_EQ(FixedPointTestsExt::Ceiling(I(2)), I(2));
    EXPECT_EQ(FixedPointTestsExt::Ceiling(F(2.1)), I(3));
    EXPECT_EQ(FixedPointTestsExt::Ceiling(F(-2.1)), I(-2));
    EXPECT_EQ(FixedPointTestsExt::Floor(F(-0.5)), I(-1));
    // The true floor, -214748365, is below the range, so the result clamps back to MinValue, which
    // is not a whole number.
    EXPECT_EQ(FixedPointTestsExt::Floor(FixedPoint::MinValue), FixedPoint::MinValue);
    EXPECT_EQ(FixedPointTestsExt::Sign(F(-0.1)), -1);
    EXPECT_EQ(FixedPointTestsExt::Sign(FixedPoint::Zero), 0);
    EXPECT_EQ(FixedPointTestsExt::Normalize(I(INT32_MIN)), FixedPoint::MinValue);
}

TEST(FixedPointMathTests, SquareRoot) {
    EXPECT_EQ(FixedPointTestsExt::Sqrt(FixedPoint::Zero), FixedPoint::Zero);
    EXPECT_EQ(FixedPointTestsExt::Sqrt(FixedPoint::One), FixedPoint::One);
    // The root of two times 2^32 is about 6074000999.95, so the last unit is rounded and not cut
    // off.
    EXPECT_EQ(FixedPointTestsExt::Sqrt(FixedPoint::Two).RawValue(), 6074001000);
    EXPECT_EQ(FixedPointTestsExt::Sqrt(I(144)), I(12));
    EXPECT_EQ(FixedPointTestsExt::Sqrt(F(0.25)), FixedPoint::Half);
    const double largest = static_cast<double>(FixedPoint::MaxValue);
    // At the largest input the result may differ from the double reference by one raw unit, 1 /
    // 2^32.
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Sqrt(FixedPoint::MaxValue)), std::sqrt(largest),
                1.0 / 4294967296.0);
    try {
        (void)FixedPointTestsExt::Sqrt(-FixedPoint::One);
        FAIL() << "expected an error";
    } catch (const Runtime::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "x");
        EXPECT_EQ(e.Message(), "Negative value passed to Sqrt");
    }
}

TEST(FixedPointMathTests, LogarithmsAndPowers) {
    // Powers of two must give exact logarithms, down to the smallest positive value: raw 1 is
    // 2^-32.
    EXPECT_EQ(FixedPointTestsExt::Log2(FixedPoint::One), FixedPoint::Zero);
    EXPECT_EQ(FixedPointTestsExt::Log2(FixedPoint::Two), FixedPoint::One);
    EXPECT_EQ(FixedPointTestsExt::Log2(I(1024)), I(10));
    EXPECT_EQ(FixedPointTestsExt::Log2(FixedPoint::Half), -FixedPoint::One);
    EXPECT_EQ(FixedPointTestsExt::Log2(Raw(1)), I(-32));
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Log2(I(3))), std::log2(3.0), 1e-7);
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Ln(F(2.718281828459045))), 1.0, 1e-7);
    // Zero is refused along with negative numbers, while Sqrt accepts it.
    for (FixedPoint bad : {FixedPoint::Zero, -FixedPoint::One}) {
        try {
            (void)FixedPointTestsExt::Log2(bad);
            FAIL() << "expected an error";
        } catch (const Runtime::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "x");
            EXPECT_EQ(e.Message(), "Non-positive value passed to Ln");
        }
    }

    EXPECT_EQ(FixedPointTestsExt::Pow2(FixedPoint::Zero), FixedPoint::One);
    EXPECT_EQ(FixedPointTestsExt::Pow2(-FixedPoint::One), FixedPoint::Half);
    EXPECT_EQ(FixedPointTestsExt::Pow2(FixedPoint::Log2Max), FixedPoint::MaxValue);
    // 2^-40 is smaller than one raw unit, yet the result is not zero. It is One / MaxValue, which
    // is 2^64 / kMaxRaw, or raw 20.
    EXPECT_EQ(FixedPointTestsExt::Pow2(I(-40)), FixedPoint::One / FixedPoint::MaxValue);
    // The permitted error follows the size of the result: 1e-5 near 1448 here, 1e-8 near 0.105
    // below.
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Pow2(F(10.5))), std::exp2(10.5), 1e-5);
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Pow2(F(-3.25))), std::exp2(-3.25), 1e-8);

    // For a zero base the exponent decides: zero gives One, a positive one gives Zero, and a
    // negative one counts as division by zero.
    EXPECT_EQ(FixedPointTestsExt::Pow(FixedPoint::Zero, FixedPoint::Zero), FixedPoint::One);
    EXPECT_EQ(FixedPointTestsExt::Pow(FixedPoint::Zero, FixedPoint::Two), FixedPoint::Zero);
    EXPECT_EQ(FixedPointTestsExt::Pow(FixedPoint::One, I(-5)), FixedPoint::One);
    EXPECT_THROW((void)FixedPointTestsExt::Pow(FixedPoint::Zero, -FixedPoint::One), Runtime::DivideByZeroException);
    // A negative base is refused even for a whole exponent, although the square of -2 exists.
    EXPECT_THROW((void)FixedPointTestsExt::Pow(-FixedPoint::Two, FixedPoint::Two),
                 Runtime::ArgumentOutOfRangeException);
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Pow(FixedPoint::Two, I(10))), 1024.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(FixedPointTestsExt::Pow(I(9), FixedPoint::Half)), 3.0, 1e-6);
}

TEST(FixedPointComparisonTests, OrderEqualityAndHash) {
    EXPECT_LT(-FixedPoint::One, FixedPoint::Zero);
    EXPECT_EQ(F(-1.5).CompareTo(F(2)), -1);
    EXPECT_EQ(F(2).CompareTo(F(2)), 0);
    EXPECT_EQ(FixedPoint::Min(I(2), I(1)), I(1));
    EXPECT_EQ(FixedPoint::Max(I(2), I(1)), I(2));
    // The hash is the upper 32 bits XOR the lower 32: 1 ^ 2 is 3, and the equal halves of raw -1
    // cancel to 0.
    EXPECT_EQ(Raw(0x100000002LL).GetHashCode(), 3);
    EXPECT_EQ(Raw(-1).GetHashCode(), 0);
    EXPECT_TRUE(FixedPoint::Half.Equals(std::any(FixedPoint::Half)));
    // Equality through std::any requires the same type, so a double 0.5 does not match Half.
    EXPECT_FALSE(FixedPoint::Half.Equals(std::any(0.5)));
    EXPECT_FALSE(FixedPoint::Half.Equals(std::any()));
}

TEST_F(FixedPointTextTests, DefaultTextHasTwelveFractionalDigits) {
    EXPECT_EQ(Raw(429496730).ToString(), "0.100000000093");
    EXPECT_EQ(FixedPoint::One.ToString(), "1");
    EXPECT_EQ((-FixedPoint::Half).ToString(), "-0.5");
    EXPECT_EQ(Raw(-1).ToString(), "-0.000000000233");
    // The text falls short of 214748364.8 because kMaxRaw was rounded down by 0.8 of a unit, about
    // 1.86e-10.
    EXPECT_EQ(FixedPoint::MaxValue.ToString(), "214748364.799999999814");
    EXPECT_EQ(FixedPoint::Half.ToString("0.00"), "0.50");
    // Passing a culture without a format lifts the twelve-digit limit and prints the Decimal in
    // full.
    EXPECT_EQ(Raw(429496730).ToString(Invariant()), "0.1000000000931322574615478516");
    const auto& german = Runtime::CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(F(-1234.5).ToString("#,##0.0", german), "-1.234,5");
    // The default text follows whatever culture is current at the call; TearDown undoes this
    // change.
    Runtime::CultureInfo::SetCurrentCulture(german);
    EXPECT_EQ(Raw(429496730).ToString(), "0,100000000093");
}

TEST_F(FixedPointTextTests, ParsingGoesThroughTheDecimalConversion) {
    EXPECT_EQ(FixedPoint::Parse("1.5"), F(1.5));
    // Surrounding blanks are skipped, and parentheses mean a negative number.
    EXPECT_EQ(FixedPoint::Parse(" (2) "), I(-2));
    EXPECT_EQ(FixedPoint::Parse("2.5e1"), I(25));
    EXPECT_EQ(FixedPoint::Parse("0.1").RawValue(), 429496730);
    EXPECT_EQ(FixedPoint::Parse("1,5", Runtime::CultureInfo::GetCultureInfo("de-DE")), F(1.5));
    EXPECT_THROW((void)FixedPoint::Parse("abc"), Runtime::FormatException);
    // Parsing throws beyond the range, where FromInt64 clamps the same number. The message tells
    // this failure from that of 1e40, which already does not fit a Decimal.
    try {
        (void)FixedPoint::Parse("300000000");
        FAIL() << "expected an overflow";
    } catch (const Runtime::OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for an Int64.");
    }
    try {
        (void)FixedPoint::Parse("1e40");
        FAIL() << "expected an overflow";
    } catch (const Runtime::OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for a Decimal.");
    }

    // Starts as One so that the reset to Zero on failure can be seen.
    FixedPoint result = FixedPoint::One;
    EXPECT_FALSE(FixedPoint::TryParse("x", Runtime::NumberStyles::Any, Invariant(), result));
    EXPECT_EQ(result, FixedPoint::Zero);
    EXPECT_TRUE(FixedPoint::TryParse("-0.25", Runtime::NumberStyles::Any, Invariant(), result));
    EXPECT_EQ(result, F(-0.25));
    // The false return is for malformed text; a well-formed number that is too large still throws.
    EXPECT_THROW((void)FixedPoint::TryParse("300000000", Runtime::NumberStyles::Any, Invariant(), result),
                 Runtime::OverflowException);
}

enum class Tier : int16_t { Low = 1, High = 2 };

TEST_F(FixedPointTextTests, GeneralConversionsGoThroughDecimal) {
    // These conversions round ties to even, unlike the cast to int64_t, which rounds down.
    EXPECT_EQ(F(2.5).ToInt32(), 2);
    EXPECT_EQ(F(3.5).ToInt32(), 4);
    EXPECT_EQ(F(-2.5).ToInt64(), -2);
    EXPECT_EQ(F(255.4).ToByte(), 255);
    EXPECT_EQ(F(-0.4).ToUInt32(), 0u);
    // 255.5 rounds to 256 before the range check and overflows. By the same order 255.4 gives 255,
    // and -0.4 becomes 0 and passes as unsigned.
    EXPECT_THROW((void)F(255.5).ToByte(), Runtime::OverflowException);
    EXPECT_THROW((void)F(-1).ToUInt16(), Runtime::OverflowException);
    EXPECT_EQ(I(-129).ToInt16(), -129);
    EXPECT_FALSE(FixedPoint::Zero.ToBoolean());
    // Any nonzero raw value is true, even one that would round to 0 as an integer.
    EXPECT_TRUE(Raw(1).ToBoolean());
    EXPECT_EQ(FixedPoint::Half.ToDouble(), 0.5);
    EXPECT_EQ(FixedPoint::Half.ToSingle(), 0.5f);
    EXPECT_EQ(FixedPoint::Half.ToDecimal().ToString(), "0.5");
    EXPECT_EQ(FixedPoint::Half.GetTypeCode(), 15);
    EXPECT_THROW((void)FixedPoint::One.ToChar(), Runtime::InvalidCastException);
    EXPECT_THROW((void)FixedPoint::One.ToDateTime(), Runtime::InvalidCastException);

    // Enums truncate instead of rounding: 2.9 becomes 2, which is High, and not 3.
    EXPECT_EQ(F(2.9).ToType<Tier>(), Tier::High);
    EXPECT_EQ(F(-0.5).ToType<int32_t>(), 0);
    EXPECT_EQ(F(1.25).ToType<std::string>(), "1.25");
    EXPECT_EQ(F(1.25).ToType<std::string>(&Runtime::CultureInfo::GetCultureInfo("de-DE")), "1,25");
    EXPECT_EQ(F(1.25).ToType<double>(), 1.25);
    EXPECT_EQ(F(1.25).ToType<FixedPoint>(), F(1.25));
}

// A type the converter has no conversion for; its failure message falls back on the type name.
struct Opaque {};

TEST_F(FixedPointTextTests, TypeConverterAcceptsTextAndNumbers) {
    const FixedPointTypeConverter converter;
    EXPECT_TRUE(converter.CanConvertTo<FixedPoint>());
    EXPECT_TRUE(converter.CanConvertTo<Tier>());
    EXPECT_TRUE(converter.CanConvertTo<std::string>());
    EXPECT_TRUE(converter.CanConvertTo<uint8_t>());
    EXPECT_FALSE(converter.CanConvertTo<Decimal>());
    EXPECT_TRUE(converter.CanConvertFrom<std::string>());
    EXPECT_TRUE(converter.CanConvertFrom<double>());
    EXPECT_TRUE(converter.CanConvertFrom<Decimal>());
    EXPECT_FALSE(converter.CanConvertFrom<bool>());
    EXPECT_FALSE(converter.CanConvertFrom<Runtime::DateTime>());

    EXPECT_EQ(converter.ConvertFrom(nullptr, std::string("1.5")), F(1.5));
    EXPECT_EQ(converter.ConvertFrom(&Runtime::CultureInfo::GetCultureInfo("de-DE"), "1,5"), F(1.5));
    EXPECT_EQ(converter.ConvertFrom(nullptr, 3), I(3));
    EXPECT_EQ(converter.ConvertFrom(nullptr, 0.1f).RawValue(), 429496730);
    EXPECT_EQ(converter.ConvertFrom(nullptr, Decimal::Parse("0.25")), F(0.25));
    // ConvertFrom takes more than CanConvertFrom announces: true becomes One, and an empty
    // std::any becomes Zero.
    EXPECT_EQ(converter.ConvertFrom(nullptr, true), FixedPoint::One);
    EXPECT_EQ(converter.ConvertFrom(nullptr, std::any()), FixedPoint::Zero);
    EXPECT_EQ(converter.ConvertTo<Tier>(nullptr, F(1.5)), Tier::Low);
    EXPECT_EQ(converter.ConvertTo<std::string>(nullptr, -FixedPoint::Half), "-0.5");
}

TEST_F(FixedPointTextTests, TypeConverterFailuresNameTheValue) {
    const FixedPointTypeConverter converter;
    // Joins the message and the type name of the inner exception, so one comparison covers both.
    // An exception that is not an ArgumentException leaves the lambda and fails the test.
    auto failure = [&](const std::any& value) {
        try {
            (void)converter.ConvertFrom(nullptr, value);
        } catch (const Runtime::ArgumentException& e) {
            EXPECT_NE(e.InnerException(), nullptr);
            return e.Message() + " / " + Runtime::TypeNameOf(e.InnerException());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure(std::string("abc")), "abc is not a valid value for FixedPoint. / FormatException");
    EXPECT_EQ(failure(std::string("1e9")), "1e9 is not a valid value for FixedPoint. / OverflowException");
    // FromDouble would clamp this number, but the converter reports an overflow.
    EXPECT_EQ(failure(1e300), "1E+300 is not a valid value for FixedPoint. / OverflowException");
    const Runtime::DateTime date(2024, 3, 5);
    EXPECT_EQ(failure(date), date.ToString() + " is not a valid value for FixedPoint. / InvalidCastException");
    std::string opaque = failure(Opaque{});
    // Searched for and not compared, so that a qualifier may stand before the type name.
    EXPECT_NE(opaque.find("Opaque is not a valid value for FixedPoint. / InvalidCastException"), std::string::npos)
        << opaque;
}

TEST(FixedPointEnumerableTests, SumAverageMedianMode) {
    using Seq = FixedPointEnumerableExtensions;
    const std::vector<FixedPoint> oneToFour{I(1), I(2), I(3), I(4)};
    EXPECT_EQ(Seq::Sum(oneToFour), I(10));
    EXPECT_EQ(Seq::Sum({}), FixedPoint::Zero);
    // Sum clamps after each addition: MaxValue + 1 stays at MaxValue, and the -1 then counts in
    // full. The order of the elements therefore matters near the limits.
    EXPECT_EQ(Seq::Sum(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::One, -FixedPoint::One}),
              FixedPoint::MaxValue - FixedPoint::One);
    EXPECT_EQ(Seq::Average(oneToFour), F(2.5));
    // The raw sum is 2 × 2^32 + 1 = 8589934593, and a third of it is exactly 2863311531.
    EXPECT_EQ(Seq::Average(std::vector<FixedPoint>{I(1), I(1), Raw(1)}).RawValue(), 2863311531);
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{I(4), I(1), I(3), I(2)}), F(2.5));
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{I(5)}), I(5));
    // The middle pair averages 1.5 units, which rounds away from zero, to 2 here and to -2 below.
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{Raw(1), Raw(2)}).RawValue(), 2);
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{Raw(-1), Raw(-2)}).RawValue(), -2);
    // Means of large values are not distorted by a clamped intermediate sum.
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::MaxValue}), FixedPoint::MaxValue);
    EXPECT_EQ(Seq::Average(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::MaxValue, FixedPoint::MaxValue}),
              FixedPoint::MaxValue);
    EXPECT_EQ(Seq::Average(std::vector<FixedPoint>{FixedPoint::MinValue, FixedPoint::MinValue + FixedPoint::One}),
              FixedPoint::MinValue + FixedPoint::Half);
    EXPECT_EQ(Seq::Median(std::vector<FixedPoint>{I(9), I(1), I(5)}), I(5));
    // Where no sum leaves the range, the means are exactly the rounding division.
    uint64_t state = 12345;
    // The fixed seed makes all 200 rounds repeatable, and the sizes run from 1 to 7, so odd and
    // even counts both occur.
    for (int round = 0; round < 200; ++round) {
        std::vector<FixedPoint> values;
        for (int i = 0; i < 1 + round % 7; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top 44 bits minus 2^43 give numbers from -2048 to just under 2048, so seven of
            // them cannot leave the range.
            values.push_back(Raw(static_cast<int64_t>(state >> 20) - (int64_t{1} << 43)));
        }
        const auto n = static_cast<int64_t>(values.size());
        EXPECT_EQ(Seq::Average(values), Seq::Sum(values) / FixedPoint::FromInt64(n));
        std::vector<FixedPoint> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // For an odd count both indexes meet in the middle (n = 5 gives 2 and 2); for an even one
        // they pick the middle pair (n = 4 gives 1 and 2).
        EXPECT_EQ(Seq::Median(values), (sorted[(n - 1) / 2] + sorted[n / 2]) / FixedPoint::Two);
    }
    // Both values occur twice, and 1 wins, being the first as well as the smaller one. In the next
    // case the higher count beats both the first and the smallest value.
    EXPECT_EQ(Seq::Mode(std::vector<FixedPoint>{I(1), I(2), I(2), I(1)}), I(1));
    EXPECT_EQ(Seq::Mode(std::vector<FixedPoint>{I(3), I(1), I(2), I(2)}), I(2));
    // The list requires the three functions to have one identical type. Sum is not among them
    // because it returns Zero for an empty sequence.
    for (auto empty : {&Seq::Average, &Seq::Median, &Seq::Mode}) {
        try {
            (void)empty({});
            FAIL() << "expected an error";
        } catch (const Runtime::InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "Sequence contains no elements.");
        }
    }
}

}  // namespace
}  // namespace Brask::Commons::System::Math
