/*
 * Switches a feature button and its lock icon between their locked and unlocked looks and
 * remembers which one holds. Init jumps straight to a state, while Unlock fires triggers on the
 * same animators.
 */
#include "shell/start_screen/GUIButtonLock.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::StartScreen {

namespace {

void Play(const Engine::Ref<Engine::Animator>& animator, const std::string& state) {
    if (Engine::Animator* a = animator.Get()) a->Play(state, 0);
}

void Trigger(const Engine::Ref<Engine::Animator>& animator, const char* trigger) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace

void GUIButtonLock::Init(bool isUnlocked, int32_t unlockGoal, std::string buttonLockedState,
                         const std::string& unlockState) {
    // Stored before the branch below, because ManualAnimationLock plays this name, now and
    // whenever it is called later.
    m_buttonLockedState = std::move(buttonLockedState);
    if (Engine::Widgets::Label* label = m_unlockLabel.Get()) label->SetText(std::to_string(unlockGoal));
    m_isStatusUnlocked = isUnlocked;
    if (isUnlocked) {
        Play(m_buttonAnimator, unlockState);
        Play(m_lockAnimator, LOCK_UNLOCKED_STATE);
    } else {
        ManualAnimationLock();
    }
}

void GUIButtonLock::ManualAnimationLock() {
    m_isStatusUnlocked = false;
    Play(m_buttonAnimator, m_buttonLockedState);
    Play(m_lockAnimator, LOCK_LOCKED_STATE);
}

void GUIButtonLock::Unlock() {
    // Set at once, so isUnlocked() is already true while the unlock animation still plays.
    m_isStatusUnlocked = true;
    Trigger(m_buttonAnimator, UNLOCK_TRIGGER);
    Trigger(m_lockAnimator, UNLOCK_TRIGGER);
}

}  // namespace Brask::Tezra::StartScreen
