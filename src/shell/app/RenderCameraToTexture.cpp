/*
 * Each late frame runs RenderToTexture, and a Runtime::Exception from it becomes an error line
 * instead of leaving the frame update. Whether the camera has a target texture picks the path:
 * without one it is framed and given a new target, with one that target is used again. Both paths
 * end by marking the target rendered and handing it to the widget's material.
 */
#include "shell/app/RenderCameraToTexture.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Texture.h"
#include "runtime/Exception.h"

namespace Commons::UI {

namespace {

// Goes through all the cameras instead of stopping at the first hit, because a second match is an
// error too.
Engine::Camera& SingleGuiCamera() {
    const int32_t guiLayer = Engine::LayerMask::NameToLayer("GUI");
    Engine::Camera* found = nullptr;
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        if (camera->GameObject()->Layer() != guiLayer) continue;
        if (found != nullptr)
            throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
        found = camera;
    }
    if (found == nullptr) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    return *found;
}

}  // namespace

void RenderCameraToTexture::LateUpdate() {
    try {
        RenderToTexture();
    } catch (const Runtime::Exception& e) {
        Engine::Debug::LogError("RenderCameraToTexture: " + e.Message());
    }
}

void RenderCameraToTexture::RenderToTexture() {
    Engine::Camera* camera = targetCamera.Get();
    if (camera == nullptr) return;
    if (!camera->TargetTexture()) {
        // Looked up before anything is changed: if it throws, the camera still has no target, so
        // the next frame takes this branch again.
        Engine::Camera& guiCamera = SingleGuiCamera();
        camera->SetRect(guiCamera.Rect());
        camera->SetOrthographicSize(guiCamera.OrthographicSize());
        Engine::Transform* transform = camera->GameObject()->Transform();
        const Engine::Vector3 guiPosition = guiCamera.GameObject()->Transform()->Position();
        transform->SetPosition({guiPosition.x, guiPosition.y, transform->Position().z});
        // Read only after the world position is set, since that changes the local one. The
        // camera's own depth is the starting point: a local z of 10 becomes -40.
        Engine::Vector3 local = transform->LocalPosition();
        local.z -= CameraDistance;
        transform->SetLocalPosition(local);

        m_renderTexture = std::make_shared<Engine::RenderTexture>(Engine::Screen::Width(), Engine::Screen::Height(), 1,
                                                                  Engine::RenderTextureFormat::ARGB32);
        m_renderTexture->SetHideAndDontSave(true);
        m_renderTexture->SetUseMipMap(false);
        m_renderTexture->SetFilterMode(Engine::FilterMode::Trilinear);
        m_renderTexture->SetAnisoLevel(4);
        // The camera clears to transparent black, so only what it draws covers the UI.
        camera->SetTargetTexture(m_renderTexture);
    } else {
        // Read from the camera every frame, so a target assigned elsewhere is the one shown.
        m_renderTexture = camera->TargetTexture();
        m_renderTexture->Release();
    }
    // The engine draws nothing itself: a render is the target's count.
    m_renderTexture->MarkRendered();
    if (Engine::Widgets::Texture* widget = texture.Get()) {
        // A material of the widget's own, so a shared one never shows this camera elsewhere.
        if (!m_material || widget->GetMaterial() != m_material) {
            // Also reached when something else has replaced the widget's material: the copy is
            // then made afresh from the new one.
            std::shared_ptr<Engine::Material> base = widget->GetMaterial();
            m_material = base ? std::make_shared<Engine::Material>(*base) : std::make_shared<Engine::Material>(nullptr);
            widget->SetMaterial(m_material);
        }
        m_material->SetRenderTexture("_MainTex", m_renderTexture);
    }
}

}  // namespace Commons::UI
