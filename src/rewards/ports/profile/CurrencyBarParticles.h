#pragma once
// The particles that fly from a handed-out currency to its bar in the player
// info. Owned by the player profile and info bars subsystem, which implements
// it, registers it in the service locator and takes the declaration over;
// while none is registered no particles fly.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"

namespace Brask::Tezra::Profile {

enum class CurrencyBar : int32_t {
    Gems = 0,
    Food = 1,
    FreeBirdTokens = 2,
    TOFExpressTickets = 3,
    TOFEntryTickets = 4,
    EventCurrency = 5,
    SagaEnergy = 6,
};

class ICurrencyBarParticles {
public:
    virtual ~ICurrencyBarParticles() = default;
    // `amount` particles from the world position to the bar, over `duration` seconds.
    virtual void SendParticles(CurrencyBar bar, Engine::Vector3 from, int32_t amount, float duration) = 0;
};

}  // namespace Brask::Tezra::Profile
