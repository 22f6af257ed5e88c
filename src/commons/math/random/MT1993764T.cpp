/*
 * Seeding fills the whole state and marks it as used up, so the first draw regenerates all words
 * in place before one is handed out. Later draws temper one stored word each until the index
 * reaches NN again.
 */
#include "commons/math/random/MT1993764T.h"

namespace Brask::Commons::System::Math::Random {

void MT1993764T::init_genrand64(uint64_t seed) {
    m_mt[0] = seed;
    for (uint32_t i = 1; i < static_cast<uint32_t>(NN); ++i) {
        m_mt[i] = 6364136223846793005ULL * (m_mt[i - 1] ^ (m_mt[i - 1] >> 62)) + i;
    }
    m_mti = NN;
}

uint64_t MT1993764T::genrand64_int64() {
    if (m_mti >= static_cast<uint32_t>(NN)) {
        if (m_mti == static_cast<uint32_t>(NN) + 1) init_genrand64(5489ULL);
        int32_t i = 0;
        uint64_t x;
        for (; i < NN - MM; ++i) {
            x = (m_mt[i] & UM) | (m_mt[i + 1] & LM);
            m_mt[i] = m_mt[i + MM] ^ (x >> 1) ^ Mag01[x & 1ULL];
        }
        // MM - NN is negative, so the partner is now a word already renewed in this pass: i = 156
        // reads index 0.
        for (; i < NN - 1; ++i) {
            x = (m_mt[i] & UM) | (m_mt[i + 1] & LM);
            m_mt[i] = m_mt[i + (MM - NN)] ^ (x >> 1) ^ Mag01[x & 1ULL];
        }
        x = (m_mt[NN - 1] & UM) | (m_mt[0] & LM);
        m_mt[NN - 1] = m_mt[MM - 1] ^ (x >> 1) ^ Mag01[x & 1ULL];
        m_mti = 0;
    }
    uint64_t x = m_mt[m_mti++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

}  // namespace Brask::Commons::System::Math::Random
