#pragma once
// Fresh seeds for generators that were given none.

#include <cstdint>

namespace Brask::Commons::System::Math::Random {

class ISeedGenerator {
public:
    virtual ~ISeedGenerator() = default;
    virtual int32_t GetSeed() = 0;
};

}  // namespace Brask::Commons::System::Math::Random
