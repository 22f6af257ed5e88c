/*
 * Tests the clip and the play time of an animator's layer 0 at the moment of the call, keeping no
 * state.
 */
#include "bootstrap/commons/animation/AnimatorExtensions.h"

#include "engine/animation/Animator.h"

namespace Brask::Tezra::Commons::Stagebind {

bool AnimatorExtensions::IsAnimationDone(const Engine::Animator& animator, const std::string& animationName,
                                         float offsetInSeconds) {
    // Layer 0 is read below, so an animator without layers has to leave first.
    if (animator.LayerCount() == 0) return false;
    std::vector<Engine::AnimatorClipInfo> clips = animator.GetCurrentAnimatorClipInfo(0);
    if (clips.empty() || clips.front().clip == nullptr || clips.front().clip->name != animationName) return false;
    // An offset of 0.1 gives a threshold of 0.9: a time of 0.92 counts as done, 0.85 does not.
    return animator.GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f - offsetInSeconds;
}

}  // namespace Brask::Tezra::Commons::Stagebind
