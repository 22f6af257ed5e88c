/*
 * Task-based waits for a length of time in seconds or milliseconds; which clock counts is left to
 * the implementation.
 */
#pragma once

#include <cstdint>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Tick {

class ITimeAwaiter {
public:
    virtual ~ITimeAwaiter() = default;
    virtual Runtime::Task<> WaitForSecondsAsync(float seconds) = 0;
    virtual Runtime::Task<> WaitForMillisecondsAsync(int32_t millisecondsDelay) = 0;
};

}  // namespace Brask::Tezra::Commons::Tick
