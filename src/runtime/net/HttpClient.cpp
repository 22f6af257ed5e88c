/*
 * Sends requests through a handler chain and reports each outcome as a task. SendAsync takes a
 * snapshot of the settings under the lock, completes the request's address and headers, and starts
 * Drive, which runs detached and ends the completion behind the returned task. Drive links the
 * caller's token, the client's dispose token and an optional time-out into one token for the
 * handler. Dispose refuses later sends and cancels those still running. Setting changes affect
 * only sends that start afterwards.
 */
#include "runtime/net/HttpClient.h"

#include <cstdint>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/NumberFormatting.h"

namespace Runtime::Net {

// The mutex guards the settings and the disposed flag. It is held for short reads and writes, not
// while a handler runs.
struct HttpClient::Shared {
    mutable std::mutex mutex;
    std::optional<Uri> baseAddress;
    TimeSpan timeout = HttpClient::DefaultTimeout();
    HttpHeaders defaultHeaders;
    std::shared_ptr<HttpMessageHandler> handler;
    bool disposeHandler = true;
    bool disposed = false;
    // Cancelled by Dispose: every send links to it.
    CancellationTokenSource pendingRequests;
};

namespace {

// Runs one send through the chain and completes `completion` with its
// outcome, telling the time-out apart from the caller's cancellation.
Task<> Drive(std::shared_ptr<HttpMessageHandler> handler, std::shared_ptr<HttpRequestMessage> request,
             CancellationToken callerToken, CancellationToken disposeToken, TimeSpan timeout,
             TaskCompletionSource<ResponsePtr> completion) {
    // In flight until the send has ended, its handlers' retries and waits included, when it has a
    // time-out: one without could wait for good.
    std::optional<RequestInFlight> inFlight;
    if (timeout != HttpClient::InfiniteTimeout()) inFlight.emplace();
    // Whatever happens, `completion` ends: its awaiters must never wait forever.
    try {
        std::optional<CancellationTokenSource> timeoutSource;
        // Kept as separate tokens as well as linked, because the linked one alone cannot tell
        // which source cancelled the send.
        std::vector<CancellationToken> tokens{callerToken, disposeToken};
        if (timeout != HttpClient::InfiniteTimeout()) {
            // Wall clock: the time-out must run out even while the main
            // thread blocks on this request and the engine clock stands still.
            timeoutSource.emplace();
            timeoutSource->CancelAfterRealTime(timeout);
            tokens.push_back(timeoutSource->Token());
        }
        CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(tokens);
        const CancellationToken linkedToken = linked.Token();

        ResponsePtr response;
        std::exception_ptr error;
        std::optional<CancellationToken> canceledWith;
        // The failure is only recorded here, so that success and failure share the same clean-up
        // before the outcome is decided.
        try {
            Task<ResponsePtr> sending = handler->SendAsync(request, linkedToken);
            response = co_await sending;
        } catch (const OperationCanceledException& canceled) {
            canceledWith = canceled.CancellationToken();
            error = std::current_exception();
        } catch (...) {
            error = std::current_exception();
        }
        // Read before the source is disposed. It may be true even though a response arrived; the
        // response still wins, as errors are looked at second.
        const bool timedOut = timeoutSource && timeoutSource->IsCancellationRequested();
        linked.Dispose();
        if (timeoutSource) timeoutSource->Dispose();

        if (!error) {
            // The outer catch turns this into the failure of the completion.
            if (!response) throw InvalidOperationException("Handler did not return a response message.");
            // A request message already set by a handler is kept.
            if (!response->RequestMessage()) response->SetRequestMessage(request);
            completion.TrySetResult(std::move(response));
        } else if (!canceledWith) {
            // A failure that is not a cancellation passes through unchanged, even if the time-out
            // has run out meanwhile.
            completion.TrySetException(error);
        } else if (callerToken.IsCancellationRequested()) {
            // Asked before the time-out: when both have fired, the caller sees its own
            // cancellation and its own token.
            completion.TrySetCanceled(callerToken);
        } else if (timedOut) {
            const std::string seconds = Runtime::ToString(timeout.TotalSeconds());
            // Ends as a failure whose TaskCanceledException holds a TimeoutException, so a caller
            // can tell it from a plain cancellation.
            completion.TrySetException(std::make_exception_ptr(TaskCanceledException(
                "The request was canceled due to the configured HttpClient.Timeout of " + seconds +
                    " seconds elapsing.",
                std::make_exception_ptr(TimeoutException("The operation was canceled.")), linkedToken)));
        } else {
            // Neither the caller nor the time-out: the client was disposed or a handler cancelled
            // by itself. The token from the exception is passed on.
            completion.TrySetCanceled(*canceledWith);
        }
    } catch (...) {
        completion.TrySetException(std::current_exception());
    }
}

}  // namespace

HttpClient::HttpClient() : HttpClient(std::make_shared<HttpTransport>(), true) {}

HttpClient::HttpClient(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler)
    : m_shared(std::make_shared<Shared>()) {
    if (!handler) throw ArgumentNullException("handler");
    m_shared->handler = std::move(handler);
    m_shared->disposeHandler = disposeHandler;
}

HttpClient::~HttpClient() { Dispose(); }

std::optional<Uri> HttpClient::BaseAddress() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->baseAddress;
}

void HttpClient::SetBaseAddress(std::optional<Uri> baseAddress) {
    // SendAsync resolves relative request addresses against this one, so it must be absolute
    // itself. An empty optional clears it.
    if (baseAddress && !baseAddress->IsAbsoluteUri())
        throw ArgumentException("The base address must be an absolute URI.", "value");
    std::lock_guard lock(m_shared->mutex);
    m_shared->baseAddress = std::move(baseAddress);
}

TimeSpan HttpClient::Timeout() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->timeout;
}

void HttpClient::SetTimeout(TimeSpan timeout) {
    // Widened to 64 bits before multiplying. The limit is 2147483647 milliseconds, nearly 25 days.
    constexpr int64_t maxTicks = int64_t{std::numeric_limits<int32_t>::max()} * TimeSpan::TicksPerMillisecond;
    // The infinite value is let through before the range test; zero and negative times are
    // refused.
    if (timeout != InfiniteTimeout() && (timeout <= TimeSpan::Zero() || timeout.Ticks() > maxTicks))
        throw ArgumentOutOfRangeException("value");
    std::lock_guard lock(m_shared->mutex);
    m_shared->timeout = timeout;
}

HttpHeaders HttpClient::DefaultRequestHeaders() const {
    std::lock_guard lock(m_shared->mutex);
    // Returns a copy: editing it does not change the client.
    return m_shared->defaultHeaders;
}

void HttpClient::AddDefaultRequestHeader(std::string_view name, std::string_view value) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->defaultHeaders.Add(name, value);
}

void HttpClient::SetDefaultRequestHeader(std::string_view name, const std::vector<std::string>& values) {
    // Checked before anything is removed, so a refused value leaves the header as it was.
    HttpHeaders::CheckName(name);
    for (const std::string& value : values) HttpHeaders::CheckValue(value);
    std::lock_guard lock(m_shared->mutex);
    // Removal and addition share one lock, so no send can take its snapshot while the header is
    // missing.
    m_shared->defaultHeaders.Remove(name);
    m_shared->defaultHeaders.Add(name, values);
}

bool HttpClient::RemoveDefaultRequestHeader(std::string_view name) {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->defaultHeaders.Remove(name);
}

Task<ResponsePtr> HttpClient::SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                        CancellationToken cancellationToken) {
    std::shared_ptr<HttpMessageHandler> handler;
    CancellationToken disposeToken;
    TimeSpan timeout;
    // Errors found before sending come back as a failed task and are not thrown at the caller.
    try {
        if (!request) throw ArgumentNullException("request");
        std::optional<Uri> baseAddress;
        HttpHeaders defaultHeaders;
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->disposed) throw ObjectDisposedException("System.Net.Http.HttpClient");
            baseAddress = m_shared->baseAddress;
            defaultHeaders = m_shared->defaultHeaders;
            timeout = m_shared->timeout;
            handler = m_shared->handler;
            disposeToken = m_shared->pendingRequests.Token();
        }
        // The atomic exchange lets just one of two concurrent sends pass. It comes after the
        // disposed check, so a disposed client does not mark the request; a failure further down
        // leaves it marked.
        if (request->m_sent.exchange(true))
            throw InvalidOperationException(
                "The request message was already sent. Cannot send the same request message multiple times.");

        const std::optional<Uri>& address = request->RequestUri();
        if (!address || !address->IsAbsoluteUri()) {
            if (!baseAddress)
                throw InvalidOperationException(
                    "An invalid request URI was provided. Either the request URI must be an absolute URI or "
                    "BaseAddress must be set.");
            // A relative address is combined with the base; a request without an address goes to
            // the base itself.
            request->SetRequestUri(address ? Uri(*baseAddress, *address) : *baseAddress);
        }
        for (const HttpHeaders::Entry& entry : defaultHeaders) {
            // A header the request already has wins as a whole: default values are not merged into
            // it.
            if (!request->Headers().Contains(entry.Name)) request->Headers().Add(entry.Name, entry.Values);
        }
    } catch (...) {
        return FromException<ResponsePtr>(std::current_exception());
    }

    TaskCompletionSource<ResponsePtr> completion;
    // Drive takes its arguments by value, so its coroutine owns the handler and the request after
    // this call returns, even if the client is destroyed first.
    Forget(Drive(std::move(handler), std::move(request), std::move(cancellationToken), std::move(disposeToken), timeout,
                 completion));
    return completion.Task();
}

void HttpClient::Dispose() {
    std::shared_ptr<HttpMessageHandler> handler;
    {
        std::lock_guard lock(m_shared->mutex);
        // A second call does nothing, so the destructor may follow an explicit Dispose.
        if (m_shared->disposed) return;
        m_shared->disposed = true;
        // Stays null when the handler belongs to someone else, and is then not disposed below.
        if (m_shared->disposeHandler) handler = m_shared->handler;
    }
    // Cancelled after the lock is released, because code that reacts to it may call this client
    // again and the mutex is not recursive. Running sends are cancelled before their handler is
    // disposed.
    m_shared->pendingRequests.Cancel();
    if (handler) handler->Dispose();
}

}  // namespace Runtime::Net
