/*
 * Builds the run settings that each ArenaConfiguration starts with, through the default
 * initializer of its EventRunSettings member. Every call returns a separate object, so changing
 * one configuration's settings leaves the others alone.
 */
#include "player/sections/competitive/config/ArenaConfiguration.h"

namespace Brask::Tezra::Competitive {

Events::EventDefinition DefaultArenaEventRunSettings() {
    using ::Brask::Tezra::Commons::System::MinMax;
    Events::EventDefinition settings;
    settings.Difficulty = MinMax(2, 4);
    // Equal bounds leave one possible value, 15 rooms.
    settings.NumRooms = MinMax(15, 15);
    settings.NumPigsPerRoom = MinMax(7, 12);
    settings.NumTNTsPerRoom = MinMax(1, 3);
    settings.MaxNumFloatingTowers = MinMax(0, 2);
    settings.TerrainSeeds = {1248244};
    settings.PigList = "Randomize/PigLists/PigList_Arena_New_Default.txt";
    settings.SpellsAllowed = false;
    settings.CardsRefillAllowed = false;
    // The level themes this build ships (ReferenceFiles/Levels/ThemeDefinitionCollection).
    settings.Themes = {"Meadow"};
    return settings;
}

}  // namespace Brask::Tezra::Competitive
