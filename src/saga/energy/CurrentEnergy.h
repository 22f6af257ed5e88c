#pragma once
// The saga energy the player can spend now.

#include <cstdint>

namespace Brask::Tezra::Saga {

class ICurrentEnergyProvider {
public:
    virtual ~ICurrentEnergyProvider() = default;
    // The stored energy plus what the refill timer has added since it was stored.
    virtual int32_t GetCurrentEnergy() const = 0;
};

}  // namespace Brask::Tezra::Saga
