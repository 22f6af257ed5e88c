/*
 * Starts an infinite-heart animation through an animator trigger and hands back a task that ends
 * with it. Setup supplies the energy bar, animator and event manager; after that, Play arms a
 * fresh completion source, which OnAnimationCompleted resolves with true or OnDestroy cancels. The
 * remaining callbacks only pass key-frame moments on and do not touch the task.
 */
#include "player/account/GUIEnergyBarAnimationHandler.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/Animator.h"
#include "runtime/Exception.h"

namespace Code::GUI::PlayerInfoBar {

// The trigger is called "FillHearts", unlike the method. Its hash is computed on the first call
// and then kept.
int32_t GUIEnergyBarAnimationHandler::EnableInfiniteHearts() {
    static const int32_t id = Engine::Animator::StringToHash("FillHearts");
    return id;
}

int32_t GUIEnergyBarAnimationHandler::DisableInfiniteHearts() {
    static const int32_t id = Engine::Animator::StringToHash("DisableInfiniteHearts");
    return id;
}

void GUIEnergyBarAnimationHandler::Setup(std::shared_ptr<IGUIEnergyBar> energyBar, Engine::Animator* animator,
                                         std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager) {
    m_energyBar = std::move(energyBar);
    m_animator = animator;
    m_eventManager = std::move(eventManager);
}

Runtime::Task<bool> GUIEnergyBarAnimationHandler::PlayEnableInfiniteHeartAnimation() {
    return Play(EnableInfiniteHearts());
}

Runtime::Task<bool> GUIEnergyBarAnimationHandler::PlayDisableInfiniteHeartAnimation() {
    return Play(DisableInfiniteHearts());
}

Runtime::Task<bool> GUIEnergyBarAnimationHandler::Play(int32_t trigger) {
    // A finished source stays in place and does not block the next animation. The exception is
    // thrown straight to the caller, not through the task.
    if (m_animationTaskSource && !m_animationTaskSource->Task().IsCompleted()) {
        throw Runtime::InvalidOperationException("Can't set trigger for new animation while one is still playing");
    }
    // The new source must exist before the trigger is set, so that the end report finds it.
    m_animationTaskSource.emplace();
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
    return m_animationTaskSource->Task();
}

void GUIEnergyBarAnimationHandler::FillHeartsFromAnimation() {
    if (m_energyBar != nullptr) m_energyBar->FillHeartsDuringAnimation();
}

void GUIEnergyBarAnimationHandler::ShowInfiniteHeartFromAnimation() {
    if (m_eventManager != nullptr) m_eventManager->Send(Brask::Tezra::Saga::InfiniteEnergyVisualChangeEventArgs{});
}

void GUIEnergyBarAnimationHandler::ShowInfiniteHeartFxFromAnimation() {
    if (m_energyBar != nullptr) m_energyBar->ShowInfiniteLifeFxDuringAnimation();
}

void GUIEnergyBarAnimationHandler::OnAnimationCompleted() {
    // A repeated report, or one before any animation was played, changes nothing.
    if (m_animationTaskSource) m_animationTaskSource->TrySetResult(true);
}

void GUIEnergyBarAnimationHandler::OnDestroy() {
    if (m_animationTaskSource) m_animationTaskSource->TrySetCanceled();
    KXBehaviour::OnDestroy();
}

}  // namespace Code::GUI::PlayerInfoBar
