#pragma once
// Layout of the canvas UI: RectMask2D (clips its children to its rectangle
// shrunk by its padding) and VerticalLayoutGroup (stacks its active children
// top to bottom), with LayoutRebuilder to lay a tree out at once.
//
// A layout group places each active child with a RectTransform at its
// rectangle's top left: anchors and pivot read as top left, the child's own
// height kept, its width the group's inner width when it controls and expands
// widths. Children are laid in sibling order, separated by the spacing,
// inside the padding. The group lays out when enabled, in each LateUpdate,
// and when rebuilt.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {

class RectTransform;

// Left, bottom, right, top insets; positive inwards.
class RectMask2D : public Behaviour {
public:
    Vector4 Padding() const noexcept { return m_padding; }
    void SetPadding(Vector4 padding) noexcept { m_padding = padding; }
    // Its rectangle in its own local space, less the padding.
    Engine::Rect CanvasRect();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_padding", s.m_padding);
    }

private:
    Vector4 m_padding;
};

struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

class VerticalLayoutGroup : public Behaviour {
public:
    float Spacing() const noexcept { return m_spacing; }
    void SetSpacing(float spacing) noexcept { m_spacing = spacing; }
    const RectOffset& Padding() const noexcept { return m_padding; }
    void SetPadding(RectOffset padding) noexcept { m_padding = padding; }
    bool ChildControlWidth() const noexcept { return m_childControlWidth; }
    void SetChildControlWidth(bool control) noexcept { m_childControlWidth = control; }
    bool ChildForceExpandWidth() const noexcept { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) noexcept { m_childForceExpandWidth = expand; }

    // Heights of the laid children, the spacing between them and the
    // vertical padding.
    float PreferredHeight();
    // Places the children now.
    void SetLayout();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spacing", s.m_spacing);
        v("m_childControlWidth", s.m_childControlWidth);
        v("m_childForceExpandWidth", s.m_childForceExpandWidth);
        v("m_paddingLeft", s.m_padding.left);
        v("m_paddingRight", s.m_padding.right);
        v("m_paddingTop", s.m_padding.top);
        v("m_paddingBottom", s.m_padding.bottom);
    }

protected:
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

private:
    float m_spacing = 0.0f;
    RectOffset m_padding;
    bool m_childControlWidth = false;
    bool m_childForceExpandWidth = true;
};

class LayoutRebuilder {
public:
    // Lays out every enabled layout group at or below `root`, the deepest
    // first, so that a group sees its children's final sizes.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace Engine::UI
