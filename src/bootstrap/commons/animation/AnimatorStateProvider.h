#pragma once
// AnimatorStateProvider: the entries into (or, with awaitExitState, the exits
// from) the states of an animator that carry an AnimatorStateReporter, as
// named signals. A callback registered for entries is called at once with the
// state that is active now (the first reporter whose state has been entered,
// else the empty text), so a wait for the active state ends at once.
//
// A callback is subscribed to every reporter the animator has when it
// registers. The reporters are looked up afresh each time: they belong to the
// controller the animator runs and go when it takes another or restarts.
// Main thread only.

#include <vector>

#include "bootstrap/commons/animation/IAnimationEventProvider.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Animations {

class AnimatorStateReporter;

class AnimatorStateProvider final : public IAnimationEventProvider {
public:
    AnimatorStateProvider(Engine::Animator* animator, bool awaitExitState);

    // NullReferenceException when the animator has been destroyed.
    AnimationEventRegistration Register(Callback callback) override;

private:
    Engine::Ref<Engine::Animator> m_animator;
    bool m_awaitExitState;
};

}  // namespace Brask::Tezra::Commons::Animations
