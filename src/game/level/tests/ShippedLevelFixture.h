#pragma once
// A test fixture over the level content shipped under assets/: the scene components and services
// the construction code needs, a run that is running in the room under test, and the steps that
// build a level's room from the shipped files alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/RunConfig.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/LevelOverrides.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/RoomLoader.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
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
#include "player/config/TweakDataConfiguration.h"
#include "runtime/File.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::Level::Testing {

inline const std::string kShippedAssets = TEZRA_SOURCE_DIR "/assets";

// The text of a shipped file, by its path relative to assets/.
inline std::string ShippedAssetText(const std::string& relativePath) {
    return Runtime::File::ReadAllText(kShippedAssets + "/" + relativePath);
}

// The shipped terrains as the run loads them: the scene of the same name, added beside the others.
class ShippedTerrains final : public ILevelTerrainLoader {
public:
    Runtime::Task<> LoadAsync(std::string terrainName) override { return m_loader.LoadAsync(std::move(terrainName)); }
    Runtime::Task<> UnloadAsync(std::string terrainName) override {
        return m_loader.UnloadAsync(std::move(terrainName));
    }
    Runtime::Task<> UnloadTerrainBundlesAsync() override { return Runtime::CompletedTask(); }

private:
    LevelTerrainLoader m_loader;
};

// A run that is running, in the room under test, with a camera that allows input.
class ShippedLevelRun final : public Run::Testing::FakeRun {
public:
    Run::Room* room = nullptr;
    Run::AbstractGameCamera* camera = nullptr;
    mutable Run::RunProgress progress;
    Run::IRoom* CurrentRoom() const override { return room; }
    Run::RunState RunState() const override { return Run::RunState::Running; }
    Run::AbstractGameCamera* GameCamera() const override { return camera; }
    Run::RunProgress* RunProgress() const override { return &progress; }
};

// Registers the scene components the shipped templates use and serves the construction services
// (paths, prefabs, object pool, events, the run and the configured abilities) from the shipped files.
class ShippedLevelFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    ShippedLevelFixture() {
        Engine::Resources::SetRoot(kShippedAssets);
        Engine::RegisterUiComponents();
        Gameplay::RegisterConstructionSceneComponents();
        Gameplay::RegisterRunSceneComponents();
        Gameplay::RegisterObjectsSceneComponents();
        Gameplay::RegisterBirdsSceneComponents();
        Gameplay::RegisterLevelObjectSceneComponents();
        Gameplay::RegisterCharacterVisualsSceneComponents();
        finder = std::make_shared<AssetPathFinder>(loader);
        pool = std::make_shared<LevelObjectPool>(finder, prefabs);
        ::ServiceLocator<AssetPathFinder>::SetService(finder);
        ::ServiceLocator<ILevelPrefabLoader>::SetService(prefabs);
        ::ServiceLocator<LevelObjectPool>::SetService(pool);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        runInfo->SetCurrentRun(&run);
        // The configured abilities (the dive) build their visuals from the shipped map.
        auto visuals = std::make_shared<Gameplay::AbilitiesVisualsLoader>(loader);
        ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(
            std::make_shared<Gameplay::Abilities::AbilitiesFactory>(
                std::vector<std::shared_ptr<Gameplay::Abilities::IAbilityFactory>>{
                    std::make_shared<Gameplay::Abilities::DefaultAbilityFactory>(visuals),
                    std::make_shared<Gameplay::Abilities::Dive::DiveAbilityFactory>(visuals)}));
    }
    ~ShippedLevelFixture() override {
        ::ServiceLocator<AssetPathFinder>::SetService(nullptr);
        ::ServiceLocator<ILevelPrefabLoader>::SetService(nullptr);
        ::ServiceLocator<LevelObjectPool>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(nullptr);
        Engine::Resources::SetRoot("");
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(kFrame);
    }
    template <class Done>
    bool FramesUntil(int32_t limit, Done done) {
        for (int32_t i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    // The first shipped chapter, numbered 1.
    std::shared_ptr<ChapterDefinition> Chapter() {
        auto metadata = LevelCatalogueJson::ReadMetadata(ShippedAssetText("ReferenceFiles/Levels/LevelMetadata.json"));
        auto chapter = std::make_shared<ChapterDefinition>(
            LevelCatalogueJson::ReadChapter(ShippedAssetText(metadata.Chapters.at(0) + ".json")));
        chapter->ChapterNumber = 1;
        return chapter;
    }

    // A loader of the chapter's rooms over the shipped towers, pig lists and terrains, seeded alike
    // on every run.
    std::unique_ptr<RandomizedLevelLoader> MakeLoader(std::shared_ptr<ChapterDefinition> chapter) {
        RoomLoaderServices services;
        services.Towers.Resources = loader;
        services.Towers.Paths = finder;
        services.Towers.Tuning = std::make_shared<Configuration::TweakDataConfiguration>();
        services.PigLists = std::make_shared<Objects::WeightedPigListLoader>(loader);
        services.Terrain = std::make_shared<ShippedTerrains>();
        services.Prefabs = prefabs;
        services.Events = bus;
        services.FindLoadedRoom = &RunStateLevelLoaderFactory::FindLoadedRoomInScene;
        services.GachaDraw = [] { return 1.0f; };
        auto info = std::make_shared<Run::StartRunInfo>();
        info->ChapterSettings = std::move(chapter);
        info->RandomizationSeeds = {Run::RunSeed(1234)};
        return std::make_unique<RandomizedLevelLoader>(info, std::make_shared<Run::RunConfig>(), services);
    }

    // Loads the room (the first through Load, the others beside it), its towers and its pigs, and
    // turns its physics on.
    Run::Room* BuildRoom(RandomizedLevelLoader& levelLoader, std::shared_ptr<ChapterDefinition> chapter,
                         std::shared_ptr<LevelDefinition> level, int32_t roomIndex) {
        Run::IRoom* loaded = nullptr;
        auto onLoaded = [&loaded](Run::IRoom* room) { loaded = room; };
        Runtime::Task<void> loading =
            roomIndex == 0
                ? levelLoader.Load(nullptr, Engine::GameObject::Create("Run")->Transform(), chapter, level, onLoaded)
                : levelLoader.LoadTerrainAsync(roomIndex, 200.0f * static_cast<float>(roomIndex), onLoaded, false,
                                               false);
        EXPECT_TRUE(FramesUntil(20, [&] { return loading.IsCompleted(); }));
        EXPECT_TRUE(loading.IsCompletedSuccessfully());
        if (loaded == nullptr) return nullptr;
        levelLoader.LoadTowersAsync(*loaded, true);
        EXPECT_TRUE(FramesUntil(50, [&] { return levelLoader.TowersLoaded(); }));
        bool gacha = false;
        levelLoader.SpawnContent(*loaded, 0, *level, gacha);
        EXPECT_TRUE(FramesUntil(200, [&] { return levelLoader.ContentSpawned(); }));
        levelLoader.EnablePhysics(*loaded);
        return dynamic_cast<Run::Room*>(loaded);
    }

    static int32_t PigsStanding(const Run::Room& room) {
        int32_t standing = 0;
        for (Run::Pig* pig : room.Pigs()) {
            Run::Destructible* destructible = pig->Destructible();
            if (destructible != nullptr && !destructible->IsDying()) ++standing;
        }
        return standing;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<::Brask::Frameworks::Assets::ResourcesAssetLoader> loader =
        std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>();
    std::shared_ptr<TemplatePrefabLoader> prefabs = std::make_shared<TemplatePrefabLoader>();
    std::shared_ptr<AssetPathFinder> finder;
    std::shared_ptr<LevelObjectPool> pool;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(bus);
    ShippedLevelRun run;
};

}  // namespace Brask::Tezra::Level::Testing
