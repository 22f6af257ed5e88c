#pragma once
// DragScrollView: passes the pointer events of its object (press, drag,
// wheel) to a scroll view: the one it was given, else the nearest one at or
// above its object. Put it beside a collider on the scroll view's background
// or on items inside it.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Engine::Widgets {

class DragScrollView : public Behaviour, public PointerHandler {
public:
    ScrollView* GetScrollView() const;
    void SetScrollView(ScrollView* scrollView) { m_scrollView = Ref<ScrollView>(scrollView); }

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("scrollView", s.m_scrollView);
    }

private:
    Ref<ScrollView> m_scrollView;
};

}  // namespace Engine::Widgets
