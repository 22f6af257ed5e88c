/*
 * Scales a sphere collider with its z distance to the main camera. Start caches the collider, its
 * radius and the camera's transform, and Update does nothing while either reference is empty. Each
 * resize works from the cached radius, so repeated resizes don't compound.
 */
#include "game/orchestration/room/AutoResizedClickArea.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"

namespace Brask::Tezra::Run {

void AutoResizedClickArea::Start() {
    m_sphereCollider = GetComponent<Engine::SphereCollider>();
    if (Engine::SphereCollider* sphere = m_sphereCollider.Get()) m_originalSize = sphere->Radius();
    // Makes the first Update resize, unless the camera's z lies within 8 of 999.
    m_oldCameraZ = kUnsetCameraZ;
    if (Engine::Camera* camera = Engine::Camera::Main()) m_cameraTransform = camera->Transform();
}

void AutoResizedClickArea::Update() {
    Engine::Transform* camera = m_cameraTransform.Get();
    Engine::SphereCollider* sphere = m_sphereCollider.Get();
    if (camera == nullptr || sphere == nullptr) return;
    const float cameraZ = camera->Position().z;
    if (std::fabs(cameraZ - m_oldCameraZ) > kCameraStep) {
        m_oldCameraZ = cameraZ;
        // With scale factor 0.5 and original radius 1, a distance of 12 gives 6, and a distance of
        // 30 gives 15, capped to 10.
        const float size =
            std::min(m_scaleFactor * m_originalSize * std::fabs(Transform()->Position().z - cameraZ), kMaxRadius);
        if (size > m_originalSize) sphere->SetRadius(size);
    }
    if (!m_debugMode) return;
    if (m_debugSphere.Get() == nullptr) {
        Engine::GameObject* debug = Engine::GameObject::Create("DebugSphere");
        debug->AddComponent<Engine::SphereCollider>()->SetEnabled(false);
        m_debugSphere = debug;
    }
    const float radius = sphere->Radius();
    m_debugSphere->Transform()->SetPosition(Transform()->Position());
    m_debugSphere->Transform()->SetLocalScale({radius, radius, radius});
}

}  // namespace Brask::Tezra::Run
