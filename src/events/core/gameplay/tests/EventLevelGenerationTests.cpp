// The level and chapter of a generated event run: which draw of which generator decides what, the
// terrains the recipe fixes, the boss, and the orderly errors for what the recipe or theme lacks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "events/core/gameplay/tests/EventRunGenerationTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events {
namespace {

using Commons::System::MinMax;
using Tezra::Events::Testing::EventRunDrawsOf;
namespace EventLevelGenerationShared = GameServer::Common::Models::Shared;

// One tenth of the values of a range: wide enough that draws taken out of order show.
constexpr int32_t kEventLevelGenerationSpan = 1000;

// Runs the level and chapter generators on a small theme and compares the result with draws
// replayed from the same seeds. Generate passes the fixture's recipe, theme, seeds and boss
// recorder to the level generator, and EventRunDrawsOf gives the raw draws from which the expected
// values are worked out. The run generator is a member that keeps advancing, so a test that
// generates repeatedly and counts from draw 0 must assign a new one first. The room generators are
// rebuilt in each Generate call and stay readable afterwards. GoogleTest makes a new fixture for
// each test, so changes to the recipe or theme do not leak between tests.
class EventLevelGenerationTests : public ::testing::Test {
public:
    EventLevelGenerationTests() { ResetRecipe(); }

    // Replaces the whole recipe object, so changes a test made to the former one are gone. The
    // constructor calls it, and so does the error test before each of its cases.
    void ResetRecipe() {
        definition = std::make_shared<EventDefinition>();
        definition->PigList = "Pigs/Event";
        definition->NumRooms = MinMax(1, 1);
        // The TNT, pig and floating-tower ranges do not overlap: 0 to 999, 1000 to 1999 and 2000
        // to 2999. A count stored in the wrong member falls outside its range. Both ends are
        // included, so each range has 1000 values and a draw is reduced modulo 1000.
        definition->NumTNTsPerRoom = MinMax(0, kEventLevelGenerationSpan - 1);
        definition->NumPigsPerRoom = MinMax(kEventLevelGenerationSpan, 2 * kEventLevelGenerationSpan - 1);
        definition->MaxNumFloatingTowers = MinMax(2 * kEventLevelGenerationSpan, 3 * kEventLevelGenerationSpan - 1);
        definition->Difficulty = MinMax(2, 6);
    }

    // Generates with a run generator of seed kRunSeed and one room generator per seed.
    std::shared_ptr<Level::LevelDefinition> Generate(std::vector<int32_t> roomSeeds = {101}) {
        // Starting again from the seeds puts each room generator at draw 0, whatever an earlier
        // call consumed. The run generator is deliberately not touched here.
        roomRandoms.clear();
        for (int32_t seed : roomSeeds) roomRandoms.emplace_back(seed);
        RunEventSetupData setup{definition, terrainSeeds, contentSeeds};
        // Both kinds of generator are the fixture's own members and are advanced by the call,
        // which is what lets ExpectConsumed look at them afterwards.
        return DefaultEventLevelGenerator(boss).Generate(setup, theme, random, roomRandoms);
    }

    static EventLevelGenerationShared::ServerEventTerrainDefinition Terrain(
        std::string id, std::optional<EventLevelGenerationShared::RoomEventConfig> event = {},
        std::vector<EventLevelGenerationShared::TowerSlot> slots = {}) {
        EventLevelGenerationShared::ServerEventTerrainDefinition terrain;
        terrain.TerrainId = std::move(id);
        terrain.RoomEvent = std::move(event);
        terrain.Slots = std::move(slots);
        return terrain;
    }

    // The room's TNT, pig and floating-tower counts from the draws at `first` of the seed.
    static void ExpectRoomCounts(const Level::RoomDefinition& room, int32_t seed, int first, const std::string& name) {
        // Replays the seed as far as the third count. With `first` 2, five draws are made and
        // those at indexes 2, 3 and 4 are used, the two before them having gone to the module
        // count and the terrain pick.
        const auto draws = EventRunDrawsOf(seed, first + 3);
        EXPECT_EQ(room.m_numOfTNT, draws[first] % kEventLevelGenerationSpan) << name;
        // For example, a draw ending in 345 gives 1345 pigs: the minimum of 1000 plus the draw
        // modulo 1000.
        EXPECT_EQ(room.m_numOfPig, kEventLevelGenerationSpan + draws[first + 1] % kEventLevelGenerationSpan) << name;
        EXPECT_EQ(room.MaxFloatingTowersCount,
                  2 * kEventLevelGenerationSpan + draws[first + 2] % kEventLevelGenerationSpan)
            << name;
    }

    // The generator's next draw is the fresh one's draw at `consumed`.
    static void ExpectConsumed(Commons::System::SystemRandom& generator, int32_t seed, int consumed,
                               const std::string& name) {
        // Replaying one draw more than was consumed makes the last one the value due next: for 4
        // consumed, the fifth draw. The check itself takes a draw from the generator, so a second
        // call on the same generator would need a count one higher.
        EXPECT_EQ(generator.Next(), EventRunDrawsOf(seed, consumed + 1).back()) << name << ": draws consumed";
    }

    static constexpr int32_t kRunSeed = 77;
    Level::ThemeDefinition theme = Tezra::Events::Testing::LoadEventRunTestTheme();
    // The generator under test shares this recorder, so a test can read which bosses were made
    // active once the level is built.
    std::shared_ptr<Tezra::Events::Testing::RecordingBossStateController> boss =
        std::make_shared<Tezra::Events::Testing::RecordingBossStateController>();
    std::shared_ptr<EventDefinition> definition;
    std::vector<int32_t> terrainSeeds{5};
    std::vector<int32_t> contentSeeds{9};
    Commons::System::SystemRandom random{kRunSeed};
    std::vector<Commons::System::SystemRandom> roomRandoms;
};

TEST_F(EventLevelGenerationTests, TheRoomCountTakesOneRunDrawAfterTheSkyUnlessItsRangeIsInverted) {
    struct Case {
        MinMax range;
        int32_t rooms;
        // Counts the sky draw too: 2 means sky and room count, 1 means the sky alone.
        int runDraws;
    };
    const auto draws = EventRunDrawsOf(kRunSeed, 2);
    // A range of one value, such as 3 to 3, still costs a draw. An inverted range costs none and
    // gives its Min: 4 to 3 makes 4 rooms, while -2 to -5 gives -2, which ends as 0 rooms. The
    // range 2 to 5 has four values, hence 2 plus the second draw modulo 4.
    for (const Case& c : {Case{{3, 3}, 3, 2}, Case{{4, 3}, 4, 1}, Case{{0, 0}, 0, 2}, Case{{2, 5}, 2 + draws[1] % 4, 2},
                          Case{{-2, -5}, 0, 1}}) {
        const std::string name = c.range.ToString();
        definition->NumRooms = c.range;
        // Without a new generator the second case would go on from the draws left by the first,
        // and both the sky and the room count would be compared with the wrong draws.
        random = Commons::System::SystemRandom(kRunSeed);
        auto level = Generate();
        EXPECT_EQ(level->NumRooms(), c.rooms) << name;
        EXPECT_EQ(level->m_skyGUID, theme.SkyGUIDs[static_cast<size_t>(draws[0]) % 3]) << name;
        ExpectConsumed(random, kRunSeed, c.runDraws, name);
    }
}

TEST_F(EventLevelGenerationTests, EachRoomPicksItsTerrainThenDrawsTntPigsAndFloatingTowersOnItsOwnGenerator) {
    definition->NumRooms = MinMax(3, 3);
    // Two seeds for three rooms, so that the last room has no generator of its own.
    auto level = Generate({101, 202});

    ASSERT_EQ(level->NumRooms(), 3);
    const auto& rooms = *level->m_roomDefinitions;
    // Room 2 is past the room generators: it goes on with the first one after room 0's four draws.
    const struct {
        int32_t seed;
        int first;
    } sources[] = {{101, 0}, {202, 0}, {101, 4}};
    for (size_t i = 0; i < rooms.size(); ++i) {
        const std::string name = "room " + std::to_string(i);
        // The last of `first` + 1 draws is the one at index `first`, the terrain pick. For room 2
        // that is the fifth draw of seed 101.
        const int32_t pick = EventRunDrawsOf(sources[i].seed, sources[i].first + 1).back();
        EXPECT_EQ(rooms[i].m_terrain, theme.Terrains[static_cast<size_t>(pick) % 3].TerrainId) << name;
        EXPECT_EQ(rooms[i].m_terrainSlots.m_slots.size(),
                  theme.Terrains[static_cast<size_t>(pick) % 3].TerrainSlots.m_slots.size())
            << name;
        // The counts follow directly after the pick, so they start one index later: at 1 for rooms
        // 0 and 1, at 5 for room 2.
        ExpectRoomCounts(rooms[i], sources[i].seed, sources[i].first + 1, name);
        EXPECT_EQ(rooms[i].m_difficulty, MinMax(2, 6)) << name;
        EXPECT_TRUE(rooms[i].m_roomEventGUID.empty()) << name;
    }
    // Four draws for room 0 and four for room 2, which share this generator. Room 1 takes its four
    // from the second one.
    ExpectConsumed(roomRandoms[0], 101, 8, "first room generator");
    ExpectConsumed(roomRandoms[1], 202, 4, "second room generator");
    // The rooms leave the run generator alone: it has given the sky and the room count and nothing
    // more.
    ExpectConsumed(random, kRunSeed, 2, "run generator");
}

TEST_F(EventLevelGenerationTests, AModuleCountNarrowsTheTerrainsByTheirTowerSlotsOnly) {
    // T1 has two tower slots and a floating one, T2 three beside no-tower and underwater ones, T3 one.
    struct Case {
        int32_t modules;
        const char* terrain;  // null: any of the theme's terrains, by the pick draw
    };
    // With 3 modules T1 would match if its floating slot counted, yet T2 is the one chosen. With 5
    // modules T2 would match if its no-tower and underwater slots counted, but no terrain does,
    // and the pick falls back to the theme's three terrains. A count of 0 falls back in the same
    // way.
    for (const Case& c : {Case{1, "T3"}, Case{2, "T1"}, Case{3, "T2"}, Case{5, nullptr}, Case{0, nullptr}}) {
        const std::string name = "modules " + std::to_string(c.modules);
        definition->NumModulesPerRoom = {MinMax(c.modules, c.modules)};
        auto level = Generate({303});
        const auto& room = level->m_roomDefinitions->front();
        // The module count uses the draw at index 0 even when its range has one value, so the
        // terrain pick is at index 1.
        const int32_t pick = EventRunDrawsOf(303, 2)[1];
        EXPECT_EQ(room.m_terrain, c.terrain ? c.terrain : theme.Terrains[static_cast<size_t>(pick) % 3].TerrainId)
            << name;
        // The counts start at index 2 also when a single terrain fits, so the pick draw is spent
        // even without a real choice.
        ExpectRoomCounts(room, 303, 2, name);
    }
}

TEST_F(EventLevelGenerationTests, PredefinedTerrainsComeFromAnyThemeListWithTheServerTowersAndWithoutDraws) {
    EventLevelGenerationShared::TowerSlot tower;
    tower.Name = "A";
    tower.TowerGuid = "server-tower";
    tower.PigSlots = {{"p9", {"pig-x", "pig-y"}}};
    definition->NumRooms = MinMax(3, 3);
    // The list is matched to the rooms by index: B1 is for room 0 and E1 for room 1. Room 2 has no
    // entry and is chosen by its module count.
    definition->PredefinedTerrains = {Terrain("B1", {}, {tower}), Terrain("E1")};
    // Rooms 0 and 1 have module counts too; their fixed terrains make no draw for them.
    definition->NumModulesPerRoom = {MinMax(1, 1), MinMax(1, 1), MinMax(3, 3)};
    auto level = Generate({11, 12, 13});

    ASSERT_EQ(level->NumRooms(), 3);
    const auto& rooms = *level->m_roomDefinitions;
    EXPECT_EQ(rooms[0].m_terrain, "B1");
    // The slot references taken next need both elements to exist, so a wrong size has to end the
    // test here.
    ASSERT_EQ(rooms[0].m_terrainSlots.m_slots.size(), 2u);
    const Level::Slot& named = rooms[0].m_terrainSlots.m_slots[0];
    const Level::Slot& unnamed = rooms[0].m_terrainSlots.m_slots[1];
    EXPECT_EQ(named.m_towerGUID, "server-tower");
    EXPECT_EQ(*named.pigSlots, (std::map<std::string, std::vector<std::string>>{{"p9", {"pig-x", "pig-y"}}}));
    // A slot the server does not name is emptied and does not fall back on the tower and pigs that
    // the theme gives it.
    EXPECT_EQ(unnamed.m_towerGUID, "");
    EXPECT_TRUE(unnamed.pigSlots->empty());
    EXPECT_EQ(rooms[1].m_terrain, "E1");
    EXPECT_EQ(rooms[2].m_terrain, "T2") << "the module count chooses the room past the predefined ones";

    // Rooms 0 and 1 start their counts at draw 0, as a fixed terrain takes neither a module draw
    // nor a pick draw. Room 2 makes both, so its counts start at 2.
    ExpectRoomCounts(rooms[0], 11, 0, "room 0");
    ExpectRoomCounts(rooms[1], 12, 0, "room 1");
    ExpectRoomCounts(rooms[2], 13, 2, "room 2");

    // The theme's own slots keep their towers and pig slots.
    const auto& themeSlots = theme.BossTerrains[0].TerrainSlots.m_slots;
    EXPECT_EQ(themeSlots[0].m_towerGUID, "theme-tower-a");
    // The pig slots are held through a pointer, so copying a slot could leave room and theme with
    // the same map. Filling or clearing the room's map would then change the theme for later runs.
    EXPECT_EQ(*themeSlots[0].pigSlots, (std::map<std::string, std::vector<std::string>>{{"p1", {"theme-pig"}}}));
    EXPECT_EQ(themeSlots[1].m_towerGUID, "theme-tower-b");
    EXPECT_EQ(themeSlots[1].pigSlots->size(), 1u);
}

TEST_F(EventLevelGenerationTests, APredefinedTerrainTheThemeDoesNotKnowIsChosenByModuleCountWithItsDraws) {
    definition->PredefinedTerrains = {Terrain("t1")};  // the ids match exactly: "T1" is not "t1"
    definition->NumModulesPerRoom = {MinMax(2, 2)};
    auto level = Generate({404});
    EXPECT_EQ(level->m_roomDefinitions->front().m_terrain, "T1");
    // The unknown id does not cancel the two selection draws: the counts start at index 2, just as
    // for a room with no predefined terrain.
    ExpectRoomCounts(level->m_roomDefinitions->front(), 404, 2, "unknown terrain");
}

TEST_F(EventLevelGenerationTests, TheBossIsThatOfTheFirstRoomEventAndBringsTheBossSky) {
    const EventLevelGenerationShared::RoomEventConfig grunthar(EventLevelGenerationShared::BossType::Grunthar,
                                                               "grunthar-prefab",
                                                               EventLevelGenerationShared::Position(1, 2.5f, 3));
    const EventLevelGenerationShared::RoomEventConfig brakkel(
        EventLevelGenerationShared::BossType::Brakkel, "brakkel-prefab", EventLevelGenerationShared::Position(4, 5, 6));
    // An event without a boss that still has a prefab. It checks that the prefab is placed in its
    // room while no boss is made active.
    const EventLevelGenerationShared::RoomEventConfig none(EventLevelGenerationShared::BossType::None, "decor-prefab",
                                                           EventLevelGenerationShared::Position());
    const auto draws = EventRunDrawsOf(kRunSeed, 1);
    // The sky expected when the boss sky does not apply, taken from the first run draw among three
    // skies.
    const std::string normalSky = theme.SkyGUIDs[static_cast<size_t>(draws[0]) % 3];
    struct Case {
        const char* name;
        std::vector<EventLevelGenerationShared::ServerEventTerrainDefinition> terrains;
        std::optional<std::string> bossSky;
        EventLevelGenerationShared::BossType boss;
        std::string sky;
    };
    // The first room with an event decides, even if that event has no boss: in the second case
    // Brakkel stands in room 1 but the level's boss is None.
    const Case cases[] = {
        {"first event in room 1",
         {Terrain("T1"), Terrain("T2", grunthar), Terrain("T3", brakkel)},
         "sky-boss",
         EventLevelGenerationShared::BossType::Grunthar,
         "sky-boss"},
        {"first event has no boss",
         {Terrain("T1", none), Terrain("T2", brakkel)},
         "sky-boss",
         EventLevelGenerationShared::BossType::None,
         normalSky},
        {"no boss sky", {Terrain("T1", brakkel)}, "", EventLevelGenerationShared::BossType::Brakkel, normalSky},
        {"no room event",
         {Terrain("T1"), Terrain("T2")},
         "sky-boss",
         EventLevelGenerationShared::BossType::None,
         normalSky},
    };
    for (const Case& c : cases) {
        definition->PredefinedTerrains = c.terrains;
        definition->NumRooms = MinMax(3, 3);
        theme.BossSkyGUID = c.bossSky;
        // The recorder appends and never clears itself, so bosses of earlier cases would otherwise
        // show up in this one.
        boss->activated.clear();
        random = Commons::System::SystemRandom(kRunSeed);
        auto level = Generate();
        EXPECT_EQ(level->m_bossType, c.boss) << c.name;
        // Comparing the whole list checks that the boss is made active exactly once, and that for
        // None the controller is not called at all.
        EXPECT_EQ(boss->activated, c.boss == EventLevelGenerationShared::BossType::None
                                       ? std::vector<Run::BossType>{}
                                       : std::vector<Run::BossType>{c.boss})
            << c.name;
        EXPECT_EQ(level->m_skyGUID, c.sky) << c.name;
        // The sky draw is taken even when the boss sky replaces its result. If it were skipped,
        // the room count would use a different draw and the same seed would give another run.
        ExpectConsumed(random, kRunSeed, 2, c.name);
        for (size_t i = 0; i < 3; ++i) {
            const auto& room = (*level->m_roomDefinitions)[i];
            // There are three rooms but sometimes fewer predefined terrains, so the index is
            // checked before the entry is read.
            const bool hasEvent = i < c.terrains.size() && c.terrains[i].RoomEvent.has_value();
            // Each event keeps its prefab in its own room, including one that does not decide the
            // boss: in the first case room 2 has the Brakkel prefab in a Grunthar level.
            EXPECT_EQ(room.m_roomEventGUID, hasEvent ? c.terrains[i].RoomEvent->EventPrefabGuid() : "") << c.name;
        }
    }
    // The first case's room 1 stands its event where the server says; room 0 keeps the defaults.
    definition->PredefinedTerrains = cases[0].terrains;
    // The run generator is not started anew here, which does no harm: the rooms are fixed at three
    // and the positions come from the recipe, not from a draw.
    auto level = Generate();
    const auto& rooms = *level->m_roomDefinitions;
    EXPECT_EQ(rooms[1].m_roomEventPosition, Engine::Vector3(1, 2.5f, 3));
    EXPECT_EQ(rooms[0].m_roomEventPosition, Engine::Vector3());
}

TEST_F(EventLevelGenerationTests, TheLevelIsAnEventLevelNamedAfterTheFirstSeedsWithTheRecipesPigsAndBossHealth) {
    contentSeeds = {7, 8};
    terrainSeeds = {-3, 4};
    definition->BossHealthOverride = 2.5f;
    auto level = Generate();
    // The first content seed comes before the first terrain seed. With 7 and -3 the two dashes are
    // the separator and the minus sign; the second seeds, 8 and 4, do not appear.
    EXPECT_EQ(level->ID, "eventrun-7--3");
    EXPECT_EQ(level->m_runType, Run::RunType::Event);
    EXPECT_EQ(level->m_pigList, "Pigs/Event");
    EXPECT_TRUE(level->m_bossHasHealthOverride);
    EXPECT_EQ(level->m_bossHealthOverride, 2.5f);

    definition->BossHealthOverride.reset();
    // The flag tells whether an override exists, so clearing the optional must turn it off in the
    // next level.
    EXPECT_FALSE(Generate()->m_bossHasHealthOverride);
}

TEST_F(EventLevelGenerationTests, WithoutRoomGeneratorsEachRoomDrawsFromAFreshGeneratorOfTheFallbackSeed) {
    definition->NumRooms = MinMax(2, 2);
    // Must be in place before Generate runs, since the errors are logged during that call.
    TestSupport::ExpectLoggedErrors expected("randoms list can not be empty");
    auto level = Generate({});
    ASSERT_EQ(level->NumRooms(), 2);
    // Each room starts its own generator from the same seed, so both rooms are expected to have
    // the same counts. Index 0 is the terrain pick, which is why the counts begin at 1.
    for (const auto& room : *level->m_roomDefinitions) ExpectRoomCounts(room, 425235, 1, "fallback room");
    // The error is logged once per room, not once per level: two rooms, two errors.
    EXPECT_EQ(expected.Count(), 2u);
}

TEST_F(EventLevelGenerationTests, TheChapterTakesTheThemesLookAndFourPicksOfTheRunGeneratorInOrder) {
    RunEventSetupData setup{definition, terrainSeeds, contentSeeds};
    // Called directly and not after Generate, so the run generator is still at draw 0 and the
    // indexes below count from there.
    auto chapter = DefaultEventChapterGenerator().Generate(setup, theme, random);
    const auto draws = EventRunDrawsOf(kRunSeed, 5);
    EXPECT_EQ(chapter->DefaultSkyGUID, theme.SkyGUIDs[static_cast<size_t>(draws[0]) % 3]);
    EXPECT_EQ(chapter->DefaultBackgroundGUID, theme.BackgroundGUIDs[static_cast<size_t>(draws[1]) % 2]);
    // The theme has one slingshot foreground, so the result is fixed, but the pick still spends
    // the draw at index 2. That is why the overview foreground below uses index 3.
    EXPECT_EQ(chapter->SlingshotForegroundGUID, "sf-a");
    EXPECT_EQ(chapter->OverviewForegroundGUID, theme.OverviewForegroundGUIDs[static_cast<size_t>(draws[3]) % 2]);
    // The next value is the fifth draw, which proves that the chapter took exactly four.
    EXPECT_EQ(random.Next(), draws[4]);
    EXPECT_EQ(chapter->Setting, Level::Setting::Forest);
    EXPECT_EQ(chapter->PropTheme, Level::PropTheme::Winter);
    EXPECT_EQ(chapter->PigList, "Pigs/Event");
    EXPECT_EQ(chapter->EasyPigList, "Pigs/Event");
    EXPECT_TRUE(chapter->ChapterName.empty());
}

TEST_F(EventLevelGenerationTests, WhatTheRecipeOrThemeLacksRaisesAnErrorNamingItOnlyWhenItIsNeeded) {
    struct Case {
        const char* name;
        // Removes one thing from the fixture's recipe, theme or seeds after they have been
        // restored. Each case therefore fails for its own reason.
        std::function<void(EventLevelGenerationTests&)> spoil;
        // A part of the expected message, searched for with find, so the wording around it may
        // change.
        const char* levelError;    // null: the level generates
        const char* chapterError;  // null: the chapter generates
    };
    const Case cases[] = {
        {"no skies", [](auto& t) { t.theme.SkyGUIDs.clear(); }, "SkyGUIDs of the theme TestTheme",
         "SkyGUIDs of the theme TestTheme"},
        {"no terrains", [](auto& t) { t.theme.Terrains.clear(); }, "Terrains of the theme TestTheme", nullptr},
        {"no backgrounds", [](auto& t) { t.theme.BackgroundGUIDs.clear(); }, nullptr,
         "BackgroundGUIDs of the theme TestTheme"},
        {"no slingshot foregrounds", [](auto& t) { t.theme.SlingshotForegroundGUIDs.clear(); }, nullptr,
         "SlingshotForegroundGUIDs"},
        {"no overview foregrounds", [](auto& t) { t.theme.OverviewForegroundGUIDs.clear(); }, nullptr,
         "OverviewForegroundGUIDs"},
        {"no content seed", [](auto& t) { t.contentSeeds.clear(); }, "no content seed", nullptr},
        {"no terrain seed", [](auto& t) { t.terrainSeeds.clear(); }, "no terrain seed", nullptr},
        {"no room count", [](auto& t) { t.definition->NumRooms.reset(); }, "no NumRooms range", nullptr},
        {"no TNT range", [](auto& t) { t.definition->NumTNTsPerRoom.reset(); }, "no NumTNTsPerRoom range", nullptr},
        {"no pig range", [](auto& t) { t.definition->NumPigsPerRoom.reset(); }, "no NumPigsPerRoom range", nullptr},
        {"no floating range", [](auto& t) { t.definition->MaxNumFloatingTowers.reset(); },
         "no MaxNumFloatingTowers range", nullptr},
        {"no difficulty", [](auto& t) { t.definition->Difficulty.reset(); }, "no Difficulty range", nullptr},
        {"no room, no room ranges",
         [](auto& t) {
             // With no rooms the per-room ranges and the terrains are never asked for, so their
             // absence raises no error. This guards against checking the whole recipe up front.
             t.definition->NumRooms = MinMax(0, 0);
             t.definition->NumTNTsPerRoom.reset();
             t.definition->Difficulty.reset();
             t.theme.Terrains.clear();
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Theme, recipe and seeds are all restored before each case, because a lambda such as the
        // one clearing the skies changes them in place.
        theme = Tezra::Events::Testing::LoadEventRunTestTheme();
        ResetRecipe();
        terrainSeeds = {5};
        contentSeeds = {9};
        c.spoil(*this);

        try {
            Generate();
            // Reached only if nothing was thrown, so it fails when the case expected an error from
            // the level.
            EXPECT_EQ(c.levelError, nullptr) << c.name << ": the level generated";
        } catch (const Runtime::InvalidOperationException& e) {
            // The ASSERT also protects the next line: searching for a null text is undefined
            // behaviour.
            ASSERT_NE(c.levelError, nullptr) << c.name << ": " << e.Message();
            EXPECT_NE(e.Message().find(c.levelError), std::string::npos) << c.name << ": " << e.Message();
        }
        try {
            // The chapter is tried whether or not the level threw, since the two need different
            // things: missing terrains stop only the level, missing backgrounds only the chapter.
            RunEventSetupData setup{definition, terrainSeeds, contentSeeds};
            DefaultEventChapterGenerator().Generate(setup, theme, random);
            EXPECT_EQ(c.chapterError, nullptr) << c.name << ": the chapter generated";
        } catch (const Runtime::InvalidOperationException& e) {
            ASSERT_NE(c.chapterError, nullptr) << c.name << ": " << e.Message();
            EXPECT_NE(e.Message().find(c.chapterError), std::string::npos) << c.name << ": " << e.Message();
        }
    }

    // A missing recipe is reported by both generators as an InvalidOperationException, the same
    // type as for a missing part of it.
    RunEventSetupData noDefinition{nullptr, terrainSeeds, contentSeeds};
    EXPECT_THROW(DefaultEventLevelGenerator(boss).Generate(noDefinition, theme, random, roomRandoms),
                 Runtime::InvalidOperationException);
    EXPECT_THROW(DefaultEventChapterGenerator().Generate(noDefinition, theme, random),
                 Runtime::InvalidOperationException);
    // The boss controller is checked in the constructor, before any run exists, and with a
    // different exception type.
    EXPECT_THROW(DefaultEventLevelGenerator(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Events
