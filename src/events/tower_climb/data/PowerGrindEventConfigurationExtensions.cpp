/*
 * Finds a bird's chapter in the tower-climb configuration and picks floors from it by the player's
 * level. Floors are keyed one above the number of levels done: at level 3 the current floor is key
 * 4 and the previous one key 3. The lookups that read the progression controller return references
 * and throw when data is missing, while those given a bird and a level return empty or false
 * instead.
 */
#include "events/tower_climb/data/PowerGrindEventConfigurationExtensions.h"

#include <algorithm>

#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind {

namespace {

namespace PowerGrindConfigurationModels = GameServer::Common::Models::Events;

// The result points into `configuration` and lives no longer than its chapter list. If two
// chapters share an id, the first wins.
const PowerGrindConfigurationModels::BirdChapter* PowerGrindConfigurationFindChapter(
    const PowerGrindConfigurationModels::PowerGrindEventConfiguration& configuration, const std::string& birdId) {
    // A configuration without chapters gives the same null as an unknown bird, so callers need one
    // check for both.
    if (!configuration.BirdChapters) return nullptr;
    for (const auto& chapter : *configuration.BirdChapters)
        if (chapter.Id.Value == birdId) return &chapter;
    return nullptr;
}

// Returns a reference into `floors`, so the map must outlive its use.
const PowerGrindConfigurationModels::Floor& PowerGrindConfigurationRequireFloor(
    const PowerGrindEventConfigurationExtensions::FloorMap& floors, int32_t key) {
    const auto floor = floors.find(key);
    if (floor == floors.end())
        throw Runtime::InvalidOperationException("The tower-climb chapter has no floor " + std::to_string(key));
    return floor->second;
}

}  // namespace

const PowerGrindEventConfigurationExtensions::FloorMap& PowerGrindEventConfigurationExtensions::GetFloors(
    const Configuration& config, const std::string& selectedBird) {
    const auto* chapter = PowerGrindConfigurationFindChapter(config, selectedBird);
    // An unknown bird and a chapter without floors end in the same exception.
    if (!chapter || !chapter->Floors)
        throw Runtime::InvalidOperationException("No tower-climb chapter has floors for the bird " + selectedBird);
    return *chapter->Floors;
}

const PowerGrindEventConfigurationExtensions::Floor& PowerGrindEventConfigurationExtensions::GetCurrentFloor(
    const Configuration& config, IPowerGrindProgressionController& progressionController) {
    const std::shared_ptr<Events::PowerGrindEventData> data = progressionController.GetCurrentProgression();
    const std::string bird = data->SelectedBird.value_or("");
    const int32_t level = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level;
    // At level 0 this asks for key 1. Past the last floor the key is absent and the call throws,
    // so a finished tower needs the optional overload.
    return PowerGrindConfigurationRequireFloor(GetFloors(config, bird), level + 1);
}

const PowerGrindEventConfigurationExtensions::Floor& PowerGrindEventConfigurationExtensions::GetPreviousFloor(
    const Configuration& config, IPowerGrindProgressionController& progressionController) {
    const std::shared_ptr<Events::PowerGrindEventData> data = progressionController.GetCurrentProgression();
    const std::string bird = data->SelectedBird.value_or("");
    const int32_t level = PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level;
    // The level itself is the key of the floor just below the current one. At level 0 it asks for
    // key 0, which throws unless the chapter defines such a floor.
    return PowerGrindConfigurationRequireFloor(GetFloors(config, bird), level);
}

// Returns a copy of the floor, so the result stays usable after the configuration is gone.
std::optional<PowerGrindEventConfigurationExtensions::Floor> PowerGrindEventConfigurationExtensions::GetCurrentFloor(
    const Configuration& configuration, const std::string& selectedBird, int32_t currentLevel) {
    const auto* chapter = PowerGrindConfigurationFindChapter(configuration, selectedBird);
    if (!chapter || !chapter->Floors) return std::nullopt;
    const auto floor = chapter->Floors->find(currentLevel + 1);
    if (floor == chapter->Floors->end()) return std::nullopt;
    return floor->second;
}

std::optional<PowerGrindEventConfigurationExtensions::FloorRewards> PowerGrindEventConfigurationExtensions::GetRewards(
    const Configuration& configuration, const std::string& selectedBird, int32_t currentLevel) {
    const std::optional<Floor> floor = GetCurrentFloor(configuration, selectedBird, currentLevel);
    if (!floor) return std::nullopt;
    return floor->Rewards;
}

bool PowerGrindEventConfigurationExtensions::IsBossLevel(const Configuration& configuration,
                                                         const std::string& selectedBird, int32_t currentLevel) {
    const std::optional<Floor> floor = GetCurrentFloor(configuration, selectedBird, currentLevel);
    // A floor without run settings counts as an ordinary one.
    if (!floor || !floor->RunSettings) return false;
    const auto& terrains = floor->RunSettings->PredefinedTerrains;
    // One terrain with a room event is enough, and an empty terrain list gives false. For level 4
    // the terrains checked are those of floor 5.
    return std::any_of(terrains.begin(), terrains.end(),
                       [](const auto& terrain) { return terrain.RoomEvent.has_value(); });
}

}  // namespace Brask::Tezra::PowerGrind
