// A generated event run of the shipped Meadow theme, as the game server's run settings describe
// it: the theme as the level catalogue reads it gives every look and terrain a run draws, and the
// run's first room loads from the shipped files with its sky, background, foregrounds, tower and
// pig.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "events/core/gameplay/tests/EventRunGenerationTestSupport.h"
#include "game/level/tests/ShippedLevelFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::Events {
namespace {

// One room, one pig, the chapter's pig list: as an event's server describes a short run.
constexpr const char* kMeadowRunSettings = R"({
  "LevelId": 1, "Themes": ["Meadow"], "TerrainSeeds": [11], "ContentSeeds": [11],
  "PigList": "PigLists/Chapter01", "NumRooms": {"MinValue": 1, "MaxValue": 1},
  "Difficulty": {"MinValue": 1, "MaxValue": 1}, "NumPigsPerRoom": {"MinValue": 1, "MaxValue": 1}})";

// Adds three helpers to the shipped-level fixture: a theme lookup, a loader set up for a run, and
// a search of the loaded scenes. The test passes through them in stages, from theme to settings,
// to generated chapter and level, to a built room. Each stage uses the result of the one before,
// so a failed precondition ends the test with an ASSERT.
class MeadowThemeRunTests : public Level::Testing::ShippedLevelFixture {
protected:
    // Reads the collection afresh on each call and returns a copy, since the collection itself is
    // local. An unknown id gives nullopt, so check the result before dereferencing it.
    static std::optional<Level::ThemeDefinition> ShippedTheme(const std::string& id) {
        const auto collection = Level::LevelCatalogueJson::ReadThemes(
            Level::Testing::ShippedAssetText("ReferenceFiles/Levels/ThemeDefinitionCollection.json"));
        for (const Level::ThemeDefinition& theme : collection.Themes)
            if (theme.ThemeId == id) return theme;
        return std::nullopt;
    }

    // The fixture's loader, with the run's foreground batching in place (none to merge here).
    std::unique_ptr<Level::RandomizedLevelLoader> MakeRunLoader(std::shared_ptr<Level::ChapterDefinition> chapter) {
        Level::RoomLoaderServices services;
        services.Towers.Resources = loader;
        services.Towers.Paths = finder;
        services.Towers.Tuning = std::make_shared<Configuration::TweakDataConfiguration>();
        services.PigLists = std::make_shared<Objects::WeightedPigListLoader>(loader);
        services.Terrain = std::make_shared<Level::Testing::ShippedTerrains>();
        services.Prefabs = prefabs;
        services.Events = bus;
        services.FindLoadedRoom = &Level::RunStateLevelLoaderFactory::FindLoadedRoomInScene;
        // A constant draw keeps the loaded room the same from run to run.
        services.GachaDraw = [] { return 1.0f; };
        // The result is an optional that holds an empty list, which is not the same as nullopt.
        services.StaticBatchForeground = [](Engine::GameObject*) {
            return std::optional<std::vector<Engine::GameObject*>>(std::vector<Engine::GameObject*>{});
        };
        auto info = std::make_shared<Run::StartRunInfo>();
        // The chapter came in by value, so this move leaves the caller's own shared pointer
        // intact; the test still reads the chapter after building the loader.
        info->ChapterSettings = std::move(chapter);
        // The same number as TerrainSeeds and ContentSeeds in kMeadowRunSettings. Change them
        // together, or the loader and the generators work from different seeds.
        info->RandomizationSeeds = {Run::RunSeed(11)};
        return std::make_unique<Level::RandomizedLevelLoader>(info, std::make_shared<Run::RunConfig>(), services);
    }

    // Whether a loaded scene holds a copy of the template at `path`, shown or hidden, outside the
    // prefab loader's holder of the loaded originals.
    static bool Placed(const std::string& path) {
        // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is
        // kept. "Sky/Hill.prefab" becomes "Hill.prefab" here and "Hill" on the next line.
        std::string name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.find_last_of('.'));
        // An empty path ends here as not placed; otherwise it would match any object without a
        // name.
        if (name.empty()) return false;
        std::vector<Engine::Transform*> open;
        for (int32_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
            for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
                if (root->Name() != "LevelPrefabs") open.push_back(root->Transform());
        while (!open.empty()) {
            // Depth-first walk with its own stack. The visiting order does not matter, because one
            // match anywhere is enough.
            Engine::Transform* transform = open.back();
            open.pop_back();
            const std::string& placed = transform->GameObject()->Name();
            // The whole name must match, with or without the clone suffix: for "Hill", both "Hill"
            // and "Hill(Clone)" count, but "Hill2" does not.
            if (placed == name || placed == name + "(Clone)") return true;
            for (int32_t i = 0; i < transform->ChildCount(); ++i) open.push_back(transform->GetChild(i));
        }
        return false;
    }
};

TEST_F(MeadowThemeRunTests, ARunOfTheShippedMeadowThemeGeneratesAndItsFirstRoomLoadsWithItsLooks) {
    const std::optional<Level::ThemeDefinition> theme = ShippedTheme("Meadow");
    ASSERT_TRUE(theme.has_value()) << "the level catalogue's themes hold Meadow";
    // Every list a generated run draws from resolves to shipped files.
    for (const auto* list : {&theme->SkyGUIDs, &theme->BackgroundGUIDs, &theme->SlingshotForegroundGUIDs,
                             &theme->OverviewForegroundGUIDs}) {
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(list->empty());
        for (const std::string& guid : *list) {
            const std::optional<std::string> path = finder->GetAssetPath(guid);
            // Fatal, because the next line dereferences the path.
            ASSERT_TRUE(path.has_value()) << guid;
            EXPECT_TRUE(std::filesystem::is_regular_file(Level::Testing::kShippedAssets + "/" + *path)) << *path;
        }
    }
    // Guards the loop below in the same way: no terrains would mean no checks.
    ASSERT_FALSE(theme->Terrains.empty());
    for (const Level::TerrainDefinition& terrain : theme->Terrains) {
        EXPECT_FALSE(Level::LevelTerrainLoader::ShippedTerrainTemplatePath(terrain.TerrainId).empty())
            << terrain.TerrainId;
        EXPECT_FALSE(terrain.TerrainSlots.m_slots.empty()) << terrain.TerrainId;
    }

    const auto settings =
        Runtime::Json::Deserialize<GameServer::Common::Models::Shared::RunSettings>(kMeadowRunSettings);
    const RunEventSetupData setup{EventDefinitionExtensions::ToEventDefinition(settings, "meadow-run"),
                                  settings.TerrainSeeds, settings.ContentSeeds};
    Commons::System::SystemRandom random(settings.TerrainSeeds.front());
    // The settings name a single theme and the test looks it up directly, so this draw is thrown
    // away by hand to put the sequence where it stands once a theme has been picked.
    random.Next();  // the theme's draw
    // Builds one generator per terrain seed from the iterator range; with the seed list [11] that
    // is a single generator.
    std::vector<Commons::System::SystemRandom> roomRandoms(settings.TerrainSeeds.begin(), settings.TerrainSeeds.end());
    std::shared_ptr<Level::ChapterDefinition> chapter;
    std::shared_ptr<Level::LevelDefinition> level;
    auto boss = std::make_shared<Tezra::Events::Testing::RecordingBossStateController>();
    // Both generators are handed the same `random`. Keep their order, since what a shared
    // generator yields depends on what was drawn before.
    ASSERT_NO_THROW({
        chapter = DefaultEventChapterGenerator().Generate(setup, *theme, random);
        level = DefaultEventLevelGenerator(boss).Generate(setup, *theme, random, roomRandoms);
    });
    // NumRooms has 1 as both minimum and maximum, so no other count is possible. The front() calls
    // below rely on there being a room.
    ASSERT_EQ(level->NumRooms(), 1);

    // Comes before the room is built, so an exception from loading the persistent resources is
    // reported here and not as a failed room.
    ASSERT_NO_THROW(pool->LoadPersistentResourcesTask().Wait());
    auto levelLoader = MakeRunLoader(chapter);
    Run::Room* room = BuildRoom(*levelLoader, chapter, level, 0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GameObject()->Name(), level->m_roomDefinitions->front().m_terrain);
    ASSERT_NE(room->Slingshot(), nullptr);
    // The expected count comes from the generated definition, one tower for each terrain slot, so
    // it follows the terrain that was drawn.
    EXPECT_EQ(room->Towers().size(), level->m_roomDefinitions->front().m_terrainSlots.m_slots.size());
    EXPECT_EQ(room->Pigs().size(), 1u);
    // The sky id comes from the level and the other three from the chapter. The sky is wrapped in
    // an optional so that all four fit one list.
    for (const std::optional<std::string>& guid :
         {std::optional<std::string>(level->m_skyGUID), chapter->DefaultBackgroundGUID,
          chapter->SlingshotForegroundGUID, chapter->OverviewForegroundGUID}) {
        ASSERT_TRUE(guid.has_value());
        // A GUID without a path turns into an empty string, for which Placed returns false, so it
        // fails this check instead of throwing.
        EXPECT_TRUE(Placed(finder->GetAssetPath(*guid).value_or(""))) << *guid;
    }
    // The level is cleaned up while its loader still exists, and two frames then run before the
    // fixture is torn down.
    levelLoader->CleanupLevel();
    Frames(2);
}

}  // namespace
}  // namespace Brask::Tezra::Events
