/*
 * Shows one floor's state through its label, checkmark and animator. The three state names are
 * hashed once in the constructor, and PlayAnimation picks one of those hashes to play. Scene
 * references may be left unset on a template; the call that would use one then skips it.
 */
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StringHash.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind::UI {

PowerGrindLevelPod::PowerGrindLevelPod()
    : m_idleStateHash(Engine::StringToHash(IdleState)),
      m_newStateHash(Engine::StringToHash(NewState)),
      m_completeStateHash(Engine::StringToHash(CompleteState)) {}

Engine::Transform* PowerGrindLevelPod::transform() { return Transform(); }

void PowerGrindLevelPod::SetText(const std::string& levelName) {
    if (levelNameLabel) levelNameLabel->SetText(levelName);
}

void PowerGrindLevelPod::PlayAnimation(PodAnimation podAnimation) {
    int32_t hash = 0;
    switch (podAnimation) {
        case PodAnimation::Idle:
            hash = m_idleStateHash;
            break;
        case PodAnimation::New:
            hash = m_newStateHash;
            break;
        case PodAnimation::Complete:
            hash = m_completeStateHash;
            break;
        default:
            // Thrown before the animator is looked at, so an unknown value, such as 3, is rejected
            // even on a pod without an animator.
            throw Runtime::ArgumentOutOfRangeException("podAnimation");
    }
    if (podAnimator) podAnimator->Play(hash);
}

void PowerGrindLevelPod::ShowCheckmark(bool show) {
    if (checkmark) checkmark->SetActive(show);
}

void PowerGrindLevelPod::ShowLevelLabel(bool show) {
    if (levelLabel) levelLabel->SetActive(show);
}

}  // namespace Brask::Tezra::PowerGrind::UI
