#pragma once
// The pointing hand of tutorials, as the tutorial toolkit drives it. A stand-in until the start
// screen and app shell subsystem brings its pointer with the animations of its template: this
// one shows, places, turns and scales its object and remembers the animation state it was asked for.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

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

    Engine::Transform* Target() const { return m_target.Get(); }
    PointerAnimationState State() const { return m_state; }
    bool Animating() const { return m_animating; }

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> m_target;
    PointerAnimationState m_state = PointerAnimationState::Tap;
    bool m_animating = false;
};

}  // namespace Brask::Tezra::StartScreen
