#pragma once
// The blocking waits for a task on the main thread (Task::Wait, and so every Sync and blocking
// read made there): each stalls the frame it runs in for as long as it waits. A frame loop, or a
// test of one, reads how many there were and the longest, to tell a frame held by a blocking wait
// apart from one that was merely slow. Only waits that actually slept count; any thread may read.

#include <chrono>
#include <cstdint>

namespace Runtime {

struct MainThreadBlockedWaits {
    int64_t count = 0;
    std::chrono::nanoseconds longest{0};
};

// The waits since the start, or since the last reset.
MainThreadBlockedWaits MainThreadBlockedWaitsSoFar() noexcept;
void ResetMainThreadBlockedWaits() noexcept;

namespace MainThreadBlockedWaitsDetail {
// Called by a wait that slept on the main thread, with how long it slept.
void Record(std::chrono::nanoseconds waited) noexcept;
}  // namespace MainThreadBlockedWaitsDetail

}  // namespace Runtime
