/*
 * UpdateAnchor() keeps its last visibility answer in m_onScreen and compares the next one with it,
 * so children are switched just when it changes; without a target or either camera it returns
 * early, leaving position, children and answer as they were.
 */
#include "engine/ui/widgets/WorldAnchor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"

namespace Engine::Widgets {

void WorldAnchor::UpdateAnchor() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) return;
    Camera* worldCamera = m_worldCamera ? m_worldCamera.Get() : Camera::FindForLayer(target->GameObject()->Layer());
    Camera* uiCamera = Camera::FindForLayer(GameObject()->Layer());
    if (worldCamera == nullptr || uiCamera == nullptr) return;
    const Vector3 screen = worldCamera->WorldToScreenPoint(target->Position());
    // A point behind a camera can still project into its rectangle, so depth is tested too.
    const bool onScreen = screen.z > 0.0f && worldCamera->PixelRect().Contains(Vector2(screen.x, screen.y));
    if (onScreen) {
        // The UI camera's distance to the widget's own plane keeps the widget's depth.
        const float depth = uiCamera->WorldToScreenPoint(Transform()->Position()).z;
        Vector3 placed = uiCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
        // Through a tilted camera z may come back different, so the old value is restored.
        placed.z = Transform()->Position().z;
        Transform()->SetPosition(placed);
    }
    if (m_hideWhenOffScreen && onScreen != m_onScreen) SetChildrenActive(onScreen);
    m_onScreen = onScreen;
}

void WorldAnchor::SetWorldCamera(Camera* camera) { m_worldCamera = camera; }

void WorldAnchor::SetChildrenActive(bool active) {
    Engine::Transform* own = Transform();
    for (int32_t i = 0; i < own->ChildCount(); ++i) own->GetChild(i)->GameObject()->SetActive(active);
}

}  // namespace Engine::Widgets
