#pragma once
// MT19937, the 32-bit Mersenne Twister, regenerating its 624 words in place
// once every 624 outputs. An unseeded core seeds itself with 5489 on first
// use. Not thread-safe.

#include <array>
#include <cstdint>

#include "commons/math/random/IMT19937.h"
#include "commons/math/random/MTBaseT.h"

namespace Brask::Commons::System::Math::Random {

class MT19937ArCokOptT : public MTBaseT, public IMT19937 {
public:
    static constexpr int32_t N = 624;
    static constexpr int32_t M = 397;
    static constexpr uint32_t MATRIX_A = 0x9908B0DFu;
    static constexpr uint32_t UMASK = 0x80000000u;
    static constexpr uint32_t LMASK = 0x7FFFFFFFu;
    static constexpr std::array<uint32_t, 2> Mag01 = {0u, MATRIX_A};

    MT19937ArCokOptT() = default;

    void init_genrand(uint32_t seed) override;
    uint32_t genrand_int32() override;

    static constexpr uint32_t Mixbits(uint32_t u, uint32_t v) { return (u & UMASK) | (v & LMASK); }
    static constexpr uint32_t Twist(uint32_t u, uint32_t v) { return (Mixbits(u, v) >> 1) ^ Mag01[v & 1u]; }

private:
    void NextState();

    std::array<uint32_t, N> m_mt{};
    int32_t m_left = 1;
    int32_t m_initf = 0;  // 1 once seeded
    uint32_t m_next = 0;  // index of the next word to temper
};

}  // namespace Brask::Commons::System::Math::Random
