/*
 * Derives the Transform's local x and y from anchors, pivot, position and size delta. Sizes are
 * resolved on demand by climbing the parents, with no cached result. The anchor, pivot, position,
 * size and offset setters push new positions down the hierarchy at once; SetRootSize only stores,
 * so children move at the next ForceUpdateRectTransforms.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::UI {

void RectTransform::SetAnchorMin(Vector2 anchor) {
    m_anchorMin = anchor;
    ForceUpdateRectTransforms();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    m_anchorMax = anchor;
    ForceUpdateRectTransforms();
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_pivot = pivot;
    ForceUpdateRectTransforms();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    m_anchoredPosition = position;
    ForceUpdateRectTransforms();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    m_sizeDelta = size;
    ForceUpdateRectTransforms();
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 change = offset - OffsetMin();
    // Only the low edge moves. With pivot 0.5, position 0 and size delta 100 the low offset is
    // -50; asking for -30 gives change 20, size delta 80 and position 10, so the high offset stays
    // 50.
    m_sizeDelta -= change;
    m_anchoredPosition += Vector2::Scale(change, Vector2::One() - m_pivot);
    ForceUpdateRectTransforms();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Vector2::Scale(change, m_pivot);
    ForceUpdateRectTransforms();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int32_t index = static_cast<int32_t>(axis);
    Vector2 parentSize = ParentSize();
    // Solves the size formula of GetRect for the delta: in a parent 200 wide with anchors 0 and 1,
    // a size of 150 needs -50. A root's rectangle ignores the delta.
    m_sizeDelta[index] = size - parentSize[index] * (m_anchorMax[index] - m_anchorMin[index]);
    ForceUpdateRectTransforms();
}

Rect RectTransform::ParentRect() const {
    Engine::Transform* parent = Transform()->Parent();
    if (parent == nullptr) return Engine::Rect();
    RectTransform* parentRect = parent->GetComponent<RectTransform>();
    return parentRect != nullptr ? parentRect->GetRect() : Engine::Rect();
}

Rect RectTransform::GetRect() const {
    // ParentSize calls the parent's GetRect, so this climbs until a root or an object without a
    // parent rectangle. A parent 400 wide, anchors 0.25 and 0.75 and delta 20 give width 220.
    Vector2 size = m_isRoot ? m_rootSize : Vector2::Scale(ParentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Engine::Rect rect = GetRect();
    return {Vector3(rect.XMin(), rect.YMin(), 0.0f), Vector3(rect.XMin(), rect.YMax(), 0.0f),
            Vector3(rect.XMax(), rect.YMax(), 0.0f), Vector3(rect.XMax(), rect.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 toWorld = Transform()->LocalToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::SetRootSize(Vector2 size) {
    m_isRoot = true;
    m_rootSize = size;
}

void RectTransform::Place() {
    if (m_isRoot) return;
    Engine::Rect parent = ParentRect();
    Vector2 anchorLow = parent.Min() + Vector2::Scale(parent.Size(), m_anchorMin);
    Vector2 anchorHigh = parent.Min() + Vector2::Scale(parent.Size(), m_anchorMax);
    // The pivot picks the point between the anchors: with anchors at -100 and 100 and pivot 0.25
    // it is -50, to which the anchored position is added.
    Vector2 reference = anchorLow + Vector2::Scale(anchorHigh - anchorLow, m_pivot);
    Vector2 position = reference + m_anchoredPosition;
    Vector3 local = Transform()->LocalPosition();
    Transform()->SetLocalPosition({position.x, position.y, local.z});
}

void RectTransform::ForceUpdateRectTransforms() {
    Place();
    Engine::Transform* transform = Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        // A child without a RectTransform ends the descent; rectangles directly below it are
        // placed in an empty one and do not depend on sizes up here.
        if (RectTransform* child = transform->GetChild(i)->GetComponent<RectTransform>()) {
            child->ForceUpdateRectTransforms();
        }
    }
}

}  // namespace Engine::UI
