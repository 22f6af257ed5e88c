#pragma once
// The HTTP requests the process has in flight, for a frame loop that must not run its game time
// ahead of them: a send of an HttpClient counts from its start until it has ended (its handlers'
// retries and waits included), and so does a WebRequest of the engine from its send until its
// outcome is in. The loop reads the count once a frame; any thread may read it.

#include <cstdint>

namespace Runtime::Net {

// How many requests are in flight now.
int32_t RequestsInFlight() noexcept;

// Counts one request in flight from its construction until its destruction.
class RequestInFlight {
public:
    RequestInFlight() noexcept;
    ~RequestInFlight();
    RequestInFlight(const RequestInFlight&) = delete;
    RequestInFlight& operator=(const RequestInFlight&) = delete;
};

}  // namespace Runtime::Net
