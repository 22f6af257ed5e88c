#pragma once

#include <string>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Animations {

class IAnimationEventAwaiter {
public:
    virtual ~IAnimationEventAwaiter() = default;
    // Completes once a signal of exactly that name arrives after the animator
    // has been initialised.
    virtual Runtime::Task<> WaitUntilAnimationEvent(std::string targetEventName) = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
