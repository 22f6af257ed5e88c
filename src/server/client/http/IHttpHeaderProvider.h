#pragma once
// The header set every game-server gateway request carries, in this order:
// "Tezra-Client-Secret", "Brask-App-Env", "Brask-Access-Token" and
// "Request-Id". The backend services implement it over their session. The
// secret and the token are never written to a log.
//
// Threads: may be called on the main thread or, for the blocking gateway
// calls, on a pool thread; an implementation must not need the main thread
// to finish.

#include <string>

#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Online {

using HttpHeaderSet = Runtime::OrderedDictionary<std::string, std::string>;

class IHttpHeaderProvider {
public:
    virtual ~IHttpHeaderProvider() = default;
    // Fails when the access token cannot be had.
    virtual Runtime::Task<HttpHeaderSet> GetHeadersAsync() = 0;
};

}  // namespace Brask::Tezra::Online
