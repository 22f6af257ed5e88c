/*
 * Holds the count in one atomic, so objects may come and go on different threads without a lock,
 * each constructor's increment matched by its destructor's decrement.
 */
#include "runtime/net/RequestsInFlight.h"

#include <atomic>

namespace Runtime::Net {

namespace {

std::atomic<int32_t> g_requestsInFlightCount{0};

}  // namespace

int32_t RequestsInFlight() noexcept { return g_requestsInFlightCount.load(std::memory_order_acquire); }

RequestInFlight::RequestInFlight() noexcept { g_requestsInFlightCount.fetch_add(1, std::memory_order_acq_rel); }

RequestInFlight::~RequestInFlight() { g_requestsInFlightCount.fetch_sub(1, std::memory_order_acq_rel); }

}  // namespace Runtime::Net
