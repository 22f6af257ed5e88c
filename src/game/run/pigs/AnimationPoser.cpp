/*
 * Turns a chosen pose into animator state: the public calls pick a pose and start the Apply
 * coroutine, with speed 1 to let it run or 0 to freeze it. Apply raises the behaviour's trigger,
 * waits for the end of the frame and then jumps to the pose's moment.
 */
#include "game/run/pigs/AnimationPoser.h"

#include <string>

#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

namespace {

int32_t FunctionalChangedHash() {
    static const int32_t hash = Engine::Animator::StringToHash("FunctionalEvent_HasChanged");
    return hash;
}

}  // namespace

void AnimationPoser::Awake() { m_animator = GetComponent<Engine::Animator>(); }

void AnimationPoser::RunPose() { StartCoroutine(Apply(m_currentPose, 1.0f)); }

void AnimationPoser::SetPose() { StartCoroutine(Apply(m_currentPose, 0.0f)); }

void AnimationPoser::SetPoseWithIndex() {
    if (m_poseIndex < 0 || static_cast<size_t>(m_poseIndex) >= m_poses.size()) {
        Engine::Debug::LogWarning("AnimationPoser on '" + GameObject()->Name() + "' has no pose " +
                                  std::to_string(m_poseIndex) + ".");
        return;
    }
    // The saved pose becomes the current one, so a later SavePose or PrintInfo refers to it.
    m_currentPose = m_poses[static_cast<size_t>(m_poseIndex)];
    StartCoroutine(Apply(m_currentPose, 0.0f));
}

// The pose is taken by value, so edits to m_currentPose during the wait do not reach a running
// Apply.
Engine::Routine AnimationPoser::Apply(AnimationPose pose, float speed) {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) co_return;
    animator->SetInteger("FunctionalEvent_Type", static_cast<int32_t>(pose.m_functionalEvent));
    animator->SetTrigger(FunctionalChangedHash());
    // The animator needs this wait to act on the trigger; read at once, the state below could
    // still be the previous one.
    co_yield Engine::WaitForEndOfFrame{};
    // Fetched again because the animator may have gone during the wait.
    animator = m_animator.Get();
    if (animator == nullptr) co_return;
    animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, pose.m_normalizedTime);
    animator->SetSpeed(speed);
}

void AnimationPoser::PrintInfo() const {
    const Engine::Animator* animator = m_animator.Get();
    const float time = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
    Engine::Debug::Log("Pose " + Runtime::EnumToString(m_currentPose.m_functionalEvent) + " at normalized time " +
                       std::to_string(time));
}

}  // namespace Brask::Tezra::Run
