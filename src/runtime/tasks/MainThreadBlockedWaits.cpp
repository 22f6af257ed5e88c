/*
 * Keeps a count and a longest duration in two separate atomics, so recording takes no lock, and a
 * reader may see a wait counted before its length is stored.
 */
#include "runtime/tasks/MainThreadBlockedWaits.h"

#include <atomic>

namespace Runtime {

namespace {

std::atomic<int64_t> g_mainThreadBlockedWaitsCount{0};
std::atomic<int64_t> g_mainThreadBlockedWaitsLongestNs{0};

}  // namespace

MainThreadBlockedWaits MainThreadBlockedWaitsSoFar() noexcept {
    MainThreadBlockedWaits waits;
    waits.count = g_mainThreadBlockedWaitsCount.load(std::memory_order_acquire);
    waits.longest = std::chrono::nanoseconds(g_mainThreadBlockedWaitsLongestNs.load(std::memory_order_acquire));
    return waits;
}

void ResetMainThreadBlockedWaits() noexcept {
    g_mainThreadBlockedWaitsCount.store(0, std::memory_order_release);
    g_mainThreadBlockedWaitsLongestNs.store(0, std::memory_order_release);
}

namespace MainThreadBlockedWaitsDetail {

void Record(std::chrono::nanoseconds waited) noexcept {
    g_mainThreadBlockedWaitsCount.fetch_add(1, std::memory_order_acq_rel);
    const int64_t ns = waited.count();
    int64_t longest = g_mainThreadBlockedWaitsLongestNs.load(std::memory_order_acquire);
    // A failed exchange reloads longest, so the loop ends once the stored value is at least ns:
    // with 5 stored, recording 3 writes nothing and recording 8 replaces it.
    while (ns > longest &&
           !g_mainThreadBlockedWaitsLongestNs.compare_exchange_weak(longest, ns, std::memory_order_acq_rel)) {
    }
}

}  // namespace MainThreadBlockedWaitsDetail

}  // namespace Runtime
