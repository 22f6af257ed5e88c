// Generated event runs of fixed seeds over the test theme, against their checked-in forms
// (data/EventRunGolden.txt): a change of any draw shows here. Set TEZRA_UPDATE_GOLDEN=1 to write
// the file anew after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/level/LevelJson.h"
#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "events/core/gameplay/tests/EventRunGenerationTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events {
namespace {

using Commons::System::MinMax;
namespace EventRunGoldenShared = GameServer::Common::Models::Shared;

// The inputs of one generated run. The name heads the case's block in the checked-in text, so
// renaming a case changes that text too.
struct EventRunGoldenCase {
    std::string name;
    // One room random is made per seed, and the first seed also starts the run's own random, so
    // the list must hold at least one: front() of an empty vector is undefined.
    std::vector<int32_t> terrainSeeds;
    std::vector<int32_t> contentSeeds;
    std::shared_ptr<EventDefinition> definition;
};

// Holds the values that all cases share, so a change here moves the text of each case, not just
// one.
std::shared_ptr<EventDefinition> EventRunGoldenRecipe(MinMax rooms, MinMax pigs, std::vector<MinMax> modules) {
    auto definition = std::make_shared<EventDefinition>();
    definition->PigList = "Pigs/Event";
    definition->NumRooms = rooms;
    definition->NumTNTsPerRoom = MinMax(0, 2);
    definition->NumPigsPerRoom = pigs;
    definition->MaxNumFloatingTowers = MinMax(0, 1);
    definition->Difficulty = MinMax(1, 5);
    definition->NumModulesPerRoom = std::move(modules);
    return definition;
}

std::vector<EventRunGoldenCase> EventRunGoldenCases() {
    std::vector<EventRunGoldenCase> cases;
    // The middle module range is {0, 0}, which leaves nothing to choose for that entry while its
    // neighbours still ask for modules.
    cases.push_back({"modules", {11, 12, 13}, {21}, EventRunGoldenRecipe({2, 4}, {3, 6}, {{1, 3}, {0, 0}, {2, 2}})});

    auto boss = EventRunGoldenRecipe({3, 3}, {3, 6}, {{2, 3}});
    EventRunGoldenShared::TowerSlot tower;
    tower.Name = "X";
    tower.TowerGuid = "server-tower";
    tower.PigSlots = {{"p", {"pig-a"}}};
    // The first predefined terrain brings a tower with a named pig, the second a boss room event,
    // so both kinds of server data reach the generated text.
    boss->PredefinedTerrains.resize(2);
    boss->PredefinedTerrains[0].TerrainId = "E1";
    boss->PredefinedTerrains[0].Slots = {tower};
    boss->PredefinedTerrains[1].TerrainId = "T2";
    boss->PredefinedTerrains[1].RoomEvent = EventRunGoldenShared::RoomEventConfig(
        EventRunGoldenShared::BossType::Grunthar, "grunthar-prefab", EventRunGoldenShared::Position(1.5f, -2, 0));
    boss->BossHealthOverride = 3;
    cases.push_back({"predefined-boss", {-3}, {7}, boss});

    // The ranges have their minimum above their maximum (4 over 3 rooms, 6 over 2 pigs), which
    // pins what the generators give for such input.
    auto inverted = EventRunGoldenRecipe({4, 3}, {6, 2}, {{5, 5}, {1, 1}});
    inverted->PredefinedTerrains.resize(1);
    inverted->PredefinedTerrains[0].TerrainId = "Nope";
    cases.push_back({"inverted-ranges", {-100, 5}, {-1}, inverted});
    return cases;
}

// As the run event generator does: the run generator of the first terrain seed draws the theme
// first, then serves the chapter and the level. One line for the chapter, one for the level without
// its rooms, one for each room.
std::string EventRunGoldenGenerate(const EventRunGoldenCase& c, const Level::ThemeDefinition& theme) {
    Runtime::Json::JsonSettings settings = Level::LevelJsonSettings();
    // Without indentation each serialized value stays on one line, which the layout of chapter,
    // level and room lines rests on.
    settings.Indented = false;
    std::vector<Commons::System::SystemRandom> roomRandoms(c.terrainSeeds.begin(), c.terrainSeeds.end());
    Commons::System::SystemRandom random(c.terrainSeeds.front());
    // Throws away the draw that the theme takes. Without it the chapter and level would start one
    // draw early.
    random.Next();
    const RunEventSetupData setup{c.definition, c.terrainSeeds, c.contentSeeds};
    // The chapter comes before the level because both draw from the same random; swapping them
    // would change the values.
    auto chapter = DefaultEventChapterGenerator().Generate(setup, theme, random);
    auto boss = std::make_shared<Tezra::Events::Testing::RecordingBossStateController>();
    auto level = DefaultEventLevelGenerator(boss).Generate(setup, theme, random, roomRandoms);

    std::string text = "# " + c.name + "\n" + Runtime::Json::Serialize(*chapter, settings) + "\n";
    // The copy shares its room list with the level through the pointer, so the list is replaced
    // rather than cleared; clearing it would leave the loop below no rooms to write.
    Level::LevelDefinition withoutRooms = *level;
    withoutRooms.m_roomDefinitions = std::make_shared<std::vector<Level::RoomDefinition>>();
    text += Runtime::Json::Serialize(withoutRooms, settings) + "\n";
    for (const Level::RoomDefinition& room : *level->m_roomDefinitions) {
        text += Runtime::Json::Serialize(room, settings) + "\n";
    }
    return text;
}

TEST(EventRunGoldenTest, FixedSeedsOverTheTestThemeGiveTheCheckedInChaptersAndLevels) {
    const Level::ThemeDefinition theme = Tezra::Events::Testing::LoadEventRunTestTheme();
    std::string generated;
    for (const EventRunGoldenCase& c : EventRunGoldenCases()) generated += EventRunGoldenGenerate(c, theme);

    if (const char* update = std::getenv("TEZRA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        // The unnamed stream closes at the end of this statement, so the comparison below reads
        // the finished file. Binary mode keeps the line ends as they were generated.
        std::ofstream(Tezra::Events::Testing::EventRunTestDataPath("EventRunGolden.txt"), std::ios::binary)
            << generated;
    }
    EXPECT_EQ(generated, Tezra::Events::Testing::ReadEventRunTestData("EventRunGolden.txt"));
}

}  // namespace
}  // namespace Brask::Tezra::Events
