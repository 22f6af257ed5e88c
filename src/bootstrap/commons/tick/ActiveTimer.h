#pragma once
// One timer scheduled on the TimerRunner. Times are seconds of scaled game
// time.

#include <cstdint>
#include <functional>

namespace Brask::Tezra::Commons::Tick {

struct ActiveTimer {
    float InitialDelay = 0.0f;
    // 0: every frame; negative: once, after InitialDelay; positive: repeating,
    // first at InitialDelay + IntervalDelay.
    float IntervalDelay = 0.0f;
    std::function<void()> Callback;
    int32_t ExecutedCallCount = 0;
    // Scaled time since scheduling (not counted for every-frame timers).
    float TotalElapsedTime = 0.0f;
};

}  // namespace Brask::Tezra::Commons::Tick
