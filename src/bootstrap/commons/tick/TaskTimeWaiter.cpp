/*
 * Both waits end in Runtime::Delay, which takes whole milliseconds.
 */
#include "bootstrap/commons/tick/TaskTimeWaiter.h"

#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::Commons::Tick {

Runtime::Task<> TaskTimeWaiter::WaitForSecondsAsync(float seconds) {
    // The cast cuts toward zero, so 0.0005 s becomes 0 ms.
    return Runtime::Delay(static_cast<int32_t>(seconds * static_cast<float>(SECONDS_TO_MILLISECONDS)));
}

Runtime::Task<> TaskTimeWaiter::WaitForMillisecondsAsync(int32_t millisecondsDelay) {
    return Runtime::Delay(millisecondsDelay);
}

}  // namespace Brask::Tezra::Commons::Tick
