/*
 * Implements a decimal number made of a 96-bit coefficient, a scale from 0 to 28 and a sign, so
 * 1.50 is coefficient 150 with scale 2. Arithmetic widens the coefficients to 384 bits, brings
 * them to a common scale, computes there and lets Fit round the result back, or throws on
 * overflow. Rounding to a number of decimals and the integer conversions go through RoundTo. Text
 * passes through digit buffers shared with the number formatting and parsing code, and binary
 * floating point through FromBinary. Equal values may differ in scale, and zero may carry a sign;
 * Compare ignores both.
 */
#include "runtime/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/detail/NumberBuffer.h"

namespace Runtime {

// Gives the helpers below access to a value's parts.
struct DecimalAccess {
    // Narrows the scale without a range check, so callers must already have it within 0 to 28.
    static Decimal Make(uint64_t low64, uint32_t high, int scale, bool negative) {
        return Decimal(low64, high, static_cast<uint8_t>(scale), negative);
    }
    static uint64_t Low64(const Decimal& d) { return d.m_low64; }
    static uint32_t High(const Decimal& d) { return d.m_high; }
};

namespace {

using Access = DecimalAccess;

// 10^9 is the largest power of ten that fits in 32 bits, which is why digits are added and dropped
// in groups of at most nine.
constexpr uint32_t kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Exact where the power is (up to 1e22), correctly rounded beyond.
constexpr double kDoublePow10[81] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                     1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27,
                                     1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41,
                                     1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55,
                                     1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69,
                                     1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79, 1e80};

[[noreturn]] void ThrowDecimalOverflow() {
    throw OverflowException("Value was either too large or too small for a Decimal.");
}

// Unsigned integer of fixed width, little-endian 32-bit limbs. 384 bits hold
// a 96-bit coefficient scaled by 10^57 and the product of two coefficients.
class Wide {
public:
    static constexpr int Limbs = 12;

    Wide() = default;
    Wide(uint64_t low64, uint32_t high) {
        m_limb[0] = static_cast<uint32_t>(low64);
        m_limb[1] = static_cast<uint32_t>(low64 >> 32);
        m_limb[2] = high;
    }
    static Wide Of(const Decimal& d) { return Wide(Access::Low64(d), Access::High(d)); }

    bool IsZero() const {
        for (uint32_t limb : m_limb)
            if (limb != 0) return false;
        return true;
    }
    // Limbs 0 to 2 hold the 96 bits a Decimal can store; anything above them must be zero.
    bool Fits96() const {
        for (int i = 3; i < Limbs; ++i)
            if (m_limb[i] != 0) return false;
        return true;
    }
    bool IsOdd() const { return (m_limb[0] & 1) != 0; }
    uint64_t Low64() const { return m_limb[0] | static_cast<uint64_t>(m_limb[1]) << 32; }
    uint32_t High() const { return m_limb[2]; }
    // One more than the index of the highest set bit, and 0 for zero. With only m_limb[1] = 1 the
    // result is 32 + 1 = 33.
    int BitLength() const {
        for (int i = Limbs - 1; i >= 0; --i)
            if (m_limb[i] != 0) return i * 32 + std::bit_width(m_limb[i]);
        return 0;
    }

    void MulSmall(uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& limb : m_limb) {
            // Cannot overflow: the largest product plus the largest carry, (2^32 - 1)^2 + (2^32 -
            // 1), is below 2^64.
            uint64_t t = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        assert(carry == 0);
    }
    // Multiplies in groups of nine digits: a power of 20 becomes 10^9, 10^9 and 10^2. A power of
    // zero leaves the value as it is.
    void MulPow10(int power) {
        for (; power >= 9; power -= 9) MulSmall(kPow10[9]);
        if (power > 0) MulSmall(kPow10[power]);
    }
    void AddSmall(uint32_t value) {
        uint64_t carry = value;
        for (int i = 0; carry != 0 && i < Limbs; ++i) {
            uint64_t t = m_limb[i] + carry;
            m_limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    // Divides in place; returns the remainder.
    uint32_t DivSmall(uint32_t divisor) {
        uint64_t remainder = 0;
        for (int i = Limbs - 1; i >= 0; --i) {
            // Long division from the top limb. The remainder is below the divisor, so each
            // quotient part fits in 32 bits. Dividing 2^32 by 10 carries 1 down from the second
            // limb, then gives 429496729 with remainder 6.
            uint64_t current = remainder << 32 | m_limb[i];
            m_limb[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint32_t>(remainder);
    }
    // DivSmall for divisors of up to 64 bits. The remainder shifted by a limb can take 96 bits,
    // hence the 128-bit intermediate.
    uint64_t DivSmall64(uint64_t divisor) {
        unsigned __int128 remainder = 0;
        for (int i = Limbs - 1; i >= 0; --i) {
            unsigned __int128 current = remainder << 32 | m_limb[i];
            m_limb[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint64_t>(remainder);
    }

    static int Compare(const Wide& a, const Wide& b) {
        for (int i = Limbs - 1; i >= 0; --i)
            if (a.m_limb[i] != b.m_limb[i]) return a.m_limb[i] < b.m_limb[i] ? -1 : 1;
        return 0;
    }
    void Add(const Wide& other) {
        uint64_t carry = 0;
        for (int i = 0; i < Limbs; ++i) {
            uint64_t t = static_cast<uint64_t>(m_limb[i]) + other.m_limb[i] + carry;
            m_limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        assert(carry == 0);
    }
    // Requires *this >= other.
    void Sub(const Wide& other) {
        uint64_t borrow = 0;
        for (int i = 0; i < Limbs; ++i) {
            uint64_t t = static_cast<uint64_t>(m_limb[i]) - other.m_limb[i] - borrow;
            m_limb[i] = static_cast<uint32_t>(t);
            // A negative difference wraps around in 64 bits and sets the upper half, so bit 32 is
            // the borrow. 0 - 1 leaves limb 0xFFFFFFFF and borrow 1.
            borrow = (t >> 32) & 1;
        }
        assert(borrow == 0);
    }
    // Schoolbook multiplication. Product, earlier sum and carry together reach at most 2^64 - 1.
    // Partial products beyond the last limb are cut off, which two 96-bit coefficients cannot
    // reach, as their product takes at most 192 bits.
    static Wide Mul(const Wide& a, const Wide& b) {
        Wide result;
        for (int i = 0; i < Limbs; ++i) {
            if (a.m_limb[i] == 0) continue;
            uint64_t carry = 0;
            for (int j = 0; i + j < Limbs; ++j) {
                uint64_t t = static_cast<uint64_t>(a.m_limb[i]) * b.m_limb[j] + result.m_limb[i + j] + carry;
                result.m_limb[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
        }
        return result;
    }
    // The divisor must not be zero, and the outputs must be objects other than the inputs, because
    // they are overwritten while the inputs are still being read. Divisors of up to 64 bits take
    // the quick limb division; wider ones are divided bit by bit.
    static void DivMod(const Wide& numerator, const Wide& divisor, Wide& quotient, Wide& remainder) {
        if (divisor.BitLength() <= 64) {
            quotient = numerator;
            remainder = Wide(quotient.DivSmall64(divisor.Low64()), 0);
            return;
        }
        quotient = Wide();
        remainder = Wide();
        for (int bit = numerator.BitLength() - 1; bit >= 0; --bit) {
            remainder.ShiftLeft1();
            remainder.m_limb[0] |= (numerator.m_limb[bit / 32] >> (bit % 32)) & 1;
            // The remainder was below the divisor before the shift, so it is now below twice the
            // divisor and one subtraction is enough.
            if (Compare(remainder, divisor) >= 0) {
                remainder.Sub(divisor);
                quotient.m_limb[bit / 32] |= 1u << (bit % 32);
            }
        }
    }

private:
    void ShiftLeft1() {
        // Runs from the top down, so each limb takes the high bit of its lower neighbour before
        // that neighbour is shifted.
        for (int i = Limbs - 1; i > 0; --i) m_limb[i] = m_limb[i] << 1 | m_limb[i - 1] >> 31;
        m_limb[0] <<= 1;
    }

    // The braces zero the limbs: a default Wide is 0, and the other constructor needs to set only
    // the lowest three.
    std::array<uint32_t, Limbs> m_limb{};
};

Decimal Make(const Wide& coefficient, int scale, bool negative) {
    assert(coefficient.Fits96() && scale >= 0 && scale <= Decimal::MaxScale);
    return Access::Make(coefficient.Low64(), coefficient.High(), scale, negative);
}

// Drops decimal digits from the bottom of a coefficient, remembering the last
// dropped group and whether anything nonzero was dropped before it.
struct DigitDropper {
    // A reference, so Drop shortens the caller's own coefficient.
    Wide& value;
    uint32_t lastRemainder = 0;
    uint32_t lastPower = 1;
    bool sticky = false;

    void Drop(int digits) {
        while (digits > 0) {
            int step = std::min(digits, 9);
            // The previous group lies below the one about to be dropped, so for rounding it only
            // matters whether it was nonzero. Dropping 11 digits takes nine, then two; the two are
            // compared with 50 and the nine only break a tie.
            sticky |= lastRemainder != 0;
            lastPower = kPow10[step];
            lastRemainder = value.DivSmall(lastPower);
            digits -= step;
        }
    }
    bool AnyDropped() const { return sticky || lastRemainder != 0; }
    // Needs at least one dropped digit: with nothing dropped, half and remainder are both 0 and an
    // odd value would round up. Dropping one digit turns 25 into 2 and 35 into 4, while 251
    // without two digits becomes 3.
    bool RoundsUpToEven() const {
        uint32_t half = lastPower / 2;
        return lastRemainder > half || (lastRemainder == half && (sticky || value.IsOdd()));
    }
};

// Brings coefficient × 10^-scale to at most 96 bits and scale 28 by dropping
// the fewest digits, rounding half to even. `sticky` says nonzero digits were
// already lost below the coefficient. Overflow when that needs a scale below 0.
void Fit(Wide& coefficient, int& scale, bool sticky = false) {
    int drop = std::max(0, scale - static_cast<int>(Decimal::MaxScale));
    if (!coefficient.Fits96()) {
        // 77/256 is just below log10(2): a lower bound of the digits beyond 96 bits.
        drop = std::max(drop, ((coefficient.BitLength() - 96) * 77) >> 8);
    } else if (drop == 0) {
        // `sticky` has no effect on this path. Divide passes scale 29, which forces at least one
        // drop, so its remainder is taken into account.
        return;
    }
    // Digits can be dropped only from the fraction. With the scale used up, the integer part
    // itself is too large.
    if (drop > scale) ThrowDecimalOverflow();
    DigitDropper dropper{coefficient};
    dropper.sticky = sticky;
    dropper.Drop(drop);
    // The estimate can be too low. 2^96 with scale 1 has 97 bits and an estimate of 0, so the one
    // digit that must go is dropped here.
    while (!coefficient.Fits96()) {
        if (++drop > scale) ThrowDecimalOverflow();
        dropper.Drop(1);
    }
    // Repeats only when the increment carries to 2^96. Dropping a digit then leaves
    // 7922816251426433759354395033 with remainder 6, which rounds up once more and fits.
    while (dropper.RoundsUpToEven()) {
        coefficient.AddSmall(1);
        if (coefficient.Fits96()) break;
        // Rounded up to exactly 2^96: one digit more.
        if (++drop > scale) ThrowDecimalOverflow();
        dropper.Drop(1);
    }
    scale -= drop;
}

// Compares absolute values by raising the one with the smaller scale: for 1.5 and 1.50, 15 becomes
// 150 and the two are equal. Signs are left to the caller.
int CompareMagnitude(const Decimal& d1, const Decimal& d2) {
    Wide a = Wide::Of(d1);
    Wide b = Wide::Of(d2);
    if (d1.Scale() < d2.Scale()) a.MulPow10(d2.Scale() - d1.Scale());
    else b.MulPow10(d1.Scale() - d2.Scale());
    return Wide::Compare(a, b);
}

Decimal RoundTo(const Decimal& d, int decimals, MidpointRounding mode) {
    // A scale is never extended: 1.5 rounded to three decimals stays 1.5.
    if (decimals >= d.Scale()) return d;
    Wide coefficient = Wide::Of(d);
    DigitDropper dropper{coefficient};
    dropper.Drop(d.Scale() - decimals);
    bool up = false;
    switch (mode) {
        case MidpointRounding::ToEven:
            up = dropper.RoundsUpToEven();
            break;
        case MidpointRounding::AwayFromZero:
            // Lower digits need no look here, since an exact half goes up too: 2.5 gives 3 and
            // -2.5 gives -3.
            up = dropper.lastRemainder >= dropper.lastPower / 2;
            break;
        case MidpointRounding::ToZero:
            break;
        case MidpointRounding::ToNegativeInfinity:
            // The increment works on the magnitude, so rounding down means raising it for negative
            // numbers: -1.2 is cut to 1 and raised to give -2.
            up = dropper.AnyDropped() && d.IsNegative();
            break;
        case MidpointRounding::ToPositiveInfinity:
            up = dropper.AnyDropped() && !d.IsNegative();
            break;
    }
    // At least one digit was dropped, so the increment stays within 96 bits.
    if (up) coefficient.AddSmall(1);
    // The sign stays even when the result is zero, so -0.4 rounded to no decimals is a negative
    // zero.
    return Make(coefficient, decimals, d.IsNegative());
}

// An enum variable can hold a number without a member. RoundTo's switch would match no case and
// quietly truncate, so such values are turned away first.
void ValidateMode(MidpointRounding mode) {
    auto value = static_cast<int32_t>(mode);
    if (value < 0 || value > static_cast<int32_t>(MidpointRounding::ToPositiveInfinity)) {
        throw ArgumentException(
            "The value '" + std::to_string(value) + "' is not valid for this usage of the type MidpointRounding.",
            "mode");
    }
}

// The integer part's magnitude as an unsigned 128-bit number, after truncation.
unsigned __int128 TruncatedMagnitude(const Decimal& d) {
    // The result has scale 0, so its coefficient is the integer part itself: 12.9 gives 12.
    Decimal t = RoundTo(d, 0, MidpointRounding::ToZero);
    return static_cast<unsigned __int128>(Access::High(t)) << 64 | Access::Low64(t);
}

// -------------------------------------------------------------------------
// Conversion from binary floating point, keeping only the digits the type
// carries (15 for double, 7 for float) so no binary noise enters.

Decimal FromBinary(double value, int exponent, int digits) {
    // 10^28 is just above 2^93, so an exponent below -94 always rounds to zero.
    if (exponent < -94) return Decimal();
    // Infinities and NaN end here as well: their exponent field gives 1025 for double and 129 for
    // float.
    if (exponent > 96) ThrowDecimalOverflow();
    bool negative = value < 0;
    double dbl = negative ? -value : value;

    // Power of ten that brings the value to `digits` integer digits: the
    // exponent times log10(2) (19728.3 / 2^16).
    int power = (digits - 1) - ((exponent * 19728) >> 16);
    double limit = kDoublePow10[digits];
    if (power >= 0) {
        // The scale cannot exceed 28, so very small values keep fewer significant digits than
        // asked for.
        if (power > Decimal::MaxScale) power = Decimal::MaxScale;
        dbl *= kDoublePow10[power];
    } else if (power != -1 || dbl >= limit) {
        dbl /= kDoublePow10[-power];
    } else {
        // The estimate was one too high, as the value already has the wanted number of integer
        // digits. 9 x 10^14 with 15 digits gives power -1 although it needs no division.
        power = 0;
    }
    // The estimate can also leave the value one digit short: 0.5 becomes 5 x 10^13, so it is
    // raised to 5 x 10^14 with power 15.
    if (dbl < kDoublePow10[digits - 1] && power < Decimal::MaxScale) {
        dbl *= 10;
        ++power;
    }

    // Nearest integer, ties to even.
    auto mantissa = static_cast<uint64_t>(static_cast<int64_t>(dbl));
    double fraction = dbl - static_cast<double>(static_cast<int64_t>(mantissa));
    if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1) != 0)) ++mantissa;
    // Values that vanish at scale 28 become a plain zero, without a sign.
    if (mantissa == 0) return Decimal();

    // The value was divided to keep its leading digits, so the power is multiplied back as zeros.
    // The largest input below 2^96 rounds down to 7.92281625142643 x 10^28, so the product still
    // fits in 96 bits.
    if (power < 0) {
        unsigned __int128 scaled = mantissa;
        for (int i = 0; i < -power; ++i) scaled *= 10;
        return Access::Make(static_cast<uint64_t>(scaled), static_cast<uint32_t>(scaled >> 64), 0, negative);
    }
    // Drop trailing zeros, never more than the scaling added.
    int maxDrop = std::min(power, digits - 1);
    // 0.1 arrives as 100000000000000 with power 15; fourteen zeros go and leave 1 with scale 1.
    while (maxDrop > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --power;
        --maxDrop;
    }
    return Access::Make(mantissa, 0, power, negative);
}

// -------------------------------------------------------------------------
// Text: the coefficient's digits go through the runtime's number formatting
// and parsing engines with the decimal type's rules.

using NumberBufferDetail::FormatBuffer;
using NumberBufferDetail::ParseBuffer;

// Every digit of the coefficient, trailing zeros included: they are the
// scale's, and the general form shows them.
void ToNumber(const Decimal& d, FormatBuffer& number) {
    unsigned __int128 coefficient = static_cast<unsigned __int128>(Access::High(d)) << 64 | Access::Low64(d);
    // A 96-bit number has at most 29 decimal digits, so the array is large enough.
    char text[32];
    int length = 0;
    while (coefficient != 0) {
        text[length++] = static_cast<char>('0' + static_cast<int>(coefficient % 10));
        coefficient /= 10;
    }
    // The digits were produced lowest first, so they are copied in reverse. A zero coefficient
    // produces none and count stays 0.
    std::reverse_copy(text, text + length, number.digits);
    number.count = length;
    // The position of the decimal point relative to the first digit: 1.50 has digits 150 and scale
    // 1, while 0.05 has digit 5 and scale -1.
    number.scale = length - d.Scale();
    number.negative = d.IsNegative();
    number.isDecimal = true;
    number.Terminate();
}

std::string FormatDecimal(const Decimal& value, std::string_view format, const NumberFormatInfo& info) {
    FormatBuffer number;
    ToNumber(value, number);
    std::string out;
    NumberBufferDetail::AppendNumber(out, number, format, info);
    return out;
}

// One shared default instance, created on first use, for the overloads that take no culture or
// format info.
const NumberFormatInfo& Invariant() {
    static const NumberFormatInfo info;
    return info;
}

// -------------------------------------------------------------------------
// Parsing.

// The parsed digits as a decimal; false when the number is out of range.
bool NumberToDecimal(const ParseBuffer& number, Decimal& value) {
    const int count = number.count;
    int index = 0;
    // Yields '\0' past the last digit, which compares below '5' and so also means no rounding.
    auto c = [&] { return index < count ? number.digits[index] : '\0'; };
    // Far beyond either end the value is out of range or zero alike.
    int e = static_cast<int>(std::clamp<int64_t>(number.scale, INT32_MIN / 2, INT32_MAX / 2));
    bool sign = number.negative;
    if (count == 0) {
        // Zero keeps the scale it was given, limited to 0 to 28: a buffer scale of -2 makes a zero
        // with scale 2.
        value = Access::Make(0, 0, std::clamp(-e, 0, static_cast<int>(Decimal::MaxScale)), sign);
        return true;
    }
    // The largest coefficient has 29 digits, so 30 or more integer digits cannot fit.
    if (e > 29) return false;

    // Up to 29 digits (and scale 28) go into the coefficient while it fits in 96 bits.
    unsigned __int128 coefficient = 0;
    const unsigned __int128 max96 = (static_cast<unsigned __int128>(1) << 96) - 1;
    // `e` counts the integer digits still to come and, once negative, the fraction digits taken.
    // Digits 125 with scale 2 end at coefficient 125 and e = -1, which is 12.5. Missing integer
    // digits are filled with zeros.
    while ((e > 0 || (c() != '\0' && e > -28))) {
        unsigned digit = c() != '\0' ? static_cast<unsigned>(c() - '0') : 0;
        // Tests whether coefficient * 10 + digit would pass 2^96 - 1, without computing it. The
        // digit stays unread, so the rounding below sees it.
        if (coefficient > (max96 - digit) / 10) break;
        coefficient = coefficient * 10 + digit;
        if (c() != '\0') ++index;
        --e;
    }
    if (c() >= '5') {
        bool roundUp = true;
        if (c() == '5' && (coefficient & 1) == 0) {
            // Exactly half with an even coefficient stays.
            bool zeroTail = !number.hasNonZeroTail;
            for (int i = index + 1; zeroTail && i < count; ++i) zeroTail = number.digits[i] == '0';
            roundUp = !zeroTail;
        }
        if (roundUp && ++coefficient > max96) {
            // 2^96: one digit fewer.
            coefficient = (max96 + 1) / 10 + 1;
            ++e;
        }
    }
    // Integer digits are left over that the coefficient had no room for.
    if (e > 0) return false;
    // The number is below 10^-29, less than half of the smallest step, so it becomes zero whatever
    // the rounding above did.
    if (e <= -29) {
        value = Access::Make(0, 0, Decimal::MaxScale, sign);
    } else {
        value = Access::Make(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64), -e, sign);
    }
    return true;
}

void ValidateStyles(NumberStyles styles) {
    constexpr int32_t defined = 0x3FF;
    // Runs before any parsing and throws, so a bad style raises an exception even from TryParse.
    auto bits = static_cast<int32_t>(styles);
    if ((bits & ~defined) != 0) throw ArgumentException("An undefined NumberStyles value is being used.", "style");
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier)) {
        throw ArgumentException("The number style AllowHexSpecifier is not supported on floating point data types.");
    }
}

enum class ParseStatus { Ok, Failed, Overflow };

// Shared by Parse and TryParse. The status keeps malformed text apart from numbers out of range,
// which Parse reports with different exceptions. `result` is zero unless the status is Ok.
ParseStatus TryParseCore(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& result) {
    ValidateStyles(styles);
    result = Decimal();
    ParseBuffer number;
    number.isDecimal = true;
    if (!NumberBufferDetail::ParseNumber(text, styles, info, number)) return ParseStatus::Failed;
    if (!NumberToDecimal(number, result)) {
        result = Decimal();
        return ParseStatus::Overflow;
    }
    return ParseStatus::Ok;
}

}  // namespace

// The parts are cast to unsigned 32 bits before widening. Without that, lo = -1 would be
// sign-extended and fill the middle part with ones as well.
Decimal::Decimal(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale)
    : m_low64(static_cast<uint32_t>(lo) | static_cast<uint64_t>(static_cast<uint32_t>(mid)) << 32),
      m_high(static_cast<uint32_t>(hi)),
      m_scale(scale),
      m_negative(isNegative) {
    if (scale > MaxScale) {
        throw ArgumentOutOfRangeException("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    }
}

Decimal::Decimal(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    // Subtracting 1022, not the bias 1023, gives the exponent e for which a normal value's
    // magnitude lies from 2^(e-1) up to but not including 2^e: 1.0 gives 1.
    int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    *this = FromBinary(value, exponent, 15);
}

Decimal::Decimal(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    int exponent = static_cast<int>((bits >> 23) & 0xFF) - 126;
    *this = FromBinary(static_cast<double>(value), exponent, 7);
}

// The result takes the larger scale: 1.50 + 0.5 adds 150 and 50 to give 2.00. Fit shortens it only
// when the sum outgrows 96 bits.
Decimal Decimal::Add(const Decimal& d1, const Decimal& d2) {
    int scale = std::max(d1.m_scale, d2.m_scale);
    Wide a = Wide::Of(d1);
    Wide b = Wide::Of(d2);
    a.MulPow10(scale - d1.m_scale);
    b.MulPow10(scale - d2.m_scale);
    bool negative = d1.m_negative;
    if (d1.m_negative == d2.m_negative) {
        a.Add(b);
    } else if (Wide::Compare(a, b) >= 0) {
        a.Sub(b);
    } else {
        // Sub needs the larger number on the left, so the operands swap and the result takes d2's
        // sign.
        b.Sub(a);
        a = b;
        negative = d2.m_negative;
    }
    Fit(a, scale);
    return Make(a, scale, negative);
}

Decimal Decimal::Subtract(const Decimal& d1, const Decimal& d2) { return Add(d1, Negate(d2)); }

// The scales add up and trailing zeros stay: 1.5 x 1.50 is 15 x 150 = 2250 with scale 3, or 2.250.
Decimal Decimal::Multiply(const Decimal& d1, const Decimal& d2) {
    int scale = d1.m_scale + d2.m_scale;
    bool negative = d1.m_negative != d2.m_negative;
    // Two coefficients of 32 bits whose product needs more than 19 digits
    // dropped round to an unsigned zero of scale 0.
    if (d1.m_high == 0 && d1.m_low64 <= UINT32_MAX && d2.m_high == 0 && d2.m_low64 <= UINT32_MAX &&
        scale > MaxScale + 19) {
        // The product is below 2^64, about 1.8 x 10^19, so dropping twenty digits or more leaves
        // less than 0.2. The general path would also reach zero, but with scale 28 and the
        // product's sign.
        return Decimal();
    }
    Wide product = Wide::Mul(Wide::Of(d1), Wide::Of(d2));
    Fit(product, scale);
    return Make(product, scale, negative);
}

// Tries an exact quotient at the natural scale first and computes more digits only when a
// remainder is left. An exact 1.00 / 2 keeps its scale and gives 0.50.
Decimal Decimal::Divide(const Decimal& d1, const Decimal& d2) {
    if (d2.IsZero()) throw DivideByZeroException();
    bool negative = d1.m_negative != d2.m_negative;
    int naturalScale = d1.m_scale - d2.m_scale;
    int scale = std::max(naturalScale, 0);
    if (d1.IsZero()) return Access::Make(0, 0, scale, negative);

    Wide divisor = Wide::Of(d2);
    Wide numerator = Wide::Of(d1);
    // Makes up for a negative natural scale: 6 / 0.5 has natural scale -1, so 60 / 5 gives 12 with
    // scale 0.
    numerator.MulPow10(scale - naturalScale);
    Wide quotient;
    Wide remainder;
    Wide::DivMod(numerator, divisor, quotient, remainder);
    if (remainder.IsZero()) {
        // The quotient can outgrow 96 bits only if the numerator was scaled up, and then the scale
        // is 0 and no fraction digit can be given up.
        if (!quotient.Fits96()) ThrowDecimalOverflow();
        return Make(quotient, scale, negative);
    }

    // Inexact: as many digits as fit, from one digit beyond the widest scale.
    numerator = Wide::Of(d1);
    // The exponent runs from 1 to 57, so the numerator stays within Wide's 384 bits. The quotient
    // then has scale 29, one digit more than can be kept, for Fit to round on.
    numerator.MulPow10(MaxScale + 1 - naturalScale);
    Wide::DivMod(numerator, divisor, quotient, remainder);
    scale = MaxScale + 1;
    Fit(quotient, scale, !remainder.IsZero());
    // Removes the zeros that the extra scaling added: 1 / 8 comes out of Fit with scale 28 and
    // shrinks to 125 with scale 3. A quotient rounded to zero goes down to scale 0.
    while (scale > 0) {
        Wide shorter = quotient;
        if (shorter.DivSmall(10) != 0) break;
        quotient = shorter;
        --scale;
    }
    return Make(quotient, scale, negative);
}

// The result has the sign of the dividend: -7 and 3 give -1. At a common scale 5.3 and 1.25 become
// 530 and 125, leaving 30, or 0.30.
Decimal Decimal::Remainder(const Decimal& d1, const Decimal& d2) {
    if (d2.IsZero()) throw DivideByZeroException();
    if (d1.IsZero()) return d1;
    int order = CompareMagnitude(d1, d2);
    if (order < 0) return d1;
    int scale = std::max(d1.m_scale, d2.m_scale);
    if (order == 0) return Access::Make(0, 0, scale, d1.m_negative);
    Wide a = Wide::Of(d1);
    Wide b = Wide::Of(d2);
    a.MulPow10(scale - d1.m_scale);
    b.MulPow10(scale - d2.m_scale);
    Wide quotient;
    Wide remainder;
    Wide::DivMod(a, b, quotient, remainder);
    // No Fit is needed. The operand with the larger scale was not scaled up, and the remainder is
    // no larger than that operand's 96-bit coefficient.
    return Make(remainder, scale, d1.m_negative);
}

Decimal Decimal::Negate(const Decimal& d) { return Decimal(d.m_low64, d.m_high, d.m_scale, !d.m_negative); }

int32_t Decimal::Compare(const Decimal& d1, const Decimal& d2) {
    // Zero counts as sign 0 whatever its flag says, so negative and positive zero compare equal.
    int sign1 = d1.IsZero() ? 0 : d1.m_negative ? -1 : 1;
    int sign2 = d2.IsZero() ? 0 : d2.m_negative ? -1 : 1;
    if (sign1 != sign2) return sign1 < sign2 ? -1 : 1;
    if (sign1 == 0) return 0;
    int order = CompareMagnitude(d1, d2);
    // For two negative numbers the larger magnitude is the smaller value, so the order flips.
    return d1.m_negative ? -order : order;
}

Decimal Decimal::Round(const Decimal& d, int32_t decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > MaxScale) {
        throw ArgumentOutOfRangeException("decimals",
                                          "Decimal can only round to between 0 and 28 digits of precision.");
    }
    // Checked even when RoundTo would return the value unchanged, so a bad mode fails for every
    // input.
    ValidateMode(mode);
    return RoundTo(d, decimals, mode);
}

Decimal Decimal::Round(const Decimal& d, MidpointRounding mode) { return Round(d, 0, mode); }
// These three pass constants and go straight to RoundTo. For -1.5, Truncate gives -1, Floor -2 and
// Ceiling -1.
Decimal Decimal::Truncate(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToZero); }
Decimal Decimal::Floor(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToNegativeInfinity); }
Decimal Decimal::Ceiling(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToPositiveInfinity); }

namespace {
// Range is checked after truncation, so for int8_t 127.9 gives 127 and -128.9 gives -128, while
// 128 throws.
template <class T>
T ToSigned(const Decimal& d, const char* message) {
    unsigned __int128 magnitude = TruncatedMagnitude(d);
    using U = std::make_unsigned_t<T>;
    const unsigned __int128 maxPositive = static_cast<U>(std::numeric_limits<T>::max());
    if (!d.IsNegative()) {
        if (magnitude <= maxPositive) return static_cast<T>(magnitude);
    } else if (magnitude <= maxPositive + 1) {
        // The negative side reaches one further than the positive. Negating as unsigned lets a
        // magnitude of 128 become -128 without overflowing T on the way.
        return static_cast<T>(static_cast<U>(0) - static_cast<U>(magnitude));
    }
    throw OverflowException(message);
}

template <class T>
T ToUnsigned(const Decimal& d, const char* message) {
    unsigned __int128 magnitude = TruncatedMagnitude(d);
    // Comes before the sign test, so -0.9, which truncates to zero, converts to 0 while -1 throws.
    if (magnitude == 0) return 0;
    if (!d.IsNegative() && magnitude <= std::numeric_limits<T>::max()) return static_cast<T>(magnitude);
    throw OverflowException(message);
}
}  // namespace

int64_t Decimal::ToInt64(const Decimal& d) {
    return ToSigned<int64_t>(d, "Value was either too large or too small for an Int64.");
}
int32_t Decimal::ToInt32(const Decimal& d) {
    return ToSigned<int32_t>(d, "Value was either too large or too small for an Int32.");
}
int16_t Decimal::ToInt16(const Decimal& d) {
    return ToSigned<int16_t>(d, "Value was either too large or too small for an Int16.");
}
int8_t Decimal::ToSByte(const Decimal& d) {
    return ToSigned<int8_t>(d, "Value was either too large or too small for a signed byte.");
}
uint64_t Decimal::ToUInt64(const Decimal& d) {
    return ToUnsigned<uint64_t>(d, "Value was either too large or too small for a UInt64.");
}
uint32_t Decimal::ToUInt32(const Decimal& d) {
    return ToUnsigned<uint32_t>(d, "Value was either too large or too small for a UInt32.");
}
uint16_t Decimal::ToUInt16(const Decimal& d) {
    return ToUnsigned<uint16_t>(d, "Value was either too large or too small for a UInt16.");
}
uint8_t Decimal::ToByte(const Decimal& d) {
    return ToUnsigned<uint8_t>(d, "Value was either too large or too small for an unsigned byte.");
}

double Decimal::ToDouble(const Decimal& d) {
    // 2^64 as a double.
    constexpr double twoTo64 = 1.8446744073709552e+019;
    // Joins the two parts of the coefficient as low + high x 2^64; the scale is then divided out,
    // so 1.25 is 125 / 100.
    double coefficient = static_cast<double>(d.m_low64) + static_cast<double>(d.m_high) * twoTo64;
    double result = coefficient / kDoublePow10[d.m_scale];
    return d.m_negative ? -result : result;
}

// A Decimal's magnitude is below 2^96, well inside the range of float, so the narrowing cannot
// overflow.
float Decimal::ToSingle(const Decimal& d) { return static_cast<float>(ToDouble(d)); }

std::string Decimal::ToString() const { return FormatDecimal(*this, {}, Invariant()); }
std::string Decimal::ToString(std::string_view format) const { return FormatDecimal(*this, format, Invariant()); }
std::string Decimal::ToString(std::string_view format, const NumberFormatInfo& info) const {
    return FormatDecimal(*this, format, info);
}
std::string Decimal::ToString(std::string_view format, const CultureInfo& culture) const {
    return FormatDecimal(*this, format, culture.NumberFormat());
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles) { return Parse(text, styles, Invariant()); }

Decimal Decimal::Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info) {
    Decimal result;
    switch (TryParseCore(text, styles, info, result)) {
        case ParseStatus::Ok:
            return result;
        case ParseStatus::Overflow:
            // Does not return, so control cannot fall through into the Failed case.
            ThrowDecimalOverflow();
        case ParseStatus::Failed:
            break;
    }
    throw FormatException("Input string was not in a correct format.");
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    return Parse(text, styles, culture.NumberFormat());
}

bool Decimal::TryParse(std::string_view text, Decimal& result) {
    return TryParse(text, NumberStyles::Number, Invariant(), result);
}

// False covers both malformed text and numbers out of range, with `result` set to zero;
// unsupported styles still throw.
bool Decimal::TryParse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& result) {
    return TryParseCore(text, styles, info, result) == ParseStatus::Ok;
}

bool Decimal::TryParse(std::string_view text, NumberStyles styles, const CultureInfo& culture, Decimal& result) {
    return TryParse(text, styles, culture.NumberFormat(), result);
}

}  // namespace Runtime
