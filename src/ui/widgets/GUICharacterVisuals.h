#pragma once
// Characters (bird and pig rigs with effects and hats) shown inside UI panels:
// per-character scales, the loader of one character into a panel, and the
// panel of several characters with their shadows. Everything they load moves
// to the "GUI" layer and draws at explicit render queues.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Brask::Tezra::UI {

class GUICharacterVisualConfigs {
public:
    GUICharacterVisualConfigs() = delete;
    // (1, 1, 1) for a character without an entry.
    static Engine::Vector3 GetScaleForCharacter(const std::string& identifier);
};

class Helper {
public:
    Helper() = delete;
    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(Engine::GameObject* go, int32_t layerNumber);
    // The material queue of every renderer under the object.
    static void SetRenderQueueInChildren(Engine::GameObject* go, int32_t renderQueue);
    // The renderer's own material's queue; a renderer without a material
    // gets a plain one first.
    static void SetRenderQueue(Engine::Renderer* renderer, int32_t renderQueue);
};

class GUICharacterVisuals : public KXBehaviour {
public:
    void InitWithCharacterId(const std::string& characterId, bool flipXScale);
    void SetRenderQueue(int32_t renderQueue);
    void HideCharacter();
    Engine::Animator* VisualsAnimator() const { return m_visualsAnimator.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_visualsLoader", s.m_visualsLoader);
        v("m_visualsParent", s.m_visualsParent);
    }

private:
    Engine::Ref<Visuals::VisualVariantLoader> m_visualsLoader;
    Engine::Ref<Engine::Transform> m_visualsParent;
    Engine::Ref<Engine::Animator> m_visualsAnimator;
};

class GUICharactersOnPanel : public KXBehaviour {
public:
    void GetAllLoaders();
    void GetAllShadows();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_variantLoaders", s.m_variantLoaders);
        v("m_charactersRenderQueue", s.m_charactersRenderQueue);
        v("m_shadows", s.m_shadows);
        v("m_animatorUsesUnscaledTime", s.m_animatorUsesUnscaledTime);
        v("m_animatorRequiresSpecificAnimation", s.m_animatorRequiresSpecificAnimation);
        v("m_animations", s.m_animations);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<Engine::Ref<Visuals::VisualVariantLoader>> m_variantLoaders;
    int32_t m_charactersRenderQueue = 3000;
    std::vector<Engine::Ref<Engine::Renderer>> m_shadows;
    bool m_animatorUsesUnscaledTime = false;
    bool m_animatorRequiresSpecificAnimation = false;
    std::vector<std::string> m_animations;
};

}  // namespace Brask::Tezra::UI
