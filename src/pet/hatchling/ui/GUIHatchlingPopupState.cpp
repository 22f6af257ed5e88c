/*
 * Shows and hides a popup panel by flipping an animator's bool and then waiting a time set on the
 * scene object. Show and Hide yield the panel stage and then the button stage, and both stages
 * pass their animator and time to PlayAnimation. The wait doesn't follow the animator's progress,
 * so a time shorter than the hiding clip cuts it off when the object is deactivated.
 */
#include "pet/hatchling/ui/GUIHatchlingPopupState.h"

#include <utility>

#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Hatchling {

namespace {

Engine::Routine GUIHatchlingPopupStatePostLater(std::string eventName, float delay) {
    co_yield Engine::WaitForSeconds(delay);
    Audio::AudioManagerPort::PostEvent(eventName);
}

}  // namespace

void GUIHatchlingVisuals::PostSoundLater(std::string eventName, float delay) {
    if (IsActiveAndEnabled()) StartCoroutine(GUIHatchlingPopupStatePostLater(std::move(eventName), delay));
}

GUIHatchlingPopupState::GUIHatchlingPopupState(std::shared_ptr<UI::UIInteractionLayer> layer,
                                               GUIHatchlingVisuals* baseVisuals)
    : m_layer(std::move(layer)), m_baseVisuals(baseVisuals) {}

// Static, with the reference taken by value, so nothing of the state object is touched after the
// wait. The animator is looked up again at that point because it may have been destroyed
// meanwhile.
Engine::Routine GUIHatchlingPopupState::PlayAnimation(Engine::Ref<Engine::Animator> animator, float seconds,
                                                      bool visible) {
    if (visible && animator.Get() != nullptr) animator.Get()->GameObject()->SetActive(true);
    if (auto* playing = animator.Get()) playing->SetBool(HiddenParameter, !visible);
    co_yield Engine::WaitForSeconds(seconds);
    if (!visible && animator.Get() != nullptr) animator.Get()->GameObject()->SetActive(false);
}

Engine::Routine GUIHatchlingPopupState::PlayPanelAnimation(bool visible) {
    auto* visuals = m_baseVisuals.Get();
    // Without visuals an empty reference and 0 seconds are passed, so the caller still gets a
    // routine it can yield.
    return PlayAnimation(visuals ? visuals->PanelAnimator : Engine::Ref<Engine::Animator>(),
                         visuals ? visuals->PanelAnimationTime : 0.0f, visible);
}

Engine::Routine GUIHatchlingPopupState::PlayButtonAnimation(bool visible) {
    auto* visuals = m_baseVisuals.Get();
    return PlayAnimation(visuals ? visuals->ButtonsAnimator : Engine::Ref<Engine::Animator>(),
                         visuals ? visuals->ButtonsAnimationTime : 0.0f, visible);
}

void GUIHatchlingPopupState::PostSoundLater(const char* eventName, float delay) {
    if (auto* visuals = m_baseVisuals.Get()) visuals->PostSoundLater(eventName, delay);
}

GUIHatchlingOffline::GUIHatchlingOffline(std::shared_ptr<UI::UIInteractionLayer> layer,
                                         GUIHatchlingOfflineVisuals* visuals)
    : GUIHatchlingPopupState(std::move(layer), visuals) {}

Engine::Routine GUIHatchlingOffline::Show(PopupState) {
    // Scheduled before the panel is yielded, so the sound's delay runs beside the slide. Placed
    // after it, the sound would come once the panel was already in.
    PostSoundLater(PanelSlideIn, PanelSlideInDelay);
    co_yield PlayPanelAnimation(true);
    co_yield PlayButtonAnimation(true);
}

Engine::Routine GUIHatchlingOffline::Hide(PopupState) {
    co_yield PlayPanelAnimation(false);
    co_yield PlayButtonAnimation(false);
}

}  // namespace Brask::Tezra::Hatchling
