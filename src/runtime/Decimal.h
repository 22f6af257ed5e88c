#pragma once
// The platform's decimal number: a 96-bit unsigned coefficient, a sign and a
// power-of-ten scale of 0 to 28; the value is ±coefficient / 10^scale.
//
// The scale belongs to the value's text (1.0 and 1.00 print differently) but
// not to its comparison (they are equal). Sums, differences and products are
// exact when they fit, else rounded half to even to the nearest value with at
// most 96 bits and scale 28; quotients are exact when the division ends at the
// dividend's scale, else rounded to as many digits as fit, with trailing zeros
// removed. Results too large for 96 bits raise OverflowException ("Value was
// either too large or too small for a Decimal."); dividing by zero raises
// DivideByZeroException.
//
// Text: ToString() is the invariant general form with every digit the scale
// holds ("1.50", "0.000"); formats are the platform's standard (C, E, F, G, N,
// P with optional precision) and custom ones ("0.##", "#,##0.00", sections
// split by ';'). Parsing defaults to NumberStyles::Number and the invariant
// culture. Values are immutable; everything here is thread-safe.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Numeric.h"
#include "runtime/text/NumberParsing.h"

namespace Runtime {

class CultureInfo;
struct NumberFormatInfo;

class Decimal {
public:
    static constexpr uint8_t MaxScale = 28;

    constexpr Decimal() = default;

    // Integers convert exactly, scale 0, and implicitly (no value is lost).
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    constexpr Decimal(T value) {
        if constexpr (std::is_signed_v<T>) {
            m_negative = value < 0;
            m_low64 =
                m_negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
        } else {
            m_low64 = static_cast<uint64_t>(value);
        }
    }

    // From the parts of the coefficient (low, middle and high 32 bits), the
    // sign and the scale. A scale above 28 raises ArgumentOutOfRangeException.
    Decimal(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale);

    // Rounded half to even to 15 significant digits (float: 7), then trailing
    // zeros dropped; magnitudes below about 1E-28 give 0. NaN, infinities and
    // magnitudes of 2^96 or more raise OverflowException.
    explicit Decimal(double value);
    explicit Decimal(float value);

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;
    static const Decimal MinValue;

    constexpr uint8_t Scale() const { return m_scale; }
    // The sign bit; a zero may carry it (it prints as "0").
    constexpr bool IsNegative() const { return m_negative; }
    constexpr bool IsZero() const { return m_low64 == 0 && m_high == 0; }

    static Decimal Add(const Decimal& d1, const Decimal& d2);
    static Decimal Subtract(const Decimal& d1, const Decimal& d2);
    static Decimal Multiply(const Decimal& d1, const Decimal& d2);
    static Decimal Divide(const Decimal& d1, const Decimal& d2);
    // d1 − d2 × trunc(d1 / d2), exact, with the sign of d1.
    static Decimal Remainder(const Decimal& d1, const Decimal& d2);
    static Decimal Negate(const Decimal& d);
    static int32_t Compare(const Decimal& d1, const Decimal& d2);

    // To `decimals` fractional digits (0..28, else ArgumentOutOfRangeException
    // on "decimals"); a value with fewer digits is returned unchanged. A mode
    // outside the enumeration raises ArgumentException on "mode".
    static Decimal Round(const Decimal& d, int32_t decimals = 0, MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& d, MidpointRounding mode);
    static Decimal Truncate(const Decimal& d);
    static Decimal Floor(const Decimal& d);
    static Decimal Ceiling(const Decimal& d);

    // The fraction is dropped first; a result outside the target raises
    // OverflowException with the platform's message for that type ("Value was
    // either too large or too small for an Int64.", ...).
    static int64_t ToInt64(const Decimal& d);
    static int32_t ToInt32(const Decimal& d);
    static int16_t ToInt16(const Decimal& d);
    static int8_t ToSByte(const Decimal& d);
    static uint64_t ToUInt64(const Decimal& d);
    static uint32_t ToUInt32(const Decimal& d);
    static uint16_t ToUInt16(const Decimal& d);
    static uint8_t ToByte(const Decimal& d);
    // Nearest double of the coefficient's double over the scale's power of ten.
    static double ToDouble(const Decimal& d);
    // The double, narrowed.
    static float ToSingle(const Decimal& d);

    explicit operator int64_t() const { return ToInt64(*this); }
    explicit operator double() const { return ToDouble(*this); }
    explicit operator float() const { return ToSingle(*this); }

    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const NumberFormatInfo& info) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // FormatException ("Input string was not in a correct format.") for text
    // that is not a number under the styles, OverflowException for a number
    // beyond the range; AllowHexSpecifier or undefined style bits raise
    // ArgumentException. Digits beyond what fits are rounded half to even.
    static Decimal Parse(std::string_view text, NumberStyles styles = NumberStyles::Number);
    static Decimal Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info);
    static Decimal Parse(std::string_view text, NumberStyles styles, const CultureInfo& culture);
    // False (result Zero) where Parse would raise FormatException or
    // OverflowException; invalid styles still raise.
    static bool TryParse(std::string_view text, Decimal& result);
    static bool TryParse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& result);
    static bool TryParse(std::string_view text, NumberStyles styles, const CultureInfo& culture, Decimal& result);

    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Add(a, b); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Subtract(a, b); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return Multiply(a, b); }
    friend Decimal operator/(const Decimal& a, const Decimal& b) { return Divide(a, b); }
    friend Decimal operator%(const Decimal& a, const Decimal& b) { return Remainder(a, b); }
    friend Decimal operator-(const Decimal& a) { return Negate(a); }
    friend Decimal operator+(const Decimal& a) { return a; }
    Decimal& operator+=(const Decimal& other) { return *this = Add(*this, other); }
    Decimal& operator-=(const Decimal& other) { return *this = Subtract(*this, other); }
    Decimal& operator*=(const Decimal& other) { return *this = Multiply(*this, other); }
    Decimal& operator/=(const Decimal& other) { return *this = Divide(*this, other); }
    Decimal& operator%=(const Decimal& other) { return *this = Remainder(*this, other); }

    // By value: 1.0 == 1.00 and -0 == 0.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

private:
    friend struct DecimalAccess;

    constexpr Decimal(uint64_t low64, uint32_t high, uint8_t scale, bool negative)
        : m_low64(low64), m_high(high), m_scale(scale), m_negative(negative) {}

    uint64_t m_low64 = 0;  // coefficient bits 0..63
    uint32_t m_high = 0;   // coefficient bits 64..95
    uint8_t m_scale = 0;
    bool m_negative = false;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue{UINT64_MAX, UINT32_MAX, 0, false};
inline constexpr Decimal Decimal::MinValue{UINT64_MAX, UINT32_MAX, 0, true};

}  // namespace Runtime
