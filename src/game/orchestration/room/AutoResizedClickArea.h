#pragma once
// Grows a sphere click area as the camera moves away: each time the main camera's z has moved
// more than 8 units from where it last resized, the radius becomes
// min(m_scaleFactor x original radius x the z distance to the camera, 10), never below the
// original radius. In debug mode a sphere without a working collider shows the area.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SphereCollider;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class AutoResizedClickArea : public KXBehaviour {
public:
    static constexpr float kCameraStep = 8.0f;
    static constexpr float kMaxRadius = 10.0f;
    static constexpr float kUnsetCameraZ = 999.0f;

    float m_scaleFactor = 0.0f;
    bool m_debugMode = false;
    // Kept for templates; not used.
    float m_pixelsPerUnit = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scaleFactor", s.m_scaleFactor);
        v("m_debugMode", s.m_debugMode);
        v("m_pixelsPerUnit", s.m_pixelsPerUnit);
    }

    Engine::GameObject* DebugSphere() const noexcept { return m_debugSphere.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    float m_originalSize = 0.0f;
    float m_oldCameraZ = kUnsetCameraZ;
    Engine::Ref<Engine::Transform> m_cameraTransform;
    Engine::Ref<Engine::SphereCollider> m_sphereCollider;
    Engine::Ref<Engine::GameObject> m_debugSphere;
};

}  // namespace Brask::Tezra::Run
