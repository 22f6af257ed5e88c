/*
 * Turns a built request into one message for an HTTP handler, and what comes back into a result
 * that can be polled or awaited. SendWebRequest parses the address, builds the message, arms the
 * time-out and starts the coroutine State::Run, which awaits the handler and stores body, header
 * fields and status. Refused addresses or headers, Abort and Run all report through Finish, which
 * keeps the first outcome and drops later ones. The request's own setters throw once m_sent is
 * set, so a message under way cannot drift from its settings. The handler is process-wide state
 * behind a mutex.
 */
#include "engine/net/WebRequest.h"

#include <optional>

#include <exception>
#include <mutex>

#include "runtime/Exception.h"
#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/net/Uri.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/StringUtil.h"
#include "runtime/time/TimeSpan.h"

namespace Engine {

namespace {

bool SameName(const std::string& a, const std::string& b) { return Runtime::EqualsOrdinalIgnoreCase(a, b); }

// Decides whether a field goes on the body or on the message: "content-type" matches, while
// "Content" with its seven characters does not.
bool IsContentHeader(const std::string& name) { return name.size() >= 8 && SameName(name.substr(0, 8), "Content-"); }

std::mutex& TransportMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Runtime::Net::HttpMessageHandler>& OverriddenTransport() {
    static std::shared_ptr<Runtime::Net::HttpMessageHandler> transport;
    return transport;
}

// Returns a copy of the pointer taken under the lock, so a request keeps its handler alive even
// when SetTransport swaps it meanwhile.
std::shared_ptr<Runtime::Net::HttpMessageHandler> CurrentTransport() {
    std::lock_guard lock(TransportMutex());
    if (OverriddenTransport()) return OverriddenTransport();
    // Kept for the whole process: the transport's thread must not be stopped by static destruction.
    static auto* shared =
        new std::shared_ptr<Runtime::Net::HttpMessageHandler>(std::make_shared<Runtime::Net::HttpTransport>());
    return *shared;
}

}  // namespace

struct WebRequest::State {
    Runtime::TaskCompletionSource<void> done;
    // Shared by the time-out and Abort, so a cancellation by itself does not tell which of them
    // caused it.
    Runtime::CancellationTokenSource cancellation;
    // Set by Abort before it cancels; Run reads it to choose between the abort and the time-out
    // text.
    bool aborted = false;
    Runtime::Task<void> transfer;

    // The parameters are taken by value because a coroutine outlives the call that starts it: the
    // copies in its frame keep the request and handler alive after the caller has let go of them.
    static Runtime::Task<void> Run(std::shared_ptr<WebRequest> request,
                                   std::shared_ptr<Runtime::Net::HttpMessageHandler> transport,
                                   std::shared_ptr<Runtime::Net::HttpRequestMessage> message,
                                   Runtime::CancellationToken token);
};

bool WebRequestAsyncOperation::KeepWaiting() { return !m_request->IsDone(); }

bool WebRequestAsyncOperation::IsDone() const { return m_request->IsDone(); }

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    return std::make_shared<WebRequest>(std::move(url), std::move(method));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create(std::move(url), "GET"); }

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return Create(std::move(url), "HEAD"); }

// The state is made here rather than on sending, so Completion() can be awaited before the request
// starts.
WebRequest::WebRequest(std::string url, std::string method)
    : m_url(std::move(url)), m_method(std::move(method)), m_state(std::make_shared<State>()) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(const std::string& name, std::string value) {
    if (m_sent) throw Runtime::InvalidOperationException("The request was already sent.");
    for (Header& header : m_requestHeaders) {
        if (SameName(header.Name, name)) {
            // Only the value changes; the field keeps its place and first spelling. Setting
            // "content-type" after "Content-Type" leaves one entry named "Content-Type".
            header.Value = std::move(value);
            return;
        }
    }
    m_requestHeaders.push_back({name, std::move(value)});
}

std::optional<std::string> WebRequest::GetRequestHeader(const std::string& name) const {
    for (const Header& header : m_requestHeaders) {
        if (SameName(header.Name, name)) return header.Value;
    }
    return std::nullopt;
}

void WebRequest::SetTimeout(int32_t seconds) {
    if (m_sent) throw Runtime::InvalidOperationException("The request was already sent.");
    m_timeoutSeconds = seconds;
}

void WebRequest::SetTransferLimits(Runtime::Net::HttpTransferLimits limits) {
    if (m_sent) throw Runtime::InvalidOperationException("The request was already sent.");
    m_transferLimits = limits;
}

void WebRequest::SetUploadData(std::vector<uint8_t> bytes) {
    if (m_sent) throw Runtime::InvalidOperationException("The request was already sent.");
    m_uploadData = std::move(bytes);
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    for (const Header& header : m_responseHeaders) {
        if (SameName(header.Name, name)) return header.Value;
    }
    return std::nullopt;
}

Runtime::Task<void> WebRequest::Completion() const { return m_state->done.Task(); }

void WebRequest::SetTransport(std::shared_ptr<Runtime::Net::HttpMessageHandler> transport) {
    std::lock_guard lock(TransportMutex());
    // Affects requests sent from now on; those already started hold their own pointer to the
    // earlier handler.
    OverriddenTransport() = std::move(transport);
}

// The first caller wins. A late answer after Abort, or a cancellation that arrives after the
// result, finds IsDone() true and changes nothing.
void WebRequest::Finish(WebRequestResult result, int64_t code, std::string error) {
    if (IsDone()) return;
    m_result = result;
    m_responseCode = code;
    m_error = std::move(error);
    // Last on purpose: code that wakes on Completion() must already see the result, status and
    // error text.
    m_state->done.TrySetResult();
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (m_sent) throw Runtime::InvalidOperationException("The request was already sent.");
    // Set before anything can fail, so a request with a bad address is used up too and a second
    // send throws.
    m_sent = true;
    // shared_from_this needs a shared_ptr owner, so requests have to come from Create, Get or
    // Head; one built on the stack would throw here.
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());

    std::optional<Runtime::Net::Uri> uri;
    try {
        uri.emplace(m_url);
    } catch (const Runtime::Net::UriFormatException&) {
    }
    // An address that did not parse leaves uri empty and shares the error path of an unsupported
    // scheme. The operation returned is already done, so yielding it does not wait.
    if (!uri || (uri->Scheme() != "http" && uri->Scheme() != "https")) {
        Finish(WebRequestResult::ConnectionError, 0, "Cannot connect to destination host");
        return operation;
    }

    std::shared_ptr<Runtime::Net::HttpRequestMessage> message;
    try {
        message = std::make_shared<Runtime::Net::HttpRequestMessage>(Runtime::Net::HttpMethod(m_method), *uri);
        message->SetTransferLimits(m_transferLimits);
        if (m_uploadData) message->SetContent(std::make_shared<Runtime::Net::HttpContent>(*m_uploadData));
        for (const Header& header : m_requestHeaders) {
            if (IsContentHeader(header.Name)) {
                // A content field needs a content object to sit on, so a request without a body
                // gets an empty one.
                if (!message->Content()) message->SetContent(std::make_shared<Runtime::Net::HttpContent>());
                // Removing first makes the caller's value replace one the content may already
                // carry, instead of standing beside it.
                message->Content()->Headers().Remove(header.Name);
                message->Content()->Headers().Add(header.Name, header.Value);
            } else {
                message->Headers().Add(header.Name, header.Value);
            }
        }
    } catch (const std::exception& error) {
        // A method or header the protocol does not allow: nothing was sent.
        Finish(WebRequestResult::ConnectionError, 0, error.what());
        return operation;
    }

    // Armed only after the message was built, so the seconds cover the transfer and not the
    // preparation.
    if (m_timeoutSeconds > 0) {
        m_state->cancellation.CancelAfterRealTime(Runtime::TimeSpan::FromSeconds(m_timeoutSeconds));
    }
    m_state->transfer =
        State::Run(shared_from_this(), CurrentTransport(), std::move(message), m_state->cancellation.Token());
    return operation;
}

void WebRequest::Abort() {
    if (IsDone()) return;
    // The flag goes up before Cancel, so Run reports an abort even if the cancellation resumes it
    // at once.
    m_state->aborted = true;
    m_state->cancellation.Cancel();
    Finish(WebRequestResult::ConnectionError, 0, "Request aborted");
}

Runtime::Task<void> WebRequest::State::Run(std::shared_ptr<WebRequest> request,
                                           std::shared_ptr<Runtime::Net::HttpMessageHandler> transport,
                                           std::shared_ptr<Runtime::Net::HttpRequestMessage> message,
                                           Runtime::CancellationToken token) {
    // In flight until its outcome is in, when it has a time-out: one without could wait for good,
    // and a stepped loop must not follow the wall clock for good.
    std::optional<Runtime::Net::RequestInFlight> inFlight;
    if (request->m_timeoutSeconds > 0) inFlight.emplace();
    std::shared_ptr<Runtime::Net::HttpResponseMessage> response;
    // InProgress stands for "no failure" here. The handlers only record what went wrong, and the
    // single check after them decides whether it still matters.
    WebRequestResult failure = WebRequestResult::InProgress;
    std::string error;
    try {
        response = co_await transport->SendAsync(std::move(message), token);
    } catch (const Runtime::OperationCanceledException&) {
        failure = WebRequestResult::ConnectionError;
        error = request->m_state->aborted ? "Request aborted" : "Request timeout";
    } catch (const Runtime::Net::HttpRequestException& sendError) {
        failure = WebRequestResult::ConnectionError;
        error = sendError.what();
    } catch (const std::exception& other) {
        failure = WebRequestResult::DataProcessingError;
        error = other.what();
    }
    // Abort may have finished the request during the wait. Leaving here keeps a late body and late
    // header fields out of a request its owner already considers done.
    if (request->IsDone()) co_return;
    if (failure != WebRequestResult::InProgress) {
        request->Finish(failure, 0, std::move(error));
        co_return;
    }
    if (!response) {
        request->Finish(WebRequestResult::DataProcessingError, 0, "No response was received.");
        co_return;
    }
    // Body and header fields are stored before Finish, since IsDone() turns true there and readers
    // may look at them straight away.
    request->m_downloaded = response->Content()->ReadAsByteArray();
    for (const auto& entry : response->Headers()) {
        // A field with several values becomes several entries of the same name; GetResponseHeader
        // returns the first, and message fields come before content fields.
        for (const std::string& value : entry.Values) request->m_responseHeaders.push_back({entry.Name, value});
    }
    for (const auto& entry : response->Content()->Headers()) {
        for (const std::string& value : entry.Values) request->m_responseHeaders.push_back({entry.Name, value});
    }
    const int64_t code = response->StatusCodeValue();
    // Status 404 with the reason "Not Found" gives the error "HTTP/1.1 404 Not Found"; 399 and
    // below count as success with an empty error.
    if (code >= 400) {
        request->Finish(WebRequestResult::ProtocolError, code,
                        "HTTP/1.1 " + std::to_string(code) + " " + response->ReasonPhrase());
    } else {
        request->Finish(WebRequestResult::Success, code, std::string());
    }
}

}  // namespace Engine
