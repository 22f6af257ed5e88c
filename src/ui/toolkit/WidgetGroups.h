#pragma once
// Driving groups of toolkit widgets and clipping panels from plain fields
// (for the engine's animation system) and from the toolkit's tweeners.
//
// - AnimatedAlphaRecursive records every widget at or below it (inactive
//   ones too) with its alpha when it starts, and at the end of each frame in
//   which `alpha` changed sets each recorded alpha times `alpha`; widgets
//   added later are not faded.
// - AnimatedColorRecursive.Refresh colours every active widget below it.
// - AnimatedPanelClip shifts its panel's clip offset so that the fractions
//   ClipX and ClipY of the view show.
// - TweenPanelSize tweens a panel's clip size (width, height), keeping the
//   clip region's centre.
//
// Main thread only.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

namespace Engine::Widgets {
class Panel;
class Widget;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Toolkit {

struct WidgetAlphaPairing {
    Engine::Ref<Engine::Widgets::Widget> Widget;
    float Alpha = 1.0f;
};

class AnimatedAlphaRecursive : public Engine::Behaviour {
public:
    float alpha = 1.0f;

    void CacheWidgetAlphas();
    // How many widget writes the group made so far.
    int32_t WriteCount() const noexcept { return m_writes; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("alpha", s.alpha);
    }

protected:
    void Start() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    float m_lastKnownAlpha = -1.0f;
    std::vector<WidgetAlphaPairing> m_widgets;
    int32_t m_writes = 0;
};

class AnimatedColorRecursive : public Engine::Behaviour {
public:
    Engine::Color color = Engine::Color::White();
    void Refresh();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("color", s.color);
    }
};

class AnimatedPanelClip : public Engine::Behaviour {
public:
    float ClipX = 1.0f;
    float ClipY = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ClipX", s.ClipX);
        v("ClipY", s.ClipY);
    }

protected:
    void OnEnable() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    Engine::Ref<Engine::Widgets::Panel> mPanel;
};

class TweenPanelSize : public Engine::Tweener {
public:
    Engine::Vector2 from;
    Engine::Vector2 to;

    Engine::Widgets::Panel* cachedPanel();
    // The panel's clip size; writing keeps the clip region's centre.
    Engine::Vector2 value();
    void SetValue(Engine::Vector2 size);
    Engine::Vector2 offset() { return value(); }

    // Starts (or reuses) the tween on the panel's object from the current
    // size to `size`; a duration of 0 or less lands there at once.
    static TweenPanelSize* Begin(Engine::Widgets::Panel* panel, float duration, Engine::Vector2 size);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Engine::Tweener::SceneFields(v, s);
        v("from", s.from);
        v("to", s.to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Ref<Engine::Widgets::Panel> mPanel;
};

}  // namespace Brask::Tezra::UI::Toolkit
