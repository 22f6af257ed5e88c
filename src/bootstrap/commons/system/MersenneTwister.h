#pragma once
// The game's MT19937 generator: the reference 32-bit generator (init_genrand seeding from the
// seed's 32-bit pattern, the reference twist and tempering) with the general random operations on
// top. Doubles take 53 bits from two draws in order: r53 = (a >> 5) * 2^26 + (b >> 6). Integer
// ranges scale a double (truncate(NextDouble() * width)), unlike SystemRandom, so equal seeds give
// equal sequences here and in every peer that reads the seeded level construction.
//
// Not thread-safe: one generator belongs to one thread at a time.

#include <array>
#include <cstdint>
#include <span>

namespace Brask::Tezra::Commons::System {

class MersenneTwister {
public:
    // Seeded with one Next() of a clock-seeded SystemRandom.
    MersenneTwister();
    explicit MersenneTwister(int32_t seed);
    virtual ~MersenneTwister() = default;

    // One reference draw.
    virtual uint32_t NextUInt32();
    // truncate(draw / (4294967295.0 / maxValue)).
    virtual uint32_t NextUInt32(uint32_t maxValue);
    // The same over maxValue - minValue, plus minValue; ArgumentOutOfRangeException when maxValue
    // is not above minValue.
    virtual uint32_t NextUInt32(uint32_t minValue, uint32_t maxValue);

    // Next(2147483647).
    virtual int32_t Next();
    // 0 for 0 and 1 (no draw); ArgumentOutOfRangeException when negative; else
    // truncate(NextDouble() * maxValue).
    virtual int32_t Next(int32_t maxValue);
    // In [minValue, maxValue); ArgumentOutOfRangeException when maxValue is not above minValue.
    virtual int32_t Next(int32_t minValue, int32_t maxValue);
    // Each byte in order is Next(256).
    virtual void NextBytes(std::span<uint8_t> buffer);

    // r53 * 2^-53, in [0, 1).
    virtual double NextDouble();
    // With includeOne r53 / (2^53 - 1), in [0, 1]; else NextDouble().
    double NextDouble(bool includeOne);
    // (r53 + 0.5) / (2^53 - 1), in (0, 1).
    double NextDoublePositive();
    float NextFloat() { return static_cast<float>(NextDouble()); }
    float NextSingle() { return static_cast<float>(NextDouble()); }
    float NextSingle(bool includeOne) { return static_cast<float>(NextDouble(includeOne)); }
    float NextSinglePositive() { return static_cast<float>(NextDoublePositive()); }

private:
    static constexpr int N = 624;

    void Twist();
    double R53();

    std::array<uint32_t, N> m_state{};
    uint16_t m_index = N;
};

}  // namespace Brask::Tezra::Commons::System
