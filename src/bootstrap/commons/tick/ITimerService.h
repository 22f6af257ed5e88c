#pragma once
// Frame-driven timers on the scaled game clock: they stop while the time
// scale is 0, except the every-frame ones. Callbacks run on the main thread,
// inside the timer runner's frame walk (see TimerRunner.h).

#include <functional>

#include "bootstrap/commons/tick/TimerHandle.h"

namespace Brask::Tezra::Commons::Tick {

class ITimerService {
public:
    virtual ~ITimerService() = default;
    // intervalDelay 0 calls `callback` every frame; a negative one once, after
    // initialDelay; a positive one every intervalDelay seconds, the first time
    // at initialDelay + intervalDelay.
    virtual TimerHandle Schedule(std::function<void()> callback, float initialDelay, float intervalDelay) = 0;
    virtual TimerHandle ScheduleOnce(std::function<void()> callback, float delay) = 0;
};

}  // namespace Brask::Tezra::Commons::Tick
