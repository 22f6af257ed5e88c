/*
 * Start gathers handles to the matching animators, and Update counts frames down between random
 * writes to them.
 */
#include "bootstrap/commons/animation/SetRandomNumberOnAnimator.h"

#include "engine/Random.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Commons::Animations {

void SetRandomNumberOnAnimator::Start() {
    m_parameterName = Engine::Animator::StringToHash(parameterName);
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) {
        const auto& controller = animator->Controller();
        if (controller && controller->FindParameter(m_parameterName) >= 0) m_animators.emplace_back(animator);
    }
}

void SetRandomNumberOnAnimator::Update() {
    // With 2 drawn, two updates return here (at 2 and 1) and the third, at 0, writes.
    if (m_framesToWait-- > 0) return;
    for (const Engine::Ref<Engine::Animator>& handle : m_animators) {
        Engine::Animator* animator = handle.Get();
        if (animator == nullptr || !animator->GameObject()->ActiveInHierarchy()) continue;
        animator->SetFloat(m_parameterName, Engine::Random::Range(0.0f, 1.0f));
    }
    // The upper bound is excluded: 0 to 5 skipped frames, so a write every 1 to 6.
    m_framesToWait = Engine::Random::Range(0, 6);
}

}  // namespace Brask::Tezra::Commons::Animations
