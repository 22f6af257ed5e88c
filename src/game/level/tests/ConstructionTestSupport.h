#pragma once
// A frame loop with the services the room construction reaches through the service locator: an
// asset index over a list in memory, templates made in code, the level object pool and the event
// bus with a record of the construction events.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Prop.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Level::Testing {

// Templates by path, made in code and kept under a switched-off holder.
class CodePrefabs final : public ILevelPrefabLoader {
public:
    std::vector<std::string> loads;

    Engine::GameObject* Load(const std::string& path) override {
        loads.push_back(path);
        auto found = templates.find(path);
        return found == templates.end() ? nullptr : found->second.Get();
    }
    Runtime::Task<Engine::GameObject*> LoadAsync(std::string path) override { co_return Load(path); }

    Engine::GameObject* Make(const std::string& path, const std::string& name) {
        if (holder.Get() == nullptr) {
            holder = Engine::GameObject::Create("Templates");
            holder->SetActive(false);
        }
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(holder->Transform(), false);
        templates[path] = object;
        return object;
    }
    // A block with a body and a destructible of that health.
    Engine::GameObject* MakeBlock(const std::string& path, const std::string& name, float health = 100.0f) {
        Engine::GameObject* object = Make(path, name);
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::BoxCollider2D>();
        auto* destructible = object->AddComponent<Run::Destructible>();
        destructible->m_maxHealth = health;
        object->AddComponent<Run::Block>();
        return object;
    }

    std::map<std::string, Engine::Ref<Engine::GameObject>> templates;
    Engine::Ref<Engine::GameObject> holder;
};

class ConstructionTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    // `index`: the asset index's lines, "guid:path:type".
    void Init(const std::string& index) {
        TextAssetLoader loader;
        loader.Add("ReferenceFiles/PrefabPaths", index);
        finder = std::make_shared<AssetPathFinder>(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>(
            &loader, [](::Brask::Frameworks::Assets::IAssetLoader*) {}));
        pool = std::make_shared<LevelObjectPool>(finder, prefabs);
        ::ServiceLocator<AssetPathFinder>::SetService(finder);
        ::ServiceLocator<ILevelPrefabLoader>::SetService(prefabs);
        ::ServiceLocator<LevelObjectPool>::SetService(pool);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        bus->RegisterHandler<TowerConstructionEvent>(std::function<void(const TowerConstructionEvent&)>(
            [this](const TowerConstructionEvent& e) { events.push_back("block:" + e.SceneObject()->Name()); }));
        bus->RegisterHandler<TowerPropConstructionEvent>(std::function<void(const TowerPropConstructionEvent&)>(
            [this](const TowerPropConstructionEvent& e) { events.push_back("prop:" + e.PrefabName); }));
    }
    ~ConstructionTest() override {
        ::ServiceLocator<AssetPathFinder>::SetService(nullptr);
        ::ServiceLocator<ILevelPrefabLoader>::SetService(nullptr);
        ::ServiceLocator<LevelObjectPool>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(kFrame);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<CodePrefabs> prefabs = std::make_shared<CodePrefabs>();
    std::shared_ptr<AssetPathFinder> finder;
    std::shared_ptr<LevelObjectPool> pool;
    std::vector<std::string> events;
};

}  // namespace Brask::Tezra::Level::Testing
