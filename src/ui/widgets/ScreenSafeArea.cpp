/*
 * Fits rectangles in two independent ways. SafeAreaComponent stretches over its parent and insets
 * the left side by a fixed pixel width converted to reference units, while ScreenSafeArea turns
 * the reported safe area into anchor fractions. Both write to a RectTransform that is added when
 * the object has none.
 */
#include "ui/widgets/ScreenSafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brask::Tezra::UI {

namespace {

Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    return rect != nullptr ? rect : object->AddComponent<Engine::UI::RectTransform>();
}

}  // namespace

Engine::Rect ScreenUtility::GetScreenSafeArea() {
    Engine::Rect safeArea = Engine::Screen::SafeArea();
    // The third argument is a width, so the inset is subtracted to keep the right edge: XMax 2000
    // gives width 1710.5, which still ends at 2000.
    return Engine::Rect(FixedSafeWidth, 0.0f, safeArea.XMax() - FixedSafeWidth, safeArea.YMax());
}

void SafeAreaComponent::ForceRebuild() {
    auto* rect = RectOf(GameObject());
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    float left = m_leftOffset;
    if (m_canvas && m_scaler) {
        float pixelWidth = m_canvas->PixelRect().width;
        if (pixelWidth > 0.0f) {
            // A canvas 2895 pixels wide with a reference width of 1930 adds 289.5 / 2895 * 1930 =
            // 193 units.
            left += ScreenUtility::GetScreenSafeArea().x / pixelWidth * m_scaler->ReferenceResolution().x;
        }
    }
    rect->SetOffsetMin(Engine::Vector2(left, m_bottom));
    rect->SetOffsetMax(Engine::Vector2(-m_right, -m_top));
}

void ScreenSafeArea::Awake() {
    auto* rect = RectOf(GameObject());
    Engine::Rect safeArea = Engine::Screen::SafeArea();
    auto width = static_cast<float>(Engine::Screen::Width());
    auto height = static_cast<float>(Engine::Screen::Height());
    rect->SetAnchorMin(Engine::Vector2(safeArea.XMin() / width, safeArea.YMin() / height));
    rect->SetAnchorMax(Engine::Vector2(safeArea.XMax() / width, safeArea.YMax() / height));
}

}  // namespace Brask::Tezra::UI
