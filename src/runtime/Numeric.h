#pragma once
// The platform's numeric rules where C++ differs: the rounding rules, integer
// arithmetic that wraps (unchecked) or throws (checked) instead of being
// undefined on overflow, and float-to-integer conversions that saturate or
// throw instead of being undefined out of range.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Runtime {

// The platform's midpoint rules, with its values.
enum class MidpointRounding : int32_t {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4,
};

// To the nearest integer; a value halfway between two goes to the even one
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Independent of the floating-point
// environment's rounding mode.
double RoundToEven(double value);
float RoundToEven(float value);
// To the nearest integer; halfway goes away from zero (2.5 -> 3, -2.5 -> -3).
double RoundAwayFromZero(double value);
float RoundAwayFromZero(float value);
// Drops the fraction (2.7 -> 2, -2.7 -> -2).
double RoundTowardZero(double value);
float RoundTowardZero(float value);

// The platform's Math.Round: to `digits` fractional digits under `mode`.
// Values of 1e16 or more in magnitude (1e8 for float) are returned as they
// are. `digits` outside 0..15 (0..6 for float) throws ArgumentOutOfRangeException
// on "digits"; a mode outside the enumeration throws ArgumentException on "mode".
double Round(double value, int32_t digits = 0, MidpointRounding mode = MidpointRounding::ToEven);
float Round(float value, int32_t digits = 0, MidpointRounding mode = MidpointRounding::ToEven);
double Round(double value, MidpointRounding mode);
float Round(float value, MidpointRounding mode);

// Two's-complement wrapping arithmetic for signed integers, computed in the
// unsigned type so that overflow is defined.
template <class T>
constexpr T WrappingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}
template <class T>
constexpr T WrappingSub(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}
template <class T>
constexpr T WrappingMul(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    using U = std::make_unsigned_t<T>;
    // Widen narrow types first so that the multiplication itself cannot
    // overflow after promotion to int.
    using W = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
    return static_cast<T>(static_cast<U>(static_cast<W>(static_cast<U>(a)) * static_cast<W>(static_cast<U>(b))));
}
template <class T>
constexpr T WrappingNeg(T a) {
    return WrappingSub<T>(T{0}, a);
}

[[noreturn]] void ThrowArithmeticOverflow();

// Checked arithmetic: throws OverflowException ("Arithmetic operation
// resulted in an overflow.") instead of wrapping.
template <class T>
T CheckedAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T result;
    if (__builtin_add_overflow(a, b, &result)) ThrowArithmeticOverflow();
    return result;
}
template <class T>
T CheckedSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T result;
    if (__builtin_sub_overflow(a, b, &result)) ThrowArithmeticOverflow();
    return result;
}
template <class T>
T CheckedMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T result;
    if (__builtin_mul_overflow(a, b, &result)) ThrowArithmeticOverflow();
    return result;
}
template <class T>
T CheckedNeg(T a) {
    return CheckedSub<T>(T{0}, a);
}
// A checked narrowing or sign-changing integer conversion.
template <class To, class From>
To CheckedCast(From value) requires std::is_integral_v<From> {
    static_assert(std::is_integral_v<To>);
    To result;
    if (__builtin_add_overflow(value, From{0}, &result)) ThrowArithmeticOverflow();
    return result;
}

// Float to integer with the fraction dropped; NaN gives 0, values beyond the
// integer's range give its minimum or maximum.
template <class I, class F>
I SaturatingCast(F value) {
    static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
    if (std::isnan(value)) return I{0};
    // Both limits are powers of two (or zero), so exact in F.
    constexpr F lowest = static_cast<F>(std::numeric_limits<I>::min());
    // Halved first: max + 1 itself does not fit in I.
    constexpr F beyond =
        static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F{2};  // NOLINT(bugprone-integer-division)
    if (value <= lowest) return std::numeric_limits<I>::min();
    if (value >= beyond) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

// Float to integer with the fraction dropped, throwing OverflowException
// ("Arithmetic operation resulted in an overflow.") for NaN and for results
// beyond the integer's range, as a checked conversion does.
template <class I, class F>
I CheckedCast(F value) requires std::is_floating_point_v<F> {
    static_assert(std::is_integral_v<I>);
    constexpr F lowest = static_cast<F>(std::numeric_limits<I>::min());
    // Halved first: max + 1 itself does not fit in I.
    constexpr F beyond =
        static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F{2};  // NOLINT(bugprone-integer-division)
    F truncated = std::trunc(value);
    // NaN fails both tests.
    if (!(truncated >= lowest && truncated < beyond)) ThrowArithmeticOverflow();
    return static_cast<I>(truncated);
}

// The platform's Convert.ToInt32 / ToInt64 of a floating-point value: rounds
// half to even, then throws OverflowException when the result does not fit
// (and for NaN). ToInt32's message is "Value was either too large or too small
// for an Int32."; ToInt64's is the checked-arithmetic one.
int32_t ConvertToInt32(double value);
int32_t ConvertToInt32(float value);
int64_t ConvertToInt64(double value);
int64_t ConvertToInt64(float value);

}  // namespace Runtime
