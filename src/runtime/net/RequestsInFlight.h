#pragma once
// The HTTP requests the process has in flight, for a frame loop that must not run its game time
// ahead of them: a send of an HttpClient counts from its start until it has ended (its handlers'
// retries and waits included), and so does a WebRequest of the engine from its send until its
// outcome is in. Only requests with a time-out count (an HttpClient's is 100 s unless set; a
// WebRequest has none unless set): a loop paced by one without would follow the wall clock for
// good against a host that never answers. The loop reads the count once a frame; any thread may
// read it.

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
