/*
 * Builds new recipes from two sources, the server's run settings or an existing recipe, without
 * changing either. Both methods assign member by member, so a member they do not name keeps the
 * value a new EventDefinition starts with. A member added to the recipe therefore has to be added
 * to both methods if it is to be carried. Predefined terrains pass through one cloning helper on
 * both paths.
 */
#include "events/core/gameplay/EventDefinitionExtensions.h"

#include <vector>

namespace Brask::Tezra::Events {

namespace {

using EventDefinitionExtensionsTerrain = GameServer::Common::Models::Shared::ServerEventTerrainDefinition;

// Keeps the order and the number of entries, which matters because level generation matches entry
// i to room i. An empty list gives an empty list.
std::vector<EventDefinitionExtensionsTerrain> EventDefinitionExtensionsCloneTerrains(
    const std::vector<EventDefinitionExtensionsTerrain>& terrains) {
    std::vector<EventDefinitionExtensionsTerrain> clones;
    clones.reserve(terrains.size());
    for (const EventDefinitionExtensionsTerrain& terrain : terrains) clones.push_back(terrain.Clone());
    return clones;
}

}  // namespace

std::shared_ptr<EventDefinition> EventDefinitionExtensions::ToEventDefinition(
    const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId) {
    using ::Brask::Tezra::Commons::System::MinMax;
    auto definition = std::make_shared<EventDefinition>();
    definition->EventId = eventId;
    definition->LinkedAdventureSettingsId = runSettings.LinkedAdventureSettingsId;
    definition->Themes = runSettings.Themes;
    definition->TerrainSeeds = runSettings.TerrainSeeds;
    definition->ContentSeeds = runSettings.ContentSeeds;
    definition->PigList = runSettings.PigList;
    definition->BaseSeed = runSettings.BaseSeed;
    // The level generator reads these ranges as optional values and throws for a missing one when
    // it needs it, so a gap in the settings shows up during generation.
    definition->NumRooms = MinMax::ToMinMax(runSettings.NumRooms);
    definition->NumTNTsPerRoom = MinMax::ToMinMax(runSettings.NumTNTsPerRoom);
    definition->Difficulty = MinMax::ToMinMax(runSettings.Difficulty);
    definition->NumPigsPerRoom = MinMax::ToMinMax(runSettings.NumPigsPerRoom);
    definition->MaxNumFloatingTowers = MinMax::ToMinMax(runSettings.MaxNumFloatingTowers);
    // Holds a list of ranges, one per room, unlike the single ranges above. A room past its end
    // gets its terrain without a module count.
    definition->NumModulesPerRoom = MinMax::ToMinMax(runSettings.NumModulesPerRoom);
    definition->SpellsAllowed = runSettings.SpellsAllowed;
    definition->CardsRefillAllowed = runSettings.CardsRefillAllowed;
    definition->PickYourFlock = runSettings.PickYourFlock;
    definition->PickYourFlockAmount = runSettings.PickYourFlockAmount;
    // Cloned rather than assigned, so the recipe has terrain entries of its own, apart from the
    // server's settings.
    definition->PredefinedTerrains = EventDefinitionExtensionsCloneTerrains(runSettings.PredefinedTerrains);
    definition->GameplayModifiers = runSettings.GameplayModifiers;
    definition->RestartAllowed = runSettings.RestartAllowed;
    definition->ShuffleAllowed = runSettings.ShuffleAllowed;
    definition->RunPickupSettings = runSettings.Pickups;
    // When the settings carry no override, the generated level has its override flag off.
    definition->BossHealthOverride = runSettings.BossHealthOverride;
    return definition;
}

// The members left out are not an error to the generators: a level made from the copy has no boss
// health override, even if the source recipe had one.
std::shared_ptr<EventDefinition> EventDefinitionExtensions::GetDeepCopy(const EventDefinition& definition) {
    auto copy = std::make_shared<EventDefinition>();
    copy->EventId = definition.EventId;
    copy->Themes = definition.Themes;
    copy->BaseSeed = definition.BaseSeed;
    copy->TerrainSeeds = definition.TerrainSeeds;
    // Both seed lists are carried along with the base seed, so the copy holds the same seed values
    // as its source.
    copy->ContentSeeds = definition.ContentSeeds;
    copy->PigList = definition.PigList;
    copy->NumRooms = definition.NumRooms;
    copy->NumTNTsPerRoom = definition.NumTNTsPerRoom;
    copy->Difficulty = definition.Difficulty;
    copy->NumPigsPerRoom = definition.NumPigsPerRoom;
    copy->MaxNumFloatingTowers = definition.MaxNumFloatingTowers;
    copy->NumModulesPerRoom = definition.NumModulesPerRoom;
    copy->SpellsAllowed = definition.SpellsAllowed;
    copy->CardsRefillAllowed = definition.CardsRefillAllowed;
    copy->PickYourFlock = definition.PickYourFlock;
    copy->PickYourFlockAmount = definition.PickYourFlockAmount;
    // The helper is used here too, so that work on the copy's terrains stays apart from the source
    // recipe.
    copy->PredefinedTerrains = EventDefinitionExtensionsCloneTerrains(definition.PredefinedTerrains);
    copy->GameplayModifiers = definition.GameplayModifiers;
    return copy;
}

}  // namespace Brask::Tezra::Events
