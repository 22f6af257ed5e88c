#pragma once
// The innermost handler of every HTTP client: sends requests over the network
// with libcurl.
//
// Threads: transfers run on a network thread of the transport's own, started
// by the first send; the sending thread never blocks on the network. A send
// completes once the whole response body has been received; its awaiter
// resumes in its own context (a main-thread awaiter at the dispatcher's next
// run). Any number of sends may be in flight at once, from any thread, and
// share the transport's connections.
//
// Cancellation: cancelling a send's token aborts its transfer at once and
// ends the send cancelled. Time-outs reach the transport the same way, as
// cancellation (HttpClient::Timeout, or a handler's own per-attempt limit).
//
// Security: the peer's certificate is verified against the system's trusted
// authorities and its host name checked; neither can be switched off.
// Redirects are followed (at most 50), never from https to plain http, and
// credentials given in an Authorization header are not sent on to another
// host (every other header is); a request whose limits turn them off
// (HttpRequestMessage::TransferLimits) takes a 3xx answer as a failure and
// sends nothing on. A request may bound the body it takes in: a longer one
// fails the send, and the transfer stops reading at the bound. Only http and
// https addresses are accepted.
//
// The protocol is HTTP/1.1; bodies are neither compressed nor decompressed.
// A failure of the network (connection, name resolution, TLS, a broken
// transfer, a malformed answer, an answer past the request's limits) faults
// the send with HttpRequestException.
//
// Dispose (and the destructor) aborts the transfers in flight, which end
// cancelled, and stops the thread; later sends fail with
// ObjectDisposedException.

#include <memory>

#include "runtime/net/HttpMessageHandler.h"

namespace Runtime::Net {

class HttpTransport final : public HttpMessageHandler {
public:
    HttpTransport();
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    Task<std::shared_ptr<HttpResponseMessage>> SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                                         CancellationToken cancellationToken) override;
    void Dispose() override;

    class Engine;

private:
    std::shared_ptr<Engine> m_engine;
};

}  // namespace Runtime::Net
