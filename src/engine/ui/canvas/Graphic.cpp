/*
 * Computes where a graphic sits on screen and sizes raw images from their texture. Both paths go
 * through GetRectTransform, which adds a missing RectTransform, so even reading the screen
 * rectangle can change the object. Nothing is cached between calls.
 */
#include "engine/ui/canvas/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine::UI {

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) GameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() {
    RectTransform* rect = GetComponent<RectTransform>();
    return rect != nullptr ? rect : GameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(true); }

Rect Graphic::ScreenRect() {
    std::array<Vector3, 4> corners = GetRectTransform()->GetWorldCorners();
    Canvas* canvas = GetCanvas();
    Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    Engine::Camera* camera = nullptr;
    // With an overlay canvas, no canvas or no camera, `camera` stays null and world x and y serve
    // as screen pixels.
    if (root != nullptr && root->GetRenderMode() != RenderMode::ScreenSpaceOverlay) camera = root->WorldCamera();
    Vector2 low;
    Vector2 high;
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 point = camera != nullptr ? Vector2(camera->WorldToScreenPoint(corners[i])) : Vector2(corners[i]);
        // The first corner seeds both bounds; starting from zero would stretch the box to the
        // origin.
        low = i == 0 ? point : Vector2::Min(low, point);
        high = i == 0 ? point : Vector2::Max(high, point);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

void Image::SetFillAmount(float amount) noexcept { m_fillAmount = Mathf::Clamp01(amount); }

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    RectTransform* rect = GetRectTransform();
    float width = static_cast<float>(m_texture->Width()) * m_uvRect.width;
    float height = static_cast<float>(m_texture->Height()) * m_uvRect.height;
    // With both anchors at one point the parent adds nothing, so the size delta is the full size:
    // a 256-pixel width with uv width 0.5 gives 128.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({std::round(width), std::round(height)});
}

}  // namespace Engine::UI
