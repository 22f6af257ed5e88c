#pragma once
// Reads the snapshot's services and the hub's run state into a view. Nothing of it waits for the
// game server: the arena coins are the last known amount (LastKnownResource.h).

#include "analytics_hub/snapshot/LastKnownResource.h"
#include "analytics_hub/snapshot/PlayerStateServices.h"
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"

namespace Brask::Tezra::Analytics::Hub {

// `arenaCoins` reads the "ArenaCoins" resource of the services' repository.
PlayerStateView GatherPlayerState(const PlayerStateServices& services, const PlayerStateRunState& runState,
                                  bool destructometerOff, LastKnownResource& arenaCoins);

}  // namespace Brask::Tezra::Analytics::Hub
