#pragma once
// A 64-bit seeded generator over an MT19937-64 core T (MT1993764T in the
// system), seeded at construction with init_genrand64 of the seed widened
// with zeros. Not thread-safe.

#include <cstdint>
#include <type_traits>

#include "commons/math/random/IMT19937.h"
#include "commons/math/random/RandomBase.h"

namespace Brask::Commons::System::Math::Random {

template <class T>
class MT64Random : public RandomBase64 {
    static_assert(std::is_base_of_v<IMT1993764, T> && std::is_default_constructible_v<T>);

public:
    explicit MT64Random(uint32_t seed) : m_seed(seed) { m_mt.init_genrand64(static_cast<uint64_t>(seed)); }

    uint32_t Seed() const override { return m_seed; }

protected:
    uint64_t GenerateUInt64() override { return m_mt.genrand64_int64(); }

private:
    T m_mt;
    uint32_t m_seed;
};

}  // namespace Brask::Commons::System::Math::Random
