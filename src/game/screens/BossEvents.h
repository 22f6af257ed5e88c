#pragma once
// What the run-completed screen announces of the boss: its boss animation lets the active boss
// fall (the weather stops its thunder on it).

#include "server/model/runs/RoomEventConfig.h"

namespace Brask::Tezra::Run {

// The boss falls at the end of a boss run.
struct BossFallEventArgs {
    GameServer::Common::Models::Shared::BossType BossType = GameServer::Common::Models::Shared::BossType::None;
};

}  // namespace Brask::Tezra::Run
