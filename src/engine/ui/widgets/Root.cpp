/*
 * Works out a virtual screen height from the scaling mode and the real screen, then turns it into
 * a uniform scale on the root's transform. ActiveHeight is computed afresh on every call, so a
 * changed setting or screen size takes effect at the next UpdateScale. CreateRoot assembles a
 * ready hierarchy whose camera matches that scale.
 */
#include "engine/ui/widgets/Root.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Panel.h"

namespace Engine::Widgets {

int32_t Root::ActiveHeight() const {
    Scaling scaling = m_scaling;
    if (scaling == Scaling::ConstrainedOnMobiles) {
        scaling = Application::IsMobilePlatform() ? Scaling::Constrained : Scaling::Flexible;
    }
    float screenWidth = static_cast<float>(Screen::Width());
    float screenHeight = static_cast<float>(Screen::Height());
    if (scaling == Scaling::Flexible) {
        float height = screenHeight;
        if (height < static_cast<float>(m_minimumHeight)) {
            height = static_cast<float>(m_minimumHeight);
        } else if (height > static_cast<float>(m_maximumHeight)) {
            height = static_cast<float>(m_maximumHeight);
        }
        return Mathf::RoundToInt(height);
    }
    float aspect = screenWidth / screenHeight;
    float designAspect = static_cast<float>(m_manualWidth) / static_cast<float>(m_manualHeight);
    // The height at which the manual width exactly spans the screen. A 1280x720 design on a
    // 1024x768 screen gives 1280 / 1.333 = 960. With both fit flags the result is 960, so the full
    // width shows; with neither it is 720, so the design covers the screen and its sides are cut
    // off.
    int32_t widthFitted = Mathf::RoundToInt(static_cast<float>(m_manualWidth) / aspect);
    if (m_fitWidth && m_fitHeight) return designAspect > aspect ? widthFitted : m_manualHeight;
    if (m_fitWidth) return widthFitted;
    if (m_fitHeight) return m_manualHeight;
    return designAspect < aspect ? widthFitted : m_manualHeight;
}

float Root::PixelSizeAdjustment() const {
    return static_cast<float>(ActiveHeight()) / static_cast<float>(Screen::Height());
}

void Root::UpdateScale() {
    int32_t height = ActiveHeight();
    // Keeps the previous scale rather than dividing by zero or mirroring the UI.
    if (height <= 0) return;
    // An orthographic size of 1 shows 2 world units from bottom to top, so 720 local units need a
    // scale of 2 / 720.
    float scale = 2.0f / static_cast<float>(height);
    Vector3 current = Transform()->LocalScale();
    // This runs every frame, so the transform is written only when the scale differs.
    if (current.x != scale || current.y != scale || current.z != scale) {
        Transform()->SetLocalScale({scale, scale, scale});
    }
}

Root* Root::Find(const Engine::Transform* transform) {
    return transform != nullptr ? transform->GetComponentInParent<Root>(true) : nullptr;
}

Root* Root::CreateRoot(std::string name) {
    Engine::GameObject* rootObject = Engine::GameObject::Create(std::move(name));
    rootObject->SetLayer(LayerMask::kGuiLayer);
    Root* root = rootObject->AddComponent<Root>();
    rootObject->AddComponent<Panel>();
    // Gives the object its proper scale at once, without waiting for Start.
    root->UpdateScale();

    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->SetLayer(LayerMask::kGuiLayer);
    cameraObject->Transform()->SetParent(rootObject->Transform(), false);
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    // The camera sits in the plane of the UI, so the range must reach behind it as well as in
    // front for widgets at depth 0 to be drawn.
    camera->SetNearClipPlane(-10.0f);
    camera->SetFarClipPlane(10.0f);
    camera->SetCullingMask(LayerMask::Of(LayerMask::kGuiLayer));
    EventSystem* events = cameraObject->AddComponent<EventSystem>();
    events->SetEventMask(LayerMask::Of(LayerMask::kGuiLayer));
    return root;
}

}  // namespace Engine::Widgets
