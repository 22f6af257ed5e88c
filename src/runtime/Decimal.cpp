#include "runtime/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <iterator>
#include <limits>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

namespace Runtime {

// Gives the helpers below access to a value's parts.
struct DecimalAccess {
    static Decimal Make(uint64_t low64, uint32_t high, int scale, bool negative) {
        return Decimal(low64, high, static_cast<uint8_t>(scale), negative);
    }
    static uint64_t Low64(const Decimal& d) { return d.m_low64; }
    static uint32_t High(const Decimal& d) { return d.m_high; }
};

namespace {

using Access = DecimalAccess;

constexpr uint32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

// Exact where the power is (up to 1e22), correctly rounded beyond.
constexpr double kDoublePow10[81] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
    1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33,
    1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50,
    1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67,
    1e68, 1e69, 1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79, 1e80};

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
    bool Fits96() const {
        for (int i = 3; i < Limbs; ++i)
            if (m_limb[i] != 0) return false;
        return true;
    }
    bool IsOdd() const { return (m_limb[0] & 1) != 0; }
    uint64_t Low64() const { return m_limb[0] | static_cast<uint64_t>(m_limb[1]) << 32; }
    uint32_t High() const { return m_limb[2]; }
    int BitLength() const {
        for (int i = Limbs - 1; i >= 0; --i)
            if (m_limb[i] != 0) return i * 32 + std::bit_width(m_limb[i]);
        return 0;
    }

    void MulSmall(uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& limb : m_limb) {
            uint64_t t = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        assert(carry == 0);
    }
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
            uint64_t current = remainder << 32 | m_limb[i];
            m_limb[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint32_t>(remainder);
    }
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
            borrow = (t >> 32) & 1;
        }
        assert(borrow == 0);
    }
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
            if (Compare(remainder, divisor) >= 0) {
                remainder.Sub(divisor);
                quotient.m_limb[bit / 32] |= 1u << (bit % 32);
            }
        }
    }

private:
    void ShiftLeft1() {
        for (int i = Limbs - 1; i > 0; --i) m_limb[i] = m_limb[i] << 1 | m_limb[i - 1] >> 31;
        m_limb[0] <<= 1;
    }

    std::array<uint32_t, Limbs> m_limb{};
};

Decimal Make(const Wide& coefficient, int scale, bool negative) {
    assert(coefficient.Fits96() && scale >= 0 && scale <= Decimal::MaxScale);
    return Access::Make(coefficient.Low64(), coefficient.High(), scale, negative);
}

// Drops decimal digits from the bottom of a coefficient, remembering the last
// dropped group and whether anything nonzero was dropped before it.
struct DigitDropper {
    Wide& value;
    uint32_t lastRemainder = 0;
    uint32_t lastPower = 1;
    bool sticky = false;

    void Drop(int digits) {
        while (digits > 0) {
            int step = std::min(digits, 9);
            sticky |= lastRemainder != 0;
            lastPower = kPow10[step];
            lastRemainder = value.DivSmall(lastPower);
            digits -= step;
        }
    }
    bool AnyDropped() const { return sticky || lastRemainder != 0; }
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
        return;
    }
    if (drop > scale) ThrowDecimalOverflow();
    DigitDropper dropper{coefficient};
    dropper.sticky = sticky;
    dropper.Drop(drop);
    while (!coefficient.Fits96()) {
        if (++drop > scale) ThrowDecimalOverflow();
        dropper.Drop(1);
    }
    while (dropper.RoundsUpToEven()) {
        coefficient.AddSmall(1);
        if (coefficient.Fits96()) break;
        // Rounded up to exactly 2^96: one digit more.
        if (++drop > scale) ThrowDecimalOverflow();
        dropper.Drop(1);
    }
    scale -= drop;
}

int CompareMagnitude(const Decimal& d1, const Decimal& d2) {
    Wide a = Wide::Of(d1);
    Wide b = Wide::Of(d2);
    if (d1.Scale() < d2.Scale()) a.MulPow10(d2.Scale() - d1.Scale());
    else b.MulPow10(d1.Scale() - d2.Scale());
    return Wide::Compare(a, b);
}

Decimal RoundTo(const Decimal& d, int decimals, MidpointRounding mode) {
    if (decimals >= d.Scale()) return d;
    Wide coefficient = Wide::Of(d);
    DigitDropper dropper{coefficient};
    dropper.Drop(d.Scale() - decimals);
    bool up = false;
    switch (mode) {
        case MidpointRounding::ToEven: up = dropper.RoundsUpToEven(); break;
        case MidpointRounding::AwayFromZero: up = dropper.lastRemainder >= dropper.lastPower / 2; break;
        case MidpointRounding::ToZero: break;
        case MidpointRounding::ToNegativeInfinity: up = dropper.AnyDropped() && d.IsNegative(); break;
        case MidpointRounding::ToPositiveInfinity: up = dropper.AnyDropped() && !d.IsNegative(); break;
    }
    // At least one digit was dropped, so the increment stays within 96 bits.
    if (up) coefficient.AddSmall(1);
    return Make(coefficient, decimals, d.IsNegative());
}

void ValidateMode(MidpointRounding mode) {
    auto value = static_cast<int32_t>(mode);
    if (value < 0 || value > static_cast<int32_t>(MidpointRounding::ToPositiveInfinity)) {
        throw ArgumentException("The value '" + std::to_string(value) +
                                    "' is not valid for this usage of the type MidpointRounding.",
                                "mode");
    }
}

// The integer part's magnitude as an unsigned 128-bit number, after truncation.
unsigned __int128 TruncatedMagnitude(const Decimal& d) {
    Decimal t = RoundTo(d, 0, MidpointRounding::ToZero);
    return static_cast<unsigned __int128>(Access::High(t)) << 64 | Access::Low64(t);
}

// -------------------------------------------------------------------------
// Conversion from binary floating point, keeping only the digits the type
// carries (15 for double, 7 for float) so no binary noise enters.

Decimal FromBinary(double value, int exponent, int digits) {
    // 10^28 is just above 2^93, so an exponent below -94 always rounds to zero.
    if (exponent < -94) return Decimal();
    if (exponent > 96) ThrowDecimalOverflow();
    bool negative = value < 0;
    double dbl = negative ? -value : value;

    // Power of ten that brings the value to `digits` integer digits: the
    // exponent times log10(2) (19728.3 / 2^16).
    int power = (digits - 1) - ((exponent * 19728) >> 16);
    double limit = kDoublePow10[digits];
    if (power >= 0) {
        if (power > Decimal::MaxScale) power = Decimal::MaxScale;
        dbl *= kDoublePow10[power];
    } else if (power != -1 || dbl >= limit) {
        dbl /= kDoublePow10[-power];
    } else {
        power = 0;
    }
    if (dbl < kDoublePow10[digits - 1] && power < Decimal::MaxScale) {
        dbl *= 10;
        ++power;
    }

    // Nearest integer, ties to even.
    auto mantissa = static_cast<uint64_t>(static_cast<int64_t>(dbl));
    double fraction = dbl - static_cast<double>(static_cast<int64_t>(mantissa));
    if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1) != 0)) ++mantissa;
    if (mantissa == 0) return Decimal();

    if (power < 0) {
        unsigned __int128 scaled = mantissa;
        for (int i = 0; i < -power; ++i) scaled *= 10;
        return Access::Make(static_cast<uint64_t>(scaled), static_cast<uint32_t>(scaled >> 64), 0, negative);
    }
    // Drop trailing zeros, never more than the scaling added.
    int maxDrop = std::min(power, digits - 1);
    while (maxDrop > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --power;
        --maxDrop;
    }
    return Access::Make(mantissa, 0, power, negative);
}

// -------------------------------------------------------------------------
// Text: the digits of a value and where its decimal point falls.

struct NumberBuffer {
    std::string digits;  // significant digits, no leading zeros; empty for zero
    int scale = 0;       // digits before the decimal point (negative: zeros after it)
    bool negative = false;

    // Digit i, or '\0' past the end (the walks below rely on it).
    char At(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

NumberBuffer ToNumber(const Decimal& d) {
    NumberBuffer number;
    unsigned __int128 coefficient = static_cast<unsigned __int128>(Access::High(d)) << 64 | Access::Low64(d);
    char text[32];
    int length = 0;
    while (coefficient != 0) {
        text[length++] = static_cast<char>('0' + static_cast<int>(coefficient % 10));
        coefficient /= 10;
    }
    number.digits.assign(std::make_reverse_iterator(text + length), std::make_reverse_iterator(text));
    number.scale = length - d.Scale();
    number.negative = d.IsNegative();
    return number;
}

// Keeps `pos` digits, rounding half away from zero on the digits; trailing
// zeros go. A result of zero loses its sign and its scale.
void RoundNumber(NumberBuffer& number, int pos) {
    std::string& dig = number.digits;
    int i = 0;
    while (i < pos && i < static_cast<int>(dig.size())) ++i;
    if (i == pos && number.At(i) >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    if (i == 0) {
        number.negative = false;
        number.scale = 0;
    }
    dig.resize(i);
}

void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += info.NegativeSign;
        value = -value;
    } else if (positiveSign) {
        out += info.PositiveSign;
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

void AppendGrouped(std::string& out, const std::string& integerDigits, const std::vector<int32_t>& groupSizes,
                   const std::string& separator) {
    // Separator positions counted from the right.
    std::vector<size_t> breaks;
    if (!groupSizes.empty()) {
        size_t index = 0;
        size_t total = static_cast<size_t>(groupSizes[0]);
        while (groupSizes[index] != 0 && integerDigits.size() > total) {
            breaks.push_back(total);
            if (index + 1 < groupSizes.size()) ++index;
            if (groupSizes[index] == 0) break;
            total += static_cast<size_t>(groupSizes[index]);
        }
    }
    size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        size_t fromRight = n - 1 - i;
        if (fromRight != 0 && std::find(breaks.begin(), breaks.end(), fromRight) != breaks.end()) out += separator;
    }
}

void FormatFixed(std::string& out, const NumberBuffer& number, int maxDigits, const std::vector<int32_t>* groupSizes,
                 const std::string& decimalSeparator, const std::string& groupSeparator) {
    int digPos = number.scale;
    size_t cur = 0;
    if (digPos > 0) {
        std::string integerDigits;
        for (; digPos > 0; --digPos) {
            char c = number.At(cur);
            integerDigits += c != '\0' ? (++cur, c) : '0';
        }
        if (groupSizes) AppendGrouped(out, integerDigits, *groupSizes, groupSeparator);
        else out += integerDigits;
    } else {
        out += '0';
    }
    if (maxDigits > 0) {
        out += decimalSeparator;
        if (digPos < 0) {
            int zeros = std::min(-digPos, maxDigits);
            out.append(zeros, '0');
            maxDigits -= zeros;
        }
        for (; maxDigits > 0; --maxDigits) {
            char c = number.At(cur);
            out += c != '\0' ? (++cur, c) : '0';
        }
    }
}

void FormatScientific(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info,
                      char expChar) {
    size_t cur = 0;
    char c = number.At(cur);
    out += c != '\0' ? (++cur, c) : '0';
    if (maxDigits != 1) out += info.NumberDecimalSeparator;
    while (--maxDigits > 0) {
        c = number.At(cur);
        out += c != '\0' ? (++cur, c) : '0';
    }
    int exponent = number.digits.empty() ? 0 : number.scale - 1;
    AppendExponent(out, info, exponent, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info,
                   char expChar, bool suppressScientific) {
    int digPos = number.scale;
    bool scientific = false;
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    size_t cur = 0;
    if (digPos > 0) {
        do {
            char c = number.At(cur);
            out += c != '\0' ? (++cur, c) : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (number.At(cur) != '\0' || digPos < 0) {
        out += info.NumberDecimalSeparator;
        for (; digPos < 0; ++digPos) out += '0';
        for (; number.At(cur) != '\0'; ++cur) out += number.digits[cur];
    }
    if (scientific) AppendExponent(out, info, number.scale - 1, expChar, 2, true);
}

// A pattern where 'n' stands for the number, '$' for the currency symbol, '%'
// for the percent symbol and '-' for the negative sign.
template <class Body>
void FormatPattern(std::string& out, std::string_view pattern, const NumberFormatInfo& info, Body body) {
    for (char c : pattern) {
        switch (c) {
            case 'n': body(); break;
            case '$': out += info.CurrencySymbol; break;
            case '%': out += info.PercentSymbol; break;
            case '-': out += info.NegativeSign; break;
            default: out += c; break;
        }
    }
}

template <size_t N>
std::string_view Pick(const std::string_view (&patterns)[N], int32_t index) {
    return patterns[index >= 0 && static_cast<size_t>(index) < N ? index : 0];
}

constexpr std::string_view kNegativeNumber[] = {"(n)", "-n", "- n", "n-", "n -"};
constexpr std::string_view kPositiveCurrency[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kNegativeCurrency[] = {"($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-", "-n $",
                                                  "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)", "$- n"};
constexpr std::string_view kPositivePercent[] = {"n %", "n%", "%n", "% n"};
constexpr std::string_view kNegativePercent[] = {"-n %", "-n%", "-%n", "%-n", "%n-", "n-%",
                                                 "n%-",  "-% n", "n %-", "% n-", "% -n", "n- %"};

[[noreturn]] void ThrowBadFormat() { throw FormatException("Format specifier was invalid."); }

// A standard format is one letter with up to nine digits of precision; '\0'
// marks a custom format. `digits` is -1 when no precision was given.
char ParseFormatSpecifier(std::string_view format, int& digits) {
    digits = -1;
    if (format.empty()) return 'G';
    char c = format[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        size_t i = 1;
        int64_t n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = n * 10 + (format[i++] - '0');
            if (n > 999'999'999) ThrowBadFormat();
        }
        if (i == format.size() || format[i] == '\0') {
            if (i > 1) digits = static_cast<int>(n);
            return c;
        }
    }
    return c == '\0' ? 'G' : '\0';
}

void FormatStandard(std::string& out, NumberBuffer& number, char fmt, int digits, const NumberFormatInfo& info) {
    switch (fmt) {
        case 'C':
        case 'c': {
            if (digits < 0) digits = info.CurrencyDecimalDigits;
            RoundNumber(number, number.scale + digits);
            auto body = [&] {
                FormatFixed(out, number, digits, &info.CurrencyGroupSizes, info.CurrencyDecimalSeparator,
                            info.CurrencyGroupSeparator);
            };
            FormatPattern(out,
                          number.negative ? Pick(kNegativeCurrency, info.CurrencyNegativePattern)
                                          : Pick(kPositiveCurrency, info.CurrencyPositivePattern),
                          info, body);
            return;
        }
        case 'F':
        case 'f':
            if (digits < 0) digits = info.NumberDecimalDigits;
            RoundNumber(number, number.scale + digits);
            if (number.negative) out += info.NegativeSign;
            FormatFixed(out, number, digits, nullptr, info.NumberDecimalSeparator, {});
            return;
        case 'N':
        case 'n': {
            if (digits < 0) digits = info.NumberDecimalDigits;
            RoundNumber(number, number.scale + digits);
            auto body = [&] {
                FormatFixed(out, number, digits, &info.NumberGroupSizes, info.NumberDecimalSeparator,
                            info.NumberGroupSeparator);
            };
            FormatPattern(out,
                          number.negative ? Pick(kNegativeNumber, info.NumberNegativePattern)
                                          : std::string_view("n"),
                          info, body);
            return;
        }
        case 'E':
        case 'e':
            if (digits < 0) digits = 6;
            ++digits;
            RoundNumber(number, digits);
            if (number.negative) out += info.NegativeSign;
            FormatScientific(out, number, digits, info, fmt);
            return;
        case 'G':
        case 'g': {
            bool noRounding = false;
            if (digits < 1) {
                if (digits == -1) {
                    // Every digit the scale holds is significant, trailing zeros included.
                    noRounding = true;
                    if (number.digits.empty()) number.negative = false;
                } else {
                    digits = static_cast<int>(number.digits.size());
                }
            }
            if (!noRounding) RoundNumber(number, digits);
            if (number.negative) out += info.NegativeSign;
            FormatGeneral(out, number, digits, info, fmt == 'G' ? 'E' : 'e', noRounding);
            return;
        }
        case 'P':
        case 'p': {
            if (digits < 0) digits = info.PercentDecimalDigits;
            number.scale += 2;
            RoundNumber(number, number.scale + digits);
            auto body = [&] {
                FormatFixed(out, number, digits, &info.PercentGroupSizes, info.PercentDecimalSeparator,
                            info.PercentGroupSeparator);
            };
            FormatPattern(out,
                          number.negative ? Pick(kNegativePercent, info.PercentNegativePattern)
                                          : Pick(kPositivePercent, info.PercentPositivePattern),
                          info, body);
            return;
        }
        default: ThrowBadFormat();
    }
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

bool IsPerMille(std::string_view format, size_t pos) { return format.substr(pos, kPerMille.size()) == kPerMille; }

// Start of the format section for a positive (0), negative (1) or zero (2)
// value; 0 when the format has no such section.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
                return 0;
            case '\0': return 0;
            default: break;
        }
    }
}

void FormatCustom(std::string& out, NumberBuffer& number, std::string_view format, const NumberFormatInfo& info) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    const bool startsZero = number.digits.empty();
    size_t section = FindSection(format, startsZero ? 2 : number.negative ? 1 : 0);

    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        char ch;
        while (src < format.size() && (ch = format[src++]) != '\0' && ch != ';') {
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size() && format[src] != '\0') ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }

        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }

        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            if (number.digits.empty()) {
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted from the decimal point) after which a group
    // separator goes, nearest the point last.
    std::vector<int> separatorPositions;
    if (thousandSeps && !info.NumberGroupSeparator.empty() && !info.NumberGroupSizes.empty()) {
        const std::vector<int32_t>& groups = info.NumberGroupSizes;
        size_t groupIndex = 0;
        int groupTotal = groups[0];
        int groupSize = groupTotal;
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = std::max(firstDigit, totalDigits);
        while (numDigits > groupTotal) {
            if (groupSize == 0) break;
            separatorPositions.push_back(groupTotal);
            if (groupIndex + 1 < groups.size()) {
                ++groupIndex;
                groupSize = groups[groupIndex];
            }
            groupTotal += groupSize;
        }
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;
    auto maybeSeparator = [&] {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 && digPos == separatorPositions[separatorIndex] + 1) {
            out += info.NumberGroupSeparator;
            --separatorIndex;
        }
    };

    const size_t start = out.size();
    bool decimalWritten = false;
    size_t cur = 0;
    size_t src = section;
    char ch;
    while (src < format.size() && (ch = format[src++]) != '\0' && ch != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the format's placeholders go out before the first one.
            while (adjust > 0) {
                char c = number.At(cur);
                out += c != '\0' ? (++cur, c) : '0';
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = number.At(cur);
                    if (c != '\0') ++cur;
                    else c = digPos > lastDigit ? '0' : '\0';
                }
                if (c != '\0') {
                    out += c;
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && number.At(cur) != '\0')) {
                    out += info.NumberDecimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%': out += info.PercentSymbol; break;
            case ',': break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src] != ch) out += format[src++];
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (src < format.size() && format[src] == '0') {
                        ++minDigits;
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++minDigits;
                    minDigits = std::min(minDigits, 10);
                    int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                    AppendExponent(out, info, exponent, ch, minDigits, positiveSign);
                    scientific = false;
                } else {
                    out += ch;
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0') out += format[src++];
                    }
                }
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out += info.PerMilleSymbol;
                    src += kPerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }

    if (number.negative && section == 0 && (number.scale != 0 || out.size() > start)) {
        out.insert(start, info.NegativeSign);
    }
}

std::string FormatDecimal(const Decimal& value, std::string_view format, const NumberFormatInfo& info) {
    NumberBuffer number = ToNumber(value);
    int digits = 0;
    char fmt = ParseFormatSpecifier(format, digits);
    std::string out;
    if (fmt != '\0') FormatStandard(out, number, fmt, digits, info);
    else FormatCustom(out, number, format, info);
    return out;
}

const NumberFormatInfo& Invariant() {
    static const NumberFormatInfo info;
    return info;
}

// -------------------------------------------------------------------------
// Parsing.

constexpr int kMaxParseDigits = 30;  // the type's 29 digits plus one for rounding

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool Has(NumberStyles styles, NumberStyles flag) { return HasFlag(styles, flag); }

// Position after `pattern` if the text at `pos` starts with it; a no-break
// space in the pattern also matches a plain space. npos when it does not match.
size_t MatchChars(std::string_view text, size_t pos, std::string_view pattern) {
    if (pattern.empty()) return std::string_view::npos;
    size_t p = pos;
    size_t i = 0;
    while (i < pattern.size()) {
        std::string_view nbsp = "\xC2\xA0";
        std::string_view narrowNbsp = "\xE2\x80\xAF";
        std::string_view rest = pattern.substr(i);
        size_t special = rest.starts_with(nbsp) ? nbsp.size() : rest.starts_with(narrowNbsp) ? narrowNbsp.size() : 0;
        if (special != 0) {
            if (text.substr(p).starts_with(rest.substr(0, special))) p += special;
            else if (p < text.size() && text[p] == ' ') ++p;
            else return std::string_view::npos;
            i += special;
            continue;
        }
        if (p >= text.size() || text[p] != pattern[i]) return std::string_view::npos;
        ++p;
        ++i;
    }
    return p;
}

// Cultures whose minus sign is not a hyphen still accept a hyphen.
bool AllowsHyphen(const NumberFormatInfo& info) {
    static constexpr std::string_view kMinusLike[] = {"\xE2\x80\x92", "\xE2\x81\xBB", "\xE2\x82\x8B", "\xE2\x88\x92",
                                                      "\xE2\x9E\x96", "\xEF\xB9\xA3", "\xEF\xBC\x8D"};
    return std::find(std::begin(kMinusLike), std::end(kMinusLike), info.NegativeSign) != std::end(kMinusLike);
}

size_t MatchNegativeSign(std::string_view text, size_t pos, const NumberFormatInfo& info) {
    size_t next = MatchChars(text, pos, info.NegativeSign);
    if (next == std::string_view::npos && AllowsHyphen(info) && pos < text.size() && text[pos] == '-') next = pos + 1;
    return next;
}

struct ParsedNumber {
    std::string digits;  // up to kMaxParseDigits, trailing zeros kept
    int scale = 0;
    bool negative = false;
    bool hasNonZeroTail = false;
};

bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, ParsedNumber& number) {
    constexpr int StateSign = 0x1, StateParens = 0x2, StateDigits = 0x4, StateNonZero = 0x8, StateDecimal = 0x10,
                  StateCurrency = 0x20;
    std::string_view decSep = info.NumberDecimalSeparator;
    std::string_view groupSep = info.NumberGroupSeparator;
    std::string_view currSymbol;
    bool parsingCurrency = false;
    if (Has(styles, NumberStyles::AllowCurrencySymbol)) {
        currSymbol = info.CurrencySymbol;
        decSep = info.CurrencyDecimalSeparator;
        groupSep = info.CurrencyGroupSeparator;
        parsingCurrency = true;
    }
    constexpr size_t npos = std::string_view::npos;
    auto charAt = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };

    int state = 0;
    size_t p = 0;
    char ch = charAt(p);
    size_t next;
    while (true) {
        // White space after a sign only when a currency symbol came with it.
        if (!IsWhite(ch) || !Has(styles, NumberStyles::AllowLeadingWhite) ||
            ((state & StateSign) != 0 && (state & StateCurrency) == 0 && info.NumberNegativePattern != 2)) {
            if (Has(styles, NumberStyles::AllowLeadingSign) && (state & StateSign) == 0 &&
                ((next = MatchChars(text, p, info.PositiveSign)) != npos ||
                 ((next = MatchNegativeSign(text, p, info)) != npos && (number.negative = true)))) {
                state |= StateSign;
                p = next - 1;
            } else if (ch == '(' && Has(styles, NumberStyles::AllowParentheses) && (state & StateSign) == 0) {
                state |= StateSign | StateParens;
                number.negative = true;
            } else if (!currSymbol.empty() && (next = MatchChars(text, p, currSymbol)) != npos) {
                state |= StateCurrency;
                currSymbol = {};
                p = next - 1;
            } else {
                break;
            }
        }
        ch = charAt(++p);
    }

    int digCount = 0;
    size_t digEnd = 0;
    while (true) {
        if (IsDigit(ch)) {
            state |= StateDigits;
            if (ch != '0' || (state & StateNonZero) != 0) {
                if (digCount < kMaxParseDigits) {
                    number.digits += ch;
                    digEnd = number.digits.size();
                } else if (ch != '0') {
                    number.hasNonZeroTail = true;
                }
                if ((state & StateDecimal) == 0) ++number.scale;
                ++digCount;
                state |= StateNonZero;
            } else if ((state & StateDecimal) != 0) {
                --number.scale;
            }
        } else if (Has(styles, NumberStyles::AllowDecimalPoint) && (state & StateDecimal) == 0 &&
                   ((next = MatchChars(text, p, decSep)) != npos ||
                    (parsingCurrency && (state & StateCurrency) == 0 &&
                     (next = MatchChars(text, p, info.NumberDecimalSeparator)) != npos))) {
            state |= StateDecimal;
            p = next - 1;
        } else if (Has(styles, NumberStyles::AllowThousands) && (state & StateDigits) != 0 &&
                   (state & StateDecimal) == 0 &&
                   ((next = MatchChars(text, p, groupSep)) != npos ||
                    (parsingCurrency && (state & StateCurrency) == 0 &&
                     (next = MatchChars(text, p, info.NumberGroupSeparator)) != npos))) {
            p = next - 1;
        } else {
            break;
        }
        ch = charAt(++p);
    }
    number.digits.resize(digEnd);

    if ((state & StateDigits) == 0) return false;
    if ((ch == 'E' || ch == 'e') && Has(styles, NumberStyles::AllowExponent)) {
        size_t mark = p;
        bool negativeExponent = false;
        ch = charAt(++p);
        if ((next = MatchChars(text, p, info.PositiveSign)) != npos) {
            ch = charAt(p = next);
        } else if ((next = MatchNegativeSign(text, p, info)) != npos) {
            ch = charAt(p = next);
            negativeExponent = true;
        }
        if (IsDigit(ch)) {
            int64_t exponent = 0;
            do {
                // Beyond nine digits the number is certainly out of range (or zero).
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (ch - '0');
                ch = charAt(++p);
            } while (IsDigit(ch));
            exponent = std::min<int64_t>(exponent, 1'000'000'000);
            const int64_t scale = number.scale + (negativeExponent ? -exponent : exponent);
            number.scale = static_cast<int>(std::clamp<int64_t>(scale, INT32_MIN / 2, INT32_MAX / 2));
        } else {
            p = mark;
            ch = charAt(p);
        }
    }
    while (true) {
        if (!IsWhite(ch) || !Has(styles, NumberStyles::AllowTrailingWhite)) {
            if (Has(styles, NumberStyles::AllowTrailingSign) && (state & StateSign) == 0 &&
                ((next = MatchChars(text, p, info.PositiveSign)) != npos ||
                 ((next = MatchNegativeSign(text, p, info)) != npos && (number.negative = true)))) {
                state |= StateSign;
                p = next - 1;
            } else if (ch == ')' && (state & StateParens) != 0) {
                state &= ~StateParens;
            } else if (!currSymbol.empty() && (next = MatchChars(text, p, currSymbol)) != npos) {
                currSymbol = {};
                p = next - 1;
            } else {
                break;
            }
        }
        ch = charAt(++p);
    }
    if ((state & StateParens) != 0) return false;
    // Only NULs may follow.
    for (; p < text.size(); ++p)
        if (text[p] != '\0') return false;
    return true;
}

// The parsed digits as a decimal; false when the number is out of range.
bool NumberToDecimal(const ParsedNumber& number, Decimal& value) {
    const std::string& digits = number.digits;
    size_t index = 0;
    auto c = [&] { return index < digits.size() ? digits[index] : '\0'; };
    int e = number.scale;
    bool sign = number.negative;
    if (digits.empty()) {
        value = Access::Make(0, 0, std::clamp(-e, 0, static_cast<int>(Decimal::MaxScale)), sign);
        return true;
    }
    if (e > 29) return false;

    // Up to 29 digits (and scale 28) go into the coefficient while it fits in 96 bits.
    unsigned __int128 coefficient = 0;
    const unsigned __int128 max96 = (static_cast<unsigned __int128>(1) << 96) - 1;
    while ((e > 0 || (c() != '\0' && e > -28))) {
        unsigned digit = c() != '\0' ? static_cast<unsigned>(c() - '0') : 0;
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
            for (size_t i = index + 1; zeroTail && i < digits.size(); ++i) zeroTail = digits[i] == '0';
            roundUp = !zeroTail;
        }
        if (roundUp && ++coefficient > max96) {
            // 2^96: one digit fewer.
            coefficient = (max96 + 1) / 10 + 1;
            ++e;
        }
    }
    if (e > 0) return false;
    if (e <= -29) {
        value = Access::Make(0, 0, Decimal::MaxScale, sign);
    } else {
        value = Access::Make(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64), -e, sign);
    }
    return true;
}

void ValidateStyles(NumberStyles styles) {
    constexpr int32_t defined = 0x3FF;
    auto bits = static_cast<int32_t>(styles);
    if ((bits & ~defined) != 0) throw ArgumentException("An undefined NumberStyles value is being used.", "style");
    if (Has(styles, NumberStyles::AllowHexSpecifier)) {
        throw ArgumentException("The number style AllowHexSpecifier is not supported on floating point data types.");
    }
}

enum class ParseStatus { Ok, Failed, Overflow };

ParseStatus TryParseCore(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& result) {
    ValidateStyles(styles);
    result = Decimal();
    ParsedNumber number;
    if (!ParseNumber(text, styles, info, number)) return ParseStatus::Failed;
    if (!NumberToDecimal(number, result)) {
        result = Decimal();
        return ParseStatus::Overflow;
    }
    return ParseStatus::Ok;
}

}  // namespace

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
    int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    *this = FromBinary(value, exponent, 15);
}

Decimal::Decimal(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    int exponent = static_cast<int>((bits >> 23) & 0xFF) - 126;
    *this = FromBinary(static_cast<double>(value), exponent, 7);
}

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
        b.Sub(a);
        a = b;
        negative = d2.m_negative;
    }
    Fit(a, scale);
    return Make(a, scale, negative);
}

Decimal Decimal::Subtract(const Decimal& d1, const Decimal& d2) { return Add(d1, Negate(d2)); }

Decimal Decimal::Multiply(const Decimal& d1, const Decimal& d2) {
    int scale = d1.m_scale + d2.m_scale;
    bool negative = d1.m_negative != d2.m_negative;
    // Two coefficients of 32 bits whose product needs more than 19 digits
    // dropped round to an unsigned zero of scale 0.
    if (d1.m_high == 0 && d1.m_low64 <= UINT32_MAX && d2.m_high == 0 && d2.m_low64 <= UINT32_MAX &&
        scale > MaxScale + 19) {
        return Decimal();
    }
    Wide product = Wide::Mul(Wide::Of(d1), Wide::Of(d2));
    Fit(product, scale);
    return Make(product, scale, negative);
}

Decimal Decimal::Divide(const Decimal& d1, const Decimal& d2) {
    if (d2.IsZero()) throw DivideByZeroException();
    bool negative = d1.m_negative != d2.m_negative;
    int naturalScale = d1.m_scale - d2.m_scale;
    int scale = std::max(naturalScale, 0);
    if (d1.IsZero()) return Access::Make(0, 0, scale, negative);

    Wide divisor = Wide::Of(d2);
    Wide numerator = Wide::Of(d1);
    numerator.MulPow10(scale - naturalScale);
    Wide quotient;
    Wide remainder;
    Wide::DivMod(numerator, divisor, quotient, remainder);
    if (remainder.IsZero()) {
        if (!quotient.Fits96()) ThrowDecimalOverflow();
        return Make(quotient, scale, negative);
    }

    // Inexact: as many digits as fit, from one digit beyond the widest scale.
    numerator = Wide::Of(d1);
    numerator.MulPow10(MaxScale + 1 - naturalScale);
    Wide::DivMod(numerator, divisor, quotient, remainder);
    scale = MaxScale + 1;
    Fit(quotient, scale, !remainder.IsZero());
    while (scale > 0) {
        Wide shorter = quotient;
        if (shorter.DivSmall(10) != 0) break;
        quotient = shorter;
        --scale;
    }
    return Make(quotient, scale, negative);
}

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
    return Make(remainder, scale, d1.m_negative);
}

Decimal Decimal::Negate(const Decimal& d) { return Decimal(d.m_low64, d.m_high, d.m_scale, !d.m_negative); }

int32_t Decimal::Compare(const Decimal& d1, const Decimal& d2) {
    int sign1 = d1.IsZero() ? 0 : d1.m_negative ? -1 : 1;
    int sign2 = d2.IsZero() ? 0 : d2.m_negative ? -1 : 1;
    if (sign1 != sign2) return sign1 < sign2 ? -1 : 1;
    if (sign1 == 0) return 0;
    int order = CompareMagnitude(d1, d2);
    return d1.m_negative ? -order : order;
}

Decimal Decimal::Round(const Decimal& d, int32_t decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > MaxScale) {
        throw ArgumentOutOfRangeException("decimals",
                                          "Decimal can only round to between 0 and 28 digits of precision.");
    }
    ValidateMode(mode);
    return RoundTo(d, decimals, mode);
}

Decimal Decimal::Round(const Decimal& d, MidpointRounding mode) { return Round(d, 0, mode); }
Decimal Decimal::Truncate(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToZero); }
Decimal Decimal::Floor(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToNegativeInfinity); }
Decimal Decimal::Ceiling(const Decimal& d) { return RoundTo(d, 0, MidpointRounding::ToPositiveInfinity); }

namespace {
template <class T>
T ToSigned(const Decimal& d, const char* message) {
    unsigned __int128 magnitude = TruncatedMagnitude(d);
    using U = std::make_unsigned_t<T>;
    const unsigned __int128 maxPositive = static_cast<U>(std::numeric_limits<T>::max());
    if (!d.IsNegative()) {
        if (magnitude <= maxPositive) return static_cast<T>(magnitude);
    } else if (magnitude <= maxPositive + 1) {
        return static_cast<T>(static_cast<U>(0) - static_cast<U>(magnitude));
    }
    throw OverflowException(message);
}

template <class T>
T ToUnsigned(const Decimal& d, const char* message) {
    unsigned __int128 magnitude = TruncatedMagnitude(d);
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
    double coefficient = static_cast<double>(d.m_low64) + static_cast<double>(d.m_high) * twoTo64;
    double result = coefficient / kDoublePow10[d.m_scale];
    return d.m_negative ? -result : result;
}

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
        case ParseStatus::Ok: return result;
        case ParseStatus::Overflow: ThrowDecimalOverflow();
        case ParseStatus::Failed: break;
    }
    throw FormatException("Input string was not in a correct format.");
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    return Parse(text, styles, culture.NumberFormat());
}

bool Decimal::TryParse(std::string_view text, Decimal& result) {
    return TryParse(text, NumberStyles::Number, Invariant(), result);
}

bool Decimal::TryParse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& result) {
    return TryParseCore(text, styles, info, result) == ParseStatus::Ok;
}

bool Decimal::TryParse(std::string_view text, NumberStyles styles, const CultureInfo& culture, Decimal& result) {
    return TryParse(text, styles, culture.NumberFormat(), result);
}

}  // namespace Runtime
