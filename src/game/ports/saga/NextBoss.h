#pragma once
// What the run-complete screen asks of the saga progression: the boss that waits at the next boss
// level, which flies away with the stolen eggs after a boss level's first win. Declared here in
// the owner's namespace; the saga's map information provider implements it.

#include "server/model/runs/RoomEventConfig.h"

namespace Brask::Tezra::Saga {

using NextBossType = GameServer::Common::Models::Shared::BossType;

class INextBossTypeProvider {
public:
    virtual ~INextBossTypeProvider() = default;
    // The boss of the next boss level after the current run's level.
    virtual NextBossType GetNextLevelBossType() = 0;
};

}  // namespace Brask::Tezra::Saga
