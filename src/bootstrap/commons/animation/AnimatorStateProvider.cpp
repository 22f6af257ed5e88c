/*
 * Subscribes one callback to the enter or exit events of an animator's state reporters and, for
 * entries, also reports the current state straight away.
 */
#include "bootstrap/commons/animation/AnimatorStateProvider.h"

#include "bootstrap/commons/animation/AnimatorStateReporter.h"

namespace Brask::Tezra::Commons::Animations {

AnimatorStateProvider::AnimatorStateProvider(Engine::Animator* animator, bool awaitExitState)
    : m_animator(animator), m_awaitExitState(awaitExitState) {}

AnimationEventRegistration AnimatorStateProvider::Register(Callback callback) {
    const std::vector<AnimatorStateReporter*> reporters = m_animator->GetBehaviours<AnimatorStateReporter>();
    std::vector<Runtime::Connection> connections;
    for (AnimatorStateReporter* reporter : reporters) {
        auto& source = m_awaitExitState ? reporter->StateExit() : reporter->StateEnter();
        // The callback is copied, not moved, because the other reporters and the call below need
        // it too.
        connections.push_back(source.Subscribe(callback));
    }
    if (!m_awaitExitState) {
        std::string current;
        for (AnimatorStateReporter* reporter : reporters) {
            if (reporter->HasStateEntered()) {
                current = reporter->StateName();
                // The first entered reporter wins: with "Idle" and "Open" both entered, in that
                // order, only "Idle" is reported.
                break;
            }
        }
        // This runs before the caller has its registration, so a callback must not rely on holding
        // it.
        callback(current);
    }
    return AnimationEventRegistration(std::move(connections));
}

}  // namespace Brask::Tezra::Commons::Animations
