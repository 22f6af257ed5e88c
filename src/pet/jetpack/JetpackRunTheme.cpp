/*
 * Builds and moves the scenery of a run. Initialize has to come before UpdateTheme, because it
 * records the sky's starting position and fills the two maps, keyed by layer index, that hold the
 * visible and the idle pieces. UpdateTheme then shifts pieces by the distance gained since the
 * last update, but sets material scrolling from the total distance. Pieces are only moved between
 * the two queues during a run, so none is created or destroyed while flying.
 */
#include "pet/jetpack/JetpackRunTheme.h"

#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Pet::Jetpack {

void JetpackRunTheme::Initialize(IJetpackRun& run) {
    m_jetpackRun = &run;
    // Kept as the fixed base that UpdateTheme adds the camera's offset to; adding to the current
    // position instead would pile up every update.
    if (m_sky.Get() != nullptr) m_skyPosition = m_sky->Transform()->Position();

    for (const Run::MaterialOverrideCollection& collection : m_materialOverrideCollections) {
        collection.ApplyLighting();
        collection.ApplyVertexAnimationProperties();
        collection.UpdateAndApplyScrollValues();
    }
    Engine::Shader::SetGlobalColor(GLOBAL_TINT, m_globalTint);

    m_activeThemeLayers.clear();
    m_themeLayerPool.clear();
    for (size_t i = 0; i < m_layers.size(); ++i) BuildLayerPieces(static_cast<int32_t>(i), m_layers[i]);
}

JetpackRunThemeLayer* JetpackRunTheme::BuildLayerPieces(int32_t index, const ThemeLayerDescriptor& layer) {
    const JetpackRunThemeLayer* prefab = layer.LayerPrefab.Get();
    // A layer without a prefab gets no pieces. UpdateTheme then finds its visible queue empty and
    // skips it.
    if (prefab == nullptr) return nullptr;
    Engine::Transform* theme = Transform();

    JetpackRunThemeLayer* first = Engine::Object::Instantiate(prefab, theme, false);
    // Scaled before batching and copying, so that both pieces end up with the same size.
    if (Engine::GameObject* root = first->ObjectRoot())
        root->Transform()->SetLocalScale(root->Transform()->LocalScale() * layer.Scale);

    const bool batched = !first->BatchDescs().empty();
    if (batched) {
        std::vector<Engine::GameObject*> batches =
            Run::StaticBatchingUtility::Execute(first->BatchDescs(), true, first->GameObject());
        // The first is the batcher's temporary parent of the merged meshes.
        for (size_t i = 1; i < batches.size(); ++i) batches[i]->Transform()->SetParent(first->Transform(), true);
        // Destroyed only after the merged meshes have been moved out, since destroying a parent
        // takes its children along.
        if (!batches.empty()) Engine::Object::DestroyImmediate(batches[0]);
    }

    // Copied from the finished first piece, so the merged meshes come along and batching runs once
    // per layer.
    JetpackRunThemeLayer* second = Engine::Object::Instantiate(first, theme, false);
    if (batched && second->ObjectRoot() != nullptr) {
        // The sources the batcher merged are still in the copy until the frame ends.
        Engine::GameObject* copyRoot = second->ObjectRoot();
        for (Engine::MeshRenderer* renderer : copyRoot->GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (renderer->GameObject() != copyRoot) Engine::Object::DestroyImmediate(renderer->GameObject());
    }
    second->GameObject()->SetActive(false);
    m_themeLayerPool[index] = {second};

    first->Transform()->SetPosition({layer.DespawnOffset, layer.YOffset, layer.ZDepth});
    first->GameObject()->SetActive(true);
    m_activeThemeLayers[index] = {first};
    return first;
}

void JetpackRunTheme::UpdateTheme(const RunState& runState, Engine::Vector3 cameraPosition) {
    if (m_sky.Get() != nullptr)
        m_sky->Transform()->SetPosition(
            {m_skyPosition.x, m_skyPosition.y + cameraPosition.y * (1.0f - m_skyBobFactor), m_skyPosition.z});

    for (Run::MaterialOverrideCollection& collection : m_materialOverrideCollections) {
        collection.UpdateAndApplyScrollValues({runState.Distance * m_skyScrollFactor, 0.0f});
        collection.UpdateAndApplyCloudScrollValues({runState.Distance * m_cloudMaskScrollFactor, 0.0f});
    }

    for (size_t i = 0; i < m_layers.size(); ++i) {
        const ThemeLayerDescriptor& layer = m_layers[i];
        auto& visible = m_activeThemeLayers[static_cast<int32_t>(i)];
        auto& idle = m_themeLayerPool[static_cast<int32_t>(i)];
        // With YOffset 2, BobFactor 0.3 and the camera at height 10, the layer sits at 2 + 10 x
        // 0.7 = 9.
        const float y = layer.YOffset + cameraPosition.y * (1.0f - layer.BobFactor);
        for (JetpackRunThemeLayer* piece : visible) {
            Engine::Vector3 position = piece->Transform()->Position();
            position.x -= runState.DeltaDistance * layer.ScrollFactor;
            piece->Transform()->SetPosition({position.x, y, layer.ZDepth});
        }
        if (visible.empty()) continue;
        JetpackRunThemeLayer* oldest = visible.front();
        // A piece without an end point counts as having no width, so its own position is its end.
        const float end =
            oldest->EndPoint() != nullptr ? oldest->EndPoint()->Position().x : oldest->Transform()->Position().x;
        // Only a lone piece gets a follower, which keeps at most two visible. With SpawnOffset 100
        // and the end at 99.5, the idle piece is placed at 99.5, flush with the old one.
        if (visible.size() == 1 && layer.SpawnOffset > end && !idle.empty()) {
            JetpackRunThemeLayer* next = idle.front();
            idle.pop_front();
            next->Transform()->SetParent(Transform(), false);
            next->Transform()->SetPosition({end, y, layer.ZDepth});
            next->GameObject()->SetActive(true);
            visible.push_back(next);
        }
        // Comes after the spawn step so that a follower is already in place when the old piece
        // goes. `end` is still the old piece's: with DespawnOffset -50, an end at -50.2 retires
        // it.
        if (layer.DespawnOffset > end) {
            visible.pop_front();
            oldest->GameObject()->SetActive(false);
            idle.push_back(oldest);
        }
    }
}

}  // namespace Brask::Tezra::Pet::Jetpack
