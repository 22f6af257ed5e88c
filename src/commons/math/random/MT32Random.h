#pragma once
// A 32-bit seeded generator over an MT19937 core T (MT19937ArCokOptT in the
// system), seeded at construction with init_genrand(seed). Not thread-safe.

#include <cstdint>
#include <type_traits>

#include "commons/math/random/IMT19937.h"
#include "commons/math/random/RandomBase.h"

namespace Brask::Commons::System::Math::Random {

template <class T>
class MT32Random : public RandomBase32 {
    static_assert(std::is_base_of_v<IMT19937, T> && std::is_default_constructible_v<T>);

public:
    explicit MT32Random(uint32_t seed) : m_seed(seed) { m_mt.init_genrand(seed); }

    uint32_t Seed() const override { return m_seed; }

protected:
    uint32_t GenerateUInt32() override { return m_mt.genrand_int32(); }

private:
    T m_mt;
    uint32_t m_seed;
};

}  // namespace Brask::Commons::System::Math::Random
