/*
 * Turns a list of renderer layers into concrete material queues, with list order deciding draw
 * order. For a shootable character the list is rebuilt from its children on each request, so
 * costume parts added since the last call are picked up. An optional shadow is created on demand
 * and takes the lowest queue, which moves the layers up by one. The sprite offset reaches only the
 * body layer and is applied there per renderer.
 */
#include "ui/widgets/GUICustomRenderQueue.h"

#include "ui/widgets/GUICharacterVisuals.h"

#include <typeinfo>

#include "engine/content/Templates.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::UI {

void RenderQueueLayer::SetRenderQueue(int32_t renderQueue) {
    for (const auto& entry : m_renderers) {
        Engine::Renderer* renderer = entry.Get();
        if (renderer == nullptr) continue;
        // The typeid test matches the exact type, so a class derived from SpriteRenderer gets no
        // offset, unlike with a dynamic_cast.
        const bool sprite = typeid(*renderer) == typeid(Engine::SpriteRenderer);
        Helper::SetRenderQueue(renderer, renderQueue + (sprite ? m_spriteRenderOffset : 0));
    }
}

void GUICustomRenderQueue::SetRenderQueue(int32_t renderQueue, int32_t) {
    // An empty layer still uses up its queue number, so the later layers keep their distance.
    for (size_t i = 0; i < m_renderQueueLayers.size(); ++i)
        m_renderQueueLayers[i].SetRenderQueue(renderQueue + static_cast<int32_t>(i));
}

Engine::Animator* ShootableVisuals::Animator() const { return GetComponent<Engine::Animator>(); }

void ShootableVisuals::SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue) {
    // Layers must be rebuilt before the base class assigns queues, as it works only on the stored
    // list. For example, queue 3000 with a shadow and a sprite offset of 5 gives shadow 3000,
    // behind 3001, body 3002 (its sprites 3007) and front 3003.
    FindAndAddCustomizationsToLayerList(spriteRenderQueue);
    // The check fails while an earlier shadow is alive, so repeated calls reuse that one.
    if (CanSpawnShadow()) SpawnShadow();
    int32_t first = renderQueue;
    if (Engine::GameObject* shadow = m_shadowInstance.Get()) {
        if (auto* renderer = shadow->GetComponent<Engine::Renderer>()) Helper::SetRenderQueue(renderer, renderQueue);
        first = renderQueue + 1;
    }
    GUICustomRenderQueue::SetRenderQueue(first, spriteRenderQueue);
}

void ShootableVisuals::FindAndAddCustomizationsToLayerList(int32_t spriteRenderQueue) {
    std::vector<Engine::Renderer*> renderers;
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(false)) {
        Engine::GameObject* object = renderer->GameObject();
        // Shadows and objects tagged to be ignored join no layer and keep the queue they already
        // have. Both tests look for a substring, so a longer name or tag containing the word
        // matches as well.
        if (object->Name().find("Shadow") != std::string::npos) continue;
        if (object->Tag().find("IgnoreSorting") != std::string::npos) continue;
        renderers.push_back(renderer);
    }
    m_renderQueueLayers.clear();
    std::vector<Engine::Ref<Engine::Renderer>> behind, front, body;
    std::vector<Engine::Renderer*> rest;
    // Walking backwards leaves the costume particles in the reverse of child order within their
    // layers. The other renderers are reversed a second time below, which restores their order.
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        Engine::Renderer* renderer = *it;
        if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer) == nullptr) {
            rest.push_back(renderer);
            continue;
        }
        auto* costume = renderer->GetComponent<Costumes::CostumeParticleSystem>();
        // A particle renderer without the costume component lands in no layer, so its queue is not
        // changed here.
        if (costume == nullptr) continue;
        (costume->renderBehind ? behind : front).emplace_back(renderer);
    }
    // The body keeps its children's order.
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) body.emplace_back(*it);
    // Position in the list is draw order, so these three must be added as behind, body, front.
    // Only the body carries the sprite offset.
    m_renderQueueLayers.emplace_back(std::move(behind), 0);
    m_renderQueueLayers.emplace_back(std::move(body), spriteRenderQueue);
    m_renderQueueLayers.emplace_back(std::move(front), 0);
}

void ShootableVisuals::SpawnShadow() {
    Engine::GameObject* shadow = Engine::Templates::Instantiate(m_shadowTemplate, Transform());
    if (shadow == nullptr) return;
    // The local transform is set after parenting, so position, scale and rotation are relative to
    // this character.
    shadow->Transform()->SetLocalPosition(m_shadowLocalPosition);
    shadow->Transform()->SetLocalScale(m_shadowLocalScale);
    shadow->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    shadow->SetLayer(Engine::LayerMask::NameToLayer("GUI"));
    m_shadowInstance = shadow;
}

void ShootableVisuals::SetSpriteRendererColors(Engine::Color color) {
    for (auto* sprite : GetComponentsInChildren<Engine::SpriteRenderer>(true)) sprite->SetColor(color);
}

bool ShootableVisuals::GetIsShow() const {
    if (m_renderQueueLayers.empty() || m_renderQueueLayers.front().GetRenders().empty()) return false;
    Engine::Renderer* first = m_renderQueueLayers.front().GetRenders().front().Get();
    if (first == nullptr) return false;
    auto* sprite = first->GetComponent<Engine::SpriteRenderer>();
    return sprite != nullptr && sprite->Enabled();
}

}  // namespace Brask::Tezra::UI
