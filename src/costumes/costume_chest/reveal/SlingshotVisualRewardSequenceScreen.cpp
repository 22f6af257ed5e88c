/*
 * Lets the player pull and release a slingshot and ends the screen after the release clip. Update
 * moves through three stages, each closed by a flag: waiting for the transition, reading the
 * pointer, and waiting for the release clip. While the pointer is held, the animator stands still
 * and its charge clip is positioned by the pull distance. ReleaseBird is the only way from the
 * second stage to the third.
 */
#include "costumes/costume_chest/reveal/SlingshotVisualRewardSequenceScreen.h"

#include "bootstrap/commons/animation/AnimatorExtensions.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Root.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using SlingshotAnimatorExtensions = ::Brask::Tezra::Commons::Stagebind::AnimatorExtensions;

void SlingshotSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* found = object.Get()) found->SetActive(active);
}

}  // namespace

float SlingshotVisualRewardSequenceScreen::PullThresholdInPixels(float distanceThreshold,
                                                                 const Engine::Widgets::Root* uiRoot,
                                                                 int32_t screenHeight) {
    // Scales the threshold from the UI root's height to screen pixels: 200 at an active height of
    // 1000 on a screen 2000 pixels high gives 400. Without a usable root the value is taken as
    // pixels, which also avoids a division by zero.
    if (uiRoot == nullptr || uiRoot->ActiveHeight() <= 0) return distanceThreshold;
    return distanceThreshold / static_cast<float>(uiRoot->ActiveHeight()) * static_cast<float>(screenHeight);
}

int32_t SlingshotVisualRewardSequenceScreen::AnimationTrigger() const {
    static const int32_t hash = Engine::Animator::StringToHash(ScreenTrigger);
    return hash;
}

void SlingshotVisualRewardSequenceScreen::Start() { m_uiRoot = Engine::Widgets::Root::Find(Transform()); }

void SlingshotVisualRewardSequenceScreen::Update() {
    VisualRewardSequenceScreen::Update();
    Engine::Animator* animator = m_animator.Get();
    // UpdateInteraction and ReleaseBird dereference the animator without a test and rely on this
    // one.
    if (animator == nullptr) return;
    if (!m_transitionedIn) {
        if (!SlingshotAnimatorExtensions::IsAnimationDone(*animator, TransitionAnimation, 0.0f)) return;
        animator->SetTrigger(IdleTrigger);
        m_transitionedIn = true;
    }
    if (!m_interacted) {
        UpdateInteraction();
        return;
    }
    if (!m_exitConditionMet &&
        SlingshotAnimatorExtensions::IsAnimationDone(*animator, ReleaseAnimation, m_releaseExitOffset)) {
        m_exitConditionMet = true;
    }
}

void SlingshotVisualRewardSequenceScreen::UpdateInteraction() {
    Engine::Animator& animator = *m_animator.Get();
    const Engine::Vector3 pointer = Engine::Input::MousePosition();
    if (Engine::Input::GetMouseButtonDown(0)) {
        m_inputDownPosition = Engine::Vector2(pointer.x, pointer.y);
        VisualRewardSequenceSounds::Post(StretchSound);
        animator.SetTrigger(ChargeTrigger);
        // Stops the clip from running on its own, since the pull sets its position below.
        animator.SetSpeed(0.0f);
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        // Holds the result of the last frame in which the pointer was still down.
        if (m_readyToRelease) {
            ReleaseBird();
            return;
        }
        m_inputDownPosition.reset();
        VisualRewardSequenceSounds::Post(UngrabSound);
        SetInstructionsVisible(true);
        // Clears a charge trigger that was not consumed, so it cannot compete with the return to
        // idle.
        animator.ResetTrigger(ChargeTrigger);
        animator.SetTrigger(IdleTrigger);
        animator.SetSpeed(1.0f);
        return;
    }
    // Without a stored press position there is no starting point to measure a pull from.
    if (!m_inputDownPosition || !Engine::Input::GetMouseButton(0)) return;
    const Engine::Vector2 current(pointer.x, pointer.y);
    // Only a pull downwards charges the slingshot.
    const float pullDistance =
        current.y < m_inputDownPosition->y ? Engine::Vector2::Distance(*m_inputDownPosition, current) : 0.0f;
    const float threshold = PullThresholdInPixels(distanceThreshold, m_uiRoot.Get(), Engine::Screen::Height());
    // The third argument is the normalised time: a pull of 100 pixels against a threshold of 400
    // shows the clip at 0.25. A threshold of zero or less counts as fully charged.
    animator.Play(ChargeState, 0, threshold > 0.0f ? pullDistance / threshold : 1.0f);
    // Worked out anew while the pointer is held, so moving back under the threshold withdraws the
    // release.
    m_readyToRelease = pullDistance >= threshold;
    SetInstructionsVisible(!m_readyToRelease);
}

void SlingshotVisualRewardSequenceScreen::ReleaseBird() {
    m_inputDownPosition.reset();
    m_interacted = true;
    Engine::Animator& animator = *m_animator.Get();
    // The press set the speed to zero; without this the release clip would not advance.
    animator.SetSpeed(1.0f);
    animator.SetTrigger(ReleaseTrigger);
    if (Engine::Animator* pig = m_pigAnimator.Get()) pig->SetTrigger(FearTrigger);
    VisualRewardSequenceSounds::Post(FearSound);
}

void SlingshotVisualRewardSequenceScreen::SetInstructionsVisible(bool instructions) {
    SlingshotSetActive(m_instructionArrow, instructions);
    SlingshotSetActive(m_instructionLabel, instructions);
    SlingshotSetActive(m_releaseLabel, !instructions);
}

bool SlingshotVisualRewardSequenceScreen::IsExitConditionMet() { return m_exitConditionMet; }

}  // namespace Brask::Tezra::CostumeChest
