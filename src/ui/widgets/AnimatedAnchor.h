#pragma once
// AnimatedAnchor slides its object between two local positions: value 0 is
// `From`, value 1 is `To`. Moves run on unscaled time, so they go on while
// the game is paused. WorldToScreenAnchoring places a world object at a named
// point of the screen edge through the main camera.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"

namespace Engine {
class PlayTween;
}

namespace Brask::Tezra::UI {

// Sent when a sounding anchor starts a move; AnimateIn is true for a move to 0.
struct AnimatedAnchorSoundEventArgs {
    bool AnimateIn = false;
};

class AnimatedAnchor : public KXBehaviour {
public:
    struct Settings {
        Engine::Vector3 from;
        Engine::Vector3 to;
        Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float duration = 0.0f;
        bool playSound = false;
        Engine::PlayTween* optionalTween = nullptr;
    };
    void Configure(Settings settings);

    Engine::Vector3 From() const noexcept { return m_from; }
    void SetFrom(Engine::Vector3 from) noexcept { m_from = from; }
    Engine::Vector3 To() const noexcept { return m_to; }
    void SetTo(Engine::Vector3 to) noexcept { m_to = to; }
    Engine::PlayTween* GetTween() const noexcept { return m_optionalTween; }

    // Stored as written; the position it gives is clamped (see UpdateValue).
    float Value = 0.0f;
    // True when the move goes to value 0.
    std::function<void(bool)> OnStart;
    std::function<void()> OnComplete;

    void SetToValue(bool state, bool animate) { SetToValue(state ? 1.0f : 0.0f, animate); }
    // An animated move to the value already aimed at does nothing. Otherwise
    // running moves stop; an animated move on an active object starts (and
    // plays the optional tween), else the value applies at once and
    // OnComplete runs.
    void SetToValue(float newValue, bool animate);
    void UpdateValue(float value);
    void SendStartAction(float endValue);
    void SendCompleteAction();
    // Moves `From` towards `newVector` over the duration, on the shared
    // routine runner, so disabling the anchor does not stop it.
    void SetFromVector(Engine::Vector3 newVector);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_from", s.m_from);
        v("m_to", s.m_to);
        v("m_animationCurve", s.m_animationCurve);
        v("m_duration", s.m_duration);
        v("m_playSound", s.m_playSound);
        v("m_optionalTween", s.m_optionalTween);
    }

private:
    Engine::Routine Move(float endValue);
    Engine::Routine MoveFrom(Engine::Vector3 endVector);

    Engine::Vector3 m_from;
    Engine::Vector3 m_to;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_duration = 0.0f;
    bool m_playSound = false;
    Engine::PlayTween* m_optionalTween = nullptr;
    float m_targetValue = 0.0f;
};

enum class ScreenAnchor : int32_t {
    Center = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Right = 4,
    BottomRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    Left = 8,
};

class WorldToScreenAnchoring : public KXBehaviour {
public:
    ScreenAnchor AnchorPoint() const noexcept { return m_anchorPoint; }
    void SetAnchorPoint(ScreenAnchor anchor) noexcept { m_anchorPoint = anchor; }
    // Keeps the object's depth in the main camera's space and moves it to the
    // anchor's screen point. Nothing happens without a main camera.
    void AlignToAnchor();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_anchorPoint", s.m_anchorPoint);
    }

protected:
    void Start() override;

private:
    ScreenAnchor m_anchorPoint = ScreenAnchor::Center;
};

}  // namespace Brask::Tezra::UI
