#pragma once
// The platform's general pseudo-random generator: Knuth's subtractive
// generator over 55 words, seeded from a 32-bit number. The same seed gives
// the same sequence on every device and every run, as the platform's
// generator of that seed does. The default constructor seeds from the
// millisecond clock, offset by a process-wide count of such generators, so
// that two made within one millisecond do not draw the same sequence.
//
// Not thread-safe: one generator belongs to one thread at a time.

#include <array>
#include <cstdint>

namespace Brask::Tezra::Commons::System {

class SystemRandom {
public:
    // Seeded from the clock (see above). Any thread may construct one.
    SystemRandom();
    explicit SystemRandom(int32_t seed);

    // In [0, 2147483647).
    int32_t Next();
    // In [0, maxValue); 0 when maxValue is 0. ArgumentOutOfRangeException for
    // a negative maxValue.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue); minValue when they are equal.
    // ArgumentOutOfRangeException when minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // In [0, 1).
    double NextDouble();

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int32_t, 56> m_seedArray{};
    int32_t m_next = 0;
    int32_t m_nextPrime = 21;
};

}  // namespace Brask::Tezra::Commons::System
