#pragma once
// A development rig for trying out a pressurised soft body outside the game: placed in a scene
// with a fan mesh, it builds a ring of bodies from the mesh's outline, each tied by springs to its
// neighbour and to a centre body, and lets a developer inflate (Space; Escape goes back), push
// (Q outward, W along the rest shape, E towards it) and drag the ring (left mouse button) with a
// constant outward pressure. Nothing in the game uses it; it is built only into development
// builds (TEZRA_DEV_TOOLS) and the tests.
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class OrangeBirdPhysicsGenerator : public Engine::Behaviour {
public:
    struct JointTracker {
        Engine::Ref<Engine::SpringJoint2D> joint;
        // As set at generation.
        float distance = 0.0f;
        float frequency = 0.0f;
        float damping = 0.0f;
    };

    const std::vector<Engine::Ref<Engine::Rigidbody2D>>& Parts() const noexcept { return parts; }
    const std::vector<JointTracker>& Joints() const noexcept { return joints; }
    Engine::Rigidbody2D* CenterBody() const noexcept { return m_centerBody.Get(); }
    Engine::Mesh* DynamicMesh() const noexcept { return m_mesh.get(); }
    // Means of the rim parts' world and local positions.
    Engine::Vector2 Center() const noexcept { return center; }
    Engine::Vector2 LocalCenter() const noexcept { return localCenter; }

    // Scene settings (the defaults are the constructor's).
    std::shared_ptr<Engine::Mesh> m_baseMesh;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    Engine::Ref<Engine::Rigidbody2D> partPrefab;
    float runtimeRadiusScale = 1.0f;
    float targetRuntimeRadiusScale = 1.0f;
    float runtimeFrequencyScale = 1.0f;
    float targetRuntimeFrequencyScale = 1.0f;
    Engine::RigidbodyType2D bodyType = Engine::RigidbodyType2D::Dynamic;
    float nextFrequency = 2.0f;
    float nextDamping = 0.0f;
    float centerFrequency = 2.0f;
    float centerDamping = 0.0f;
    float expandSpeed = 7.0f;
    float targetDistance = 4.0f;
    float targetFrequency = 0.5f;
    Engine::Ref<Engine::Rigidbody2D> centerPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_baseMesh", s.m_baseMesh);
        v("m_meshRenderer", s.m_meshRenderer);
        v("m_meshFilter", s.m_meshFilter);
        v("partPrefab", s.partPrefab);
        v("runtimeRadiusScale", s.runtimeRadiusScale);
        v("targetRuntimeRadiusScale", s.targetRuntimeRadiusScale);
        v("runtimeFrequencyScale", s.runtimeFrequencyScale);
        v("targetRuntimeFrequencyScale", s.targetRuntimeFrequencyScale);
        v("bodyType", s.bodyType);
        v("nextFrequency", s.nextFrequency);
        v("nextDamping", s.nextDamping);
        v("centerFrequency", s.centerFrequency);
        v("centerDamping", s.centerDamping);
        v("expandSpeed", s.expandSpeed);
        v("targetDistance", s.targetDistance);
        v("targetFrequency", s.targetFrequency);
        v("centerPrefab", s.centerPrefab);
    }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Generate();
    void UpdateCenter();
    Engine::SpringJoint2D* Spring(Engine::Rigidbody2D* from, Engine::Rigidbody2D* to, float frequency, float damping);

    std::shared_ptr<Engine::Mesh> m_mesh;
    std::vector<Engine::Ref<Engine::Rigidbody2D>> parts;
    std::vector<Engine::Vector2> dirs;
    Engine::Vector2 center;
    Engine::Vector2 localCenter;
    std::vector<JointTracker> joints;
    Engine::Ref<Engine::Rigidbody2D> m_centerBody;
};

}  // namespace Brask::Tezra::Run
