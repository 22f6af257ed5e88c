/*
 * Turns a recipe, a theme and seeded generators into a level: first the level-wide values, then
 * the rooms one by one. Helpers settle a room's terrain, either by joining a theme terrain with
 * the server's towers or by picking one from the theme, and Generate adds the counts and the room
 * event. The result depends on the sequence of draws, so moving a draw changes the levels that
 * existing seeds produce. Besides the returned level and the generators, a call can change the
 * shared boss-state service.
 */
#include "events/core/gameplay/DefaultEventLevelGenerator.h"

#include <optional>
#include <string>
#include <utility>

#include "events/core/gameplay/EventRunDraws.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/RunSeeds.h"

namespace Brask::Tezra::Events {

namespace {

using DefaultEventLevelGeneratorServerTerrain = GameServer::Common::Models::Shared::ServerEventTerrainDefinition;
using DefaultEventLevelGeneratorPigSlots = std::map<std::string, std::vector<std::string>>;

// Decides what counts as a module when terrains are matched to a room; a slot type not listed
// here, including one added later, counts as none.
bool DefaultEventLevelGeneratorIsTowerSlot(Level::TowerType type) {
    switch (type) {
        case Level::TowerType::Small:
        case Level::TowerType::Medium:
        case Level::TowerType::Large:
        case Level::TowerType::ExtraSmall:
        case Level::TowerType::ExtraLarge:
            return true;
        default:
            return false;
    }
}

// A terrain with two Small slots, one Large slot and one slot of a type outside the tower sizes
// counts as 3.
int32_t DefaultEventLevelGeneratorCountTowerSlots(const Level::TerrainDefinition& terrain) {
    int32_t count = 0;
    for (const Level::Slot& slot : terrain.TerrainSlots.m_slots) {
        if (DefaultEventLevelGeneratorIsTowerSlot(slot.m_type)) ++count;
    }
    return count;
}

// The theme's terrain of the server's id, searched in the regular, boss, tutorial and extra lists.
const Level::TerrainDefinition* DefaultEventLevelGeneratorFindTerrain(const Saga::ThemeDefinition& theme,
                                                                      const std::string& terrainId) {
    // The list order settles duplicates: an id in both the regular and the boss list gives the
    // regular terrain. The result points into the theme, so it is valid only while the theme's
    // lists stay unchanged.
    for (const auto* list : {&theme.Terrains, &theme.BossTerrains, &theme.TutorialTerrains, &theme.ExtraTerrains}) {
        for (const Level::TerrainDefinition& terrain : *list) {
            if (terrain.TerrainId == terrainId) return &terrain;
        }
    }
    // Null is no error here: the caller then falls back to a random pick.
    return nullptr;
}

// A clone of the theme's terrain whose slots hold the server's towers. A slot the server does not
// name gets no tower and no pig slots. The clone's slots get pig-slot maps of their own: a cloned
// slot shares the theme slot's map.
Level::TerrainDefinition DefaultEventLevelGeneratorApplyServerTerrain(
    const Level::TerrainDefinition& found, const DefaultEventLevelGeneratorServerTerrain& server) {
    Level::TerrainDefinition terrain;
    terrain.TerrainId = found.TerrainId;
    // Only the id and the slots are filled in, the two members that Generate moves into the room.
    terrain.TerrainSlots = found.TerrainSlots.Clone();
    for (Level::Slot& slot : terrain.TerrainSlots.m_slots) {
        const GameServer::Common::Models::Shared::TowerSlot* tower = nullptr;
        // Slots are joined by name and the first match wins. A server slot whose name the theme
        // terrain lacks has no effect.
        for (const auto& candidate : server.Slots) {
            if (candidate.Name == slot.m_name) {
                tower = &candidate;
                break;
            }
        }
        if (tower) {
            slot.m_towerGUID = tower->TowerGuid;
            slot.pigSlots =
                std::make_shared<DefaultEventLevelGeneratorPigSlots>(tower->PigSlots.begin(), tower->PigSlots.end());
        } else {
            // Without this the clone would keep the tower GUID that the theme's slot carries.
            slot.m_towerGUID.clear();
            slot.pigSlots = std::make_shared<DefaultEventLevelGeneratorPigSlots>();
        }
    }
    return terrain;
}

// The room's terrain: the predefined one when the theme knows it, else a pick among the theme's
// terrains with the module count of the room, when it has one, narrowing them.
Level::TerrainDefinition DefaultEventLevelGeneratorChooseTerrain(const EventDefinition& definition,
                                                                 const Saga::ThemeDefinition& theme, size_t roomIndex,
                                                                 SeededRandom& roomRandom) {
    // Entries belong to rooms by position, so room 2 looks at entry 2. A terrain found here leaves
    // the room's generator untouched, and the room's counts then start from its first number.
    if (roomIndex < definition.PredefinedTerrains.size()) {
        const DefaultEventLevelGeneratorServerTerrain& server = definition.PredefinedTerrains[roomIndex];
        if (const Level::TerrainDefinition* found = DefaultEventLevelGeneratorFindTerrain(theme, server.TerrainId)) {
            return DefaultEventLevelGeneratorApplyServerTerrain(*found, server);
        }
    }
    const std::vector<Level::TerrainDefinition>* candidates = &theme.Terrains;
    // Declared outside the branch because candidates may point to it until the final pick has been
    // copied into the return value.
    std::vector<Level::TerrainDefinition> matching;
    if (roomIndex < definition.NumModulesPerRoom.size()) {
        const int32_t modules = definition.NumModulesPerRoom[roomIndex].GetRandomValueInRange(roomRandom);
        // A drawn count of 0 means no narrowing, though the draw has been spent all the same.
        if (modules != 0) {
            for (const Level::TerrainDefinition& terrain : theme.Terrains) {
                if (DefaultEventLevelGeneratorCountTowerSlots(terrain) == modules) matching.push_back(terrain);
            }
            // A count that no terrain has leaves the full list in place: a drawn 3, where the
            // terrains have 2 or 4 tower slots, still picks among all the regular ones.
            if (!matching.empty()) candidates = &matching;
        }
    }
    return EventRunDraws::Pick(*candidates, roomRandom, EventRunDraws::ThemeList("Terrains", theme));
}

}  // namespace

DefaultEventLevelGenerator::DefaultEventLevelGenerator(std::shared_ptr<Run::IBossStateController> bossStateController)
    : m_bossStateController(std::move(bossStateController)) {
    // Tests the member because the parameter has already been moved from.
    if (!m_bossStateController) throw Runtime::ArgumentNullException("bossStateController");
}

std::shared_ptr<Saga::LevelDefinition> DefaultEventLevelGenerator::Generate(const RunEventSetupData& setupData,
                                                                            const Saga::ThemeDefinition& theme,
                                                                            SeededRandom& random,
                                                                            std::vector<SeededRandom>& roomRandoms) {
    if (!setupData.eventDefinition) {
        throw Runtime::InvalidOperationException("The event run's set-up data has no event definition.");
    }
    const EventDefinition& definition = *setupData.eventDefinition;

    auto level = std::make_shared<Saga::LevelDefinition>();
    level->m_runType = Run::RunType::Event;
    // Drawn before the boss is known, so the room count comes from the same place in the sequence
    // whether or not a boss sky replaces this one.
    level->m_skyGUID = EventRunDraws::Pick(theme.SkyGUIDs, random, EventRunDraws::ThemeList("SkyGUIDs", theme));
    if (setupData.contentSeeds.empty()) {
        throw Runtime::InvalidOperationException("The event run's set-up data has no content seed.");
    }
    if (setupData.terrainSeeds.empty()) {
        throw Runtime::InvalidOperationException("The event run's set-up data has no terrain seed.");
    }
    // Further seeds in the lists do not show in the id: content seeds 17 and 40 with terrain seed
    // 5 give "eventrun-17-5".
    level->ID = "eventrun-" + std::to_string(setupData.contentSeeds.front()) + "-" +
                std::to_string(setupData.terrainSeeds.front());
    level->m_pigList = definition.PigList;
    // The flag tells an override of zero from no override at all.
    level->m_bossHasHealthOverride = definition.BossHealthOverride.has_value();
    if (definition.BossHealthOverride) level->m_bossHealthOverride = *definition.BossHealthOverride;

    // The search covers the whole list, not just the entries that become rooms, and stops at the
    // first room event even when its boss is None.
    for (const DefaultEventLevelGeneratorServerTerrain& terrain : definition.PredefinedTerrains) {
        if (!terrain.RoomEvent) continue;
        level->m_bossType = terrain.RoomEvent->Boss();
        break;
    }
    if (level->m_bossType != Level::BossType::None) {
        m_bossStateController->SetActiveBoss(level->m_bossType);
        if (theme.BossSkyGUID && !theme.BossSkyGUID->empty()) level->m_skyGUID = *theme.BossSkyGUID;
    }

    // A count of zero or less skips the loop and gives a level without rooms.
    const int32_t roomCount = EventRunDraws::Draw(definition.NumRooms, random, "NumRooms");
    for (int32_t i = 0; i < roomCount; ++i) {
        const auto index = static_cast<size_t>(i);
        // Storage for a generator made on the spot; roomRandom may refer to it, so it has to live
        // as long as the room's draws.
        std::optional<SeededRandom> fallback;
        SeededRandom& roomRandom = Level::RandomizeRunHelper::GetRandomForRoom(roomRandoms, i, fallback);

        // The terrain comes first on the room's generator, ahead of the TNT, pig and
        // floating-tower counts; swapping any of these changes rooms for the same seed.
        Level::TerrainDefinition terrain =
            DefaultEventLevelGeneratorChooseTerrain(definition, theme, index, roomRandom);
        Level::RoomDefinition room;
        // Stored as a range, without a draw; Require only makes sure that it is there.
        room.m_difficulty = EventRunDraws::Require(definition.Difficulty, "Difficulty");
        room.m_numOfTNT = EventRunDraws::Draw(definition.NumTNTsPerRoom, roomRandom, "NumTNTsPerRoom");
        room.m_numOfPig = EventRunDraws::Draw(definition.NumPigsPerRoom, roomRandom, "NumPigsPerRoom");
        // The terrain is a local copy, so moving its parts out leaves the theme intact. It must
        // not be read after these two lines.
        room.m_terrain = std::move(terrain.TerrainId);
        room.m_terrainSlots = std::move(terrain.TerrainSlots);
        room.MaxFloatingTowersCount =
            EventRunDraws::Draw(definition.MaxNumFloatingTowers, roomRandom, "MaxNumFloatingTowers");

        // Goes by index alone: a room whose predefined terrain the theme did not know, and which
        // got a picked one instead, still receives the event of its entry.
        if (index < definition.PredefinedTerrains.size() && definition.PredefinedTerrains[index].RoomEvent) {
            const auto& roomEvent = *definition.PredefinedTerrains[index].RoomEvent;
            room.m_roomEventGUID = roomEvent.EventPrefabGuid();
            room.m_roomEventPosition =
                Engine::Vector3(roomEvent.Position().X, roomEvent.Position().Y, roomEvent.Position().Z);
        }
        level->m_roomDefinitions->push_back(std::move(room));
    }
    return level;
}

}  // namespace Brask::Tezra::Events
