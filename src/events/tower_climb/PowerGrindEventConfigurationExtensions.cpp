/*
 * Finds the bird's chapter, then the floor, and looks through that floor's predefined terrains for
 * a room event.
 */
#include "events/tower_climb/PowerGrindEventConfigurationExtensions.h"

#include <algorithm>

#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind {

bool PowerGrindEventConfigurationExtensions::IsBossLevel(
    const GameServer::Common::Models::Events::PowerGrindEventConfiguration& configuration, const std::string& birdId,
    int32_t level) {
    if (!configuration.BirdChapters) return false;
    for (const auto& chapter : *configuration.BirdChapters) {
        if (chapter.Id.Value != birdId) continue;
        // The first chapter with the id decides; a later one with the same id is not read.
        if (!chapter.Floors) return false;
        // Levels count from 0 and floors from 1, so level 4 reads floor 5.
        const auto floor = chapter.Floors->find(level + 1);
        if (floor == chapter.Floors->end() || !floor->second.RunSettings) return false;
        const auto& terrains = floor->second.RunSettings->PredefinedTerrains;
        return std::any_of(terrains.begin(), terrains.end(),
                           [](const auto& terrain) { return terrain.RoomEvent.has_value(); });
    }
    return false;
}

}  // namespace Brask::Tezra::PowerGrind
