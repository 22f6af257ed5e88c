#pragma once
// Waits until an animator has been initialised, testing once per run of the
// main-thread queue (once a frame). The animator destroyed meanwhile fails the
// wait with NullReferenceException. Main thread only.

#include "bootstrap/commons/animation/IAnimatorInitializationAwaiter.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Animations {

class AnimatorInitializationAwaiter final : public IAnimatorInitializationAwaiter {
public:
    explicit AnimatorInitializationAwaiter(Engine::Animator* animator);

    Runtime::Task<> WaitUntilInitialized() override;

private:
    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Brask::Tezra::Commons::Animations
