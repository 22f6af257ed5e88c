#include "shell/start_screen/GUIButtonLock.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::StartScreen {

namespace {

constexpr const char* kLockedState = "Locked";
constexpr const char* kUnlockedState = "Unlocked";
constexpr const char* kUnlockTrigger = "Unlock";

}  // namespace

void GUIButtonLock::SetParts(Engine::Animator* buttonAnimator, Engine::Animator* lockAnimator,
                             Engine::Widgets::Label* unlockLabel) {
    m_buttonAnimator = Engine::Ref<Engine::Animator>(buttonAnimator);
    m_lockAnimator = Engine::Ref<Engine::Animator>(lockAnimator);
    m_unlockLabel = Engine::Ref<Engine::Widgets::Label>(unlockLabel);
}

void GUIButtonLock::Init(bool isUnlocked, int32_t unlockGoal, std::string buttonLockedState,
                         const std::string& unlockState) {
    m_buttonLockedState = std::move(buttonLockedState);
    if (Engine::Widgets::Label* label = m_unlockLabel.Get()) label->SetText(std::to_string(unlockGoal));
    m_isStatusUnlocked = isUnlocked;
    if (!isUnlocked) {
        ManualAnimationLock();
        return;
    }
    if (Engine::Animator* button = m_buttonAnimator.Get()) button->Play(unlockState, 0);
    if (Engine::Animator* lock = m_lockAnimator.Get()) lock->Play(kUnlockedState, 0);
}

void GUIButtonLock::ManualAnimationLock() {
    m_isStatusUnlocked = false;
    if (Engine::Animator* button = m_buttonAnimator.Get(); button != nullptr && !m_buttonLockedState.empty())
        button->Play(m_buttonLockedState, 0);
    if (Engine::Animator* lock = m_lockAnimator.Get()) lock->Play(kLockedState, 0);
}

void GUIButtonLock::Unlock() {
    m_isStatusUnlocked = true;
    if (Engine::Animator* button = m_buttonAnimator.Get()) button->SetTrigger(kUnlockTrigger);
    if (Engine::Animator* lock = m_lockAnimator.Get()) lock->SetTrigger(kUnlockTrigger);
}

}  // namespace Brask::Tezra::StartScreen
