#pragma once
// The replaceable random source of the client's features. Tests give their
// own; the container gives a RandomAdapter over the platform's generator.

#include <cstdint>
#include <memory>

namespace Brask::Tezra::Commons::System {

class SystemRandom;

class IRandom {
public:
    virtual ~IRandom() = default;

    // In [0, 1).
    virtual double NextDouble() = 0;
    // In [0, maxValue).
    virtual int32_t Next(int32_t maxValue) = 0;
    // In [minValue, maxValue).
    virtual int32_t Next(int32_t minValue, int32_t maxValue) = 0;
    virtual void SetSeed(int32_t seed) = 0;
    // The generator behind the source (null for a source without one).
    virtual std::shared_ptr<SystemRandom> GetAdaptee() = 0;
};

}  // namespace Brask::Tezra::Commons::System
