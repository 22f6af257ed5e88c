/*
 * Recomputes visibility in one pass: the frustum planes of usable cameras are gathered first, then
 * the renderers found are tested against them.
 */
#include "engine/rendering/VisibilityCulling.h"

#include <array>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"

namespace Engine {

void VisibilityCulling::UpdateVisibility() {
    struct View {
        const Camera* camera;
        std::array<Plane, 6> planes;
    };
    std::vector<View> views;
    for (Camera* camera : Camera::AllCameras()) {
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        View view{camera, {}};
        camera->CalculateFrustumPlanes(view.planes);
        views.push_back(view);
    }
    for (Renderer* renderer : Object::FindObjectsOfType<Renderer>(true)) {
        // Stays false for a disabled or inactive renderer, or when no camera is usable, so such
        // renderers are told they are hidden.
        bool seen = false;
        if (renderer->Enabled() && renderer->GameObject()->ActiveInHierarchy()) {
            const int32_t layer = renderer->GameObject()->Layer();
            const Bounds bounds = renderer->Bounds();
            for (const View& view : views) {
                // One camera is enough, and the layer check comes first so that a mismatch skips
                // the plane test.
                if (view.camera->RendersLayer(layer) && TestPlanesAABB(view.planes, bounds)) {
                    seen = true;
                    break;
                }
            }
        }
        renderer->SetVisible(seen);
    }
}

void VisibilityCulling::LateUpdate() { UpdateVisibility(); }

}  // namespace Engine
