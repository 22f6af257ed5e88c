#pragma once
// A signed Q32.32 fixed-point number: RawValue / 2^32 held in one signed
// 64-bit integer, so every device computes the same bits for the same
// operations (results must match the server's).
//
// The legal range is MinValue..MaxValue (raw ±922337203685477580, a tenth of
// the 64-bit range, about ±214748364.8); the headroom serves the conversions,
// which scale by ten before they divide. Almost every operation clamps its
// result into that range ("clamp" below); the int and uint constructors and
// FromRaw do not. Raw arithmetic wraps in 64 bits before the clamp, computed
// in unsigned arithmetic so that overflow is defined.
//
// Values are immutable; everything here is thread-safe.

#include <any>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Decimal.h"

namespace Runtime {
class CultureInfo;
class DateTime;
}  // namespace Runtime

namespace Brask::Commons::System::Math {

class FixedPoint {
public:
    static constexpr int32_t NumBits = 64;
    static constexpr int32_t FractionalParts = 32;
    static constexpr int64_t OneAsRaw = 0x100000000LL;
    static constexpr int64_t Ln2AsRaw = 0xB17217F7LL;
    static constexpr int64_t Log2MaxAsRaw = 0x1F00000000LL;
    static constexpr int64_t Log2MinAsRaw = -0x2000000000LL;
    // The text form of ToString().
    static constexpr std::string_view DefaultFormat = "0.############";

    // The value of raw 1 (1 / 2^32) as a decimal.
    static const Runtime::Decimal Precision;
    static const FixedPoint MinValue;
    static const FixedPoint MaxValue;
    static const FixedPoint One;
    static const FixedPoint Two;
    static const FixedPoint Ten;
    static const FixedPoint OneHundred;
    static const FixedPoint Half;
    static const FixedPoint Zero;
    static const FixedPoint Log2Min;
    static const FixedPoint Ln2;
    static const FixedPoint Log2Max;

    constexpr FixedPoint() = default;
    // value × 2^32, not clamped: above 214748364 the raw value lies beyond MaxValue.
    explicit constexpr FixedPoint(int32_t value)
        : m_rawValue(static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(value)) << 32)) {}
    // The 32 bits of value as the upper half, not clamped: 2^31 or more gives a negative raw value.
    explicit constexpr FixedPoint(uint32_t value)
        : m_rawValue(static_cast<int64_t>(static_cast<uint64_t>(value) << 32)) {}

    constexpr int64_t RawValue() const { return m_rawValue; }

    // OverflowException ("Value {raw} was either too large or too small for an
    // FixedPoint.") for a raw value outside MinValue..MaxValue.
    static FixedPoint FromRaw(int64_t rawValue);
    // The clamped raw value; never fails.
    static constexpr FixedPoint FromRawInternal(int64_t rawValue) { return FixedPoint(Raw{}, Normalize(rawValue)); }

    // The explicit conversions in: from a 64-bit integer, clamp(n × 2^32)
    // wrapping in 64 bits; from float and double, value × 2^32 × 10 in the
    // value's own precision, truncated to 64 bits (saturating; NaN gives 0),
    // then divided by Ten, which rounds to the nearest raw unit (ties away from
    // zero) and clamps; from decimal the same in decimal arithmetic, where a
    // magnitude of about 214748364.8 or more raises OverflowException ("Value
    // was either too large or too small for an Int64.").
    static FixedPoint FromInt64(int64_t value);
    static FixedPoint FromSingle(float value);
    static FixedPoint FromDouble(double value);
    static FixedPoint FromDecimal(const Runtime::Decimal& value);

    // The floor of the value.
    explicit constexpr operator int64_t() const { return m_rawValue >> FractionalParts; }
    explicit operator float() const;
    explicit operator double() const;
    // Exact to the decimal's 28 fractional digits (raw / 2^32 in decimal arithmetic).
    explicit operator Runtime::Decimal() const;

    // Wrapping raw sum and difference, clamped.
    friend FixedPoint operator+(FixedPoint x, FixedPoint y);
    friend FixedPoint operator-(FixedPoint x, FixedPoint y);
    // floor(x × y) in raw units (toward negative infinity), clamped; a true
    // product beyond 64 bits wraps first (SafeMul is the checked form).
    friend FixedPoint operator*(FixedPoint x, FixedPoint y);
    // The quotient rounded to the nearest raw unit, ties away from zero,
    // clamped; a quotient beyond 64 bits gives MaxValue or MinValue by the
    // signs. DivideByZeroException for a zero divisor.
    friend FixedPoint operator/(FixedPoint x, FixedPoint y);
    // Through decimal: the remainder of the truncated quotient, sign of x;
    // DivideByZeroException for a zero divisor.
    friend FixedPoint operator%(FixedPoint x, FixedPoint y);
    // MaxValue for MinValue.
    friend FixedPoint operator-(FixedPoint x);
    FixedPoint& operator+=(FixedPoint y) { return *this = *this + y; }
    FixedPoint& operator-=(FixedPoint y) { return *this = *this - y; }
    FixedPoint& operator*=(FixedPoint y) { return *this = *this * y; }
    FixedPoint& operator/=(FixedPoint y) { return *this = *this / y; }
    FixedPoint& operator%=(FixedPoint y) { return *this = *this % y; }
    FixedPoint& operator++();
    FixedPoint operator++(int);
    FixedPoint& operator--();
    FixedPoint operator--(int);

    friend constexpr bool operator==(FixedPoint x, FixedPoint y) { return x.m_rawValue == y.m_rawValue; }
    friend constexpr std::strong_ordering operator<=>(FixedPoint x, FixedPoint y) {
        return x.m_rawValue <=> y.m_rawValue;
    }

    // Equal values return the first.
    static FixedPoint Min(FixedPoint val1, FixedPoint val2) { return val1 > val2 ? val2 : val1; }
    static FixedPoint Max(FixedPoint val1, FixedPoint val2) { return val1 < val2 ? val2 : val1; }

    bool Equals(FixedPoint other) const { return m_rawValue == other.m_rawValue; }
    // True only for a FixedPoint with the same raw value.
    bool Equals(const std::any& obj) const;
    // The platform's hash of a 64-bit integer: low half XOR high half.
    int32_t GetHashCode() const;
    // -1, 0 or 1.
    int32_t CompareTo(FixedPoint other) const;

    // ToString(DefaultFormat) in the current culture.
    std::string ToString() const;
    // The decimal value in the given format, in the current culture or the given one.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const Runtime::CultureInfo& culture) const;
    // The decimal value in the general format.
    std::string ToString(const Runtime::CultureInfo& culture) const;

    // Parses a decimal number (NumberStyles::Any unless given) and converts it
    // as FromDecimal does. FormatException and OverflowException as the
    // decimal parser raises them; a number beyond the conversion's range
    // raises the 64-bit OverflowException.
    static FixedPoint Parse(std::string_view s);
    static FixedPoint Parse(std::string_view s, const Runtime::CultureInfo& culture);
    static FixedPoint Parse(std::string_view s, Runtime::NumberStyles style, const Runtime::CultureInfo& culture);
    // False (result Zero) for text the decimal parser rejects; a parsed number
    // beyond the conversion's range still raises OverflowException.
    static bool TryParse(std::string_view s, Runtime::NumberStyles style, const Runtime::CultureInfo& culture,
                         FixedPoint& result);

    // The general conversions: through the decimal value with the platform's
    // conversion from decimal (integers: nearest, ties to even, then
    // OverflowException when out of the target's range; Boolean: nonzero; Char
    // and DateTime: InvalidCastException).
    static constexpr int32_t DecimalTypeCode = 15;
    int32_t GetTypeCode() const { return DecimalTypeCode; }
    bool ToBoolean() const;
    char16_t ToChar() const;
    int8_t ToSByte() const;
    uint8_t ToByte() const;
    int16_t ToInt16() const;
    uint16_t ToUInt16() const;
    int32_t ToInt32() const;
    uint32_t ToUInt32() const;
    int64_t ToInt64() const;
    uint64_t ToUInt64() const;
    float ToSingle() const;
    double ToDouble() const;
    Runtime::Decimal ToDecimal() const;
    Runtime::DateTime ToDateTime() const;

    // The conversion of FixedPointTypeConverter::ConvertTo: to FixedPoint
    // itself; to an enumeration, the member whose number is the floor of the
    // value; to text, ToString() (in `culture` when given); to bool, char16_t
    // and the arithmetic types, the general conversions above. Any other
    // target does not compile.
    template <class T>
    T ToType(const Runtime::CultureInfo* culture = nullptr) const;

private:
    struct Raw {};
    static constexpr int64_t MaxRaw = 922337203685477580;  // 0x0CCCCCCCCCCCCCCC
    static constexpr int64_t Normalize(int64_t raw) { return raw > MaxRaw ? MaxRaw : raw < -MaxRaw ? -MaxRaw : raw; }
    // Stores the raw value unchanged.
    constexpr FixedPoint(Raw, int64_t rawValue) : m_rawValue(rawValue) {}
    static int32_t CountLeadingZeroes(uint64_t x);

    int64_t m_rawValue = 0;
};

inline constexpr FixedPoint FixedPoint::MinValue = FixedPoint::FromRawInternal(-922337203685477580);
inline constexpr FixedPoint FixedPoint::MaxValue = FixedPoint::FromRawInternal(922337203685477580);
inline constexpr FixedPoint FixedPoint::One = FixedPoint::FromRawInternal(OneAsRaw);
inline constexpr FixedPoint FixedPoint::Two = FixedPoint::FromRawInternal(0x200000000LL);
inline constexpr FixedPoint FixedPoint::Ten = FixedPoint::FromRawInternal(0xA00000000LL);
inline constexpr FixedPoint FixedPoint::OneHundred = FixedPoint::FromRawInternal(0x6400000000LL);
// One / Two.
inline constexpr FixedPoint FixedPoint::Half = FixedPoint::FromRawInternal(0x80000000LL);
inline constexpr FixedPoint FixedPoint::Zero = FixedPoint::FromRawInternal(0);
inline constexpr FixedPoint FixedPoint::Log2Min = FixedPoint::FromRawInternal(Log2MinAsRaw);
inline constexpr FixedPoint FixedPoint::Ln2 = FixedPoint::FromRawInternal(Ln2AsRaw);
inline constexpr FixedPoint FixedPoint::Log2Max = FixedPoint::FromRawInternal(Log2MaxAsRaw);

template <class T>
T FixedPoint::ToType(const Runtime::CultureInfo* culture) const {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, FixedPoint>) {
        return *this;
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(static_cast<std::underlying_type_t<U>>(static_cast<int64_t>(*this)));
    } else if constexpr (std::is_same_v<U, std::string>) {
        return culture ? ToString(DefaultFormat, *culture) : ToString();
    } else if constexpr (std::is_same_v<U, bool>) {
        return ToBoolean();
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return ToChar();
    } else if constexpr (std::is_same_v<U, int8_t>) {
        return ToSByte();
    } else if constexpr (std::is_same_v<U, uint8_t>) {
        return ToByte();
    } else if constexpr (std::is_same_v<U, int16_t>) {
        return ToInt16();
    } else if constexpr (std::is_same_v<U, uint16_t>) {
        return ToUInt16();
    } else if constexpr (std::is_same_v<U, int32_t>) {
        return ToInt32();
    } else if constexpr (std::is_same_v<U, uint32_t>) {
        return ToUInt32();
    } else if constexpr (std::is_same_v<U, int64_t> || std::is_same_v<U, long long>) {
        return static_cast<U>(ToInt64());
    } else if constexpr (std::is_same_v<U, uint64_t> || std::is_same_v<U, unsigned long long>) {
        return static_cast<U>(ToUInt64());
    } else if constexpr (std::is_same_v<U, float>) {
        return ToSingle();
    } else if constexpr (std::is_same_v<U, double>) {
        return ToDouble();
    } else {
        static_assert(!sizeof(U), "FixedPoint converts to itself, enumerations, text, bool, char16_t and numbers");
    }
}

}  // namespace Brask::Commons::System::Math

template <>
struct std::hash<Brask::Commons::System::Math::FixedPoint> {
    size_t operator()(Brask::Commons::System::Math::FixedPoint value) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(value.GetHashCode()));
    }
};
