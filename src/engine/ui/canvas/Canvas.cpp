/*
 * Keeps a canvas registered for pointer tests and fits a root canvas to the screen. Enabling adds
 * it to the loop state's canvas list, which the event system's raycast walks, and disabling takes
 * it out. Changes of render mode or scale factor, like enabling, run UpdateLayout, which sizes the
 * root rectangle before the rectangles below are updated. CanvasScaler only computes a factor and
 * hands it to the canvas on its object.
 */
#include "engine/ui/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/detail/UiLoopState.h"

namespace Engine::UI {

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) GameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) Detail::AddUnique(state->canvas.canvases, this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) Detail::Remove(state->canvas.canvases, this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    UpdateLayout();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is turned away along with zero and negatives, which keeps
    // the division in UpdateLayout valid. The equality test spares a layout when CanvasScaler
    // hands over an unchanged factor in each Update.
    if (!(factor > 0.0f) || factor == m_scaleFactor) return;
    m_scaleFactor = factor;
    UpdateLayout();
}

void Canvas::SetWorldCamera(Engine::Camera* camera) { m_worldCamera = Ref<Engine::Camera>(camera); }

Rect Canvas::PixelRect() const {
    // Without a camera set, a camera canvas falls back to the whole screen.
    if (m_renderMode == RenderMode::ScreenSpaceCamera && m_worldCamera) return m_worldCamera->PixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool Canvas::IsRootCanvas() const {
    Engine::Transform* parent = Transform()->Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Engine::Transform* parent = Transform()->Parent(); parent != nullptr; parent = parent->Parent()) {
        // Keeps overwriting on the way up, so the topmost canvas wins, not the nearest.
        if (Canvas* above = parent->GetComponent<Canvas>()) root = above;
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() {
    RectTransform* rect = GetComponent<RectTransform>();
    return rect != nullptr ? rect : GameObject()->AddComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
    RectTransform* rect = GetRectTransform();
    if (IsRootCanvas() && m_renderMode != RenderMode::WorldSpace) {
        Engine::Rect pixels = PixelRect();
        // A 1920x1080 screen at factor 2 gives a rectangle of 960x540 units; the scale of 2 set
        // below stretches it back over all the pixels.
        rect->SetRootSize(pixels.Size() / m_scaleFactor);
        if (m_renderMode == RenderMode::ScreenSpaceOverlay) {
            Transform()->SetPosition({pixels.Center().x, pixels.Center().y, 0.0f});
            Transform()->SetLocalScale({m_scaleFactor, m_scaleFactor, m_scaleFactor});
        }
    }
    // Runs for nested and world-space canvases too, whose own size is left alone above.
    rect->ForceUpdateRectTransforms();
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (m_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            return m_scaleFactor;
        case ScaleMode::ConstantPhysicalSize:
            // An unknown density, reported as 0 or less, gives 1; a 192 dpi screen with the
            // default 96 gives 2.
            return Screen::Dpi() > 0.0f ? Screen::Dpi() / m_defaultSpriteDpi : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    float widthRatio = screen.x / m_referenceResolution.x;
    float heightRatio = screen.y / m_referenceResolution.y;
    switch (m_screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space treats halving and doubling alike.
    float blended = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), m_matchWidthOrHeight);
    // A 1600x600 screen against 800x600 has ratios 2 and 1, logs 1 and 0; a match of 0.5 blends to
    // 0.5, so the factor is about 1.41.
    return std::pow(2.0f, blended);
}

void CanvasScaler::Handle() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(ComputeScaleFactor());
}

}  // namespace Engine::UI
