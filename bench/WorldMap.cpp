// The saga's world map: building a 10-chapter map of 160 level points (chapter copies, the chain of
// points with their unlock rule, the start point) from sceneries held in the scene, and one steady
// frame of the built map (the scenery blend included).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapPlayerAvatarController.h"

namespace {

namespace Saga = Brask::Tezra::Saga;

// Both counts feed the sceneries as well as the chapter definitions, which must agree: 10 chapters
// of 16 make the 160 points.
constexpr int kChapters = 10;
constexpr int kLevelsPerChapter = 16;

// The sceneries point to objects held in the scene, while the services share ownership of their
// configuration. One Content serves any number of maps, as BuildMap takes it const.
struct Content {
    std::vector<Saga::WorldMapChapterScenery> sceneries;
    Saga::WorldMapServices services;
};

Content MakeContent() {
    Content content;
    for (int c = 0; c < kChapters; ++c) {
        Engine::GameObject* object = Engine::GameObject::Create("Scenery" + std::to_string(c + 1));
        auto* chapter = object->AddComponent<Saga::WorldMapChapter>();
        auto* ground = object->AddComponent<Engine::MeshRenderer>();
        ground->SetLocalBounds(Engine::Bounds({}, {500.0f, 20.0f, 1.0f}));
        chapter->m_groundMeshRenderer = ground;
        for (int i = 0; i < kLevelsPerChapter; ++i) {
            // The numbering starts again in each scenery, from ChapterRun_1 to ChapterRun_16.
            auto* point = Engine::GameObject::Create("ChapterRun_" + std::to_string(i + 1))
                              ->AddComponent<Saga::ChapterScreenLevelPoint>();
            point->Transform()->SetParent(object->Transform(), false);
            // Relative to the scenery, the points lie at x = 0, 30, ... 450.
            point->Transform()->SetLocalPosition({30.0f * static_cast<float>(i), 0.0f, 0.0f});
            chapter->m_chapterLevelPoints.emplace_back(point);
        }
        chapter->m_chapterSignTemplate = Engine::GameObject::Create("Sign");
        chapter->m_levelHiderTemplate = Engine::GameObject::Create("Hider");
        content.sceneries.push_back({chapter, {}});
    }
    auto progress = std::make_shared<Brask::Tezra::Player::PlayerProgress>();
    // Half of the 160 levels: 80 is 5 * 16, the end of the fifth chapter, so the map has both
    // unlocked and locked points.
    progress->SetLastLevelUnlocked(80);
    // Equal to the present total, so the level count has not grown since the last session.
    progress->TotalLevelCountDuringLastSession = kChapters * kLevelsPerChapter;
    content.services.Progress = progress;
    content.services.Events = std::make_shared<Brask::Tezra::GameStates::EventManager>();
    auto tweak = std::make_shared<Brask::Tezra::Configuration::TweakDataConfiguration>();
    // The map is to have all ten chapters, although progress ends at level 80.
    tweak->OnlyLoadPlayableChapters = false;
    content.services.TweakData = tweak;
    content.services.SagaMap = std::make_shared<Saga::SagaMapConfiguration>();
    // The callbacks give fixed answers, with no cheat and no advisor, so that they add next to
    // nothing to the figures.
    content.services.UnlockLevelsCheat = [] { return false; };
    content.services.Advisor = [] { return nullptr; };
    content.services.IsEnglish = [] { return true; };
    for (int c = 0; c < kChapters; ++c) {
        auto definition = std::make_shared<Saga::ChapterDefinition>();
        // Chapter numbers start at 1 and follow the order of the sceneries above: index 0 is
        // chapter 1 and Scenery1.
        definition->ChapterNumber = c + 1;
        // The sixteen names are the same.
        definition->LevelFileNames = std::vector<std::string>(kLevelsPerChapter, "level");
        content.services.Levels.Chapters.push_back(definition);
    }
    std::vector<std::shared_ptr<Brask::Tezra::Level::LevelProxy>> proxies;
    for (int i = 0; i < kLevelsPerChapter; ++i) {
        Brask::Tezra::Level::LevelDefinitionMetadata metadata;
        metadata.ID = "Level" + std::to_string(i + 1);
        proxies.push_back(std::make_shared<Brask::Tezra::Level::LevelProxy>(std::move(metadata), nullptr));
    }
    // The lambda holds its own copy of the list, since the local one ends with this function. It
    // ignores the chapter asked for, so the ten chapters share the same sixteen proxies and the
    // IDs Level1 to Level16 repeat in each.
    content.services.Levels.LevelsOf = [proxies](const Saga::ChapterDefinition&) { return proxies; };
    return content;
}

// Initialize comes last because it builds from what is set before it: the templates, the start
// point, the on-screen manager and the services. The start point and the manager are parented
// under the root, so they belong to the one object that BuildTenChapterMap destroys.
Saga::WorldMap* BuildMap(const Content& content) {
    Engine::GameObject* root = Engine::GameObject::Create("WorldMap");
    auto* map = root->AddComponent<Saga::WorldMap>();
    map->m_chapterTemplates = content.sceneries;
    auto* start = Engine::GameObject::Create("StartPoint")->AddComponent<Saga::ChapterScreenLevelPoint>();
    start->Transform()->SetParent(root->Transform(), false);
    map->SetStartPoint(start);
    auto* onScreen = Engine::GameObject::Create("OnScreen")->AddComponent<Saga::WorldMapOnScreenManager>();
    onScreen->Transform()->SetParent(root->Transform(), false);
    onScreen->m_chapterBlendDistance = 40.0f;
    map->m_onScreenManager = onScreen;
    map->SetServices(content.services);
    map->Initialize(nullptr, nullptr);
    return map;
}

void BuildTenChapterMap(benchmark::State& state) {
    Engine::EngineLoop loop;
    // Made once, outside the timed loop, so an iteration pays for the map but not for the
    // sceneries it copies.
    const Content content = MakeContent();
    for (auto _ : state) {
        Saga::WorldMap* map = BuildMap(content);
        benchmark::DoNotOptimize(map->GetLevelPoints().size());
        // Destroying the map is left out of the time, yet has to happen in each iteration, or
        // finished maps would pile up in the scene.
        state.PauseTiming();
        Engine::Object::DestroyImmediate(map->GameObject());
        state.ResumeTiming();
    }
    // Computed from the constants, 10 * 16 = 160, and not read from the built map.
    state.counters["points"] = static_cast<double>(kChapters * kLevelsPerChapter);
    // The shared state outlives a map, so it is cleared once the loop is done and the next
    // benchmark in this process does not inherit it.
    Saga::ResetSagaMapSharedState();
}
BENCHMARK(BuildTenChapterMap)->Unit(benchmark::kMillisecond);

void SteadyFrameOfTheMap(benchmark::State& state) {
    Engine::EngineLoop loop;
    const Content content = MakeContent();
    Saga::WorldMap* map = BuildMap(content);
    // One untimed frame takes the work of the map's first frame out of the measurement. A step of
    // 0.02 seconds is 50 frames a second.
    loop.Step(0.02);
    for (auto _ : state) loop.Step(0.02);
    benchmark::DoNotOptimize(map->GetLevelPoints().size());
    Saga::ResetSagaMapSharedState();
}
BENCHMARK(SteadyFrameOfTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace
