/*
 * Lets a coroutine suspend until an animator is initialised, without knowing how that is detected.
 */
#pragma once

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Animations {

class IAnimatorInitializationAwaiter {
public:
    virtual ~IAnimatorInitializationAwaiter() = default;
    virtual Runtime::Task<> WaitUntilInitialized() = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
