#pragma once
// The lock of a start-screen feature button: the button's locked or unlocked look, the lock icon
// and the label with the level that unlocks the feature. The feature's button sets it up once;
// the feature-unlock tutorial plays the unlock later.
//
// Main thread only. Either animator may be missing; what would play on it is then skipped.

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

class GUIButtonLock final : public KXBehaviour {
public:
    static constexpr const char* LOCK_UNLOCKED_STATE = "Unlocked";
    static constexpr const char* LOCK_LOCKED_STATE = "Locked";
    static constexpr const char* UNLOCK_TRIGGER = "Unlock";

    // `buttonLockedState` is the button's state while locked; `unlockState` the one it plays when
    // it starts unlocked.
    void Init(bool isUnlocked, int32_t unlockGoal, std::string buttonLockedState, const std::string& unlockState);
    void ManualAnimationLock();
    // The unlock animation on both animators.
    void Unlock();
    bool isUnlocked() const noexcept { return m_isStatusUnlocked; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonAnimator", s.m_buttonAnimator);
        v("m_lockAnimator", s.m_lockAnimator);
        v("m_unlockLabel", s.m_unlockLabel);
    }

    Engine::Ref<Engine::Animator> m_buttonAnimator;
    Engine::Ref<Engine::Animator> m_lockAnimator;
    Engine::Ref<Engine::Widgets::Label> m_unlockLabel;

private:
    std::string m_buttonLockedState;
    bool m_isStatusUnlocked = false;
};

}  // namespace Brask::Tezra::StartScreen
