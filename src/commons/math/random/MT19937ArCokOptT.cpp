/*
 * A countdown, not the index, decides when the state is regenerated.
 */
#include "commons/math/random/MT19937ArCokOptT.h"

namespace Brask::Commons::System::Math::Random {

void MT19937ArCokOptT::init_genrand(uint32_t seed) {
    m_mt[0] = seed;
    for (uint32_t j = 1; j < static_cast<uint32_t>(N); ++j) {
        m_mt[j] = 1812433253u * (m_mt[j - 1] ^ (m_mt[j - 1] >> 30)) + j;
    }
    // One left, so the pre-decrement of the next draw reaches zero and regenerates the state
    // before any raw seed word is read.
    m_left = 1;
    m_initf = 1;
}

void MT19937ArCokOptT::NextState() {
    if (m_initf == 0) init_genrand(5489u);
    // The triggering draw has already decremented, so 623 more draws follow before the count
    // reaches zero again.
    m_left = N;
    m_next = 0;
    int32_t j = 0;
    for (; j < N - M; ++j) m_mt[j] = m_mt[j + M] ^ Twist(m_mt[j], m_mt[j + 1]);
    for (; j < N - 1; ++j) m_mt[j] = m_mt[j + M - N] ^ Twist(m_mt[j], m_mt[j + 1]);
    m_mt[N - 1] = m_mt[M - 1] ^ Twist(m_mt[N - 1], m_mt[0]);
}

uint32_t MT19937ArCokOptT::genrand_int32() {
    if (--m_left == 0) NextState();
    uint32_t y = m_mt[m_next++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace Brask::Commons::System::Math::Random
