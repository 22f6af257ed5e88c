/*
 * Draws every number from one core as 32-bit words, so the same seed and the same calls in the
 * same order repeat the sequence. Adding or removing a draw shifts all later results.
 */
#include "ui/ports/platform/MersenneTwister.h"

#include <chrono>

#include "commons/math/random/MT19937ArCokOptT.h"
#include "commons/math/random/MersenneTwisterUtil.h"

namespace Brask::Tezra::Platform {

namespace Random = Brask::Commons::System::Math::Random;

namespace {

int32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // Folds the high half of the tick count into the low half, which is what the cast keeps.
    return static_cast<int32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

MersenneTwister::MersenneTwister() : MersenneTwister(ClockSeed()) {}

MersenneTwister::MersenneTwister(int32_t seed) : m_core(std::make_unique<Random::MT19937ArCokOptT>()) {
    m_core->init_genrand(static_cast<uint32_t>(seed));
}

MersenneTwister::~MersenneTwister() = default;

// Dropping one bit keeps the result non-negative: 0xFFFFFFFF becomes 2147483647.
int32_t MersenneTwister::Next() { return static_cast<int32_t>(m_core->genrand_int32() >> 1); }

int32_t MersenneTwister::Next(int32_t maxValue) { return Next(0, maxValue); }

int32_t MersenneTwister::Next(int32_t minValue, int32_t maxValue) {
    // Checked before drawing, so a rejected range uses up no word.
    Random::MersenneTwisterUtil::Validate(minValue, maxValue);
    return Random::MersenneTwisterUtil::Next(minValue, maxValue, m_core->genrand_int32());
}

void MersenneTwister::NextBytes(std::span<uint8_t> buffer) {
    size_t i = 0;
    while (i < buffer.size()) {
        uint32_t word = m_core->genrand_int32();
        // Low byte first: 0x04030201 is written as 1, 2, 3, 4. A 5-byte buffer draws two words and
        // discards three bytes of the second.
        for (int b = 0; b < 4 && i < buffer.size(); ++b, ++i, word >>= 8) buffer[i] = static_cast<uint8_t>(word);
    }
}

double MersenneTwister::NextDouble() { return Random::MersenneTwisterUtil::UInt32ToDouble(m_core->genrand_int32()); }

}  // namespace Brask::Tezra::Platform
