/*
 * Works on raw 64-bit values whose upper half is the signed integer part and whose lower 32 bits
 * are the fraction; the masks and the 0x80000000 half depend on that split. Pow chains Log2,
 * SafeMul and Pow2, and Ln scales the result of Log2. The Safe forms compute a wrapped result
 * first and then inspect sign bits to decide whether to saturate. Ceiling and Round build on Floor
 * and use SafeAdd where adding One could pass the top of the range. No function keeps state
 * between calls.
 */
#include "commons/math/FixedPointExtensions.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System::Math {

namespace {

constexpr uint64_t kFixedPointExtensionsSignBit = 0x8000000000000000ULL;
constexpr uint64_t kFractionMask = 0xFFFFFFFFULL;
constexpr int64_t kIntegerMask = static_cast<int64_t>(0xFFFFFFFF00000000ULL);

// Adds in uint64_t, where overflow wraps modulo 2^64. The same sum in int64_t would be undefined
// behaviour on overflow, and SafeAdd and AddOverflowHelper need the wrapped bits for their sign
// tests.
int64_t WrappingAdd(int64_t x, int64_t y) {
    return static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
}

bool SignBitSet(int64_t value) { return (static_cast<uint64_t>(value) & kFixedPointExtensionsSignBit) != 0; }

FixedPoint Clamp(int64_t raw) { return FixedPoint::FromRawInternal(raw); }

}  // namespace

// The special cases come first because Log2 refuses zero, and their order makes Zero to the power
// Zero equal One. Otherwise, for 8^2, Log2 gives 3, SafeMul gives 6 and Pow2 gives 64. SafeMul
// keeps a huge exponent from wrapping to a small one.
FixedPoint FixedPointExtensions::Pow(FixedPoint b, FixedPoint exp) {
    if (b == FixedPoint::One || exp == FixedPoint::Zero) return FixedPoint::One;
    if (b == FixedPoint::Zero) {
        if (exp > FixedPoint::Zero) return FixedPoint::Zero;
        throw Runtime::DivideByZeroException();
    }
    return Pow2(SafeMul(exp, Log2(b)));
}

FixedPoint FixedPointExtensions::Log2(FixedPoint x) {
    if (x.RawValue() <= 0) throw Runtime::ArgumentOutOfRangeException("x", "Non-positive value passed to Ln");

    // Bring x into [1, 2), counting the binary exponent into y.
    int64_t rawX = x.RawValue();
    int64_t y = 0;
    // The check for a positive value is what lets this loop end, since doubling zero would never
    // reach One. The smallest input, raw 1, is doubled 32 times and leaves y at -32.
    while (rawX < FixedPoint::OneAsRaw) {
        rawX <<= 1;
        y -= FixedPoint::OneAsRaw;
    }
    while (rawX >= FixedPoint::Two.RawValue()) {
        rawX = static_cast<int64_t>(static_cast<uint64_t>(rawX) >> 1);
        y += FixedPoint::OneAsRaw;
    }

    // Each squaring of z in [1, 2) yields one fraction bit of the logarithm.
    FixedPoint z = Clamp(rawX);
    int64_t b = 1LL << (FixedPoint::FractionalParts - 1);
    for (int32_t i = 0; i < FixedPoint::FractionalParts; ++i) {
        // Squaring z doubles its logarithm, so reaching 2 means the next fraction bit is 1, and
        // halving brings z back into [1, 2). For 1.5 the first square, 2.25, sets the 0.5 bit and
        // leaves 1.125; the next, about 1.27, leaves the 0.25 bit clear.
        z = z * z;
        if (z.RawValue() >= FixedPoint::Two.RawValue()) {
            z = Clamp(z.RawValue() >> 1);
            y += b;
        }
        b >>= 1;
    }
    return Clamp(y);
}

// Multiplies by halves and adds four partial products aligned to the raw scale. For 1.5 × 2.5 they
// are 0.25 (lolo), 1 (lohi), 0.5 (hilo) and 2 (hihi), together 3.75. The sum may wrap, so the
// tests after it must all run before it can be returned.
FixedPoint FixedPointExtensions::SafeMul(FixedPoint x, FixedPoint y) {
    const int64_t xl = x.RawValue();
    const int64_t yl = y.RawValue();
    const uint64_t xlo = static_cast<uint64_t>(xl) & kFractionMask;
    const int64_t xhi = xl >> FixedPoint::FractionalParts;
    const uint64_t ylo = static_cast<uint64_t>(yl) & kFractionMask;
    const int64_t yhi = yl >> FixedPoint::FractionalParts;

    // Every factor is at most 32 bits (signed halves within ±2^31), so no product overflows.
    const uint64_t lolo = xlo * ylo;
    const int64_t lohi = static_cast<int64_t>(xlo) * yhi;
    const int64_t hilo = xhi * static_cast<int64_t>(ylo);
    const int64_t hihi = xhi * yhi;

    const auto loResult = static_cast<int64_t>(lolo >> FixedPoint::FractionalParts);
    const int64_t hiResult = static_cast<int64_t>(static_cast<uint64_t>(hihi) << FixedPoint::FractionalParts);

    bool overflow = false;
    int64_t sum = AddOverflowHelper(loResult, lohi, overflow);
    sum = AddOverflowHelper(sum, hilo, overflow);
    sum = AddOverflowHelper(sum, hiResult, overflow);

    const bool opSignsEqual = !SignBitSet(xl ^ yl);
    if (opSignsEqual) {
        // The overflow flag counts only for positive operands, where no partial product is
        // negative. With two negative operands the middle products are negative, and a correct sum
        // can set the flag too.
        if (sum < 0 || (overflow && xl > 0)) return FixedPoint::MaxValue;
    } else if (sum > 0) {
        return FixedPoint::MinValue;
    }

    // Bits of the product above 64 must all copy the sign.
    const int64_t topCarry = hihi >> FixedPoint::FractionalParts;
    // Catches products whose wrapped sum looks harmless: 65536 × 65536 has hihi = 2^32, which
    // shifts out completely and leaves sum 0, but topCarry is 1.
    if (topCarry != 0 && topCarry != -1) return opSignsEqual ? FixedPoint::MaxValue : FixedPoint::MinValue;

    if (!opSignsEqual) {
        const int64_t posOp = xl > yl ? xl : yl;
        const int64_t negOp = xl > yl ? yl : xl;
        // When both magnitudes exceed One, the product must lie below the negative operand. -65536
        // × 65536 passes the earlier tests with sum 0 and topCarry -1, and is caught here.
        if (sum > negOp && negOp < -FixedPoint::OneAsRaw && posOp > FixedPoint::OneAsRaw) return FixedPoint::MinValue;
    }
    return Clamp(sum);
}

FixedPoint FixedPointExtensions::Pow2(FixedPoint x) {
    if (x == FixedPoint::Zero) return FixedPoint::One;

    const bool neg = x < FixedPoint::Zero;
    // Works on the magnitude and takes the reciprocal at the end, so that the integer part k can
    // serve as a left shift count.
    if (neg) x = -x;
    if (x == FixedPoint::One) return neg ? FixedPoint::One / FixedPoint::Two : FixedPoint::Two;
    if (x >= FixedPoint::Log2Max) return neg ? FixedPoint::One / FixedPoint::MaxValue : FixedPoint::MaxValue;
    if (x <= FixedPoint::Log2Min) return neg ? FixedPoint::MaxValue : FixedPoint::Zero;

    // 2^x = 2^k · e^(frac·ln 2), the second factor by its power series.
    const auto k = static_cast<int64_t>(Floor(x));
    const FixedPoint frac = Clamp(static_cast<int64_t>(static_cast<uint64_t>(x.RawValue()) & kFractionMask));
    FixedPoint result = FixedPoint::One;
    FixedPoint term = FixedPoint::One;
    int64_t i = 1;
    while (term.RawValue() != 0) {
        // Each term is the previous one times frac·ln 2 / i, a factor below 0.7, so it shrinks to
        // raw 0 and ends the loop. For x = 2.5 the terms 0.3466, 0.0601, 0.0069 and so on bring
        // result to about 1.4142, and the shift by k = 2 gives about 5.657. That shift also
        // multiplies the rounding error of the series by 2^k.
        term = ((frac * term) * FixedPoint::Ln2) / FixedPoint::FromInt64(i);
        result = result + term;
        ++i;
    }

    result = Clamp(static_cast<int64_t>(static_cast<uint64_t>(result.RawValue()) << k));
    if (neg) result = FixedPoint::One / result;
    return Normalize(result);
}

FixedPoint FixedPointExtensions::Ln(FixedPoint x) { return Log2(x) * FixedPoint::Ln2; }

int32_t FixedPointExtensions::Sign(FixedPoint value) {
    return value.RawValue() < 0 ? -1 : value.RawValue() > 0 ? 1 : 0;
}

FixedPoint FixedPointExtensions::Abs(FixedPoint value) {
    if (value == FixedPoint::MinValue) return FixedPoint::MaxValue;
    // Negating through uint64_t is defined even for INT64_MIN, where signed negation would
    // overflow.
    const int64_t raw = value.RawValue();
    // The magnitude of a raw value below MinValue exceeds MaxValue, so clamping it in unsigned is enough.
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    return magnitude > static_cast<uint64_t>(FixedPoint::MaxValue.RawValue()) ? FixedPoint::MaxValue
                                                                              : Clamp(static_cast<int64_t>(magnitude));
}

FixedPoint FixedPointExtensions::Floor(FixedPoint value) { return Clamp(value.RawValue() & kIntegerMask); }

FixedPoint FixedPointExtensions::Ceiling(FixedPoint value) {
    const bool hasFraction = (static_cast<uint64_t>(value.RawValue()) & kFractionMask) != 0;
    return hasFraction ? SafeAdd(Floor(value), FixedPoint::One) : value;
}

FixedPoint FixedPointExtensions::SafeAdd(FixedPoint x, FixedPoint y) {
    const int64_t xl = x.RawValue();
    const int64_t yl = y.RawValue();
    const int64_t sum = WrappingAdd(xl, yl);
    // Operands of one sign whose sum has the other sign overflowed.
    if (!SignBitSet(xl ^ yl) && SignBitSet(xl ^ sum)) return xl > 0 ? FixedPoint::MaxValue : FixedPoint::MinValue;
    return Clamp(sum);
}

// The lowest integer bit of the floor decides a tie: 2.5 stays at 2, 3.5 goes to 4, and -2.5,
// whose floor is the odd -3, goes to -2.
FixedPoint FixedPointExtensions::Round(FixedPoint value) {
    const FixedPoint floor = Floor(value);
    const uint64_t fraction = static_cast<uint64_t>(value.RawValue()) & kFractionMask;
    if (fraction < 0x80000000ULL) return floor;
    if (fraction > 0x80000000ULL) return SafeAdd(floor, FixedPoint::One);
    // A half goes to the even neighbour.
    return (floor.RawValue() & FixedPoint::OneAsRaw) == 0 ? floor : floor + FixedPoint::One;
}

FixedPoint FixedPointExtensions::SafeSub(FixedPoint x, FixedPoint y) {
    const int64_t xl = x.RawValue();
    const int64_t yl = y.RawValue();
    const auto diff = static_cast<int64_t>(static_cast<uint64_t>(xl) - static_cast<uint64_t>(yl));
    // Operands of different signs whose difference changed the sign of x overflowed.
    if (SignBitSet(xl ^ yl) && SignBitSet(xl ^ diff)) return xl < 0 ? FixedPoint::MinValue : FixedPoint::MaxValue;
    return Clamp(diff);
}

FixedPoint FixedPointExtensions::BitwiseMod(FixedPoint x, FixedPoint y) {
    const int64_t divisor = y.RawValue();
    // Returning early avoids INT64_MIN % -1, which is undefined in C++; a remainder by raw -1 is
    // zero anyway.
    if (divisor == -1) return FixedPoint::Zero;
    if (divisor == 0) return Normalize(x);
    return Clamp(x.RawValue() % divisor);
}

// Finds the integer root of raw · 2^32, which is the raw form of the root. For 4, raw 2^34, the
// first pass gives 2^17 with no remainder; scaled to 2^49 and halved 16 times in the second pass,
// it ends at 2^33, the raw form of 2. For zero, bit drops to 0 and the result stays 0.
FixedPoint FixedPointExtensions::Sqrt(FixedPoint x) {
    if (x.RawValue() < 0) throw Runtime::ArgumentOutOfRangeException("x", "Negative value passed to Sqrt");

    auto num = static_cast<uint64_t>(x.RawValue());
    uint64_t result = 0;
    uint64_t bit = 1ULL << 62;
    while (bit > num) bit >>= 2;

    // Two passes of the digit-by-digit method: the integer half, then the
    // fraction with the remainder scaled by 2^32.
    for (int pass = 0; pass < 2; ++pass) {
        while (bit != 0) {
            if (num >= result + bit) {
                num -= result + bit;
                result = (result >> 1) + bit;
            } else {
                result >>= 1;
            }
            bit >>= 2;
        }
        if (pass == 0) {
            if (num > (1ULL << 32) - 1) {
                // The remainder would not survive the shift: carry half a unit instead.
                num -= result;
                num = (num << 32) - 0x80000000ULL;
                result = (result << 32) + 0x80000000ULL;
            } else {
                num <<= 32;
                result <<= 32;
            }
            bit = 1ULL << 30;
        }
    }
    // A remainder larger than the root means the value lies past the midpoint to the next root. In
    // plain integers, 3 has root 1 and remainder 2, so it rounds up to 2.
    if (num > result) ++result;
    return Clamp(static_cast<int64_t>(result));
}

FixedPoint FixedPointExtensions::Normalize(FixedPoint f) { return Clamp(f.RawValue()); }

// x ^ y ^ sum exposes the carry into the sign bit, which alone does not prove overflow: -1 + 1
// sets the flag although 0 is correct. Callers must weigh it together with the operand signs, as
// SafeMul does.
int64_t FixedPointExtensions::AddOverflowHelper(int64_t x, int64_t y, bool& overflow) {
    const int64_t sum = WrappingAdd(x, y);
    overflow |= SignBitSet(x ^ y ^ sum);
    return sum;
}

}  // namespace Brask::Commons::System::Math
