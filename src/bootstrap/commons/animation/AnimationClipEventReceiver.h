#pragma once
// AnimationClipEventReceiver: receives the events placed in the clips of the
// animator on its object (they call its method "OnAnimationEvent" by name,
// with the event's text) and passes each event's name to its subscribers.
// Main thread only.

#include <string>

#include "bootstrap/commons/animation/IAnimationEventProvider.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Commons::Animations {

class AnimationClipEventReceiver final : public Engine::Behaviour, public IAnimationEventProvider {
public:
    AnimationClipEventReceiver();

    AnimationEventRegistration Register(Callback callback) override;

    // Called by clip events.
    void OnAnimationEvent(std::string eventName);

private:
    Runtime::Event<const std::string&> m_onAnimationEventFired;
};

}  // namespace Brask::Tezra::Commons::Animations
