#pragma once
// A reproducible pseudo-random generator: the same seed gives the same
// sequence on every device. Not thread-safe: one caller at a time.

#include <cstdint>
#include <span>

#include "commons/math/FixedPoint.h"

namespace Brask::Commons::System::Math::Random {

class IRandom {
public:
    virtual ~IRandom() = default;

    // In [0, 2^31 − 2].
    virtual int32_t Next() = 0;
    // In [0, maxValue); 0 for maxValue 0. A negative maxValue raises
    // ArgumentOutOfRangeException on "minValue" after the draw.
    virtual int32_t Next(int32_t maxValue) = 0;
    // In [minValue, maxValue); equal bounds give minValue without drawing.
    // maxValue < minValue raises ArgumentOutOfRangeException on "minValue"
    // ("minValue can not be bigger than maxValue") after the draw.
    virtual int32_t Next(int32_t minValue, int32_t maxValue) = 0;
    virtual int64_t Next(int64_t minValue, int64_t maxValue) = 0;
    // A raw value in [minValue.raw, maxValue.raw); equal bounds give minValue.
    virtual FixedPoint Next(FixedPoint minValue, FixedPoint maxValue) = 0;
    virtual void NextBytes(std::span<uint8_t> buffer) = 0;
    // In [0, 1).
    virtual double NextDouble() = 0;
    virtual uint32_t Seed() const = 0;
};

}  // namespace Brask::Commons::System::Math::Random
