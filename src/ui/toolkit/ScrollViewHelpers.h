#pragma once
// Small additions to the toolkit's scroll views and widgets.
//
// UIScrollViewPivotInitializer: when it starts and after every reposition of
// its grid, gives the scroll view the fitting content pivot when the grid's
// content (cell size along the arrangement times every child, active or not)
// is at most as long as the view, else the exceeding one, and resets the
// view's position.
//
// Main thread only.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "runtime/Event.h"

namespace Engine::Widgets {
class Grid;
class ScrollView;
class Sprite;
class Texture;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Toolkit {

class UIScrollViewPivotInitializer : public Engine::Behaviour {
public:
    void SetParts(Engine::Widgets::ScrollView* scrollView, Engine::Widgets::Grid* grid);
    void SetPivots(Engine::Widgets::Pivot fitting, Engine::Widgets::Pivot exceeding) noexcept {
        m_fittingContentPivot = fitting;
        m_exceedingContentPivot = exceeding;
    }
    void Apply();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scrollView", s.m_scrollView);
        v("m_grid", s.m_grid);
        v("m_fittingContentPivot", s.m_fittingContentPivot);
        v("m_exceedingContentPivot", s.m_exceedingContentPivot);
    }

protected:
    void Awake() override { Subscribe(); }
    void Start() override { Apply(); }
    void OnDestroy() override { m_reposition = {}; }

private:
    void Subscribe();

    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Widgets::Pivot m_fittingContentPivot = Engine::Widgets::Pivot::Center;
    Engine::Widgets::Pivot m_exceedingContentPivot = Engine::Widgets::Pivot::Left;
    Runtime::Connection m_reposition;
};

struct PanewareCustomExtensions {
    // The texture's pixel size, each side rounded up to even; nothing for a
    // tiled texture, without a texture, or for a sliced one with a border.
    static void MakePixelPerfectLocal(Engine::Widgets::Texture& texture);
    // The atlas sprite's size, when the sprite is valid.
    static void MakePixelPerfectLocal(Engine::Widgets::Sprite& sprite);
    static void Recenter(Engine::Widgets::ScrollView& scrollView);
    static void ForceSpring(Engine::Widgets::ScrollView& scrollView);
    static void RenderImmediately(Engine::Widgets::Sprite& sprite);
};

}  // namespace Brask::Tezra::UI::Toolkit
