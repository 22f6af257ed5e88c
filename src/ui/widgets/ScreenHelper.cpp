/*
 * Compares the screen with its safe area and, where the gap on the chosen edge is large enough,
 * shifts a transform, a tween target or a widget anchor. The three components run this once in
 * Awake and share the edge test in ScreenHelper.
 */
#include "ui/widgets/ScreenHelper.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI {

bool ScreenHelper::ShouldAddEdgeOffsets() {
    Engine::Rect safeArea = Engine::Screen::SafeArea();
    // Only total sizes count here, so a gap on either side of either axis is enough.
    return static_cast<float>(Engine::Screen::Width()) - safeArea.width > SIZE_THRESHOLD ||
           static_cast<float>(Engine::Screen::Height()) - safeArea.height > SIZE_THRESHOLD;
}

bool ScreenHelper::ShouldAddLeftEdgeOffset() { return Engine::Screen::SafeArea().XMin() > POSITION_THRESHOLD; }

bool ScreenHelper::ShouldAddRightEdgeOffset() {
    Engine::Rect safeArea = Engine::Screen::SafeArea();
    // The right gap is what remains past the safe area: width 2400 with x 100 and width 2200
    // leaves 100.
    return static_cast<float>(Engine::Screen::Width()) - (safeArea.x + safeArea.width) > POSITION_THRESHOLD;
}

bool ScreenHelper::ShouldAddEdgeOffsetsFromType(SafeAreaEdge safeAreaEdge) {
    switch (safeAreaEdge) {
        case SafeAreaEdge::RightEdge:
            return ShouldAddRightEdgeOffset();
        case SafeAreaEdge::LeftEdge:
            return ShouldAddLeftEdgeOffset();
        case SafeAreaEdge::Default:
            break;
    }
    // Default, and any value not listed above, uses the size test.
    return ShouldAddEdgeOffsets();
}

void GUIPatchIphoneXTransform::Awake() {
    if (!m_transform || !ScreenHelper::ShouldAddEdgeOffsetsFromType(m_safeAreaEdge)) return;
    // The offset is added to the authored position, not put in its place.
    m_transform->SetLocalPosition(m_transform->LocalPosition() + m_offsetPosition);
}

void GUIPatchIphoneXTweenPosition::Awake() {
    if (!m_tweenPosition || !ScreenHelper::ShouldAddEdgeOffsetsFromType(m_safeAreaEdge)) return;
    // Moves only the tween's end point; its start stays as set.
    m_tweenPosition->SetTo(m_tweenPosition->To() + m_offset);
}

void GUIPatchIphoneXUIWidget::Awake() {
    if (!m_widget || !ScreenHelper::ShouldAddEdgeOffsetsFromType(m_safeAreaEdge)) return;
    m_widget->LeftAnchor().absolute += m_leftOffset;
}

}  // namespace Brask::Tezra::UI
