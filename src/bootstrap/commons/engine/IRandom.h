#pragma once
// The engine-bound random source, as feature code receives it.

#include <cstdint>

namespace Brask::Tezra::Commons::Stagebind {

class IRandom {
public:
    virtual ~IRandom() = default;
    // In [min, max).
    virtual int32_t Range(int32_t min, int32_t max) = 0;
    // In [min, maxInclusive].
    virtual float Range(float min, float maxInclusive) = 0;
};

}  // namespace Brask::Tezra::Commons::Stagebind
