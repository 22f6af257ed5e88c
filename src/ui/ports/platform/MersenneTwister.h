#pragma once
// The platform services' MT19937 generator as the UI's random object uses it. A stand-in until the
// platform services subsystem brings its own; it runs on the commons' MT19937 core.
//
// Not thread-safe: one generator belongs to one thread at a time.

#include <cstdint>
#include <memory>
#include <span>

namespace Brask::Commons::System::Math::Random {
class MT19937ArCokOptT;
}

namespace Brask::Tezra::Platform {

class MersenneTwister {
public:
    // Seeded from the clock.
    MersenneTwister();
    explicit MersenneTwister(int32_t seed);
    ~MersenneTwister();
    MersenneTwister(const MersenneTwister&) = delete;
    MersenneTwister& operator=(const MersenneTwister&) = delete;

    // In [0, 2147483647].
    int32_t Next();
    // In [0, maxValue); ArgumentOutOfRangeException for a negative maxValue.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue); ArgumentOutOfRangeException when minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    void NextBytes(std::span<uint8_t> buffer);
    // In [0, 1).
    double NextDouble();

private:
    std::unique_ptr<Brask::Commons::System::Math::Random::MT19937ArCokOptT> m_core;
};

}  // namespace Brask::Tezra::Platform
