#pragma once
// The lives-energy timer's events and the saga energy bar's particle event, sent on the game's
// event bus; the two ticks live where the energy bar hears them (rewards/ports/profile/). The cooldown-complete and
// single-free-life events live with the player data controller that hears them (player/ports/game/), the
// infinite-energy refresh request with the player's feats ports, and the saga energy bar's show request with the info
// bar events.
//
// The timer sends the same tick objects again and again, refilled before every send: a reader
// that keeps a time left copies it.

#include <cstdint>

#include "rewards/ports/profile/EnergyTickEvents.h"

namespace Brask::Tezra::Saga {

// The lives-energy amount changed.
struct EnergyVisualChangeEventArgs {};

struct SagaEnergyParticlesEmitEventArgs {
    int32_t Amount = 0;
};

}  // namespace Brask::Tezra::Saga
