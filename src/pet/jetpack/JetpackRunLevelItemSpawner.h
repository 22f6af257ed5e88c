#pragma once
// Turns the generator's item descriptions into scene objects at the right edge of the view, and
// takes them back when they have scrolled past the despawner at the left edge. Obstacles (per
// template), their variations (per template) and pickups are pooled and reused; every other item
// is made new and destroyed when it leaves. At most three collision impacts show at once.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunEffects.h"
#include "pet/jetpack/JetpackRunObstacles.h"
#include "runtime/Event.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunTheme;

// At the left side of the view.
class JetpackRunLevelItemDespawner final : public Engine::Behaviour {
public:
    // Past when its x + its despawn offset lies left of the despawner.
    bool ShouldDespawnLevelItem(const JetpackRunLevelItem& item) const;
    void DespawnLevelItem(JetpackRunLevelItem& item);
    void DespawnLevelItems(const std::vector<JetpackRunLevelItem*>& items);

    Runtime::EventSource<JetpackRunLevelItem*>& LevelItemDespawned() { return m_levelItemDespawned; }

private:
    Runtime::Event<JetpackRunLevelItem*> m_levelItemDespawned;
};

class JetpackRunLevelItemSpawner final : public Engine::Behaviour, public IJetpackRunObstacleSpawner {
public:
    static constexpr int32_t MAX_COLLISION_IMPACTS = 3;

    void Initialize(IJetpackRun& run, JetpackRunTheme& theme, JetpackRunObstacleBehaviour* behaviour);
    void Deinitialize();

    // In list order; kinds other than obstacles, pickups and record indicators are skipped.
    void SpawnLevelItems(const std::vector<std::shared_ptr<LevelItemData>>& items, const RunState& runState);
    JetpackRunLauncher* SpawnLauncher();
    // Nothing (null) while three impacts are already shown.
    JetpackRunCollisionImpact* SpawnCollisionImpact(Engine::Vector2 position);
    JetpackRunTeleportEffect* SpawnTeleportEffect(Engine::Vector2 position);

    Engine::Vector3 SpawnPosition() const override;
    bool HasObstacleVariations() const override;
    int32_t ObstacleVariationTypeCount() const override;
    int32_t MinVariationsPerObstacle() const override;
    int32_t MaxVariationsPerObstacle() const override;
    JetpackRunObstacleVariation* GetObstacleVariation(int32_t variationTypeIndex) override;
    void RecycleObstacleVariation(JetpackRunObstacleVariation* variation) override;

    Runtime::EventSource<JetpackRunLevelItem*>& LevelItemSpawned() { return m_levelItemSpawned; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_levelItemRoot", s.m_levelItemRoot);
        v("m_obstacleVariationRoot", s.m_obstacleVariationRoot);
        v("m_levelItemDespawner", s.m_levelItemDespawner);
        v("m_collisionImpactPrefab", s.m_collisionImpactPrefab);
        v("m_teleportEffectPrefab", s.m_teleportEffectPrefab);
    }

    Engine::Ref<Engine::Transform> m_levelItemRoot;
    Engine::Ref<Engine::Transform> m_obstacleVariationRoot;
    Engine::Ref<JetpackRunLevelItemDespawner> m_levelItemDespawner;
    Engine::Ref<JetpackRunCollisionImpact> m_collisionImpactPrefab;
    Engine::Ref<JetpackRunTeleportEffect> m_teleportEffectPrefab;

private:
    JetpackRunObstacle* TakeObstacle(int32_t typeIndex);
    JetpackRunPickup* TakePickup();
    void OnLevelItemDespawned(JetpackRunLevelItem* item);
    void Spawned(JetpackRunLevelItem* item);

    IJetpackRun* m_jetpackRun = nullptr;
    JetpackRunTheme* m_theme = nullptr;
    JetpackRunObstacleBehaviour* m_obstacleBehaviour = nullptr;
    std::map<int32_t, std::deque<Engine::Ref<JetpackRunObstacle>>> m_obstacleRecyclePool;
    std::map<int32_t, std::deque<Engine::Ref<JetpackRunObstacleVariation>>> m_obstacleVariationRecyclePool;
    std::deque<Engine::Ref<JetpackRunPickup>> m_pickupRecyclePool;
    Runtime::Event<JetpackRunLevelItem*> m_levelItemSpawned;
    Runtime::Connection m_despawnedSubscription;
};

}  // namespace Brask::Tezra::Pet::Jetpack
