#pragma once
// The pointing hand of tutorials, as the tutorial toolkit and the tutorial screen drive it: it
// shows, places (following a target, or at a world position), turns and scales its object and plays
// the hand's animator state for the animation asked for ("HandTest" for Tap, "Swipe" for Swipe;
// ZIV_A plays nothing). Its template gives the hand's animator (m_pointerAnimator); Initialize takes
// the object's widget and the first position tween among its children. A placement without
// animation switches the animator off and hides the "Tap" sprites under it for good.
//
// Main thread only.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class PositionTween;
class Transform;
namespace Widgets {
class Widget;
}
}  // namespace Engine

namespace Brask::Tezra::StartScreen {

// ZIV_A is the gamepad tips' pointer animation.
enum class PointerAnimationState : int32_t { Tap = 0, Swipe = 1, ZIV_A = 2 };

class TutorialPointer : public Engine::Behaviour {
public:
    // Hides the pointer.
    void Initialize();
    bool Visible() const;
    void SetVisible(bool visible);
    // Shown, following the target, turned by `rotation` degrees about the view axis, scaled.
    void PlacePointerAtTransform(Engine::Transform* target, float rotation, PointerAnimationState state,
                                 float scale = 1.0f, bool anim = true);
    // Shown at the world position, not following anything.
    void PositionPointer(Engine::Vector3 position, float rotation, PointerAnimationState state);
    void ScalePointer(Engine::Vector3 scale);
    // Remembers the state and plays its animator state, from the start on layer 0.
    void PlayPointerAnimationState(PointerAnimationState state);
    // Replays the remembered state.
    void PlayPointerAnimationState();
    // The pointing tween from its beginning; playing forward when `play`.
    void PlayPointingTween(bool play);

    Engine::Animator* PointerAnimator() const { return m_pointerAnimator.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pointerAnimator", s.m_pointerAnimator);
    }

    Engine::Transform* Target() const { return m_target.Get(); }
    PointerAnimationState State() const { return m_state; }
    bool Animating() const { return m_animating; }

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Widgets::Widget> m_widget;
    Engine::Ref<Engine::PositionTween> m_pointingTween;
    Engine::Ref<Engine::Animator> m_pointerAnimator;
    Engine::Ref<Engine::Transform> m_target;
    PointerAnimationState m_state = PointerAnimationState::Tap;
    bool m_animating = false;
};

}  // namespace Brask::Tezra::StartScreen
