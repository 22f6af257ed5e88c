#pragma once
// Small scene components that adjust how their object and its children draw
// or move: sorting, a gentle sway, texture scrolling read from an animated
// joint, a bouncing scan line, the splash image's scale, the slingshot's look
// per slingshot level, and the merge of skinned meshes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "runtime/Enum.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

// Puts every renderer of its object and children on one sorting layer and order, when enabled and
// when it starts.
class SetSortingLayer : public Engine::Behaviour {
public:
    std::string m_sortingLayerName;
    int32_t m_sortingOrder = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sortingLayerName", s.m_sortingLayerName);
        v("m_sortingOrder", s.m_sortingOrder);
    }

protected:
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};

// Adds an offset to the sorting order of its renderer, or of every renderer below it, when created.
class SortingOrderSetter : public KXBehaviour {
public:
    bool m_recursive = false;
    int32_t m_sortingOrderOffset = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_recursive", s.m_recursive);
        v("m_sortingOrderOffset", s.m_sortingOrderOffset);
    }

protected:
    void Awake() override;
};

// Rocks its object about the view axis: each frame's turn follows a cosine, so it swings back and forth.
class SimpleSway : public Engine::Behaviour {
public:
    float rotVector = 0.0f;
    float timeOffset = 0.0f;
    float rotSize = 1.0f;
    float rotFreq = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rotSize", s.rotSize);
        v("rotFreq", s.rotFreq);
    }

protected:
    void Start() override;
    void Update() override;
};

enum class UVScrollAnimCurve : int32_t {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    RotationX = 3,
    RotationY = 4,
    RotationZ = 5,
    ScaleX = 6,
    ScaleY = 7,
    ScaleZ = 8,
};
TEZRA_ENUM(UVScrollAnimCurve, PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ)

// An angle in degrees mapped to (-180, 180].
float SignedAngle(float degrees);

// Scrolls the texture of its skinned mesh renderer's material by a value of a joint below it.
class UVScrollJoint : public Engine::Behaviour {
public:
    std::string m_uvScrollJointName;
    UVScrollAnimCurve m_animCurveX = UVScrollAnimCurve::PositionX;
    UVScrollAnimCurve m_animCurveY = UVScrollAnimCurve::PositionX;
    float m_scrollFactorX = 0.001f;
    float m_scrollFactorY = 0.001f;
    Engine::Ref<Engine::GameObject> m_uvScrollJoint;
    std::shared_ptr<Engine::Material> m_material;
    int32_t m_scrollXPropertyID = 0;
    int32_t m_scrollYPropertyID = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_uvScrollJointName", s.m_uvScrollJointName);
        v("m_animCurveX", s.m_animCurveX);
        v("m_animCurveY", s.m_animCurveY);
        v("m_scrollFactorX", s.m_scrollFactorX);
        v("m_scrollFactorY", s.m_scrollFactorY);
    }

    // Depth first: a child's descendants are searched before the child's own name.
    static Engine::GameObject* FindJoint(Engine::GameObject* parent, const std::string& name);
    // 0 without a joint.
    float JointValue(UVScrollAnimCurve curve) const;

protected:
    void Start() override;
    void Update() override;
    // The material it scrolls (an instance), or none.
    virtual std::shared_ptr<Engine::Material> TakeMaterial();
};

class UVScrollJointIndexed : public UVScrollJoint {
public:
    int32_t m_materialIndex = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UVScrollJoint::SceneFields(v, s);
        v("m_materialIndex", s.m_materialIndex);
    }

protected:
    std::shared_ptr<Engine::Material> TakeMaterial() override;
};

// A line that moves along its local y at a random speed and bounces between -0.25 and 0.25.
class VCRLine : public Engine::Behaviour {
public:
    float m_speed = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

// Scales the splash image by the screen's aspect ratio when created.
class SplashAspectRatio : public Engine::Behaviour {
protected:
    void Awake() override;
};

struct SlingshotVisualVariant {
    Engine::Color color1;
    Engine::Color color2;
    std::shared_ptr<Engine::Texture2D> textureSling;
    std::shared_ptr<Engine::Texture2D> textureRubber;
    bool useParticles = false;
};

// Shows the slingshot's look of the player's slingshot level.
class SlingshotVisualVariantLoader : public Engine::Behaviour {
public:
    int32_t m_variantIndex = 0;
    std::vector<SlingshotVisualVariant> m_visualVariants;
    std::vector<Engine::Ref<Engine::Renderer>> m_rubberRenderers;
    std::vector<Engine::Ref<Engine::Renderer>> m_slingRenderers;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_variantIndex", s.m_variantIndex);
        v("m_visualVariants", s.m_visualVariants);
        v("m_rubberRenderers", s.m_rubberRenderers);
        v("m_slingRenderers", s.m_slingRenderers);
        v("m_particles", s.m_particles);
    }

    // Clamped to the variants, then applied.
    void SetVariantIndex(int32_t index);
    int32_t GetVariantIndex() const noexcept { return m_variantIndex; }
    // The slingshot level's variant, while the game's root exists.
    void UpdateVariantVisual();
    const std::vector<Engine::Ref<Engine::Renderer>>& GetRubbers() const noexcept { return m_rubberRenderers; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& GetParticleSystems() const noexcept { return m_particles; }
    const std::vector<Engine::Ref<Engine::Renderer>>& SlingRenderers() const noexcept { return m_slingRenderers; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles() const noexcept { return m_particles; }

protected:
    void Awake() override;

private:
    void ApplyVariant();
    static bool SlingshotLevel(int32_t& level);
};

class SkinnedMeshCombiner : public Engine::Behaviour {
public:
    // Adds to `target` one skinned mesh renderer merging every skinned mesh renderer below it (the
    // sources stay); nothing without any.
    static void CombineSkinnedMeshRenderers(Engine::GameObject* target);
};

}  // namespace Brask::Tezra::Run
