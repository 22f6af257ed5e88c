/*
 * Forwards press, drag and wheel events to a scroll view that is looked up anew for each event, so
 * a change of parent or of the given view takes effect at once. Nothing is forwarded while this
 * component is disabled or its object inactive.
 */
#include "engine/ui/widgets/DragScrollView.h"

namespace Engine::Widgets {

ScrollView* DragScrollView::GetScrollView() const {
    if (ScrollView* given = m_scrollView.Get()) return given;
    return GetComponentInParent<ScrollView>();
}

void DragScrollView::OnPress(bool pressed) {
    ScrollView* scrollView = GetScrollView();
    if (scrollView != nullptr && IsActiveAndEnabled()) scrollView->Press(pressed);
}

// The step is not passed on, as Drag takes no argument.
void DragScrollView::OnDrag(Vector2) {
    ScrollView* scrollView = GetScrollView();
    if (scrollView != nullptr && IsActiveAndEnabled()) scrollView->Drag();
}

void DragScrollView::OnScroll(float delta) {
    ScrollView* scrollView = GetScrollView();
    if (scrollView != nullptr && IsActiveAndEnabled()) scrollView->Scroll(delta);
}

}  // namespace Engine::Widgets
