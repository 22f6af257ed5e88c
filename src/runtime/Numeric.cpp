/*
 * Rounds floating-point values and converts them to integers. The Round overloads pass through
 * RoundToDigits, which checks the arguments, scales the value and lets RoundUnder choose the rule.
 * RoundHalfEven holds the half-to-even rule for that path, for RoundToEven and for the integer
 * conversions, so ties come out alike in all of them.
 */
#include "runtime/Numeric.h"

#include <string>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

// 3.5 splits into 3 and 0.5, and since 3 is odd it moves on to 4; 2.5 stays at 2. For NaN and the
// infinities the fraction is NaN, which fails both tests, so they come back unchanged.
template <class F>
F RoundHalfEven(F value) {
    F truncated = std::trunc(value);
    F fraction = value - truncated;  // exact: same sign as value, |fraction| < 1
    F magnitude = std::fabs(fraction);
    if (magnitude > F{0.5} || (magnitude == F{0.5} && std::fmod(truncated, F{2}) != F{0})) {
        return truncated + std::copysign(F{1}, value);
    }
    // Keeps the sign of a negative value that rounds to zero (-0.4 -> -0).
    return truncated;
}

[[noreturn]] void ThrowInvalidMode(MidpointRounding mode) {
    throw ArgumentException("The value '" + std::to_string(static_cast<int32_t>(mode)) +
                                "' is not a valid value for the enum 'MidpointRounding'.",
                            "mode");
}

template <class F>
F RoundUnder(F value, MidpointRounding mode) {
    switch (mode) {
        case MidpointRounding::ToEven:
            return RoundHalfEven(value);
        case MidpointRounding::AwayFromZero:
            return std::round(value);
        case MidpointRounding::ToZero:
            return std::trunc(value);
        case MidpointRounding::ToNegativeInfinity:
            return std::floor(value);
        case MidpointRounding::ToPositiveInfinity:
            return std::ceil(value);
    }
    ThrowInvalidMode(mode);
}

template <class F>
F RoundToDigits(F value, int32_t digits, MidpointRounding mode, int32_t maxDigits, F limit, const char* digitsMessage) {
    if (digits < 0 || digits > maxDigits) throw ArgumentOutOfRangeException("digits", digitsMessage);
    // Needed besides the check in RoundUnder: a value at or beyond the limit never gets there, and
    // a bad mode must still throw.
    if (static_cast<int32_t>(mode) < 0 || static_cast<int32_t>(mode) > 4) ThrowInvalidMode(mode);
    if (std::fabs(value) < limit) {
        F power10 = F{1};
        for (int32_t i = 0; i < digits; ++i) power10 *= F{10};  // exact up to 1e15 / 1e6
        // 0.125 to 2 digits becomes 12.5, then 12 under ToEven or 13 under AwayFromZero, then 0.12
        // or 0.13. The tie is judged on the product, which may itself have been rounded.
        value *= power10;
        value = RoundUnder(value, mode);
        value /= power10;
    }
    return value;
}

constexpr const char* kDoubleDigitsMessage = "Rounding digits must be between 0 and 15, inclusive.";
constexpr const char* kFloatDigitsMessage = "Rounding digits must be between 0 and 6, inclusive.";

}  // namespace

double RoundToEven(double value) { return RoundHalfEven(value); }
float RoundToEven(float value) { return RoundHalfEven(value); }
double RoundAwayFromZero(double value) { return std::round(value); }
float RoundAwayFromZero(float value) { return std::round(value); }
double RoundTowardZero(double value) { return std::trunc(value); }
float RoundTowardZero(float value) { return std::trunc(value); }

double Round(double value, int32_t digits, MidpointRounding mode) {
    return RoundToDigits(value, digits, mode, 15, 1e16, kDoubleDigitsMessage);
}
float Round(float value, int32_t digits, MidpointRounding mode) {
    return RoundToDigits(value, digits, mode, 6, 1e8f, kFloatDigitsMessage);
}
double Round(double value, MidpointRounding mode) { return Round(value, 0, mode); }
float Round(float value, MidpointRounding mode) { return Round(value, 0, mode); }

void ThrowArithmeticOverflow() { throw OverflowException(); }

int32_t ConvertToInt32(double value) {
    // Half-way cases at both ends round to even, which is out of range.
    if (value >= -2147483648.5 && value < 2147483647.5) {
        // The lower bound is included because -2147483648.5 ties to the even -2147483648, which
        // fits; 2147483647.5 would tie to 2147483648, which does not. NaN fails both comparisons
        // and throws.
        return static_cast<int32_t>(RoundHalfEven(value));
    }
    throw OverflowException("Value was either too large or too small for an Int32.");
}
int32_t ConvertToInt32(float value) { return ConvertToInt32(static_cast<double>(value)); }

// Rounding comes first, so CheckedCast only has to test the range and NaN.
int64_t ConvertToInt64(double value) { return CheckedCast<int64_t>(RoundHalfEven(value)); }
int64_t ConvertToInt64(float value) { return ConvertToInt64(static_cast<double>(value)); }

}  // namespace Runtime
