/*
 * Resolves which visual a character id stands for, has a loader create it, and then adjusts the
 * result for UI: scale, layer and render queue. The single-character component does this on
 * request, while the panel component loads its whole list in Awake and picks animations in Start.
 * Both go through the same static helpers for layers and queues, which work on the object tree as
 * it is at the time of the call. Loading therefore has to come first, since objects created later
 * keep their own layer and queue.
 */
#include "ui/widgets/GUICharacterVisuals.h"

#include <unordered_map>

#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::UI {

Engine::Vector3 GUICharacterVisualConfigs::GetScaleForCharacter(const std::string& identifier) {
    // Negating both x and z equals a half turn about y, so {-0.8, 0.8, -0.8} turns the rig round
    // without mirroring it: the product of the three factors stays positive.
    static const std::unordered_map<std::string, Engine::Vector3> scales = {
        {"ZoruDevu", {1.3f, 1.3f, 1.3f}},  {"RadirEvar", {0.8f, 0.8f, 0.8f}},    {"BrumbleBird", {0.4f, 0.4f, 0.4f}},
        {"DazizOvev", {0.8f, 0.8f, 0.8f}}, {"Grunthar", {-0.5f, 0.5f, -0.5f}},   {"Wumpett", {-0.8f, 0.8f, -0.8f}},
        {"Brakkel", {-0.8f, 0.8f, -0.8f}}, {"VontrixPig", {-0.8f, 0.8f, -0.8f}},
    };
    auto found = scales.find(identifier);
    return found != scales.end() ? found->second : Engine::Vector3(1.0f, 1.0f, 1.0f);
}

void Helper::SetLayerRecursively(Engine::GameObject* go, int32_t layerNumber) {
    Engine::SetLayerRecursively(go, layerNumber);
}

void Helper::SetRenderQueueInChildren(Engine::GameObject* go, int32_t renderQueue) {
    if (go == nullptr) return;
    for (Engine::Renderer* renderer : go->GetComponentsInChildren<Engine::Renderer>(true))
        SetRenderQueue(renderer, renderQueue);
}

void Helper::SetRenderQueue(Engine::Renderer* renderer, int32_t renderQueue) {
    if (renderer == nullptr) return;
    // The queue is stored on the material, so there must be one before it can be set.
    if (!renderer->Material()) renderer->SetMaterial(std::make_shared<Engine::Material>(nullptr));
    renderer->Material()->SetRenderQueue(renderQueue);
}

void GUICharacterVisuals::InitWithCharacterId(const std::string& characterId, bool flipXScale) {
    Visuals::VisualVariantLoader* loader = m_visualsLoader.Get();
    if (loader == nullptr) return;
    Engine::Vector3 scale = GUICharacterVisualConfigs::GetScaleForCharacter(characterId);
    // Birds and all other characters use different name suffixes for their visual, while the scale
    // table is keyed by the bare id.
    const bool bird = Flock::CardNames::IsCoreBird(characterId) || Flock::CardNames::IsGuestBird(characterId);
    Engine::GameObject* created =
        loader->LoadVisualVariantNamed(characterId + (bird ? "_DefaultVisuals" : "_VisualWrapper"));
    // The animator and the layer are taken from the loader's whole subtree, so both are updated
    // even when the load returned null; only the scaling needs the created object.
    m_visualsAnimator = loader->GetComponentInChildren<Engine::Animator>(true);
    Helper::SetLayerRecursively(loader->GameObject(), Engine::LayerMask::NameToLayer("GUI"));
    if (created == nullptr) return;
    // The flip negates whatever sign the table gave: x = -0.8 becomes 0.8, while z stays -0.8.
    if (flipXScale) scale.x = -scale.x;
    created->Transform()->SetLocalScale(scale);
}

void GUICharacterVisuals::SetRenderQueue(int32_t renderQueue) {
    Visuals::VisualVariantLoader* loader = m_visualsLoader.Get();
    if (loader == nullptr) return;
    Helper::SetRenderQueueInChildren(loader->GameObject(), renderQueue);
    // This has to follow the blanket pass above, because it spreads the renderers it sorts into
    // layers over consecutive queues. Renderers it leaves out keep the plain queue.
    if (ShootableVisuals* shootable = loader->GetComponentInChildren<ShootableVisuals>(true))
        shootable->SetRenderQueue(renderQueue, 0);
}

void GUICharacterVisuals::HideCharacter() {
    if (Visuals::VisualVariantLoader* loader = m_visualsLoader.Get()) loader->GameObject()->SetActive(false);
}

void GUICharactersOnPanel::Awake() {
    for (const auto& entry : m_variantLoaders) {
        Visuals::VisualVariantLoader* loader = entry.Get();
        if (loader == nullptr) continue;
        loader->LoadDefaultVisualVariant();
        // Characters draw one queue above their shadows: with the default of 3000, shadows get
        // 3000 and characters 3001.
        Helper::SetRenderQueueInChildren(loader->GameObject(), m_charactersRenderQueue + 1);
        if (m_animatorUsesUnscaledTime) {
            for (Engine::Animator* animator : loader->GetComponentsInChildren<Engine::Animator>(true))
                animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
        }
    }
    for (const auto& shadow : m_shadows) {
        Helper::SetRenderQueue(shadow.Get(), m_charactersRenderQueue);
    }
    // Done last and from the panel's own object, so that the visuals loaded above are covered too.
    Helper::SetLayerRecursively(GameObject(), Engine::LayerMask::NameToLayer("GUI"));
}

void GUICharactersOnPanel::Start() {
    if (!m_animatorRequiresSpecificAnimation) return;
    // Loaders and animations are paired by index, and the shorter list sets the end; a null loader
    // skips its animation without shifting the later pairs.
    for (size_t i = 0; i < m_variantLoaders.size() && i < m_animations.size(); ++i) {
        Visuals::VisualVariantLoader* loader = m_variantLoaders[i].Get();
        if (loader == nullptr) continue;
        for (Engine::Animator* animator : loader->GetComponentsInChildren<Engine::Animator>(true))
            animator->Play(m_animations[i], 0);
    }
}

void GUICharactersOnPanel::GetAllLoaders() {
    // Cleared first so that a repeated call does not list a loader twice.
    m_variantLoaders.clear();
    for (auto* loader : GetComponentsInChildren<Visuals::VisualVariantLoader>(true))
        m_variantLoaders.emplace_back(loader);
}

void GUICharactersOnPanel::GetAllShadows() {
    m_shadows.clear();
    for (auto* renderer : GetComponentsInChildren<Engine::Renderer>(true)) m_shadows.emplace_back(renderer);
}

}  // namespace Brask::Tezra::UI
