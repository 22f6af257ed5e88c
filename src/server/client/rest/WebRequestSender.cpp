/*
 * Sends one web request, repeats it while the rules allow, and gives the last attempt to a sink.
 * SendWithRetries leaves in the context the request whose answer counts; SendRoutine then lets the
 * sink read it and reports the end. Each retry is a new request from the factory with newly
 * fetched headers, sent after a backoff delay. The circuit breaker, the cached retry limit and the
 * timeout handler belong to the sender, so sends that overlap share them. WebResponseHandler turns
 * error answers into a DetailedErrorResponse and picks a code itself when the body cannot be read.
 */
#include "server/client/rest/WebRequestSender.h"

#include <cctype>
#include <cmath>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/DateTimeProvider.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/net/Uri.h"
#include "runtime/text/Format.h"
#include "server/client/http/GameServerTransferLimits.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/IHttpHeaderProvider.h"

namespace Brask::Tezra::Online {

namespace {

constexpr const char* ContentTypeHeader = "Content-Type";

}  // namespace

// Either callback may be empty; the sender tests both before it calls them.
std::shared_ptr<WebRequestContext> WebRequestContextFactory::Create(
    std::shared_ptr<Engine::WebRequest> request, HttpRequestHandleFlags flags,
    WebRequestContext::StartedCallback onRequestStarted, WebRequestContext::EndedCallback onRequestEnded) const {
    auto context = std::make_shared<WebRequestContext>();
    context->Flags = flags;
    context->WebRequest = std::move(request);
    context->OnRequestStarted = std::move(onRequestStarted);
    context->OnRequestEnded = std::move(onRequestEnded);
    return context;
}

StagebindWebRequestFactory::StagebindWebRequestFactory(std::shared_ptr<IHttpHeaderProvider> headerProvider,
                                                       std::shared_ptr<IHttpTimeoutHandler> timeoutHandler)
    : m_headerProvider(std::move(headerProvider)), m_timeoutHandler(std::move(timeoutHandler)) {}

// Url and method are taken by value because the coroutine suspends for the headers, and references
// to the caller's strings could be gone by then. If the headers cannot be had, the task fails and
// no request is made.
Runtime::Task<std::shared_ptr<Engine::WebRequest>> StagebindWebRequestFactory::CreateAsync(std::string url,
                                                                                           std::string method) {
    HttpHeaderSet headers = co_await m_headerProvider->GetHeadersAsync();
    auto request = Engine::WebRequest::Create(std::move(url), method);
    // The fraction is cut off, not rounded: 12.9 seconds become 12, and anything below one second
    // becomes 0.
    request->SetTimeout(static_cast<int32_t>(std::trunc(m_timeoutHandler->GetGameServerTimeout().TotalSeconds())));
    request->SetTransferLimits(GameServerTransferLimits::Limits());
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    // Set after the provider's headers. The comparison is case-sensitive and lists three methods,
    // so a DELETE gets no content type here.
    if (method == "POST" || method == "PUT" || method == "GET")
        request->SetRequestHeader(ContentTypeHeader, "application/json");
    co_return request;
}

// Copies the address, the method, the body and the body's content type. Other headers come anew
// from the provider, so one that was set by hand on the first request is not carried over.
Runtime::Task<std::shared_ptr<Engine::WebRequest>> StagebindWebRequestFactory::CreateAsync(
    std::shared_ptr<Engine::WebRequest> request) {
    auto clone = co_await CreateAsync(request->Url(), request->Method());
    if (request->UploadData()) {
        clone->SetUploadData(*request->UploadData());
        // A body keeps the type it was sent with (a form post is no JSON).
        if (auto contentType = request->GetRequestHeader(ContentTypeHeader))
            clone->SetRequestHeader(ContentTypeHeader, *contentType);
    }
    co_return clone;
}

DetailedErrorResponse WebResponseHandler::ReadProtocolError(const Engine::WebRequest& request) {
    return ReadErrorBody(request.DownloadedText(), request.ResponseCode());
}

// A body that reads as an error record wins whatever the status is. Otherwise the status decides:
// an HTML page with 503 gives ServerMaintenance, the same page with 502 gives ServerUnreachable.
// An empty body gives ServerUnreachable even with 503, as it is tested first.
DetailedErrorResponse WebResponseHandler::ReadErrorBody(const std::string& text, int64_t status) {
    DetailedErrorResponse error;
    if (text.empty()) {
        error.errorCode = ErrorCode::ServerUnreachable;
        return error;
    }
    const ErrorCode unreadable = status == 503 ? ErrorCode::ServerMaintenance : ErrorCode::ServerUnreachable;
    // A JSON null is no error record: reading it would make up a record of defaults.
    if (Trimmed(text) == "null") {
        error.errorCode = unreadable;
        return error;
    }
    try {
        return ::Online::Json::JsonHelper::DeserializeObject<DetailedErrorResponse>(text);
    } catch (const std::exception&) {
        error.errorCode = unreadable;
        return error;
    }
}

DetailedErrorResponse WebResponseHandler::ConnectionError() {
    DetailedErrorResponse error;
    error.errorCode = ErrorCode::ServerUnreachable;
    return error;
}

DetailedErrorResponse WebResponseHandler::BadResponse(std::string message) {
    DetailedErrorResponse error;
    error.errorCode = ErrorCode::BadResponse;
    error.message = std::move(message);
    return error;
}

// The result is a view into the caller's text and must not outlive it. The casts to unsigned char
// are needed because std::isspace is undefined for negative values, which bytes outside ASCII can
// have as plain char.
std::string_view WebResponseHandler::Trimmed(std::string_view text) noexcept {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

// Ignores case and outer white space, so " True\n" is true. Anything else, "1" and the empty text
// included, throws, and the message quotes the text untrimmed.
bool WebResponseHandler::ParseBoolean(const std::string& text) {
    std::string lower;
    for (char c : Trimmed(text)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw Runtime::FormatException("String '" + text + "' was not recognized as a valid Boolean.");
}

// Whole paths with the leading "/game", since ShouldRetry compares them for equality; a longer
// path that starts with one of these is still retried.
const std::vector<std::string>& WebRequestSender::NoRetriesPaths() {
    static const std::vector<std::string> paths = {"/game/2/profile/login", "/game/6/sessions/startup",
                                                   "/game/6/sessions/refresh"};
    return paths;
}

WebRequestSender::WebRequestSender(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                                   std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> httpLogger,
                                   std::shared_ptr<IHttpTimeoutHandler> timeoutHandler,
                                   std::shared_ptr<StagebindWebRequestFactory> requestFactory)
    : WebRequestSender(std::move(configurationProvider), std::move(httpLogger), std::move(timeoutHandler),
                       std::move(requestFactory), nullptr, nullptr) {}

// A null clock or backoff calculator selects the default one, which is what the shorter
// constructor relies on. The configuration provider is copied and not moved, because the circuit
// breaker's initializer reads it too.
WebRequestSender::WebRequestSender(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                                   std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> httpLogger,
                                   std::shared_ptr<IHttpTimeoutHandler> timeoutHandler,
                                   std::shared_ptr<StagebindWebRequestFactory> requestFactory,
                                   std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                                   std::shared_ptr<Frameworks::Net::Http::ExponentialBackoffCalculator> backoff)
    : m_configurationProvider(configurationProvider),
      m_circuitBreaker(
          dateTimeProvider ? std::move(dateTimeProvider) : std::make_shared<Commons::System::DateTimeProvider>(),
          configurationProvider),
      m_exponentialBackoffCalculator(backoff ? std::move(backoff)
                                             : std::make_shared<Frameworks::Net::Http::ExponentialBackoffCalculator>()),
      m_httpLogger(std::move(httpLogger)),
      m_httpTimeoutHandler(std::move(timeoutHandler)),
      m_requestFactory(std::move(requestFactory)) {}

// Read from the configuration once and then kept, so a later change of the configuration does not
// alter the limit of this sender.
int32_t WebRequestSender::MaxRetries() const {
    if (!m_maxRetries) m_maxRetries = m_configurationProvider->GetConfiguration().MaxRetries;
    return *m_maxRetries;
}

// The count is of failed attempts so far, the latest included. With a limit of 3, failures 1 and 2
// may be followed by another attempt and failure 3 may not, so the limit covers the first attempt
// too. A 503 is not retried, whatever the count.
bool WebRequestSender::ShouldRetry(int32_t retryCount, const Engine::WebRequest& request) const {
    if (request.Result() == Engine::WebRequestResult::Success) return false;
    if (retryCount >= MaxRetries()) return false;
    try {
        const Runtime::Net::Uri uri(request.Url());
        for (const std::string& path : NoRetriesPaths())
            if (uri.AbsolutePath() == path) return false;
    } catch (const Runtime::Net::UriFormatException&) {
        // Not an absolute address: no path to compare.
    }
    return request.ResponseCode() != 503;
}

Engine::Routine WebRequestSender::Send(std::shared_ptr<WebRequestContext> context,
                                       std::shared_ptr<IWebResponseSink> sink) {
    // The routine holds a shared pointer to the sender, so the sender lives until the routine ends
    // even if its owner lets go. This needs a sender owned by a shared_ptr; otherwise
    // shared_from_this throws.
    return SendRoutine(shared_from_this(), std::move(context), std::move(sink));
}

Engine::Routine WebRequestSender::SendRoutine(std::shared_ptr<WebRequestSender> self,
                                              std::shared_ptr<WebRequestContext> context,
                                              std::shared_ptr<IWebResponseSink> sink) {
    co_yield SendWithRetries(self, context);
    // Runs once, after the last attempt, so the sink does not see failures that a retry made good.
    // The error it returns, if there is one, goes on to OnRequestEnded.
    const std::optional<DetailedErrorResponse> error = sink->Complete(*context);
    if (context->OnRequestEnded) context->OnRequestEnded(*context, error);
}

Engine::Routine WebRequestSender::SendWithRetries(std::shared_ptr<WebRequestSender> self,
                                                  std::shared_ptr<WebRequestContext> context) {
    // The result is dropped on purpose: the call fills the cached limit before the first request
    // goes out.
    self->MaxRetries();
    // The handler counts the last request as failed from the start; the success branch below is
    // the one place here that reports otherwise.
    self->m_httpTimeoutHandler->ReportLastRequestFailed();
    int32_t retryCount = 0;
    while (true) {
        // Held here because the context is switched to the clone further down, and the failed
        // request may have to be put back.
        std::shared_ptr<Engine::WebRequest> request = context->WebRequest;
        // The request line is written before the send: a fast answer would otherwise find the
        // request done and write its response line twice instead.
        self->m_httpLogger->Log(*request, Runtime::Format("retries: {0}", retryCount));
        auto operation = request->SendWebRequest();
        // Called for the first attempt only, so a request that takes three attempts is reported as
        // started once and ended once.
        if (retryCount == 0 && context->OnRequestStarted) context->OnRequestStarted(*context);
        co_yield operation;
        self->m_httpLogger->Log(*request, std::string());

        if (request->Result() == Engine::WebRequestResult::Success) {
            self->m_httpTimeoutHandler->ReportLastRequestSucceeded();
            break;
        }
        ++retryCount;
        self->m_circuitBreaker.HandleResponse(*request);
        // The breaker's check opens or resets the breaker, so it runs for every failed request,
        // one sent once included.
        const bool breaks = self->m_circuitBreaker.ShouldBreak();
        // The count is already raised, so the first failure is tested as 1. The last condition can
        // stop the sending at the second failure even when the limit would allow more.
        if (breaks || Runtime::EnumHasFlag(context->Flags, HttpRequestHandleFlags::SendOnce) ||
            !self->ShouldRetry(retryCount, *request) ||
            (retryCount == 2 && self->m_httpTimeoutHandler->LastRequestFailed()))
            break;

        auto cloneTask = self->m_requestFactory->CreateAsync(request);
        // The predicate captures the task by copy, so it does not depend on this routine's local
        // variable.
        auto cloned = std::make_shared<Engine::WaitUntil>([cloneTask] { return cloneTask.IsCompleted(); });
        co_yield cloned;
        // Without a clone (its headers could not be had) the failed attempt is the answer.
        if (!cloneTask.IsCompletedSuccessfully()) break;
        std::shared_ptr<Engine::WebRequest> clone = cloneTask.Result();
        // Set only once the clone exists, so the break above leaves the failed request in the
        // context.
        context->WebRequest = clone;

        const double delay = self->m_exponentialBackoffCalculator->CalculateDelay(retryCount).TotalSeconds();
        co_yield Engine::WaitForSeconds(static_cast<float>(delay));
        // Asked again after the wait, now for the clone, which has not been sent. On a refusal the
        // failed request goes back into the context, as the sink would otherwise read a request
        // without an answer.
        if (!self->ShouldRetry(retryCount, *clone)) {
            context->WebRequest = request;
            break;
        }
    }
    // Judges the request the context ended up with, after any exit from the loop. A success on a
    // later attempt resets the breaker just as one on the first does.
    if (context->WebRequest->Result() == Engine::WebRequestResult::Success) self->m_circuitBreaker.Reset();
    else self->m_httpTimeoutHandler->ReportLastRequestFailed();
}

}  // namespace Brask::Tezra::Online
