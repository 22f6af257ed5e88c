#pragma once
// What the run-completed screens announce of the boss (the in-run screens
// send it when their boss animation lets the boss fall); declared here until
// those screens are built.

#include "server/model/runs/RoomEventConfig.h"

namespace Brask::Tezra::Run {

// The boss falls at the end of a boss run.
struct BossFallEventArgs {
    GameServer::Common::Models::Shared::BossType BossType = GameServer::Common::Models::Shared::BossType::None;
};

}  // namespace Brask::Tezra::Run
