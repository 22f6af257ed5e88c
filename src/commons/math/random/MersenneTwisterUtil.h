#pragma once
// The range and double formulas shared by the generators: a 32-bit draw r is
// mapped onto [min, max) by scaling (min + ((r × width) >> 32)), a 64-bit draw
// by remainder (min + r mod width). Thread-safe, no state.

#include <cstdint>

namespace Brask::Commons::System::Math::Random {

class MersenneTwisterUtil {
public:
    // minValue + ((r × (maxValue − minValue)) >> 32); Validate first.
    static int32_t Next(int32_t minValue, int32_t maxValue, uint32_t r);
    // ArgumentOutOfRangeException on "minValue" ("minValue can not be bigger
    // than maxValue") when maxValue < minValue.
    static void Validate(int32_t minValue, int32_t maxValue);
    // minValue + (r mod w), w the unsigned width (1 for equal bounds, so the
    // result is minValue); the whole 64-bit range is allowed. Validates as above.
    static int64_t Next(int64_t minValue, int64_t maxValue, uint64_t r);
    // x × 2^-32: [0, 1) with 32-bit resolution.
    static double UInt32ToDouble(uint32_t x);
    // (x >> 11) × 2^-53: [0, 1) with 53-bit resolution.
    static double UInt64ToDouble(uint64_t x);
};

}  // namespace Brask::Commons::System::Math::Random
