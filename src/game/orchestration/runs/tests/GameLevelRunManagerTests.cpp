/*
 * Checks how a saga level becomes a run: the optional extra room, the start with its seed and
 * measurement, and the choice between a fixed deck and the player's own. The manager gets its
 * surroundings as functions, so the tests pass lambdas that return set values or write to a log.
 * The helpers at the top build levels and themes whose terrain names tell which terrain was
 * chosen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/run/setup/PredefinedSagaDecks.h"

namespace Brask::Tezra::GameStates {
namespace {

Level::Slot MakeSlot(Level::TowerType type, bool disabled = false) {
    Level::Slot slot;
    slot.m_type = type;
    slot.m_disableSlot = disabled;
    return slot;
}

// The numbers differ from one another so that a mixed-up copy shows. The ring of fire filter is on
// because the extra room is expected not to take it over.
Level::RoomDefinition MakeRoom(const std::string& terrain, std::vector<Level::Slot> slots) {
    Level::RoomDefinition room;
    room.m_terrain = terrain;
    room.m_terrainSlots = Level::TerrainSlots(std::move(slots));
    room.m_difficulty = Commons::System::MinMax(2, 5);
    room.m_numOfTNT = 3;
    room.m_numOfPig = 7;
    room.MaxFloatingTowersCount = 2;
    room.m_roomFilters.RingOfFire = true;
    return room;
}

// A floating slot comes first and the module slots follow, so slot 0 is floating and slot 1 is the
// first module slot. Only the module slots count when a terrain is matched to a room.
Level::TerrainDefinition MakeTerrain(const std::string& id, int32_t moduleSlots) {
    Level::TerrainDefinition terrain;
    terrain.TerrainId = id;
    terrain.TerrainSlots.m_slots.push_back(MakeSlot(Level::TowerType::Floating));
    for (int32_t i = 0; i < moduleSlots; ++i)
        terrain.TerrainSlots.m_slots.push_back(MakeSlot(Level::TowerType::Medium));
    return terrain;
}

std::shared_ptr<Level::LevelDefinition> MakeLevel(int32_t rooms, bool boss) {
    auto level = std::make_shared<Level::LevelDefinition>();
    level->ID = "level-1";
    if (boss) level->m_bossType = static_cast<Level::BossType>(1);
    for (int32_t i = 0; i < rooms; ++i) {
        // Of the four slots two count as module slots, the small and the large one; the floating
        // and the disabled one do not. An extra room therefore needs a terrain with at least two.
        level->m_roomDefinitions->push_back(
            MakeRoom("used-" + std::to_string(i),
                     {MakeSlot(Level::TowerType::Small), MakeSlot(Level::TowerType::Large),
                      MakeSlot(Level::TowerType::Floating), MakeSlot(Level::TowerType::Medium, true)}));
    }
    return level;
}

Level::ThemeDefinition MakeTheme() {
    Level::ThemeDefinition theme;
    // For a level built above, the first terrain is already in use and the second has one module
    // slot where two are needed. That leaves "first" and "second" as candidates, in this order.
    theme.Terrains = {MakeTerrain("used-0", 4), MakeTerrain("too-small", 1), MakeTerrain("first", 2),
                      MakeTerrain("second", 3)};
    return theme;
}

TEST(GameLevelRunManagerTest, ExtraRoomGoesBeforeTheBossRoomOrAtTheEnd) {
    const auto theme = MakeTheme();
    struct Case {
        int32_t rooms;
        bool boss;
        size_t expectedIndex;
    };
    // With a boss the new room takes the boss room's index and moves it back by one: three rooms
    // give index 2, and the boss goes to 3. Without a boss two rooms also give index 2, which is
    // the end.
    for (const auto& c : {Case{1, true, 0}, Case{3, true, 2}, Case{2, false, 2}}) {
        const auto level = MakeLevel(c.rooms, c.boss);
        const auto extended = GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(level, &theme, 6);
        ASSERT_NE(extended, level);
        ASSERT_EQ(extended->NumRooms(), c.rooms + 1);
        // The given level keeps its rooms; the extra one exists only in the copy.
        EXPECT_EQ(level->NumRooms(), c.rooms);
        const auto& room = (*extended->m_roomDefinitions)[c.expectedIndex];
        EXPECT_EQ(room.m_terrain, "first") << c.rooms;
        EXPECT_EQ(room.m_numOfTNT, 3);
        EXPECT_EQ(room.m_numOfPig, 7);
        EXPECT_EQ(room.MaxFloatingTowersCount, 2);
        EXPECT_EQ(room.m_difficulty.Min, 2);
        EXPECT_EQ(room.m_difficulty.Max, 5);
        EXPECT_FALSE(room.m_roomFilters.RingOfFire);
    }
}

TEST(GameLevelRunManagerTest, CandidateIsChosenByTheLevelNumberAmongUnusedTerrainsWithEnoughModuleSlots) {
    const auto theme = MakeTheme();
    // The picks fit the level number modulo the two candidates: 7 % 2 = 1 gives "second", while 6
    // in the test before gives 0 and "first".
    const auto extended = GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(MakeLevel(1, false), &theme, 7);
    EXPECT_EQ(extended->m_roomDefinitions->back().m_terrain, "second");

    Level::ThemeDefinition onlyUsed;
    onlyUsed.Terrains = {MakeTerrain("used-0", 4), MakeTerrain("too-small", 1)};
    const auto level = MakeLevel(1, false);
    // With no candidate, or no theme at all, the very same object comes back instead of a copy,
    // which is why pointers are compared.
    EXPECT_EQ(GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(level, &onlyUsed, 7), level);
    EXPECT_EQ(GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(level, nullptr, 7), level);
}

TEST(GameLevelRunManagerTest, ExtendedCopyLiftsAZeroDifficultyRangeAndCopiesTheTagFilters) {
    const auto theme = MakeTheme();
    auto level = MakeLevel(1, false);
    // Filters are set on the level's last room, the one the extra room is modelled on.
    auto& referenceSlots = level->m_roomDefinitions->back().m_terrainSlots.m_slots;
    referenceSlots[0].m_tagFilter = {"wood"};
    referenceSlots[1].m_excludedTagFilter = {"glass"};
    const auto extended = GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(level, &theme, 0);

    // The level's range is 0 to 0 at first. The copy gets 1 to 1, and the original stays at 0.
    EXPECT_EQ(extended->m_difficulty->Min, 1);
    EXPECT_EQ(extended->m_difficulty->Max, 1);
    EXPECT_EQ(level->m_difficulty->Max, 0);
    const auto& slots = extended->m_roomDefinitions->back().m_terrainSlots.m_slots;
    ASSERT_GE(slots.size(), 2u);
    // Filters are matched by slot position: slot 1 of the new terrain gets the "glass" exclusion
    // of slot 1 and nothing of the "wood" filter on slot 0.
    EXPECT_TRUE(slots[1].m_tagFilter.empty());
    EXPECT_EQ(slots[1].m_excludedTagFilter, std::vector<std::string>{"glass"});
}

// Returns the same level object on repeated loads, so a test can tell by the pointer whether the
// run plays the level itself or an extended copy.
struct FixedProxy final : Level::ILevelProxy {
    std::shared_ptr<Level::LevelDefinition> level;
    std::shared_ptr<Level::LevelDefinition> LoadDefinition() override { return level; }
    std::string LevelIdentifier() const override { return level->ID; }
};

TEST(GameLevelRunManagerTest, StartLevelMeasuresWithTheTotalLevelNumberAndPlaysWithoutReuse) {
    const auto theme = std::make_shared<Level::ThemeDefinition>(MakeTheme());
    // Captured by reference below, so changing it later changes what the manager is told.
    int32_t guestBirds = 0;
    std::vector<std::string> log;
    std::shared_ptr<Run::StartRunInfo> played;
    GameLevelRunSources sources;
    sources.RandomSeed = [&](const std::string& id, int32_t retry) {
        log.push_back("seed " + id + " " + std::to_string(retry));
        return Run::RunSeed{};
    };
    sources.UnlockedGuestBirdCount = [&] { return guestBirds; };
    sources.InjectExtraRoomIfGuestBirdIsUnlocked = [] { return true; };
    sources.ThemeOfSetting = [&](Level::Setting) { return theme; };
    sources.StartMeasure = [&](const std::string& name, const std::map<std::string, std::string>& attributes) {
        log.push_back(name + " lvl=" + attributes.at("lvl"));
    };
    sources.PlaySagaRun = [&](std::shared_ptr<Run::StartRunInfo> info, bool reuse) {
        log.push_back(reuse ? "play reuse" : "play");
        played = std::move(info);
    };
    GameLevelRunManager manager(sources);
    auto proxy = std::make_shared<FixedProxy>();
    proxy->level = MakeLevel(2, false);
    // The checks below show where the numbers go: 57 is the total level number and 4 the run
    // index.
    SagaLevelData data{proxy, 57, 4, 3};

    manager.StartLevel(data, std::make_shared<Level::ChapterDefinition>(), 2, true);
    // The whole log is compared, so the order counts too: the seed is drawn with retry 2, then the
    // measurement starts, and the run is played last.
    EXPECT_EQ(log, (std::vector<std::string>{"seed level-1 2", "WorldMap lvl=57", "play"}));
    ASSERT_NE(played, nullptr);
    // No guest bird is unlocked yet, so the level is played as it is, although the injection
    // setting is on.
    EXPECT_EQ(played->LevelDefinition, proxy->level);
    EXPECT_EQ(played->TotalLevelNumber, 57);
    EXPECT_EQ(played->RunIndex, 4);
    EXPECT_TRUE(played->GiveBrandedSpell);
    EXPECT_EQ(played->RandomizationSeeds.size(), 1u);

    // With one guest bird unlocked and the setting on, the two rooms become three.
    guestBirds = 1;
    EXPECT_EQ(manager.GetStartRunInfoForLevel(data, std::make_shared<Level::ChapterDefinition>(), 0, false)
                  ->LevelDefinition->NumRooms(),
              3);
}

// Carries a name that tells which of the two deck sources was asked and for which level.
struct NamedDeck final : Run::IRunDeckProvider {
    explicit NamedDeck(std::string deckName) : name(std::move(deckName)) {}
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override { return std::nullopt; }
    std::string name;
};

TEST(GameLevelRunManagerTest, LevelsWithConfiguredCardsPlayTheFixedDeckOthersThePlayersOwn) {
    std::optional<Run::PredefinedSagaLevelDeckConfiguration> configuration =
        Run::PredefinedSagaLevelDeckConfiguration{};
    // The cards are keyed by the level number as text, so level 12 is found under "12".
    configuration->LevelCards["12"] = {"DarEzid", "blue"};
    GameLevelRunSources sources;
    sources.RunDeckProvider = [](int32_t level) { return std::make_shared<NamedDeck>("own " + std::to_string(level)); };
    sources.PredefinedRunDeckProvider = [](int32_t level) {
        return std::make_shared<NamedDeck>("fixed " + std::to_string(level));
    };
    sources.PredefinedDeckConfiguration = [&] { return configuration; };
    GameLevelRunManager manager(sources);
    const auto nameOf = [&](int32_t level) {
        return std::dynamic_pointer_cast<NamedDeck>(manager.GetRunDeckProvider(level))->name;
    };

    EXPECT_EQ(nameOf(12), "fixed 12");
    EXPECT_EQ(nameOf(13), "own 13");
    // Without a configuration even level 12 falls back to the player's own deck. The manager asks
    // for the configuration again on a later call, so the change takes effect at once.
    configuration.reset();
    EXPECT_EQ(nameOf(12), "own 12");

    auto proxy = std::make_shared<FixedProxy>();
    proxy->level = MakeLevel(1, false);
    configuration = Run::PredefinedSagaLevelDeckConfiguration{};
    configuration->LevelCards["7"] = {"DarEzid"};
    // The same choice must also reach the run description, not just the direct query.
    const auto info = manager.GetStartRunInfoForLevel(SagaLevelData{proxy, 7, 7, 1},
                                                      std::make_shared<Level::ChapterDefinition>(), 0, false);
    EXPECT_EQ(std::dynamic_pointer_cast<NamedDeck>(info->RunDeckProvider)->name, "fixed 7");
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(GameLevelRunManagerTest, WithoutAGivenConfigurationTheServiceLookupDecidesWhichLevelsHaveAFixedDeck) {
    auto provider = std::make_shared<FakeConfigurationDataProvider<Run::PredefinedSagaLevelDeckConfiguration>>();
    provider->value.LevelCards["3"] = {"DarEzid"};
    // The configuration source is left unset, which makes the manager look for a provider in the
    // service locator. The locator is global, so the test takes its provider out again at the end
    // to keep it from other tests.
    GameLevelRunSources sources;
    sources.RunDeckProvider = [](int32_t) { return std::make_shared<NamedDeck>("own"); };
    sources.PredefinedRunDeckProvider = [](int32_t) { return std::make_shared<NamedDeck>("fixed"); };
    GameLevelRunManager manager(sources);
    const auto nameOf = [&](int32_t level) {
        return std::dynamic_pointer_cast<NamedDeck>(manager.GetRunDeckProvider(level))->name;
    };

    EXPECT_EQ(nameOf(3), "own") << "no configuration provider";
    ::ServiceLocator<Run::PredefinedDeckConfigurationProvider>::SetService(provider);
    // The provider was registered after the manager was built, so the lookup happens at the time
    // of the query.
    EXPECT_EQ(nameOf(3), "fixed");
    EXPECT_EQ(nameOf(4), "own");
    ::ServiceLocator<Run::PredefinedDeckConfigurationProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
