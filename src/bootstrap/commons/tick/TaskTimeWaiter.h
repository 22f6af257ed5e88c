#pragma once
// TaskTimeWaiter: waits on the runtime's delay clock (the engine's unscaled
// clock while a loop runs), so the game's time scale does not slow them.
// Seconds are cut to whole milliseconds (1.5 s waits 1500 ms). Delays follow
// Runtime::Delay: 0 is complete at once, -1 waits for ever, anything below
// that raises ArgumentOutOfRangeException.

#include "bootstrap/commons/tick/ITimeAwaiter.h"

namespace Brask::Tezra::Commons::Tick {

class TaskTimeWaiter final : public ITimeAwaiter {
public:
    static constexpr int32_t SECONDS_TO_MILLISECONDS = 1000;

    Runtime::Task<> WaitForSecondsAsync(float seconds) override;
    Runtime::Task<> WaitForMillisecondsAsync(int32_t millisecondsDelay) override;
};

}  // namespace Brask::Tezra::Commons::Tick
