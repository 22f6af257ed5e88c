#pragma once
// Reads the snapshot's services and the hub's run state into a view.

#include "analytics_hub/snapshot/PlayerStateServices.h"
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"

namespace Brask::Tezra::Analytics::Hub {

PlayerStateView GatherPlayerState(const PlayerStateServices& services, const PlayerStateRunState& runState,
                                  bool destructometerOff);

}  // namespace Brask::Tezra::Analytics::Hub
