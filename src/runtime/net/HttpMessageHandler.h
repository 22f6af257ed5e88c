#pragma once
// The chain a request travels down to the network and its response back up:
// each handler receives a request and a cancellation token, may change the
// request, passes it on (a DelegatingHandler to its inner handler) and gives
// back, possibly changed or replaced, the response. The innermost handler is
// the transport (HttpTransport).
//
// Contract of SendAsync: the request is the caller's and stays valid for the
// whole call; a handler may be called for several requests at once, from any
// thread. A cancelled token ends the call cancelled (awaiting it throws
// TaskCanceledException); a failed send faults it (HttpRequestException for
// the network's failures).

#include <memory>
#include <optional>

#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/net/HttpStatusCode.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Runtime::Net {

class HttpRequestMessage;
class HttpResponseMessage;

// A response as the handlers pass it on; shared, since a handler may keep it after it returns.
using ResponsePtr = std::shared_ptr<HttpResponseMessage>;

// A request that could not be sent or whose answer could not be received
// (no connection, name resolution, TLS, a broken transfer).
class HttpRequestException : public Exception {
public:
    HttpRequestException() : Exception(std::string(), nullptr, "An error occurred while sending the request.") {}
    explicit HttpRequestException(std::string message, std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner), "An error occurred while sending the request.") {}
    HttpRequestException(std::string message, std::exception_ptr inner, std::optional<HttpStatusCode> statusCode)
        : Exception(std::move(message), std::move(inner), "An error occurred while sending the request."),
          m_statusCode(statusCode) {}
    const char* TypeName() const noexcept override { return "HttpRequestException"; }
    std::string FullTypeName() const override { return "System.Net.Http.HttpRequestException"; }
    const std::optional<HttpStatusCode>& StatusCode() const noexcept { return m_statusCode; }

private:
    std::optional<HttpStatusCode> m_statusCode;
};

class HttpMessageHandler : public IDisposable {
public:
    virtual Task<std::shared_ptr<HttpResponseMessage>> SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                 CancellationToken cancellationToken) = 0;
    void Dispose() override {}
};

// A handler that passes requests to an inner one; subclasses override
// SendAsync to act before and after. Disposing it disposes the inner handler.
class DelegatingHandler : public HttpMessageHandler {
public:
    DelegatingHandler() = default;
    explicit DelegatingHandler(std::shared_ptr<HttpMessageHandler> innerHandler)
        : m_innerHandler(std::move(innerHandler)) {}

    const std::shared_ptr<HttpMessageHandler>& InnerHandler() const noexcept { return m_innerHandler; }
    // Set once, before the first request.
    void SetInnerHandler(std::shared_ptr<HttpMessageHandler> innerHandler) { m_innerHandler = std::move(innerHandler); }

    // Passes the request on; InvalidOperationException when there is no inner handler.
    Task<std::shared_ptr<HttpResponseMessage>> SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                                         CancellationToken cancellationToken) override;
    void Dispose() override;

private:
    std::shared_ptr<HttpMessageHandler> m_innerHandler;
    bool m_disposed = false;
};

}  // namespace Runtime::Net
