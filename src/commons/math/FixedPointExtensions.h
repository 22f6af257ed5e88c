#pragma once
// Functions of FixedPoint values and the overflow-checked ("safe") forms of
// its operators, all in 64-bit integer arithmetic so that every device gets
// the same bits. Results are clamped into MinValue..MaxValue. Thread-safe, no
// state.

#include <cstdint>

#include "commons/math/FixedPoint.h"

namespace Brask::Commons::System::Math {

class FixedPointExtensions {
public:
    // b^exp as Pow2(exp × Log2(b)); b = One or exp = Zero gives One, b = Zero
    // gives Zero for a positive exp and DivideByZeroException for a negative
    // one; a negative b fails in Log2.
    static FixedPoint Pow(FixedPoint b, FixedPoint exp);
    // Binary logarithm by repeated squaring. A value ≤ 0 raises
    // ArgumentOutOfRangeException on "x" ("Non-positive value passed to Ln").
    static FixedPoint Log2(FixedPoint x);
    // x × y, saturating at MaxValue or MinValue where the true product is beyond.
    static FixedPoint SafeMul(FixedPoint x, FixedPoint y);
    // 2^x by its power series.
    static FixedPoint Pow2(FixedPoint x);
    // Log2(x) × Ln2; the errors of Log2.
    static FixedPoint Ln(FixedPoint x);
    // -1, 0 or 1.
    static int32_t Sign(FixedPoint value);
    // MaxValue for MinValue.
    static FixedPoint Abs(FixedPoint value);
    // The fraction dropped toward negative infinity.
    static FixedPoint Floor(FixedPoint value);
    static FixedPoint Ceiling(FixedPoint value);
    // x + y, saturating instead of wrapping.
    static FixedPoint SafeAdd(FixedPoint x, FixedPoint y);
    // To the nearest integer, halves to even.
    static FixedPoint Round(FixedPoint value);
    // x − y, saturating instead of wrapping.
    static FixedPoint SafeSub(FixedPoint x, FixedPoint y);
    // The remainder of the truncated raw quotient (sign of x); a divisor of raw
    // −1 gives Zero and a divisor of Zero gives x.
    static FixedPoint BitwiseMod(FixedPoint x, FixedPoint y);
    // Digit-by-digit square root, rounded to the nearest raw unit. A negative
    // value raises ArgumentOutOfRangeException on "x" ("Negative value passed
    // to Sqrt").
    static FixedPoint Sqrt(FixedPoint x);
    // The value clamped into MinValue..MaxValue.
    static FixedPoint Normalize(FixedPoint f);
    // x + y wrapping; sets `overflow` when the sign bit of x ^ y ^ (x + y) is
    // set, and never clears it.
    static int64_t AddOverflowHelper(int64_t x, int64_t y, bool& overflow);
};

}  // namespace Brask::Commons::System::Math
