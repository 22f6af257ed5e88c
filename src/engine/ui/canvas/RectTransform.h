#pragma once
// RectTransform: the rectangle of a canvas-UI object, placed in its parent's
// rectangle by anchors (fractions of the parent's size for its minimum and
// maximum corners), a pivot (a fraction of its own size), a position of the
// pivot relative to the anchors, and a size relative to the anchors' span.
// The insets OffsetMin (left, bottom) and OffsetMax (right, top, negative
// inwards) are the same placement read as distances from the anchors.
//
// It sits beside the object's Transform and writes the Transform's local x
// and y whenever its placement or its parent's rectangle changes (z and
// rotation stay the Transform's). A root canvas gives its own rectangle the
// size of the screen in canvas units (see Canvas.h); an object whose parent
// has no RectTransform is placed in an empty rectangle.
//
// Threads: main thread only.

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

class RectTransform : public Component {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const noexcept { return m_anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const noexcept { return m_anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const noexcept { return m_pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const noexcept { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const noexcept { return m_sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Engine::Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right, in local and world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Re-places this rectangle and everything below it.
    void ForceUpdateRectTransforms();

    // For canvases: the size a root canvas gives its rectangle.
    void SetRootSize(Vector2 size);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_anchorMin", s.m_anchorMin);
        v("m_anchorMax", s.m_anchorMax);
        v("m_pivot", s.m_pivot);
        v("m_anchoredPosition", s.m_anchoredPosition);
        v("m_sizeDelta", s.m_sizeDelta);
    }

protected:
    void Awake() override { ForceUpdateRectTransforms(); }

private:
    // The parent's rectangle in the parent's local space.
    Engine::Rect ParentRect() const;
    Vector2 ParentSize() const { return ParentRect().Size(); }
    void Place();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
    bool m_isRoot = false;
    Vector2 m_rootSize;
};

}  // namespace Engine::UI
