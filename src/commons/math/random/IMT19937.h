#pragma once
// The two Mersenne Twister cores: 32-bit MT19937 and 64-bit MT19937-64, each
// with the reference initialisation by one seed and the standard tempering.

#include <cstdint>

namespace Brask::Commons::System::Math::Random {

class IMT19937 {
public:
    virtual ~IMT19937() = default;
    virtual void init_genrand(uint32_t seed) = 0;
    virtual uint32_t genrand_int32() = 0;
};

class IMT1993764 {
public:
    virtual ~IMT1993764() = default;
    virtual void init_genrand64(uint64_t seed) = 0;
    virtual uint64_t genrand64_int64() = 0;
};

}  // namespace Brask::Commons::System::Math::Random
