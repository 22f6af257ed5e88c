#pragma once
// A counting semaphore for tasks: WaitAsync takes a slot, completing at once
// while slots are free and otherwise when a Release hands one over; waiters
// are served first come, first served. Cancelling a waiter's token completes
// its wait cancelled and gives up its place (a slot already handed to it stays
// taken: the wait then completes successfully).
//
// Threads: any member on any thread. A released waiter resumes by the rules
// of Task.h, outside the semaphore's lock.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Runtime {

class AsyncSemaphore {
public:
    // Throws ArgumentOutOfRangeException for a negative count.
    explicit AsyncSemaphore(int32_t initialCount);
    ~AsyncSemaphore();
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    Task<> WaitAsync(CancellationToken cancellationToken = {});
    // Frees `releaseCount` slots (> 0, else ArgumentOutOfRangeException);
    // returns the count before the call.
    int32_t Release(int32_t releaseCount = 1);
    int32_t CurrentCount() const;

private:
    struct Waiter;
    struct Core;
    std::shared_ptr<Core> m_core;  // shared with the waiters' cancellation callbacks
};

}  // namespace Runtime
