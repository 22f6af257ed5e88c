#pragma once

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Tick {

class ITickAwaiter {
public:
    virtual ~ITickAwaiter() = default;
    // Completes on the next frame with that frame's duration in seconds.
    virtual Runtime::Task<float> WaitUntilNextTick() = 0;
};

}  // namespace Brask::Tezra::Commons::Tick
