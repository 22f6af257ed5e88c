#pragma once
// Fitting canvas-UI rectangles into the screen's safe area.
//
// Main thread only.

#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Canvas.h"

namespace Brask::Tezra::UI {

class ScreenUtility {
public:
    static constexpr float FixedSafeWidth = 289.5f;

    // From x = FixedSafeWidth, y = 0 to the safe area's right and top edges.
    static Engine::Rect GetScreenSafeArea();
};

// Stretches its rectangle over the parent with fixed top, bottom and right
// insets and a left inset of FixedSafeWidth screen pixels in the scaler's
// reference units plus m_LeftOffset; again every time it is enabled.
class SafeAreaComponent : public Engine::Behaviour {
public:
    void ForceRebuild();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_Top", s.m_top);
        v("m_Bottom", s.m_bottom);
        v("m_Right", s.m_right);
        v("m_LeftOffset", s.m_leftOffset);
        v("m_Canvas", s.m_canvas);
        v("m_Scaler", s.m_scaler);
    }

protected:
    void OnEnable() override { ForceRebuild(); }

private:
    float m_top = 0.0f;
    float m_bottom = 0.0f;
    float m_right = 0.0f;
    float m_leftOffset = 0.0f;
    Engine::Ref<Engine::UI::Canvas> m_canvas;
    Engine::Ref<Engine::UI::CanvasScaler> m_scaler;
};

// Anchors its rectangle to the safe area's share of the screen, once, when it wakes.
class ScreenSafeArea : public Engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::UI
