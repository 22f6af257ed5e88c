/*
 * Drives the real item spawner and despawner against a small scene of template objects and checks
 * what is created, pooled or destroyed. The fixture wires theme, roots and despawner, initialises
 * the spawner and then records each spawned item through its event. Tests hand in slot data or ask
 * for effects, pass the results to the despawner and step the engine loop before looking at what
 * is left. Obstacles, pickups and variations are expected back as the same objects, while
 * indicators, launchers and effects are not kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"
#include "pet/jetpack/JetpackRunTheme.h"
#include "pet/jetpack/tests/JetpackRunTestSupport.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// A spawner at x 150 with its despawner at x -150, over a theme with two obstacle templates, one
// variation template, a pickup, a record indicator and a launcher. Templates sit inactive.
struct SpawnerFixture : ::testing::Test {
    SpawnerFixture() {
        Engine::GameObject* templates = Engine::GameObject::Create("Templates");
        // Templates are parented under this inactive object, so they stay out of the running
        // scene. Their own active flag is not touched.
        templates->SetActive(false);
        auto make = [&](const char* name) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            object->Transform()->SetParent(templates->Transform(), false);
            return object;
        };
        theme = Engine::GameObject::Create("Theme")->AddComponent<JetpackRunTheme>();
        audio = RecordingJetpackAudio::Install();
        // The despawn offsets tell the templates apart (and show that the copy carries them).
        for (float offset : {1.0f, 2.0f}) {
            auto* obstacle = make("Obstacle")->AddComponent<JetpackRunObstacle>();
            obstacle->m_despawnOffset = offset;
            theme->m_obstaclePrefabs.emplace_back(obstacle);
        }
        theme->m_obstacleVariationPrefabs.emplace_back(make("Variation")->AddComponent<JetpackRunObstacleVariation>());
        theme->m_pickupPrefab = make("Pickup")->AddComponent<JetpackRunPickup>();
        theme->m_recordIndicatorPrefab = make("Record")->AddComponent<JetpackRunRecordIndicator>();
        theme->m_launcherPrefab = make("Launcher")->AddComponent<JetpackRunLauncher>();

        Engine::GameObject* spawnerObject = Engine::GameObject::Create("Spawner");
        spawnerObject->Transform()->SetPosition({150.0f, 0.0f, 0.0f});
        spawner = spawnerObject->AddComponent<JetpackRunLevelItemSpawner>();
        spawner->m_levelItemRoot = Engine::GameObject::Create("Items")->Transform();
        spawner->m_obstacleVariationRoot = Engine::GameObject::Create("Variations")->Transform();
        spawner->m_collisionImpactPrefab = make("Impact")->AddComponent<JetpackRunCollisionImpact>();
        spawner->m_teleportEffectPrefab = make("Teleport")->AddComponent<JetpackRunTeleportEffect>();
        Engine::GameObject* despawnerObject = Engine::GameObject::Create("Despawner");
        despawnerObject->Transform()->SetPosition({-150.0f, 0.0f, 0.0f});
        despawner = despawnerObject->AddComponent<JetpackRunLevelItemDespawner>();
        spawner->m_levelItemDespawner = despawner;
        // Runs once the templates, roots and despawner are all assigned. The subscription comes
        // after it, so `items` starts out empty for each test.
        spawner->Initialize(run, *theme, nullptr);
        spawned = spawner->LevelItemSpawned().Subscribe([this](JetpackRunLevelItem* item) { items.push_back(item); });
    }

    // Fields not set here keep their defaults. The type picks both the template and the pool that
    // the obstacle returns to.
    static std::shared_ptr<ObstacleData> Obstacle(int32_t type, float x) {
        auto data = std::make_shared<ObstacleData>();
        data->ObstacleTypeIndex = type;
        data->Orientation = ObstacleOrientation::Bottom;
        data->SpawnPosition = {x, -20.0f};
        return data;
    }

    static std::shared_ptr<PickupData> Pickup(int32_t index, bool consumed) {
        auto data = std::make_shared<PickupData>();
        data->PickupIndex = index;
        data->IsConsumed = consumed;
        return data;
    }

    // Declared first, so the loop exists before the constructor body creates any object and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    RecordingJetpackAudio* audio = nullptr;
    FakeJetpackRun run;
    JetpackRunTheme* theme = nullptr;
    JetpackRunLevelItemSpawner* spawner = nullptr;
    JetpackRunLevelItemDespawner* despawner = nullptr;
    std::vector<JetpackRunLevelItem*> items;
    // Declared after `items`, so it is destroyed before the vector that its callback writes to.
    Runtime::Connection spawned;
};

TEST_F(SpawnerFixture, SpawnsEachKindInListOrderAndRecyclesObstaclesAndPickups) {
    auto indicator = std::make_shared<RecordIndicatorData>();
    indicator->SpawnPosition = {40.0f, 0.0f};
    // The last entry is plain item data of no particular kind. It produces no object and no event,
    // which is why four entries give three items.
    spawner->SpawnLevelItems({Obstacle(1, 10.0f), Pickup(0, false), indicator, std::make_shared<LevelItemData>()},
                             RunState{});
    ASSERT_EQ(items.size(), 3u);
    auto* obstacle = dynamic_cast<JetpackRunObstacle*>(items[0]);
    auto* pickup = dynamic_cast<JetpackRunPickup*>(items[1]);
    auto* record = dynamic_cast<JetpackRunRecordIndicator*>(items[2]);
    ASSERT_TRUE(obstacle && pickup && record);
    EXPECT_FLOAT_EQ(obstacle->m_despawnOffset, 2.0f);
    EXPECT_TRUE(obstacle->GameObject()->ActiveSelf());
    EXPECT_EQ(obstacle->Transform()->Parent(), spawner->m_levelItemRoot.Get());
    // The data's x is relative to the spawner: 150 + 40 = 190.
    EXPECT_FLOAT_EQ(record->Transform()->Position().x, 190.0f);
    EXPECT_FLOAT_EQ(record->Transform()->Position().z, 0.0f);

    // These references turn false once their object is destroyed. The raw pointers cannot show
    // that, and the record pointer must not be used after the despawn.
    const Engine::Ref<JetpackRunObstacle> obstacleRef(obstacle);
    const Engine::Ref<JetpackRunRecordIndicator> recordRef(record);
    despawner->DespawnLevelItems({obstacle, pickup, record});
    EXPECT_FALSE(obstacle->GameObject()->ActiveSelf());
    EXPECT_EQ(obstacle->ItemData, nullptr);
    EXPECT_EQ(pickup->ItemData, nullptr);
    // Runs a frame so that destruction requested by the despawn has been carried out before the
    // references are read.
    loop.Step(0.02);
    EXPECT_TRUE(obstacleRef);
    EXPECT_FALSE(recordRef);

    // Drops the pointers from the first round, one of them to a destroyed object, and lets the
    // indices start at 0 again.
    items.clear();
    // Another type makes a new one; the pooled one comes back for its own type; so does the pickup.
    spawner->SpawnLevelItems({Obstacle(0, 0.0f), Obstacle(1, 0.0f), Pickup(3, true)}, RunState{});
    ASSERT_EQ(items.size(), 3u);
    // The pooled obstacle is of type 1, so a request for type 0 must not receive it even though it
    // is free.
    EXPECT_NE(items[0], obstacle);
    EXPECT_EQ(items[1], obstacle);
    EXPECT_EQ(items[2], pickup);
    // The reused pickup was not consumed in its first life, so its state has to come from the new
    // data.
    EXPECT_TRUE(pickup->IsConsumed());
}

TEST_F(SpawnerFixture, ItemsWithoutTheirDataAndEffectsAreDestroyedOnDespawn) {
    spawner->SpawnLevelItems({Obstacle(0, 0.0f)}, RunState{});
    ASSERT_EQ(items.size(), 1u);
    // The type index lives in the data, so an obstacle that has lost it cannot be matched to a
    // pool. It is destroyed instead of being recycled.
    items[0]->ItemData.reset();
    JetpackRunLauncher* launcher = spawner->SpawnLauncher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->Transform()->Position(), Engine::Vector3(-80.0f, -29.0f, 290.0f));
    JetpackRunTeleportEffect* teleport = spawner->SpawnTeleportEffect({5.0f, 6.0f});
    ASSERT_NE(teleport, nullptr);
    // Effects take a world position: x stays 5 and is not moved by the spawner's 150, unlike the
    // slot items.
    EXPECT_EQ(teleport->Transform()->Position(), Engine::Vector3(5.0f, 6.0f, 285.0f));
    // Taken before the despawn, while the objects still exist.
    const std::vector<Engine::Ref<JetpackRunLevelItem>> refs{items[0], launcher, teleport};
    despawner->DespawnLevelItems({items[0], launcher, teleport});
    loop.Step(0.02);
    for (const auto& ref : refs) EXPECT_FALSE(ref);
}

TEST_F(SpawnerFixture, AFourthCollisionImpactIsNotSpawnedUntilOneLeaves) {
    std::vector<JetpackRunCollisionImpact*> impacts;
    for (int32_t i = 0; i < 4; ++i) impacts.push_back(spawner->SpawnCollisionImpact({float(i), 1.0f}));
    EXPECT_NE(impacts[2], nullptr);
    EXPECT_EQ(impacts[2]->Transform()->Position(), Engine::Vector3(2.0f, 1.0f, 285.0f));
    // Three impacts may be alive at once. The refused one returns null and, as the next checks
    // show, raises no spawn event and plays no sound, so callers must expect null.
    EXPECT_EQ(impacts[3], nullptr);
    EXPECT_EQ(items.size(), 3u);
    ASSERT_EQ(audio->posted.size(), 3u);
    EXPECT_EQ(audio->posted[2], std::make_pair(std::string("Destructibles/Explosion"), impacts[2]->GameObject()));
    // Removing one impact brings the count down to two and frees a place for the request below.
    despawner->DespawnLevelItem(*impacts[0]);
    loop.Step(0.02);
    EXPECT_NE(spawner->SpawnCollisionImpact({9.0f, 9.0f}), nullptr);
}

TEST_F(SpawnerFixture, VariationsComeFromTheirPoolAndGoBackUnderTheVariationRoot) {
    EXPECT_TRUE(spawner->HasObstacleVariations());
    EXPECT_EQ(spawner->ObstacleVariationTypeCount(), 1);
    JetpackRunObstacleVariation* variation = spawner->GetObstacleVariation(0);
    ASSERT_NE(variation, nullptr);
    EXPECT_EQ(variation->VariationTypeIndex, 0);
    // The theme has a single variation type, so index 5 is out of range and gives null instead of
    // an object.
    EXPECT_EQ(spawner->GetObstacleVariation(5), nullptr);
    // Stands in for the slot of an obstacle. Recycling has to move the variation away from there,
    // or it would stay tied to that obstacle while lying in the pool.
    variation->Transform()->SetParent(Engine::GameObject::Create("Obstacle")->Transform(), false);
    spawner->RecycleObstacleVariation(variation);
    EXPECT_FALSE(variation->GameObject()->ActiveSelf());
    EXPECT_EQ(variation->Transform()->Parent(), spawner->m_obstacleVariationRoot.Get());
    EXPECT_EQ(spawner->GetObstacleVariation(0), variation);
}

TEST_F(SpawnerFixture, AnItemIsPastOnlyWhenItsOffsetOriginIsLeftOfTheDespawner) {
    spawner->SpawnLevelItems({Obstacle(0, 0.0f)}, RunState{});
    JetpackRunLevelItem* item = items.at(0);
    // Replaces the template's offset. The despawner compares x + 20 with its own -150: at -170 the
    // two are equal and the item stays, at -170.5 the sum is -150.5 and the item is past.
    item->m_despawnOffset = 20.0f;
    item->Transform()->SetPosition({-170.0f, 0.0f, 0.0f});
    EXPECT_FALSE(despawner->ShouldDespawnLevelItem(*item));
    item->Transform()->SetPosition({-170.5f, 0.0f, 0.0f});
    EXPECT_TRUE(despawner->ShouldDespawnLevelItem(*item));
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
