#pragma once
// MT19937-64, the 64-bit Mersenne Twister, regenerating its 312 words once
// every 312 outputs. An unseeded core seeds itself with 5489 on first use.
// Not thread-safe.

#include <array>
#include <cstdint>

#include "commons/math/random/IMT19937.h"
#include "commons/math/random/MTBaseT.h"

namespace Brask::Commons::System::Math::Random {

class MT1993764T : public MTBaseT, public IMT1993764 {
public:
    static constexpr int32_t NN = 312;
    static constexpr int32_t MM = 156;
    static constexpr uint64_t MATRIX_A = 0xB5026F5AA96619E9ULL;
    static constexpr uint64_t UM = 0xFFFFFFFF80000000ULL;  // most significant 33 bits
    static constexpr uint64_t LM = 0x7FFFFFFFULL;          // least significant 31 bits
    static constexpr std::array<uint64_t, 2> Mag01 = {0ULL, MATRIX_A};

    MT1993764T() = default;

    void init_genrand64(uint64_t seed) override;
    uint64_t genrand64_int64() override;

private:
    std::array<uint64_t, NN> m_mt{};
    uint32_t m_mti = NN + 1;  // NN + 1: not seeded
};

}  // namespace Brask::Commons::System::Math::Random
