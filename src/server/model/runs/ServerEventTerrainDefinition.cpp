/*
 * Copies predefined terrains and their tower slots by value.
 */
#include "server/model/runs/ServerEventTerrainDefinition.h"

#include "server/model/common/EnumerableExtensions.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

TowerSlot TowerSlot::Clone() const { return *this; }

ServerEventTerrainDefinition ServerEventTerrainDefinition::Clone() const {
    // Built field by field, so a field added to the struct must be added here too.
    ServerEventTerrainDefinition copy;
    copy.TerrainId = TerrainId;
    copy.RoomEvent = RoomEvent;
    copy.Slots = ListExtensions::Clone(Slots);
    return copy;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
