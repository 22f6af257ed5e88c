/*
 * Turns the by-name calls of clip events into a typed event, whose subscriptions are handed out
 * wrapped in a registration.
 */
#include "bootstrap/commons/animation/AnimationClipEventReceiver.h"

namespace Brask::Tezra::Commons::Animations {

AnimationClipEventReceiver::AnimationClipEventReceiver() {
    // Clips find the method by this text, so it has to stay as it is even if the method is
    // renamed.
    RegisterInvokable("OnAnimationEvent", &AnimationClipEventReceiver::OnAnimationEvent);
}

AnimationEventRegistration AnimationClipEventReceiver::Register(Callback callback) {
    std::vector<Runtime::Connection> connections;
    connections.push_back(m_onAnimationEventFired.Subscribe(std::move(callback)));
    return AnimationEventRegistration(std::move(connections));
}

void AnimationClipEventReceiver::OnAnimationEvent(std::string eventName) { m_onAnimationEventFired.Raise(eventName); }

}  // namespace Brask::Tezra::Commons::Animations
