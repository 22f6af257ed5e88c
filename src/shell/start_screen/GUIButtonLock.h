#pragma once
// The lock of a feature button on the start screen: the button's animation and the lock icon's
// animation, and the label with the level that unlocks the feature. Locked, the button plays its
// locked state and the icon "Locked"; unlocking triggers "Unlock" on both (the unlock animation).
// The animation controllers and their states are content; a missing controller is left out.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
namespace Widgets {
class Label;
}
}  // namespace Engine

namespace Brask::Tezra::StartScreen {

class GUIButtonLock : public ::KXBehaviour {
public:
    // Shows the unlock goal; unlocked, plays `unlockState` on the button and "Unlocked" on the lock,
    // else the locked animation.
    void Init(bool isUnlocked, int32_t unlockGoal, std::string buttonLockedState, const std::string& unlockState);
    void ManualAnimationLock();
    void Unlock();
    bool isUnlocked() const noexcept { return m_isStatusUnlocked; }

    void SetParts(Engine::Animator* buttonAnimator, Engine::Animator* lockAnimator,
                  Engine::Widgets::Label* unlockLabel);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonAnimator", s.m_buttonAnimator);
        v("m_lockAnimator", s.m_lockAnimator);
        v("m_unlockLabel", s.m_unlockLabel);
    }

private:
    Engine::Ref<Engine::Animator> m_buttonAnimator;
    Engine::Ref<Engine::Animator> m_lockAnimator;
    Engine::Ref<Engine::Widgets::Label> m_unlockLabel;
    std::string m_buttonLockedState;
    bool m_isStatusUnlocked = false;
};

}  // namespace Brask::Tezra::StartScreen
