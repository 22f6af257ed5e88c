#pragma once
// A component that takes a clip's events whole (function name and every parameter together)
// instead of as a message with one argument. The animator offers each event to the receivers on
// its object first; an event one of them takes is not sent as a message.

#include "engine/animation/AnimationClip.h"

namespace Engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when the receiver took the event.
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace Engine
