#pragma once
// The hatchling's food stock, as features outside the pet read it.

#include <cstdint>

namespace Brask::Tezra::Pet {

class IHatchlingFood {
public:
    virtual ~IHatchlingFood() = default;
    // Apples the player holds for the hatchling.
    virtual int32_t PlayerFood() const = 0;
};

}  // namespace Brask::Tezra::Pet
