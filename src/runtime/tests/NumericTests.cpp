/*
 * Checks rounding, integer arithmetic and number conversion at the edges where they are easiest to
 * get wrong: ties, the limits of integer types, NaN and infinity. Arithmetic comes in a form that
 * wraps and a form that throws. Conversions from floating point differ in whether they truncate or
 * round first, and in whether they throw or clamp when the result does not fit. Expected values
 * are mostly exact, so a changed order of rounding and range check shows up as a failure.
 */
#include "runtime/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Exception.h"

namespace Runtime {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumericTests, TheThreeRoundingRules) {
    struct Case {
        double value, toEven, awayFromZero, towardZero;
    };
    // Ties show the difference: 2.5 lies between 2 and 3, so the rules give the even 2, the outer
    // 3 and the inner 2. For -3.5 the even neighbour is also the outer one, -4.
    const Case cases[] = {
        {0.5, 0, 1, 0},
        {1.5, 2, 2, 1},
        {2.5, 2, 3, 2},
        {-2.5, -2, -3, -2},
        {-3.5, -4, -4, -3},
        {2.4, 2, 2, 2},
        {-2.6, -3, -3, -2},
        // Just below one half: adding 0.5 and flooring would give 1.
        {0.49999999999999994, 0, 0, 0},
        // Beyond 2^52 every double is an integer already.
        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToEven(c.value), c.toEven);
        EXPECT_EQ(RoundAwayFromZero(c.value), c.awayFromZero);
        EXPECT_EQ(RoundTowardZero(c.value), c.towardZero);
        const float f = static_cast<float>(c.value);
        // The float overloads are checked where the float holds exactly the same value. 2.4 and
        // 0.49999999999999994 change when narrowed, and the latter would become a tie at 0.5f, so
        // its expected results would no longer apply.
        if (static_cast<double>(f) == c.value) {
            EXPECT_EQ(RoundToEven(f), static_cast<float>(c.toEven));
            EXPECT_EQ(RoundAwayFromZero(f), static_cast<float>(c.awayFromZero));
            EXPECT_EQ(RoundTowardZero(f), static_cast<float>(c.towardZero));
        }
    }
    // -0.0 compares equal to 0.0, so an equality check would miss a lost sign.
    EXPECT_TRUE(std::signbit(RoundToEven(-0.4)));
    EXPECT_TRUE(std::isnan(RoundToEven(kNaN)));
    EXPECT_EQ(RoundToEven(-kInf), -kInf);
    // This is 2^23 + 1. Floats of this size have no fraction, and adding 0.5f could move the value
    // to a neighbour.
    EXPECT_EQ(RoundToEven(8388609.0f), 8388609.0f);
}

TEST(NumericTests, RoundToDigitsFollowsThePlatform) {
    EXPECT_EQ(Round(0.125, 2), 0.12);  // 12.5 after scaling: to even
    EXPECT_EQ(Round(0.125, 2, MidpointRounding::AwayFromZero), 0.13);
    EXPECT_EQ(Round(2.345, 2), 2.35);  // a little above 2.345
    // 1.005 is a little below 1.005; scaled it stays below 100.5.
    EXPECT_EQ(Round(1.005, 2, MidpointRounding::AwayFromZero), 1.0);
    // Scaled by 10 this is about 1234.56, cut to 1234. The next two give about -12.5, lowered to
    // -13, and 12.1, raised to 13.
    EXPECT_EQ(Round(123.456, 1, MidpointRounding::ToZero), 123.4);
    EXPECT_EQ(Round(-1.25, 1, MidpointRounding::ToNegativeInfinity), -1.3);
    EXPECT_EQ(Round(1.21, 1, MidpointRounding::ToPositiveInfinity), 1.3);
    EXPECT_EQ(Round(2.5, MidpointRounding::AwayFromZero), 3.0);
    EXPECT_EQ(Round(2.5), 2.0);
    // At 1e16 and beyond a value is returned as it is.
    EXPECT_EQ(Round(1e16 + 2, 3), 1e16 + 2);
    EXPECT_EQ(Round(2.5f, 0), 2.0f);
    EXPECT_EQ(Round(1.25f, 1), 1.2f);
    EXPECT_EQ(Round(1.25f, 1, MidpointRounding::AwayFromZero), 1.3f);
    // The nearest float is 123456792, already a whole number. The same literal stands on both
    // sides, so the test demands that it comes back unchanged.
    EXPECT_EQ(Round(123456789.5f, 2), 123456789.5f);

    try {
        // 16 is the first count of digits that is refused. FAIL is reached if nothing is thrown,
        // so a missing check cannot pass unnoticed.
        Round(1.0, 16);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "digits");
        EXPECT_EQ(e.Message(), "Rounding digits must be between 0 and 15, inclusive.");
    }
    EXPECT_THROW(Round(1.0, -1), ArgumentOutOfRangeException);
    // A float has a lower limit than a double: 6 digits are accepted and 7 are not.
    EXPECT_THROW(Round(1.0f, 7), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(Round(1.0f, 6));
    try {
        // The cast makes a mode that has no name, so the message has to show its number.
        Round(1.0, 0, static_cast<MidpointRounding>(9));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "mode");
        EXPECT_EQ(e.Message(), "The value '9' is not a valid value for the enum 'MidpointRounding'.");
    }
}

TEST(NumericTests, WrappingArithmeticWrapsWithoutUndefinedBehaviour) {
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t min32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t min64 = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(WrappingAdd(max32, 1), min32);
    EXPECT_EQ(WrappingSub(min32, 1), max32);
    // The full product is 2^32 - 2. Its low 32 bits, read as a signed number, are -2.
    EXPECT_EQ(WrappingMul(max32, 2), -2);
    EXPECT_EQ(WrappingMul(-1640531535, 1640531535), 1651615);
    // The positive counterpart, 2^31, does not fit, so negation wraps back to the same value.
    EXPECT_EQ(WrappingNeg(min32), min32);
    EXPECT_EQ(WrappingAdd(max64, int64_t{1}), min64);
    EXPECT_EQ(WrappingMul(min64, int64_t{-1}), min64);
    // (2^32 + 1) squared is 2^64 + 2^33 + 1. The top term falls outside 64 bits and leaves
    // 0x200000001.
    EXPECT_EQ(WrappingMul(int64_t{0x100000001}, int64_t{0x100000001}), int64_t{0x200000001});
    // Narrow types would overflow int after promotion without widening first.
    EXPECT_EQ(WrappingMul<int16_t>(-32768, -1), -32768);
    // Signed overflow is not allowed in a constant expression, so this would not compile if the
    // addition overflowed an int.
    static_assert(WrappingAdd(max32, 2) == min32 + 1);
}

TEST(NumericTests, CheckedArithmeticThrowsOnOverflow) {
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t min32 = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(CheckedAdd(max32 - 1, 1), max32);
    // The product fits with little to spare, as the limit is 2147483647. Below, 46341 * 46341 is
    // 2147488281, which is 4634 too large.
    EXPECT_EQ(CheckedMul(-46341, 46340), -2147441940);
    try {
        CheckedAdd(max32, 1);
        FAIL();
    } catch (const OverflowException& e) {
        EXPECT_EQ(e.Message(), "Arithmetic operation resulted in an overflow.");
    }
    EXPECT_THROW(CheckedSub(min32, 1), OverflowException);
    EXPECT_THROW(CheckedMul(46341, 46341), OverflowException);
    EXPECT_THROW(CheckedNeg(min32), OverflowException);
    // The result would be 2^63, one more than an int64_t can hold.
    EXPECT_THROW(CheckedMul(std::numeric_limits<int64_t>::min(), int64_t{-1}), OverflowException);

    EXPECT_EQ(CheckedCast<int32_t>(int64_t{-5}), -5);
    EXPECT_THROW(CheckedCast<int32_t>(int64_t{1} << 40), OverflowException);
    EXPECT_THROW(CheckedCast<uint8_t>(-1), OverflowException);
    // The fraction is cut off before the range is judged, so 2147483647.9 fits as 2147483647.
    // 2147483648.0 is the first double that does not.
    EXPECT_EQ(CheckedCast<int32_t>(2147483647.9), max32);
    EXPECT_EQ(CheckedCast<int32_t>(-2147483648.9), min32);
    EXPECT_THROW(CheckedCast<int32_t>(2147483648.0), OverflowException);
    EXPECT_THROW(CheckedCast<int32_t>(kNaN), OverflowException);
    // -2^31 is exact as a float and must pass. The maximum, 2^31 - 1, has no exact float, so a
    // range check that converts it to float would compare with 2^31 instead.
    EXPECT_EQ(CheckedCast<int32_t>(-2147483648.0f), min32);
    EXPECT_THROW(CheckedCast<int32_t>(2147483648.0f), OverflowException);
}

TEST(NumericTests, SaturatingCastClampsAndMapsNaNToZero) {
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t min32 = std::numeric_limits<int32_t>::min();
    // NaN lies on neither side of the range, so it has its own result instead of a limit.
    EXPECT_EQ(SaturatingCast<int32_t>(kNaN), 0);
    EXPECT_EQ(SaturatingCast<int32_t>(1e20), max32);
    EXPECT_EQ(SaturatingCast<int32_t>(-1e20), min32);
    EXPECT_EQ(SaturatingCast<int32_t>(kInf), max32);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483647.9), max32);
    // Values in range are truncated toward zero: -3.9 gives -3, not -4.
    EXPECT_EQ(SaturatingCast<int32_t>(-3.9), -3);
    EXPECT_EQ(SaturatingCast<int32_t>(3e9f), max32);
    EXPECT_EQ(SaturatingCast<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    // The limits are about 9.22e18 in size, so 9.3e18 lies just outside them on either side.
    EXPECT_EQ(SaturatingCast<int64_t>(-9.3e18f), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(SaturatingCast<uint8_t>(-5.0), 0);
    EXPECT_EQ(SaturatingCast<uint8_t>(300.0), 255);
    EXPECT_EQ(SaturatingCast<uint8_t>(254.9f), 254);
}

TEST(NumericTests, ConvertRoundsHalfToEvenAndThrowsOutOfRange) {
    struct Case {
        double value;
        int32_t expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.6, 3},
        {-0.4, 0},
        {2147483647.4, 2147483647},
        {-2147483648.5, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertToInt32(c.value), c.expected) << c.value;
    EXPECT_EQ(ConvertToInt32(1.5f), 2);

    // 2147483647.5 is a tie that rounds to the even 2147483648, one too many. CheckedCast would
    // truncate the same value and accept it.
    for (double bad : {2147483647.5, -2147483648.6, kNaN, kInf}) {
        try {
            ConvertToInt32(bad);
            // Records the failure and goes on with the remaining values, where FAIL would leave
            // the test at the first one.
            ADD_FAILURE() << bad;
        } catch (const OverflowException& e) {
            EXPECT_EQ(e.Message(), "Value was either too large or too small for an Int32.");
        }
    }

    EXPECT_EQ(ConvertToInt64(2.5), 2);
    EXPECT_EQ(ConvertToInt64(-1e18), -1000000000000000000);
    EXPECT_THROW(ConvertToInt64(9.3e18), OverflowException);
    EXPECT_THROW(ConvertToInt64(kNaN), OverflowException);
}

}  // namespace
}  // namespace Runtime
