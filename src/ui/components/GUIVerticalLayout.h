#pragma once
// Stacking child widgets and sizing a widget after a toolkit grid.
//
// GUIVerticalLayout stacks the active GUILayoutElement components below it
// (in sibling order) from the bottom up, each centred horizontally within the
// padding, and sets its own widget's height to the padding plus every
// element's height and spacing (one trailing spacing included, truncated to
// whole units). Its widget and every element keep a bottom-left pivot. It
// lays out every frame while dirty, which it is from its creation on.
//
// FollowGridSize resizes a widget to the extent of a toolkit grid's children
// (cells times lines, rounded halves to even, plus padding, at least the
// minimum) after every reposition of the grid.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Components {

class GUILayoutElement : public Engine::Behaviour {
public:
    bool OverrideWidth() const noexcept { return overrideWidth; }
    void SetOverrideWidth(bool value) noexcept { overrideWidth = value; }
    bool OverrideHeight() const noexcept { return overrideHeight; }
    void SetOverrideHeight(bool value) noexcept { overrideHeight = value; }
    bool IgnoreLayout() const noexcept { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) noexcept { m_ignoreLayout = value; }
    // The custom size when overridden, else the widget's (0 without one).
    float Width() const;
    void SetWidth(float width) noexcept { customWidth = width; }
    float Height() const;
    void SetHeight(float height) noexcept { customHeight = height; }
    Engine::Widgets::Widget* Widget() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("overrideWidth", s.overrideWidth);
        v("overrideHeight", s.overrideHeight);
        v("customWidth", s.customWidth);
        v("customHeight", s.customHeight);
    }

protected:
    void OnEnable() override;

private:
    bool overrideWidth = false;
    bool overrideHeight = false;
    float customWidth = 0.0f;
    float customHeight = 0.0f;
    mutable Engine::Ref<Engine::Widgets::Widget> m_widget;
    bool m_ignoreLayout = false;
};

struct LayoutPadding {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

class GUIVerticalLayout : public Engine::Behaviour {
public:
    LayoutPadding& Padding() noexcept { return padding; }
    float Spacing() const noexcept { return spacing; }
    void SetSpacing(float value) noexcept { spacing = value; }

    void UpdatePositions();
    void AlignCenter(GUILayoutElement& element, Engine::Vector2 position);
    void SetDirty() noexcept { m_isDirty = true; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("padding.left", s.padding.left);
        v("padding.right", s.padding.right);
        v("padding.top", s.padding.top);
        v("padding.bottom", s.padding.bottom);
        v("spacing", s.spacing);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    LayoutPadding padding;
    float spacing = 0.0f;
    Engine::Ref<Engine::Widgets::Widget> m_widget;
    std::vector<GUILayoutElement*> m_elementsBuffer;
    bool m_isDirty = true;
};

class FollowGridSize : public Engine::Behaviour {
public:
    void SetSourceGrid(Engine::Widgets::Grid* grid);
    void SetTargetWidget(Engine::Widgets::Widget* widget) {
        m_targetWidget = Engine::Ref<Engine::Widgets::Widget>(widget);
    }
    void SetMinimum(int32_t width, int32_t height) noexcept {
        m_minWidth = width;
        m_minHeight = height;
    }
    void SetPadding(int32_t width, int32_t height) noexcept {
        m_padWidth = width;
        m_padHeight = height;
    }
    void UpdateSize();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sourceGrid", s.m_sourceGrid);
        v("m_targetWidget", s.m_targetWidget);
        v("m_minWidth", s.m_minWidth);
        v("m_minHeight", s.m_minHeight);
        v("m_padWidth", s.m_padWidth);
        v("m_padHeight", s.m_padHeight);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Widgets::Grid> m_sourceGrid;
    Engine::Ref<Engine::Widgets::Widget> m_targetWidget;
    int32_t m_minWidth = 0;
    int32_t m_minHeight = 0;
    int32_t m_padWidth = 0;
    int32_t m_padHeight = 0;
    Runtime::Connection m_reposition;
};

}  // namespace Brask::Tezra::UI::Components
