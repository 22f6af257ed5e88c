#include "bootstrap/commons/system/SystemRandom.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::System {

namespace {

constexpr int32_t Big = std::numeric_limits<int32_t>::max();

// The generator runs in the platform's unchecked 32-bit arithmetic: the seed
// int32 minimum starts from a negative word, and the differences of its
// words wrap as the platform's do.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t SeedBase = 161803398;

int32_t SystemRandomClockSeed() {
    static std::atomic<uint32_t> s_made{0};
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // The golden-ratio step spreads the seeds of generators made together.
    const uint32_t offset = s_made.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B9u;
    return static_cast<int32_t>(static_cast<uint32_t>(ms) + offset);
}

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(SystemRandomClockSeed()) {}

SystemRandom::SystemRandom(int32_t seed) {
    // The words are filled in a scattered order (21 * i mod 55) from a
    // Fibonacci-like difference sequence, then stirred four times.
    const int32_t magnitude = seed == std::numeric_limits<int32_t>::min() ? Big : std::abs(seed);
    int32_t mj = SeedBase - magnitude;
    m_seedArray[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i) {
        const int32_t ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk = WrappingAdd(mk, Big);
        mj = m_seedArray[ii];
    }
    for (int32_t k = 1; k < 5; ++k) {
        for (int32_t i = 1; i < 56; ++i) {
            m_seedArray[i] = WrappingSub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] = WrappingAdd(m_seedArray[i], Big);
        }
    }
    m_next = 0;
    m_nextPrime = 21;
}

int32_t SystemRandom::InternalSample() {
    int32_t next = m_next + 1;
    if (next >= 56) next = 1;
    int32_t nextPrime = m_nextPrime + 1;
    if (nextPrime >= 56) nextPrime = 1;
    int32_t value = WrappingSub(m_seedArray[next], m_seedArray[nextPrime]);
    if (value == Big) --value;
    if (value < 0) value = WrappingAdd(value, Big);
    m_seedArray[next] = value;
    m_next = next;
    m_nextPrime = nextPrime;
    return value;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / Big); }

double SystemRandom::SampleForLargeRange() {
    // One sample gives only 31 bits; a second one chooses the sign so that
    // the whole 32-bit span is reached.
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += Big - 1;
    d /= 2.0 * static_cast<uint32_t>(Big) - 1;
    return d;
}

int32_t SystemRandom::Next() { return InternalSample(); }

int32_t SystemRandom::Next(int32_t maxValue) {
    if (maxValue < 0) throw Runtime::ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        throw Runtime::ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= Big) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

}  // namespace Brask::Tezra::Commons::System
