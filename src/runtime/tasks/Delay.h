#pragma once
// Delays on the engine clock. Delay(...) completes after the delay has passed
// on the installed delay scheduler's clock: the engine installs one that fires
// on the frame where its unscaled clock reaches the due time; without one, a
// real-time timer thread fires and the awaiters resume in their own contexts
// (a main-thread awaiter at the next RunPending).
//
// Delay(0) is complete at once; -1 (or TimeSpan of -1 ms) waits until
// cancelled; anything else below zero throws ArgumentOutOfRangeException.
// Cancelling the token completes the delay cancelled at once, on the
// cancelling thread; an already cancelled token gives a cancelled task.

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Runtime {

class TimeSpan;

// A clock that calls back once a delay has passed on it.
class IDelayScheduler {
public:
    virtual ~IDelayScheduler() = default;
    // Calls `callback` once, after `delayTicks` (100-ns ticks, > 0) counted
    // from this call have passed on this scheduler's clock. May be called on
    // any thread; `callback` may be called on any thread, outside the
    // scheduler's locks, and never from within Schedule. Once
    // `cancellationToken` is cancelled the scheduler may drop the callback
    // without calling it (the caller has dealt with the cancellation).
    virtual void Schedule(int64_t delayTicks, std::function<void()> callback, CancellationToken cancellationToken) = 0;
};

// Installs the clock for Delay and CancelAfter; null puts back the real-time default.
// Delays already scheduled stay with the scheduler they were given to.
void SetDelayScheduler(std::shared_ptr<IDelayScheduler> scheduler);
std::shared_ptr<IDelayScheduler> GetDelayScheduler();
// The wall-clock scheduler, whichever clock is installed. Time-outs of work
// outside the game (network, disk) run on it, so that they run out even while
// the main thread blocks and the engine's clock stands still.
std::shared_ptr<IDelayScheduler> RealTimeDelayScheduler();

Task<> Delay(int32_t millisecondsDelay, CancellationToken cancellationToken = {});
Task<> Delay(const TimeSpan& delay, CancellationToken cancellationToken = {});

namespace Detail {
// Joins the real-time timer thread (see ShutdownTasks); idempotent.
void StopRealTimeDelays();
}  // namespace Detail

}  // namespace Runtime
