/*
 * Fits objects to the screen in two independent ways. GUISafeRect finds its components in Start,
 * then compares the safe area with the last one in each Update and, on a change, writes either
 * canvas anchors or widget offsets; both forms ask the ShouldIgnore methods which edges to leave
 * at the parent's border. TransformByScreenRatio does its work in Start alone and keeps no state
 * afterwards.
 */
#include "shell/app/ScreenShape.h"

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/Widget.h"

namespace Code::iPhoneX {

namespace {

bool InLandscapeLeft() { return Engine::Screen::Orientation() == Engine::ScreenOrientation::LandscapeLeft; }

}  // namespace

// The flags are named for LandscapeLeft. With ignoreLeft set, the left edge is ignored there, and
// the right edge in any other orientation, so the flag stays with the same side of the device when
// it is turned to the opposite landscape.
bool GUISafeRect::ShouldIgnoreTop() const { return InLandscapeLeft() ? ignoreTop : ignoreBottom; }
bool GUISafeRect::ShouldIgnoreBottom() const { return InLandscapeLeft() ? ignoreBottom : ignoreTop; }
bool GUISafeRect::ShouldIgnoreLeft() const { return InLandscapeLeft() ? ignoreLeft : ignoreRight; }
bool GUISafeRect::ShouldIgnoreRight() const { return InLandscapeLeft() ? ignoreRight : ignoreLeft; }

// Does nothing until Start has filled the references; on a later enabling it applies the area even
// if it has not changed.
void GUISafeRect::OnEnable() { ApplySafeArea(); }

void GUISafeRect::Start() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GetComponent<Engine::Widgets::Widget>());
    m_uiRoot = Engine::Ref<Engine::Widgets::Root>(GetComponentInParent<Engine::Widgets::Root>());
    m_canvas = Engine::Ref<Engine::UI::Canvas>(GetComponentInParent<Engine::UI::Canvas>());
    m_rectTransform = Engine::Ref<Engine::UI::RectTransform>(GetComponent<Engine::UI::RectTransform>());
}

void GUISafeRect::Update() {
    const Engine::Rect safeArea = Engine::Screen::SafeArea();
    // The stored area starts as all zeros, so the first real safe area counts as a change and is
    // applied.
    if (safeArea.x == m_lastSafeArea.x && safeArea.y == m_lastSafeArea.y && safeArea.width == m_lastSafeArea.width &&
        safeArea.height == m_lastSafeArea.height) {
        return;
    }
    ApplySafeArea();
    m_lastSafeArea = safeArea;
}

void GUISafeRect::ApplySafeArea() {
    if (m_rectTransform.Get() != nullptr && m_canvas.Get() != nullptr) {
        ApplyToCanvas();
    } else if (m_widget.Get() != nullptr && m_uiRoot.Get() != nullptr) {
        ApplyToWidget();
    }
}

void GUISafeRect::ApplyToCanvas() {
    const Engine::Rect s = Engine::Screen::SafeArea();
    const Engine::Rect pixels = m_canvas->PixelRect();
    // Guards the divisions below against a canvas that has no size.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    // Anchors are fractions of the canvas. With 2000 pixels of width and a safe area from x 100
    // that is 1800 wide, they run from 0.05 to 0.95; an ignored edge gets 0 or 1 instead.
    m_rectTransform->SetAnchorMin(Engine::Vector2(ShouldIgnoreLeft() ? 0.0f : s.x / pixels.width,
                                                  ShouldIgnoreBottom() ? 0.0f : s.y / pixels.height));
    m_rectTransform->SetAnchorMax(Engine::Vector2(ShouldIgnoreRight() ? 1.0f : (s.x + s.width) / pixels.width,
                                                  ShouldIgnoreTop() ? 1.0f : (s.y + s.height) / pixels.height));
}

void GUISafeRect::ApplyToWidget() {
    const Engine::Rect s = Engine::Screen::SafeArea();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Converts screen pixels to the UI root's units: a manual height of 640 on a screen 1280 high
    // gives 0.5.
    const float k = static_cast<float>(m_uiRoot->ManualHeight()) / height;
    const auto inset = [](bool ignored, float value) { return ignored ? 0 : static_cast<int32_t>(value); };
    const int32_t bottom = inset(ShouldIgnoreBottom(), k * s.y);
    // Top and right come out negative, as offsets inward from the far edges. With k 0.5, height
    // 1280 and a safe area from y 40 that is 1200 high, bottom is 20 and top is -20. The cast
    // drops fractions toward zero.
    const int32_t top = inset(ShouldIgnoreTop(), k * -(height - s.height - s.y));
    const int32_t left = inset(ShouldIgnoreLeft(), k * s.x);
    const int32_t right = inset(ShouldIgnoreRight(), k * -(width - s.width - s.x));
    Engine::Widgets::Widget* widget = m_widget.Get();
    widget->ResetAnchors();
    Engine::Transform* parent = widget->Transform()->Parent();
    widget->SetAnchor(parent != nullptr ? parent->GameObject() : nullptr, left, bottom, right, top);
}

}  // namespace Code::iPhoneX

void TransformByScreenRatio::Start() {
    const float ratio = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    // Both limits are included. 1024 by 768 gives about 1.333 and passes; 1280 by 1024 gives 1.25
    // and is left alone, as is a portrait 768 by 1024.
    if (ratio < 1.32f || ratio > 1.34f) return;
    Engine::Transform* transform = Transform();
    const Engine::Vector3 scale = transform->LocalScale();
    transform->SetLocalScale(Engine::Vector3(scale.x * m_fourThreeRatioScale, scale.y * m_fourThreeRatioScale,
                                             scale.z * m_fourThreeRatioScale));
    const Engine::Vector3 position = transform->LocalPosition();
    transform->SetLocalPosition(Engine::Vector3(position.x + m_fourThreeRatioTransform.x,
                                                position.y + m_fourThreeRatioTransform.y,
                                                position.z + m_fourThreeRatioTransform.z));
}
