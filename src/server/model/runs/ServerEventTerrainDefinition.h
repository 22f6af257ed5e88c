#pragma once
// Rooms of a generated run given in advance: the terrain, an optional room
// event, and the towers placed in it with the pig kinds allowed per pig slot.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/runs/RoomEventConfig.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

struct TowerSlot {
    // The slot in the terrain.
    std::string Name;
    // The tower asset.
    std::string TowerGuid;
    // Per pig slot of the tower, the pig kinds allowed there.
    std::unordered_map<std::string, std::vector<std::string>> PigSlots;

    TowerSlot Clone() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("TowerGuid", s.TowerGuid);
        v("PigSlots", s.PigSlots);
    }
};
TEZRA_JSON_RECORD(TowerSlot);

struct ServerEventTerrainDefinition {
    // The terrain asset.
    std::string TerrainId;
    std::optional<RoomEventConfig> RoomEvent;
    std::vector<TowerSlot> Slots;

    // A copy with its own slot list (each slot cloned).
    ServerEventTerrainDefinition Clone() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TerrainId", s.TerrainId);
        v("RoomEvent", s.RoomEvent);
        v("Slots", s.Slots);
    }
};
TEZRA_JSON_RECORD(ServerEventTerrainDefinition);

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
