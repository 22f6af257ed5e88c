#pragma once
// The HTTP client: a base address against which relative request addresses
// are resolved (RFC 3986), default request headers copied into every request
// it sends, an overall time-out, and a chain of message handlers ending in
// the transport (HttpMessageHandler.h).
//
// Threads: every member may be called on any thread; the settings and the
// default headers are guarded, and a send takes a copy of them when it
// starts, so a change applies to the requests sent after it.
//
// Time-out: each send, with everything its handlers do (retries, waits), is
// bounded by Timeout(), counted on the wall clock: a caller blocking the main
// thread stops the engine's clocks, and its request must still time out. A
// send that runs out fails
// with TaskCanceledException whose inner exception is a TimeoutException; a
// send cancelled by the caller's token ends cancelled with that token.
//
// Ownership: the client owns its handler chain when built with
// disposeHandler (the default) and disposes it with itself. Dispose cancels
// the sends in flight; sends after it fail with ObjectDisposedException.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/IDisposable.h"
#include "runtime/net/HttpHeaders.h"
#include "runtime/net/Uri.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::Net {

class HttpMessageHandler;
class HttpRequestMessage;
class HttpResponseMessage;

class HttpClient : public IDisposable {
public:
    static constexpr TimeSpan InfiniteTimeout() { return TimeSpan(-TimeSpan::TicksPerMillisecond); }
    static constexpr TimeSpan DefaultTimeout() { return TimeSpan(100 * TimeSpan::TicksPerSecond); }

    // Over a new HttpTransport of its own.
    HttpClient();
    explicit HttpClient(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler = true);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::optional<Uri> BaseAddress() const;
    // ArgumentException when the address is relative.
    void SetBaseAddress(std::optional<Uri> baseAddress);
    TimeSpan Timeout() const;
    // Above zero, or InfiniteTimeout(); ArgumentOutOfRangeException otherwise.
    void SetTimeout(TimeSpan timeout);

    // A copy of the default request headers.
    HttpHeaders DefaultRequestHeaders() const;
    // Appends `value` to the header `name`.
    void AddDefaultRequestHeader(std::string_view name, std::string_view value);
    // Replaces every value of the header `name` by `values`.
    void SetDefaultRequestHeader(std::string_view name, const std::vector<std::string>& values);
    bool RemoveDefaultRequestHeader(std::string_view name);

    // Sends `request` through the handler chain and gives its response once
    // the whole body has been received. The request's address is resolved
    // against the base address first (InvalidOperationException when it is
    // relative and there is none), and each default header the request does
    // not carry itself is added to it. A request goes through a client once
    // (InvalidOperationException on a second send). The response's
    // RequestMessage() is the request.
    Task<std::shared_ptr<HttpResponseMessage>> SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                                         CancellationToken cancellationToken = {});

    void Dispose() override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace Runtime::Net
