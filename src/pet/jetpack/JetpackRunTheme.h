#pragma once
// The look of a jetpack run: the sky, tiled parallax layers that scroll with the course and bob
// with the camera, the theme's material settings and global tint, and the templates the spawner
// makes the course from. Each layer keeps exactly two pieces that leapfrog: when the visible one's
// right end comes in past the layer's spawn offset the idle one is put behind it, and a piece
// whose right end has gone past the despawn offset goes idle.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunEffects.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

// One piece of scenery of a layer.
class JetpackRunThemeLayer final : public Engine::Behaviour {
public:
    Engine::GameObject* ObjectRoot() const { return m_objectRoot.Get(); }
    Engine::Transform* EndPoint() const { return m_endPoint.Get(); }
    const std::vector<Run::StaticBatchDesc>& BatchDescs() const { return m_batchDescs; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_objectRoot", s.m_objectRoot);
        v("m_endPoint", s.m_endPoint);
        v("m_batchDescs", s.m_batchDescs);
    }

    Engine::Ref<Engine::GameObject> m_objectRoot;
    // At the piece's right end.
    Engine::Ref<Engine::Transform> m_endPoint;
    std::vector<Run::StaticBatchDesc> m_batchDescs;
};

struct ThemeLayerDescriptor {
    Engine::Ref<JetpackRunThemeLayer> LayerPrefab;
    float SpawnOffset = 0.0f;
    float DespawnOffset = 0.0f;
    float ZDepth = 0.0f;
    float Scale = 1.0f;
    float YOffset = 0.0f;
    float ScrollFactor = 0.0f;
    // 1 pins the layer in the world, 0 to the screen.
    float BobFactor = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("LayerPrefab", s.LayerPrefab);
        v("SpawnOffset", s.SpawnOffset);
        v("DespawnOffset", s.DespawnOffset);
        v("ZDepth", s.ZDepth);
        v("Scale", s.Scale);
        v("YOffset", s.YOffset);
        v("ScrollFactor", s.ScrollFactor);
        v("BobFactor", s.BobFactor);
    }
};

class JetpackRunTheme final : public Engine::Behaviour {
public:
    static constexpr const char* GLOBAL_TINT = "_GlobalTint";

    // Applies the material settings and tint and builds each layer's two pieces.
    void Initialize(IJetpackRun& run);
    void UpdateTheme(const RunState& runState, Engine::Vector3 cameraPosition);
    void Deinitialize() { m_jetpackRun = nullptr; }

    JetpackRunLauncher* LauncherPrefab() const { return m_launcherPrefab.Get(); }
    const std::vector<Engine::Ref<JetpackRunObstacle>>& ObstaclePrefabs() const { return m_obstaclePrefabs; }
    const std::vector<Engine::Ref<JetpackRunObstacleVariation>>& ObstacleVariationPrefabs() const {
        return m_obstacleVariationPrefabs;
    }
    int32_t MinVariationsPerObstacle() const { return m_minVariationsPerObstacle; }
    int32_t MaxVariationsPerObstacle() const { return m_maxVariationsPerObstacle; }
    JetpackRunPickup* PickupPrefab() const { return m_pickupPrefab.Get(); }
    JetpackRunRecordIndicator* RecordIndicatorPrefab() const { return m_recordIndicatorPrefab.Get(); }

    // The visible pieces of a layer, oldest first, and its idle ones.
    const std::deque<JetpackRunThemeLayer*>& ActiveLayerPieces(int32_t layer) { return m_activeThemeLayers[layer]; }
    const std::deque<JetpackRunThemeLayer*>& IdleLayerPieces(int32_t layer) { return m_themeLayerPool[layer]; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_globalTint", s.m_globalTint);
        v("m_materialOverrideCollections", s.m_materialOverrideCollections);
        v("m_cloudMaskScrollFactor", s.m_cloudMaskScrollFactor);
        v("m_sky", s.m_sky);
        v("m_skyScrollFactor", s.m_skyScrollFactor);
        v("m_skyBobFactor", s.m_skyBobFactor);
        v("m_layers", s.m_layers);
        v("m_launcherPrefab", s.m_launcherPrefab);
        v("m_obstaclePrefabs", s.m_obstaclePrefabs);
        v("m_obstacleVariationPrefabs", s.m_obstacleVariationPrefabs);
        v("m_minVariationsPerObstacle", s.m_minVariationsPerObstacle);
        v("m_maxVariationsPerObstacle", s.m_maxVariationsPerObstacle);
        v("m_pickupPrefab", s.m_pickupPrefab);
        v("m_recordIndicatorPrefab", s.m_recordIndicatorPrefab);
    }

    Engine::Color m_globalTint{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Run::MaterialOverrideCollection> m_materialOverrideCollections;
    float m_cloudMaskScrollFactor = 0.0f;
    Engine::Ref<Engine::GameObject> m_sky;
    float m_skyScrollFactor = 0.0f;
    float m_skyBobFactor = 0.0f;
    std::vector<ThemeLayerDescriptor> m_layers;
    Engine::Ref<JetpackRunLauncher> m_launcherPrefab;
    std::vector<Engine::Ref<JetpackRunObstacle>> m_obstaclePrefabs;
    std::vector<Engine::Ref<JetpackRunObstacleVariation>> m_obstacleVariationPrefabs;
    int32_t m_minVariationsPerObstacle = 0;
    int32_t m_maxVariationsPerObstacle = 0;
    Engine::Ref<JetpackRunPickup> m_pickupPrefab;
    Engine::Ref<JetpackRunRecordIndicator> m_recordIndicatorPrefab;

private:
    JetpackRunThemeLayer* BuildLayerPieces(int32_t index, const ThemeLayerDescriptor& layer);

    IJetpackRun* m_jetpackRun = nullptr;
    Engine::Vector3 m_skyPosition;
    std::map<int32_t, std::deque<JetpackRunThemeLayer*>> m_activeThemeLayers;
    std::map<int32_t, std::deque<JetpackRunThemeLayer*>> m_themeLayerPool;
};

}  // namespace Brask::Tezra::Pet::Jetpack
