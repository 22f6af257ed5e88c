#pragma once
// Theme material settings: the lighting a theme's scenery shaders read (an
// ambient colour, the two channel colours that tint the red and green vertex
// channels, vertex-animation parameters, texture and cloud-shadow scrolls),
// per group of shared materials, written into those materials. One instance
// is the active one; another can blend from it along its curve (the world map
// between chapters, a lightning flash and back). With m_useStencil the listed
// materials draw with stencil-capable shaders while the instance lives.
//
// The overrides write shared materials, so the last writer wins.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

namespace Brask::Tezra::Run {

// The shader property identifiers the overrides write, resolved once by name.
struct MaterialOverrideShaderAttributes {
    static int32_t Ambient();
    static int32_t RedChannelColor();
    static int32_t GreenChannelColor();
    static int32_t VertexAnimationProperties();
    static int32_t ScrollValues();
    static int32_t LightScrollValues();
};

// One shared material and its own animation and scroll values. Every operation skips an override
// without a material.
struct MaterialOverride {
    std::string m_name;
    std::shared_ptr<Engine::Material> m_material;
    Engine::Vector3 m_vertexAnimationProperties;
    // Per second.
    Engine::Vector2 m_scrollSpeeds;
    Engine::Vector2 m_scrollOffset;

    const std::string& Name() const noexcept { return m_name; }
    const std::shared_ptr<Engine::Material>& Material() const noexcept { return m_material; }

    void ApplyLighting(Engine::Color ambient, Engine::Color sunColor, Engine::Color shadowColor) const;
    void ApplyVertexAnimationProperties() const;
    // Only with a scroll speed: the wrapped scroll at the time since start-up.
    void UpdateAndApplyScrollValues() const;
    void UpdateAndApplyScrollValues(Engine::Vector2 scrollOffset);
    void UpdateAndApplyCloudScrollValues(Engine::Vector2 cloudScrollValues) const;
    void Release() {}
};

struct MaterialOverrideCollection {
    Engine::Color m_ambient;
    Engine::Color m_redChannelColor;
    Engine::Color m_greenChannelColor;
    std::vector<MaterialOverride> m_materialOverrides;

    std::vector<MaterialOverride>& MaterialOverrides() noexcept { return m_materialOverrides; }

    void ApplyLighting() const;
    // The colours from `activeCollection`'s (0) to this one's (1); `lerp` is clamped to [0, 1].
    void ApplyLightingLerp(const MaterialOverrideCollection& activeCollection, float lerp) const;
    void ApplyVertexAnimationProperties() const;
    void UpdateAndApplyScrollValues() const;
    void UpdateAndApplyScrollValues(Engine::Vector2 scrollOffset);
    void UpdateAndApplyCloudScrollValues(Engine::Vector2 cloudScrollValues) const;
    void Release() {}
};

struct StencilMaterialEntry {
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Shader> normalShader;
    std::shared_ptr<Engine::Shader> stencilShader;
};

class ThemeMaterialSettings : public Engine::Behaviour {
public:
    // Called with the active instance and the animated one when an animation ends.
    using AnimationCallback = std::function<void(ThemeMaterialSettings* active, ThemeMaterialSettings* self)>;

    std::vector<MaterialOverrideCollection> m_materialOverrideCollections;
    bool m_applyOnAwake = true;
    Engine::AnimationCurve m_animationCurve;
    Engine::Color m_globalTint = Engine::Color(255.0f, 255.0f, 255.0f, 255.0f);
    Engine::Vector2 m_globalCloudScrollSpeed;
    bool m_useStencil = false;
    std::vector<StencilMaterialEntry> m_stencilMaterials;
    float m_animationProgress = 0.0f;
    float m_animationLength = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_materialOverrideCollections", s.m_materialOverrideCollections);
        v("m_applyOnAwake", s.m_applyOnAwake);
        v("m_animationCurve", s.m_animationCurve);
        v("m_globalTint", s.m_globalTint);
        v("m_globalCloudScrollSpeed", s.m_globalCloudScrollSpeed);
        v("m_useStencil", s.m_useStencil);
        v("m_stencilMaterials", s.m_stencilMaterials);
    }

    // The active instance (none at start, and again once it is destroyed).
    static ThemeMaterialSettings* Active();
    // Makes `settings` the active instance without applying anything (the map's current-settings slot).
    static void SetActive(ThemeMaterialSettings* settings);

    std::vector<MaterialOverrideCollection>& MaterialOverrideCollections() noexcept {
        return m_materialOverrideCollections;
    }

    // Lighting, vertex animation and scrolls of every collection, then the global tint.
    void Apply();
    void ApplyLightingOnly();
    void Activate() { SetActive(this); }
    // Blends every collection from the active instance's (another one) by p.
    void ApplyLightingLerp(float p);
    // Plays the curve from its first key, when another instance is active and the curve has keys.
    void StartAnimation(AnimationCallback callback);
    // Content preparation: names from the materials, overrides ordered by name.
    void SetupNames();
    void SortElements();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float AdvanceAnimation();
    void ReplaceStencilMaterials();

    AnimationCallback m_callback;
};

}  // namespace Brask::Tezra::Run
