// The level content shipped under assets/: every file reads with the reader the game uses for it,
// each of the first levels builds its rooms through the real construction code from those files
// alone, and the first level's pig falls to one shot of the starting bird from the room's
// slingshot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "tezra/BuildPaths.h"
#include "commons/assets/Asset.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiComponents.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/RunConfig.h"
#include "game/birds/Shootable.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/LevelOverrides.h"
#include "game/level/Slingshot.h"
#include "game/level/TowerData.h"
#include "game/level/TowerList.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/level/construction/RoomLoader.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/level/construction/Tower.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/level/tests/ShippedLevelFixture.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/pigs/WeightedPigListLoader.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/Destructible.h"
#include "game/run/Room.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/run/RunSceneComponents.h"
#include "game/run/blocks/RoomBlocks.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/File.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Level {
namespace {

using Testing::kShippedAssets;
using Testing::ShippedAssetText;

// The files of a folder of assets/ with the extension, as paths relative to assets/.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kShippedAssets + "/" + folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(std::filesystem::relative(entry.path(), kShippedAssets).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string WithoutExtension(const std::string& path) { return path.substr(0, path.find_last_of('.')); }

// The shipped-level fixture, with the levels of a chapter read from their shipped files.
class ShippedLevelContentTest : public Testing::ShippedLevelFixture {
protected:
    std::shared_ptr<LevelDefinition> Level(const ChapterDefinition& chapter, size_t index) {
        return std::make_shared<LevelDefinition>(
            LevelDefinitionJson::Read(ShippedAssetText(chapter.LevelDefinitions.at(index) + ".json")));
    }
};

TEST_F(ShippedLevelContentTest, EveryShippedLevelFileReadsWithItsReader) {
    struct Case {
        std::string path;
        std::function<void(const std::string& text)> read;
    };
    std::vector<Case> cases = {
        {"ReferenceFiles/PrefabPaths.txt",
         [](const std::string& text) {
             Testing::LogCapture log;
             AssetPathFinder::Dictionary index;
             EXPECT_TRUE(AssetPathFinder::ParseIntoDictionary(text, index));
             EXPECT_GT(index.size(), 0u);
             EXPECT_EQ(log.Count("failed to parse line"), 0);  // every line is "guid:path:type"
         }},
        {"ReferenceFiles/TowerList.json",
         [](const std::string& text) { EXPECT_FALSE(TowerListManager::ParseTowerList(text).m_list.empty()); }},
        {"ReferenceFiles/Levels/LevelMetadata.json",
         [](const std::string& text) { EXPECT_FALSE(LevelCatalogueJson::ReadMetadata(text).Metadata.empty()); }},
        {"ReferenceFiles/Levels/Chapters/Chapter01.json",
         [](const std::string& text) { EXPECT_FALSE(LevelCatalogueJson::ReadChapter(text).LevelDefinitions.empty()); }},
        {"ReferenceFiles/Levels/ThemeDefinitionCollection.json",
         [](const std::string& text) { EXPECT_FALSE(LevelCatalogueJson::ReadThemes(text).Themes.empty()); }},
        {"PigLists/Chapter01.json",
         [](const std::string& text) {
             auto list = Objects::WeightedPigListLoader::Parse(text, "PigLists/Chapter01");
             ASSERT_NE(list, nullptr);
             EXPECT_FALSE(list->m_contents.empty());
         }},
    };
    for (const std::string& level : FilesUnder("ReferenceFiles/Levels", ".json")) {
        if (level.find("/Chapters/") != std::string::npos || level.ends_with("LevelMetadata.json") ||
            level.ends_with("ThemeDefinitionCollection.json"))
            continue;
        cases.push_back({level, [](const std::string& text) {
                             EXPECT_FALSE(LevelDefinitionJson::Read(text).m_roomDefinitions->empty());
                         }});
    }
    for (const std::string& tower : FilesUnder("Towers", ".txt")) {
        cases.push_back(
            {tower, [](const std::string& text) { EXPECT_FALSE(TowerLoader::ParseTowerData(text).m_blocks.empty()); }});
    }
    // Every object template builds (an unknown component or field would raise) and is taken down.
    // The blocks the absorbing bird fires in place of what it swallowed sit at the top by their key.
    std::vector<std::string> templates = {"Block_Ice_10.json", "Block_Rock_10.json", "Block_Wood_10.json"};
    for (const char* folder :
         {"Blocks", "Characters", "Birds", "Abilities", "Terrains", "Skies", "Background", "Foreground"})
        for (std::string& path : FilesUnder(folder, ".json")) templates.push_back(std::move(path));
    for (const std::string& path : templates) {
        // The bird name table is data beside the templates; the flock's tests read it.
        if (path == "Birds/BirdLocalizationConfiguration.json") continue;
        cases.push_back({path, [path](const std::string&) {
                             Engine::GameObject* built = Engine::Templates::Instantiate(WithoutExtension(path));
                             ASSERT_NE(built, nullptr);
                             Engine::Object::DestroyImmediate(built);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NO_THROW(c.read(ShippedAssetText(c.path)));
    }
}

TEST_F(ShippedLevelContentTest, TheIndexAndTheLevelsNameOnlyShippedFilesAndEachOtherConsistently) {
    std::set<std::string> indexed;
    std::vector<std::string> kinds = LevelObjectPool::PreloadTypes();
    kinds.push_back("Tower");
    for (const AssetPathElement& element : finder->GetAssetElements(kinds)) {
        SCOPED_TRACE(element.Path);
        indexed.insert(element.Guid);
        EXPECT_TRUE(std::filesystem::is_regular_file(kShippedAssets + "/" + element.Path));
    }
    // Each tower names its own GUID and only indexed blocks; each level names indexed towers and pigs.
    for (const std::string& path : FilesUnder("Towers", ".txt")) {
        SCOPED_TRACE(path);
        const TowerData tower = TowerLoader::ParseTowerData(ShippedAssetText(path));
        EXPECT_EQ(finder->GetAssetPath(tower.m_GUID), path);
        for (const BlockData& block : tower.m_blocks) EXPECT_TRUE(indexed.contains(block.m_GUID)) << block.m_GUID;
    }
    const auto metadata =
        LevelCatalogueJson::ReadMetadata(ShippedAssetText("ReferenceFiles/Levels/LevelMetadata.json"));
    const std::shared_ptr<ChapterDefinition> chapter = Chapter();
    ASSERT_EQ(chapter->LevelDefinitions.size(), metadata.Metadata.size());
    for (size_t i = 0; i < chapter->LevelDefinitions.size(); ++i) {
        SCOPED_TRACE(chapter->LevelDefinitions[i]);
        const std::shared_ptr<LevelDefinition> level = Level(*chapter, i);
        // The metadata stands for the level until it is loaded: it must tell the same level.
        EXPECT_EQ(metadata.GetMetadata(0, static_cast<int32_t>(i)).ID, level->ID);
        EXPECT_EQ(metadata.GetMetadata(0, static_cast<int32_t>(i)).RunType, level->m_runType);
        for (const RoomDefinition& room : *level->m_roomDefinitions) {
            EXPECT_FALSE(LevelTerrainLoader::ShippedTerrainTemplatePath(room.m_terrain).empty()) << room.m_terrain;
            for (const Slot& slot : room.m_terrainSlots.m_slots) {
                if (!slot.m_towerGUID.empty()) {
                    EXPECT_TRUE(indexed.contains(slot.m_towerGUID));
                }
                for (const auto& [name, pigs] : *slot.pigSlots) {
                    for (const std::string& pig : pigs) EXPECT_TRUE(indexed.contains(pig)) << name;
                }
            }
        }
    }
}

// The shipped saga map holds a pod for each of the chapter's levels, each pod whole in the map
// camera's view wherever the camera stands within its bounds (a 16:9 screen), and no two pods on
// one spot.
TEST_F(ShippedLevelContentTest, TheMapHoldsAPodForEachLevelInTheMapCamerasView) {
    const nlohmann::json map = nlohmann::json::parse(ShippedAssetText("ChapterScreen/World/World.json"));
    const auto child = [&](const std::string& name) -> const nlohmann::json& {
        for (const nlohmann::json& c : map.at("children")) {
            if (c.at("name") == name) return c;
        }
        throw std::runtime_error("no child " + name);
    };
    const nlohmann::json& camera = child("MapCamera");
    const float distance = std::abs(camera.at("position").at(2).get<float>());
    float fieldOfView = 0.0f;
    for (const nlohmann::json& c : camera.at("components")) {
        if (c.at("type") == "Camera") fieldOfView = c.at("fields").at("m_fieldOfView").get<float>();
    }
    ASSERT_GT(fieldOfView, 0.0f);
    const float halfHeight = distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    const nlohmann::json& upperLeft = child("CameraUpperLeftBounds").at("position");
    const nlohmann::json& lowerRight = child("CameraLowerRightBounds").at("position");

    const nlohmann::json& prototypes = child("Prototypes").at("children");
    float podRadius = 0.0f;
    const nlohmann::json* chapter = nullptr;
    for (const nlohmann::json& c : prototypes) {
        if (c.at("name") == "Chapter") chapter = &c;
        if (c.at("name") != "Pod") continue;
        for (const nlohmann::json& component : c.at("components")) {
            if (component.at("type") == "SphereCollider")
                podRadius = component.at("fields").at("m_radius").get<float>();
        }
    }
    ASSERT_NE(chapter, nullptr);
    const nlohmann::json& points = chapter->at("components").at(0).at("fields").at("m_chapterLevelPoints");
    ASSERT_EQ(points.size(), Chapter()->LevelDefinitions.size());

    std::set<std::pair<float, float>> spots;
    for (const nlohmann::json& reference : points) {
        const std::string path = reference.get<std::string>();
        SCOPED_TRACE(path);
        const std::string name = path.substr(path.rfind('/') + 1);
        const nlohmann::json* point = nullptr;
        for (const nlohmann::json& c : chapter->at("children")) {
            if (c.at("name") == name) point = &c;
        }
        ASSERT_NE(point, nullptr);
        const float x = point->at("position").at(0).get<float>();
        const float y = point->at("position").at(1).get<float>();
        EXPECT_TRUE(spots.insert({x, y}).second);
        for (const float cameraX : {upperLeft.at(0).get<float>(), lowerRight.at(0).get<float>()}) {
            EXPECT_LE(std::abs(x - cameraX) + podRadius, halfWidth) << "camera x " << cameraX;
        }
        for (const float cameraY : {upperLeft.at(1).get<float>(), lowerRight.at(1).get<float>()}) {
            EXPECT_LE(std::abs(y - cameraY) + podRadius, halfHeight) << "camera y " << cameraY;
        }
    }
}

// A terrain name comes from level data, which may be downloaded: only a plain name finds a shipped
// template, so no name reaches a file outside the terrain folder.
TEST_F(ShippedLevelContentTest, OnlyAPlainTerrainNameFindsAShippedTerrain) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"Meadow_01", "Terrains/Meadow_01"},
        {"Meadow_99", ""},
        {"", ""},
        {"..", ""},
        {"../UI/UIRoot", ""},
        {"Sub/Meadow_01", ""},
        {"..\\UI\\UIRoot", ""},
        {"C:Meadow_01", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelTerrainLoader::ShippedTerrainTemplatePath(c.name), c.path) << c.name;
}

// What each room of the chapter's levels holds once built from the shipped files.
TEST_F(ShippedLevelContentTest, EachLevelsRoomsBuildWithTheirPigsBlocksAndSlingshotInPlace) {
    ASSERT_NO_THROW(pool->LoadPersistentResourcesTask().Wait());
    const std::shared_ptr<ChapterDefinition> chapter = Chapter();
    struct Room {
        int32_t pigs;
        int32_t towers;
        // The pigs a tower pig stacks on itself once the room runs.
        int32_t stacked = 0;
    };
    const std::vector<std::vector<Room>> expected = {
        {{1, 1}},
        {{2, 1}, {2, 2}},
        {{2, 2}, {2, 1}},
        {{1, 1}},
        {{1, 1}},
        {{2, 1}},
        {{2, 1}},
        {{3, 2}},
        {{1, 1}},
        {{1, 1}},
        {{2, 1}},
        {{2, 1}},
        {{2, 1}, {2, 2}, {2, 1}},
        {{3, 2}, {3, 1}},
        {{2, 2}, {2, 1}},
        {{1, 1}, {4, 2}},
        {{3, 2}},
        {{3, 1}, {3, 3, 2}},
        {{3, 3}},
    };
    ASSERT_EQ(chapter->LevelDefinitions.size(), expected.size());
    for (size_t levelIndex = 0; levelIndex < expected.size(); ++levelIndex) {
        const std::shared_ptr<LevelDefinition> level = Level(*chapter, levelIndex);
        SCOPED_TRACE(level->ID);
        ASSERT_EQ(level->NumRooms(), static_cast<int32_t>(expected[levelIndex].size()));
        auto levelLoader = MakeLoader(chapter);
        for (int32_t roomIndex = 0; roomIndex < level->NumRooms(); ++roomIndex) {
            SCOPED_TRACE(roomIndex);
            Run::Room* room = BuildRoom(*levelLoader, chapter, level, roomIndex);
            ASSERT_NE(room, nullptr);
            const Room& wanted = expected[levelIndex][static_cast<size_t>(roomIndex)];
            ASSERT_NE(room->Slingshot(), nullptr);
            ASSERT_NE(room->Slingshot()->AimPoint(), nullptr);
            EXPECT_GT(room->Slingshot()->SlingshotPower(), 0.0f);
            EXPECT_EQ(static_cast<int32_t>(room->Towers().size()), wanted.towers);
            EXPECT_EQ(static_cast<int32_t>(room->Pigs().size()), wanted.pigs);
            std::vector<Run::Block*> blocks = room->GameObject()->GetComponentsInChildren<Run::Block>();
            EXPECT_GE(blocks.size(), room->Towers().size());
            const float slingshotX = room->Slingshot()->Transform()->Position().x;
            for (Run::Block* block : blocks) {
                EXPECT_NE(block->GetComponent<Engine::Rigidbody2D>(), nullptr);
                EXPECT_GT(block->Transform()->Position().x, slingshotX);
            }
            // Every pig sits in the room, right of the slingshot, and stays alive while the room
            // settles: nothing the construction places may topple or kill it. The room's objective
            // waits for them.
            room->Initialize();
            Frames(150);
            EXPECT_EQ(PigsStanding(*room), wanted.pigs + wanted.stacked);
            ASSERT_NE(room->PrimaryObjective(), nullptr);
            EXPECT_FALSE(room->IsPrimaryObjectiveComplete());
            for (Run::Pig* pig : room->Pigs()) {
                EXPECT_TRUE(pig->Transform()->IsChildOf(room->Transform()));
                EXPECT_GT(pig->Transform()->Position().x, slingshotX + 10.0f);
                EXPECT_GT(pig->Transform()->Position().y, 0.0f);
            }
        }
        levelLoader->CleanupLevel();
        Frames(2);
    }
}

// Level 1 is completable with the starting bird alone, shot the way this edition's input aims:
// a press to the left starts pad aiming (the slingshot is pulled), two touches at one point give
// the aim point while it is held, and A fires once the warm-up is over. The shot that clears it:
// angle 30 degrees above the horizontal, pull 1 (the bird drawn the slingshot's full pull-back
// distance from its aim point, opposite to the launch direction). The shipped default shot plan
// uses exactly this shot.
constexpr float kLevelOneAngleDegrees = 30.0f;
constexpr float kLevelOnePull = 1.0f;

TEST_F(ShippedLevelContentTest, LevelOnesPigFallsToOneShotOfTheStartingBird) {
    ASSERT_NO_THROW(pool->LoadPersistentResourcesTask().Wait());
    const std::shared_ptr<ChapterDefinition> chapter = Chapter();
    const std::shared_ptr<LevelDefinition> level = Level(*chapter, 0);
    auto levelLoader = MakeLoader(chapter);
    Run::Room* room = BuildRoom(*levelLoader, chapter, level, 0);
    ASSERT_NE(room, nullptr);
    run.room = room;
    run.camera = Engine::GameObject::Create("Game Camera")->AddComponent<Run::StaticGameCamera>();
    Run::Slingshot* slingshot = room->Slingshot();
    const Engine::Vector3 aim = slingshot->AimPoint()->Position();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->Transform()->SetPosition({aim.x + 10.0f, aim.y, -30.0f});
    Engine::Camera* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20.0f);
    room->Initialize();  // as the run does once the room is built: its objective counts the pigs
    Frames(50);
    ASSERT_EQ(PigsStanding(*room), 1);
    ASSERT_NE(room->PrimaryObjective(), nullptr);
    EXPECT_FALSE(room->IsPrimaryObjectiveComplete());

    auto* bird = Engine::Templates::InstantiateComponent<Run::Shootable>("Birds/DarEzid");
    bird->Transform()->SetParent(room->Transform(), true);
    slingshot->AttachShootable(bird);
    Frames(20);  // the attach animation
    bus->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputPressLeft});
    Frames(1);
    ASSERT_TRUE(slingshot->IsActivated);
    const float radians = kLevelOneAngleDegrees * 3.14159265f / 180.0f;
    const float reach = kLevelOnePull * slingshot->PullBackDistance();
    const Engine::Vector3 pullPoint{aim.x - std::cos(radians) * reach, aim.y - std::sin(radians) * reach, 0.0f};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(pullPoint);
    Engine::ScriptedInput input;
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    for (int32_t finger = 0; finger < 2; ++finger) input.PointerDown(frame, {screen.x, screen.y}, finger);
    Frames(25);  // the bird settles at the pull point; the warm-up is over
    EXPECT_NEAR(slingshot->GetPullFactor(), kLevelOnePull, 0.01f);
    const Engine::Vector3 force = slingshot->GetForceVector();
    EXPECT_NEAR(std::atan2(force.y, force.x) * 180.0f / 3.14159265f, kLevelOneAngleDegrees, 0.5f);
    bus->Send(StartScreen::OnOutInputEvent{StartScreen::OutInputType::InputShortPressA});
    ASSERT_TRUE(bird->IsFired());
    for (int32_t finger = 0; finger < 2; ++finger) {
        input.PointerUp(Engine::ScriptedInput::NextFrame(), {screen.x, screen.y}, finger);
    }

    // The bird reaches the tower in under two seconds; the pig is gone and the room's objective
    // met well within five.
    EXPECT_TRUE(FramesUntil(250, [&] { return room->IsPrimaryObjectiveComplete(); }));
    EXPECT_EQ(PigsStanding(*room), 0);
    levelLoader->CleanupLevel();
}

}  // namespace
}  // namespace Brask::Tezra::Level
