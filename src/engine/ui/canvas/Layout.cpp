/*
 * Computes the mask's inset rectangle, stacks a group's children and re-lays whole trees.
 * Measuring and placing share one child filter, so the preferred height counts the same children
 * that SetLayout moves. Placing goes through RectTransform setters, each of which re-places the
 * child's subtree at once.
 */
#include "engine/ui/canvas/Layout.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine::UI {

namespace {

// The children a group lays out: active, with a rectangle.
std::vector<RectTransform*> LaidChildren(const Transform* parent) {
    std::vector<RectTransform*> children;
    for (int32_t i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (!child->GameObject()->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>(); rect != nullptr) children.push_back(rect);
    }
    return children;
}

}  // namespace

Rect RectMask2D::CanvasRect() {
    auto* rect = GetComponent<RectTransform>();
    Rect own = rect != nullptr ? rect->GetRect() : Rect{};
    return Rect::MinMaxRect(own.XMin() + m_padding.x, own.YMin() + m_padding.y, own.XMax() - m_padding.z,
                            own.YMax() - m_padding.w);
}

float VerticalLayoutGroup::PreferredHeight() {
    std::vector<RectTransform*> children = LaidChildren(Transform());
    float height = static_cast<float>(m_padding.top + m_padding.bottom);
    for (size_t i = 0; i < children.size(); ++i) {
        height += children[i]->GetRect().height;
        // Gaps lie only between children: three of height 20 with spacing 5 and padding 3 above
        // and below need 60 + 10 + 6 = 76.
        if (i > 0) height += m_spacing;
    }
    return height;
}

void VerticalLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    float innerWidth = own->GetRect().width - static_cast<float>(m_padding.left + m_padding.right);
    float top = static_cast<float>(m_padding.top);
    for (RectTransform* child : LaidChildren(Transform())) {
        // Read before the anchors change: a stretched child takes part of its size from their
        // span, which the next calls reduce to zero.
        Rect childRect = child->GetRect();
        float width = m_childControlWidth && m_childForceExpandWidth ? innerWidth : childRect.width;
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta({width, childRect.height});
        Vector2 pivot = child->Pivot();
        // Offsets run down from the top left, hence the minus sign. With top 10, height 40 and
        // pivot y 0.5 the pivot lands at -30; spacing 5 makes the next top 55.
        child->SetAnchoredPosition(
            {static_cast<float>(m_padding.left) + width * pivot.x, -(top + childRect.height * (1.0f - pivot.y))});
        top += childRect.height + m_spacing;
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    std::vector<VerticalLayoutGroup*> groups = root->GetComponentsInChildren<VerticalLayoutGroup>();
    // Walked backwards because the list is expected to name parents before their descendants.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) (*it)->SetLayout();
    }
    root->ForceUpdateRectTransforms();
}

}  // namespace Engine::UI
