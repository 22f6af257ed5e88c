#pragma once
// Render-queue layers of a character: each layer is a set of renderers drawn
// at one queue, the layers at consecutive queues. ShootableVisuals builds its
// layers from its children: costume particles behind the body, the body, and
// costume particles in front, with an optional shadow below them all.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::UI {

class RenderQueueLayer {
public:
    explicit RenderQueueLayer(std::vector<Engine::Ref<Engine::Renderer>> renderers = {}, int32_t spriteRenderOffset = 0)
        : m_renderers(std::move(renderers)), m_spriteRenderOffset(spriteRenderOffset) {}
    const std::vector<Engine::Ref<Engine::Renderer>>& GetRenders() const noexcept { return m_renderers; }
    // Exactly-sprite renderers get the queue plus the sprite offset.
    void SetRenderQueue(int32_t renderQueue);

private:
    std::vector<Engine::Ref<Engine::Renderer>> m_renderers;
    int32_t m_spriteRenderOffset = 0;
};

class GUICustomRenderQueue : public KXBehaviour {
public:
    // Layer i draws at renderQueue + i; the sprite queue is not used here.
    virtual void SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue = 0);
    const std::vector<RenderQueueLayer>& RenderQueueLayers() const noexcept { return m_renderQueueLayers; }
    void InsertRenderQueueLayer(size_t index, RenderQueueLayer layer) {
        m_renderQueueLayers.insert(m_renderQueueLayers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    }

protected:
    std::vector<RenderQueueLayer> m_renderQueueLayers;
};

class IShootableVisuals {
public:
    virtual ~IShootableVisuals() = default;
    virtual Engine::Animator* Animator() const = 0;
    virtual void SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue = 0) = 0;
};

class ShootableVisuals : public GUICustomRenderQueue, public IShootableVisuals {
public:
    // Shadow at Q, the layers from Q + 1; without a shadow from Q.
    void SetRenderQueue(int32_t renderQueue, int32_t spriteRenderQueue = 0) override;
    Engine::Animator* Animator() const override;
    void FindAndAddCustomizationsToLayerList(int32_t spriteRenderQueue);
    void SpawnShadow();
    void SetSpriteRendererColors(Engine::Color color);
    bool GetIsShow() const;
    bool CanSpawnShadow() const { return m_shadowInstance.Get() == nullptr && !m_shadowTemplate.empty(); }
    Engine::GameObject* ShadowInstance() const { return m_shadowInstance.Get(); }
    float DefaultCardFrontScale() const noexcept { return m_defaultCardFrontScale; }
    Engine::Vector3 DefaultCardFrontOffset() const noexcept { return m_defaultCardFrontOffset; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_shadowTemplate", s.m_shadowTemplate);
        v("m_shadowLocalPosition", s.m_shadowLocalPosition);
        v("m_shadowLocalScale", s.m_shadowLocalScale);
        v("m_defaultCardFrontScale", s.m_defaultCardFrontScale);
        v("m_defaultCardFrontOffset", s.m_defaultCardFrontOffset);
    }

private:
    std::string m_shadowTemplate;
    Engine::Vector3 m_shadowLocalPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_shadowLocalScale{1.0f, 1.0f, 1.0f};
    float m_defaultCardFrontScale = 1.0f;
    Engine::Vector3 m_defaultCardFrontOffset{0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::GameObject> m_shadowInstance;
};

}  // namespace Brask::Tezra::UI
