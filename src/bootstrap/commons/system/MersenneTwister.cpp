#include "bootstrap/commons/system/MersenneTwister.h"

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::System {

namespace {

constexpr int M = 397;
constexpr uint32_t MatrixA = 0x9908B0DFu;
constexpr uint32_t UpperMask = 0x80000000u;
constexpr uint32_t LowerMask = 0x7FFFFFFFu;
constexpr double TwoPow53 = 9007199254740992.0;
constexpr double TwoPow53Minus1 = 9007199254740991.0;

int32_t MersenneTwisterClockSeed() { return SystemRandom().Next(); }

}  // namespace

MersenneTwister::MersenneTwister() : MersenneTwister(MersenneTwisterClockSeed()) {}

MersenneTwister::MersenneTwister(int32_t seed) {
    m_state[0] = static_cast<uint32_t>(seed);
    for (uint32_t i = 1; i < static_cast<uint32_t>(N); ++i) {
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
    }
    m_index = N;
}

void MersenneTwister::Twist() {
    for (int k = 0; k < N; ++k) {
        const uint32_t y = (m_state[k] & UpperMask) | (m_state[(k + 1) % N] & LowerMask);
        m_state[k] = m_state[(k + M) % N] ^ (y >> 1) ^ ((y & 1u) != 0 ? MatrixA : 0u);
    }
    m_index = 0;
}

uint32_t MersenneTwister::NextUInt32() {
    if (m_index >= N) Twist();
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t MersenneTwister::NextUInt32(uint32_t maxValue) {
    return static_cast<uint32_t>(NextUInt32() / (4294967295.0 / maxValue));
}

uint32_t MersenneTwister::NextUInt32(uint32_t minValue, uint32_t maxValue) {
    if (maxValue <= minValue) throw Runtime::ArgumentOutOfRangeException("minValue", "minValue must be below maxValue");
    return static_cast<uint32_t>(NextUInt32() / (4294967295.0 / (maxValue - minValue))) + minValue;
}

int32_t MersenneTwister::Next() { return Next(2147483647); }

int32_t MersenneTwister::Next(int32_t maxValue) {
    if (maxValue <= 1) {
        if (maxValue < 0) throw Runtime::ArgumentOutOfRangeException("maxValue", "maxValue must not be negative");
        return 0;
    }
    return static_cast<int32_t>(NextDouble() * maxValue);
}

int32_t MersenneTwister::Next(int32_t minValue, int32_t maxValue) {
    if (maxValue <= minValue) throw Runtime::ArgumentOutOfRangeException("minValue", "minValue must be below maxValue");
    // The width is taken in 64 bits: a range wider than int32 would wrap.
    const int64_t width = static_cast<int64_t>(maxValue) - minValue;
    if (width <= 2147483647) return Next(static_cast<int32_t>(width)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(NextDouble() * static_cast<double>(width)) + minValue);
}

void MersenneTwister::NextBytes(std::span<uint8_t> buffer) {
    for (uint8_t& byte : buffer) byte = static_cast<uint8_t>(Next(256));
}

double MersenneTwister::R53() {
    const uint32_t a = NextUInt32() >> 5;
    const uint32_t b = NextUInt32() >> 6;
    return a * 67108864.0 + b;
}

double MersenneTwister::NextDouble() { return R53() * (1.0 / TwoPow53); }

double MersenneTwister::NextDouble(bool includeOne) { return includeOne ? R53() / TwoPow53Minus1 : NextDouble(); }

double MersenneTwister::NextDoublePositive() { return (R53() + 0.5) / TwoPow53Minus1; }

}  // namespace Brask::Tezra::Commons::System
