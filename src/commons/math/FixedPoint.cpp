/*
 * Computes with 64-bit integers that count units of 1 / 2^32. Sums and products work on the raw
 * values in unsigned arithmetic and end in FromRawInternal, which clamps them. Conversions from
 * float, double and decimal scale by 2^32 and by ten, then leave rounding and clamping to
 * operator/, so a change to the division changes them too. Remainder, text and the general
 * conversions go through Runtime::Decimal, and FromDecimal leads back from it.
 */
#include "commons/math/FixedPoint.h"

#include <algorithm>
#include <bit>

#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::Math {

namespace {

constexpr uint64_t kSignBit = 0x8000000000000000ULL;

// Built on first use, so it is ready even when another static initialiser calls a conversion.
const Runtime::Decimal& TwoTo32() {
    static const Runtime::Decimal value(int64_t{4294967296});
    return value;
}

bool SameSign(int64_t x, int64_t y) { return ((static_cast<uint64_t>(x) ^ static_cast<uint64_t>(y)) & kSignBit) == 0; }

}  // namespace

const Runtime::Decimal FixedPoint::Precision = Runtime::Decimal::One / Runtime::Decimal(int64_t{4294967296});

FixedPoint FixedPoint::FromRaw(int64_t rawValue) {
    if (rawValue > MaxRaw || rawValue < -MaxRaw) {
        throw Runtime::OverflowException("Value " + std::to_string(rawValue) +
                                         " was either too large or too small for an FixedPoint.");
    }
    return FixedPoint(Raw{}, rawValue);
}

int32_t FixedPoint::CountLeadingZeroes(uint64_t x) { return std::countl_zero(x); }

FixedPoint FixedPoint::FromInt64(int64_t value) {
    // 300000000 clamps to MaxValue, but from 2^31 on the shift wraps before the clamp sees the
    // value: 2^32 gives 0.
    return FromRawInternal(static_cast<int64_t>(static_cast<uint64_t>(value) << FractionalParts));
}

FixedPoint FixedPoint::FromSingle(float value) {
    // Ten times the raw value, so that the division by Ten rounds on the next digit.
    float scaled = value * 4294967296.0f;
    scaled = scaled * 10.0f;
    // The Raw constructor is needed because it does not clamp: the tenfold value may exceed
    // MaxRaw, and FromRawInternal would cut everything above about 21474836.48. Ten times MaxRaw
    // is 9223372036854775800, which just fits in int64_t. For 0.5 the scaled value is 21474836480,
    // and dividing by Ten gives raw 2147483648.
    return FixedPoint(Raw{}, Runtime::SaturatingCast<int64_t>(scaled)) / Ten;
}

FixedPoint FixedPoint::FromDouble(double value) {
    double scaled = value * 4294967296.0;
    scaled = scaled * 10.0;
    return FixedPoint(Raw{}, Runtime::SaturatingCast<int64_t>(scaled)) / Ten;
}

FixedPoint FixedPoint::FromDecimal(const Runtime::Decimal& value) {
    Runtime::Decimal scaled = value * TwoTo32() * Runtime::Decimal(10);
    return FixedPoint(Raw{}, Runtime::Decimal::ToInt64(scaled)) / Ten;
}

// The factor is a power of two, so only the cast of the raw value to float can round.
FixedPoint::operator float() const { return static_cast<float>(m_rawValue) * (1.0f / 4294967296.0f); }

FixedPoint::operator double() const { return static_cast<double>(m_rawValue) * (1.0 / 4294967296.0); }

FixedPoint::operator Runtime::Decimal() const { return Runtime::Decimal(m_rawValue) / TwoTo32(); }

// Two legal values add up to at most a fifth of the 64-bit range, so their sum cannot wrap and the
// clamp is exact: MaxValue + One is MaxValue.
FixedPoint operator+(FixedPoint x, FixedPoint y) {
    return FixedPoint::FromRawInternal(
        static_cast<int64_t>(static_cast<uint64_t>(x.m_rawValue) + static_cast<uint64_t>(y.m_rawValue)));
}

FixedPoint operator-(FixedPoint x, FixedPoint y) {
    return FixedPoint::FromRawInternal(
        static_cast<int64_t>(static_cast<uint64_t>(x.m_rawValue) - static_cast<uint64_t>(y.m_rawValue)));
}

FixedPoint operator*(FixedPoint x, FixedPoint y) {
    // With x = xhi·2^32 + xlo (xhi signed, xlo unsigned), floor(x·y / 2^32) is
    // xhi·y + xlo·yhi + floor(xlo·ylo / 2^32), all modulo 2^64.
    const int64_t xl = x.m_rawValue;
    const int64_t yl = y.m_rawValue;
    const uint64_t xlo = static_cast<uint64_t>(xl) & 0xFFFFFFFFULL;
    const uint64_t ylo = static_cast<uint64_t>(yl) & 0xFFFFFFFFULL;
    // The signed shift rounds down, which pairs with the unsigned low half: -0.5 splits into xhi =
    // -1 and xlo = 2^31. Times 0.5 that gives -2^31 + 0 + 2^30 = -2^30, or -0.25.
    const int64_t xhi = xl >> FixedPoint::FractionalParts;
    const int64_t yhi = yl >> FixedPoint::FractionalParts;
    const uint64_t result = static_cast<uint64_t>(xhi) * static_cast<uint64_t>(yl) + xlo * static_cast<uint64_t>(yhi) +
                            ((xlo * ylo) >> FixedPoint::FractionalParts);
    return FixedPoint::FromRawInternal(static_cast<int64_t>(result));
}

FixedPoint operator/(FixedPoint x, FixedPoint y) {
    const int64_t xl = x.m_rawValue;
    const int64_t yl = y.m_rawValue;
    // Must come before the zero-dividend return, so that 0 / 0 throws as well, and before the
    // loops, which would divide by zero.
    if (yl == 0) throw Runtime::DivideByZeroException();

    // Long division of the magnitudes, producing 33 fractional bits (one for rounding).
    uint64_t remainder = xl >= 0 ? static_cast<uint64_t>(xl) : 0 - static_cast<uint64_t>(xl);
    uint64_t divider = yl >= 0 ? static_cast<uint64_t>(yl) : 0 - static_cast<uint64_t>(yl);
    uint64_t quotient = 0;
    int32_t bitPos = FixedPoint::NumBits / 2 + 1;

    // Trailing zero nibbles of the divisor need no quotient bits.
    while ((divider & 0xF) == 0 && bitPos >= 4) {
        // Dividing the divisor by 16 replaces four doublings of the remainder. Ten (raw
        // 0xA00000000) shrinks to 0xA and bitPos drops from 33 to 1; the loop bound keeps bitPos
        // from going negative.
        divider >>= 4;
        bitPos -= 4;
    }
    if (xl == 0) return FixedPoint::Zero;

    const bool sameSign = SameSign(xl, yl);
    while (remainder != 0 && bitPos >= 0) {
        // Shifts by as much as fits without losing a top bit, but never past the last quotient bit
        // wanted. For 2 / 3 the divisor is 3 and bitPos 1: 2^33 doubles to 2^34, the quotient is
        // 5726623061, and halving with round-up gives raw 2863311531.
        int32_t shift = std::min(FixedPoint::CountLeadingZeroes(remainder), bitPos);
        remainder <<= shift;
        bitPos -= shift;
        const uint64_t div = remainder / divider;
        remainder %= divider;
        // The partial quotient must fit in 64 bits once shifted into place.
        if ((div & ~(UINT64_MAX >> bitPos)) != 0) return sameSign ? FixedPoint::MaxValue : FixedPoint::MinValue;
        quotient += div << bitPos;
        // The remainder is now below the divider, which is at most 2^63, so doubling it loses no
        // bit.
        remainder <<= 1;
        --bitPos;
    }

    // Drop the extra bit, rounding halves up: (quotient + 1) / 2 without overflow.
    const auto magnitude = static_cast<int64_t>((quotient >> 1) + (quotient & 1));
    // The sign is applied after rounding the magnitude, which is why halves go away from zero on
    // both sides.
    return FixedPoint::FromRawInternal(sameSign ? magnitude : -magnitude);
}

FixedPoint operator%(FixedPoint x, FixedPoint y) {
    return FixedPoint::FromDecimal(static_cast<Runtime::Decimal>(x) % static_cast<Runtime::Decimal>(y));
}

FixedPoint operator-(FixedPoint x) {
    // At or below MinValue the negation is at or above MaxValue.
    if (x.m_rawValue <= -FixedPoint::MaxRaw) return FixedPoint::MaxValue;
    // The check above also keeps out the lowest int64_t, which the uint constructor can produce
    // and whose negation would overflow.
    return FixedPoint::FromRawInternal(-x.m_rawValue);
}

// The sum clamps, so incrementing MaxValue leaves it unchanged; a loop that waits to pass it would
// not end.
FixedPoint& FixedPoint::operator++() { return *this = *this + One; }

FixedPoint FixedPoint::operator++(int) {
    FixedPoint before = *this;
    *this = *this + One;
    return before;
}

FixedPoint& FixedPoint::operator--() { return *this = *this - One; }

FixedPoint FixedPoint::operator--(int) {
    FixedPoint before = *this;
    *this = *this - One;
    return before;
}

bool FixedPoint::Equals(const std::any& obj) const {
    // The pointer form of any_cast yields null for an empty or differently typed value instead of
    // throwing, so an int 1 is simply unequal to One.
    const auto* other = std::any_cast<FixedPoint>(&obj);
    return other != nullptr && other->m_rawValue == m_rawValue;
}

// One (raw 0x100000000) hashes to 1, and minus One to -1.
int32_t FixedPoint::GetHashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(m_rawValue) ^
                                static_cast<uint32_t>(static_cast<uint64_t>(m_rawValue) >> 32));
}

int32_t FixedPoint::CompareTo(FixedPoint other) const {
    // Compared rather than subtracted, since a raw difference can overflow and does not fit in 32
    // bits.
    return m_rawValue < other.m_rawValue ? -1 : m_rawValue > other.m_rawValue ? 1 : 0;
}

// The format's twelve fractional digits are finer than one raw step of about 2.3e-10, so
// neighbouring values print differently.
std::string FixedPoint::ToString() const { return ToString(DefaultFormat, Runtime::CultureInfo::CurrentCulture()); }

std::string FixedPoint::ToString(std::string_view format) const {
    return ToString(format, Runtime::CultureInfo::CurrentCulture());
}

std::string FixedPoint::ToString(std::string_view format, const Runtime::CultureInfo& culture) const {
    return ToDecimal().ToString(format, culture);
}

std::string FixedPoint::ToString(const Runtime::CultureInfo& culture) const {
    return ToDecimal().ToString({}, culture);
}

FixedPoint FixedPoint::Parse(std::string_view s) { return Parse(s, Runtime::CultureInfo::CurrentCulture()); }

FixedPoint FixedPoint::Parse(std::string_view s, const Runtime::CultureInfo& culture) {
    return Parse(s, Runtime::NumberStyles::Any, culture);
}

// The other Parse overloads end here. No binary floating point is involved: "0.1" scales to
// 4294967296, and the division by Ten rounds 429496729.6 to raw 429496730.
FixedPoint FixedPoint::Parse(std::string_view s, Runtime::NumberStyles style, const Runtime::CultureInfo& culture) {
    return FromDecimal(Runtime::Decimal::Parse(s, style, culture));
}

bool FixedPoint::TryParse(std::string_view s, Runtime::NumberStyles style, const Runtime::CultureInfo& culture,
                          FixedPoint& result) {
    Runtime::Decimal parsed;
    if (!Runtime::Decimal::TryParse(s, style, culture, parsed)) {
        result = Zero;
        return false;
    }
    // When this conversion throws, result keeps the value the caller passed in.
    result = FromDecimal(parsed);
    return true;
}

bool FixedPoint::ToBoolean() const { return ToDecimal() != Runtime::Decimal::Zero; }

char16_t FixedPoint::ToChar() const { throw Runtime::InvalidCastException("Invalid cast from 'Decimal' to 'Char'."); }

// Rounding first decides the range check too: 127.4 becomes 127, while 127.5 becomes 128 and
// overflows. The integer conversions below work alike and differ from the int64_t cast, which
// floors: -0.5 gives 0 here and -1 there.
int8_t FixedPoint::ToSByte() const { return Runtime::Decimal::ToSByte(Runtime::Decimal::Round(ToDecimal())); }

uint8_t FixedPoint::ToByte() const { return Runtime::Decimal::ToByte(Runtime::Decimal::Round(ToDecimal())); }

int16_t FixedPoint::ToInt16() const { return Runtime::Decimal::ToInt16(Runtime::Decimal::Round(ToDecimal())); }

uint16_t FixedPoint::ToUInt16() const { return Runtime::Decimal::ToUInt16(Runtime::Decimal::Round(ToDecimal())); }

int32_t FixedPoint::ToInt32() const { return Runtime::Decimal::ToInt32(Runtime::Decimal::Round(ToDecimal())); }

uint32_t FixedPoint::ToUInt32() const { return Runtime::Decimal::ToUInt32(Runtime::Decimal::Round(ToDecimal())); }

int64_t FixedPoint::ToInt64() const { return Runtime::Decimal::ToInt64(Runtime::Decimal::Round(ToDecimal())); }

uint64_t FixedPoint::ToUInt64() const { return Runtime::Decimal::ToUInt64(Runtime::Decimal::Round(ToDecimal())); }

// Goes through decimal, unlike the float cast, which scales the raw value directly.
float FixedPoint::ToSingle() const { return Runtime::Decimal::ToSingle(ToDecimal()); }

double FixedPoint::ToDouble() const { return Runtime::Decimal::ToDouble(ToDecimal()); }

Runtime::Decimal FixedPoint::ToDecimal() const { return static_cast<Runtime::Decimal>(*this); }

Runtime::DateTime FixedPoint::ToDateTime() const {
    throw Runtime::InvalidCastException("Invalid cast from 'Decimal' to 'DateTime'.");
}

}  // namespace Brask::Commons::System::Math
