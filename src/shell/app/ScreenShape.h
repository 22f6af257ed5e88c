#pragma once
// Components that adapt a widget to the shape of the screen: GUISafeRect keeps it inside the
// device's safe area (re-applied whenever the safe area changes), TransformByScreenRatio moves and
// scales it once on 4:3 screens (a width-to-height ratio from 1.32 to 1.34).
//
// Main thread only.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine::UI {
class RectTransform;
class Canvas;
}  // namespace Engine::UI
namespace Engine::Widgets {
class Widget;
class Root;
}  // namespace Engine::Widgets

namespace Code::iPhoneX {

class GUISafeRect : public Engine::Behaviour {
public:
    // In LandscapeLeft each flag applies to its own edge; in every other orientation the flags of
    // opposite edges swap.
    bool ShouldIgnoreTop() const;
    bool ShouldIgnoreBottom() const;
    bool ShouldIgnoreLeft() const;
    bool ShouldIgnoreRight() const;

    // The canvas form when the object has a rectangle transform under a canvas, else the widget
    // form when it has a widget under a UI root, else nothing.
    void ApplySafeArea();

    bool ignoreTop = false;
    bool ignoreBottom = false;
    bool ignoreLeft = false;
    bool ignoreRight = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ignoreTop", s.ignoreTop);
        v("ignoreBottom", s.ignoreBottom);
        v("ignoreLeft", s.ignoreLeft);
        v("ignoreRight", s.ignoreRight);
    }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ApplyToCanvas();
    void ApplyToWidget();

    Engine::Ref<Engine::UI::RectTransform> m_rectTransform;
    Engine::Ref<Engine::UI::Canvas> m_canvas;
    Engine::Ref<Engine::Widgets::Widget> m_widget;
    Engine::Ref<Engine::Widgets::Root> m_uiRoot;
    Engine::Rect m_lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Code::iPhoneX

class TransformByScreenRatio : public Engine::Behaviour {
public:
    Engine::Vector3 m_fourThreeRatioTransform{0.0f, 0.0f, 0.0f};
    float m_fourThreeRatioScale = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_fourThreeRatioTransform", s.m_fourThreeRatioTransform);
        v("m_fourThreeRatioScale", s.m_fourThreeRatioScale);
    }

protected:
    void Start() override;
};
