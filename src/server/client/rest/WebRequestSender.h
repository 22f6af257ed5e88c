#pragma once
// The older REST stack's request pipeline over the engine's web requests.
//
// StagebindWebRequestFactory builds a request for a URL and a method: the
// game-server headers (fetched anew for every request), the current
// game-server time-out in whole seconds and, for "POST", "PUT" and "GET",
// "Content-Type" "application/json" ("DELETE" has none), and the game
// server's transfer limits (GameServerTransferLimits.h: no redirect followed,
// a bounded answer; either ends the attempt as a connection error). Its clone of a
// request for a retry has the same URL, method and body bytes, freshly
// fetched headers and the time-out of that moment; a body's own content type
// (a form post) is kept.
//
// WebRequestSender sends one request as a frame routine:
//   1. the shared timeout handler hears ReportLastRequestFailed();
//   2. the attempt is sent (OnRequestStarted before the first only) and
//      logged with "retries: N", and logged again once it is done;
//   3. a success is reported to the timeout handler and ends the loop;
//   4. a failure counts one more retry and feeds this sender's own breaker
//      (408 and 500..511 are faults); the loop ends when the breaker is open,
//      when ShouldRetry says no, or at the second retry while the timeout
//      handler counts the last request as failed (so with offline mode on a
//      request is sent at most twice);
//   5. the clone replaces the request, and after 2^n s plus 0..999 ms of game
//      time the clone is sent;
//   6. at the end a success resets the breaker and a failure is reported.
// Then WebResponseHandler turns the last request into the caller's
// HttpResponse<T>, and OnRequestEnded hears the error (or none) after that.
//
// ShouldRetry is false for a success, from MaxRetries retries on, for a 503
// and for the login and session start-up and refresh paths (exact absolute
// paths). A request with the SendOnce flag is never sent again.
//
// Every request ends in an HttpResponse<T>: a protocol error carries the
// server's own error body when it reads as one, else ServerUnreachable (16)
// (ServerMaintenance (17) for an unreadable 503 body, a JSON null
// included); a connection error is ServerUnreachable; a successful body that
// does not read as T is BadResponse (18) with the reader's message. With RawResponse the body text
// is converted to T (text, numbers, booleans) instead of read as JSON.
//
// Main thread only. Several routines of one sender may run at once; they
// share its breaker and back-off random source.

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "bootstrap/commons/async/BraskTaskCompletionSourceAdapter.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/RetryRequestHandler.h"

namespace Brask::Tezra::Commons::System {
class IDateTimeProvider;
}
namespace Brask::Tezra::Frameworks::Net::Http::Logging {
class IHttpLogger;
}

namespace Brask::Tezra::Online {

class IHttpHeaderProvider;
class IHttpTimeoutHandler;

struct WebRequestContext {
    using StartedCallback = std::function<void(WebRequestContext&)>;
    using EndedCallback = std::function<void(WebRequestContext&, const std::optional<DetailedErrorResponse>&)>;

    HttpRequestHandleFlags Flags = HttpRequestHandleFlags::Default;
    // Replaced by a fresh clone before each retry.
    std::shared_ptr<Engine::WebRequest> WebRequest;
    StartedCallback OnRequestStarted;
    EndedCallback OnRequestEnded;
};

class WebRequestContextFactory {
public:
    std::shared_ptr<WebRequestContext> Create(std::shared_ptr<Engine::WebRequest> request, HttpRequestHandleFlags flags,
                                              WebRequestContext::StartedCallback onRequestStarted,
                                              WebRequestContext::EndedCallback onRequestEnded) const;
};

class StagebindWebRequestFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<IHttpHeaderProvider>, std::shared_ptr<IHttpTimeoutHandler>>;

    StagebindWebRequestFactory(std::shared_ptr<IHttpHeaderProvider> headerProvider,
                               std::shared_ptr<IHttpTimeoutHandler> timeoutHandler);
    virtual ~StagebindWebRequestFactory() = default;

    // Fails with the header provider's error.
    Runtime::Task<std::shared_ptr<Engine::WebRequest>> CreateAsync(std::string url, std::string method);
    // The clone of `request` for a retry.
    Runtime::Task<std::shared_ptr<Engine::WebRequest>> CreateAsync(std::shared_ptr<Engine::WebRequest> request);

private:
    std::shared_ptr<IHttpHeaderProvider> m_headerProvider;
    std::shared_ptr<IHttpTimeoutHandler> m_timeoutHandler;
};

class WebResponseHandler {
public:
    // The error record of a request that ended with an HTTP error status.
    static DetailedErrorResponse ReadProtocolError(const Engine::WebRequest& request);
    // The same from an error body and its status.
    static DetailedErrorResponse ReadErrorBody(const std::string& text, int64_t status);
    static DetailedErrorResponse ConnectionError();
    static DetailedErrorResponse BadResponse(std::string message);

    template <class T>
    void HandleSuccess(const WebRequestContext& context, BraskTaskCompletionSource<HttpResponse<T>>& source) const {
        HttpResponse<T> response;
        const std::string text = context.WebRequest->DownloadedText();
        try {
            if (HasFlag(context.Flags, HttpRequestHandleFlags::RawResponse)) response.Response = ConvertRaw<T>(text);
            else response.Response = ::Online::Json::JsonHelper::DeserializeObject<T>(text);
        } catch (const Runtime::Exception& error) {
            response = HttpResponse<T>{};
            response.Error = BadResponse(error.Message());
        } catch (const std::exception& error) {
            response = HttpResponse<T>{};
            response.Error = BadResponse(error.what());
        }
        source.SetResult(std::move(response));
    }

    template <class T>
    DetailedErrorResponse HandleProtocolError(const Engine::WebRequest& request,
                                              BraskTaskCompletionSource<HttpResponse<T>>& source) const {
        return Complete(ReadProtocolError(request), source);
    }

    template <class T>
    DetailedErrorResponse HandleConnectionError(BraskTaskCompletionSource<HttpResponse<T>>& source) const {
        return Complete(ConnectionError(), source);
    }

    template <class T>
    static DetailedErrorResponse Complete(DetailedErrorResponse error,
                                          BraskTaskCompletionSource<HttpResponse<T>>& source) {
        HttpResponse<T> response;
        response.Error = error;
        source.SetResult(std::move(response));
        return error;
    }

    // The standard value conversion of a raw body: text as it is, numbers
    // and booleans parsed (white space around them and a number's sign
    // allowed; anything else in the text raises FormatException).
    template <class T>
    static T ConvertRaw(const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBoolean(text);
        } else if constexpr (std::is_arithmetic_v<T>) {
            std::string_view number = Trimmed(text);
            if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
            T value{};
            const char* end = number.data() + number.size();
            const auto [at, error] = std::from_chars(number.data(), end, value);
            if (number.empty() || error != std::errc() || at != end)
                throw Runtime::FormatException("The input string '" + text + "' was not in a correct format.");
            return value;
        } else {
            return ::Online::Json::JsonHelper::DeserializeObject<T>(text);
        }
    }

private:
    static bool HasFlag(HttpRequestHandleFlags flags, HttpRequestHandleFlags flag) noexcept {
        return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
    }
    static bool ParseBoolean(const std::string& text);
    static std::string_view Trimmed(std::string_view text) noexcept;
};

// Turns the final request of a context into the caller's HttpResponse<T>
// and completes the caller's source.
class IWebResponseSink {
public:
    virtual ~IWebResponseSink() = default;
    // Completes the result from the context's request; answers its error.
    virtual std::optional<DetailedErrorResponse> Complete(const WebRequestContext& context) = 0;
    // Completes the result with `error` (the request could not be built or sent).
    virtual void Fail(DetailedErrorResponse error) = 0;
    // The error of the completed result; none while pending or after a success.
    const std::optional<DetailedErrorResponse>& Error() const noexcept { return m_error; }

protected:
    std::optional<DetailedErrorResponse> m_error;
};

template <class T>
class WebResponseSink final : public IWebResponseSink {
public:
    explicit WebResponseSink(std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>> source)
        : m_source(std::move(source)) {}

    std::optional<DetailedErrorResponse> Complete(const WebRequestContext& context) override {
        const Engine::WebRequest& request = *context.WebRequest;
        switch (request.Result()) {
            case Engine::WebRequestResult::ProtocolError:
                m_error = m_handler.HandleProtocolError<T>(request, *m_source);
                return m_error;
            case Engine::WebRequestResult::ConnectionError:
                m_error = m_handler.HandleConnectionError<T>(*m_source);
                return m_error;
            default: {
                // The reader's failure is the caller's error, yet the transport answered.
                auto probe = std::make_shared<Probe>(m_source);
                m_handler.HandleSuccess<T>(context, *probe);
                m_error = probe->error;
                return std::nullopt;
            }
        }
    }

    void Fail(DetailedErrorResponse error) override {
        m_error = error;
        WebResponseHandler::Complete<T>(std::move(error), *m_source);
    }

private:
    // Forwards the result and keeps its error.
    class Probe final : public BraskTaskCompletionSource<HttpResponse<T>> {
    public:
        explicit Probe(std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>> target)
            : m_target(std::move(target)) {}
        void SetResult(HttpResponse<T> result) override {
            error = result.Error;
            m_target->SetResult(std::move(result));
        }
        std::optional<DetailedErrorResponse> error;

    private:
        std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>> m_target;
    };

    std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>> m_source;
    WebResponseHandler m_handler;
};

class WebRequestSender : public std::enable_shared_from_this<WebRequestSender> {
public:
    using HttpConfigurationProvider = Frameworks::Net::Http::HttpConfigurationProvider;
    using Dependencies = std::tuple<std::shared_ptr<HttpConfigurationProvider>,
                                    std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger>,
                                    std::shared_ptr<IHttpTimeoutHandler>, std::shared_ptr<StagebindWebRequestFactory>>;

    static const std::vector<std::string>& NoRetriesPaths();

    WebRequestSender(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                     std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> httpLogger,
                     std::shared_ptr<IHttpTimeoutHandler> timeoutHandler,
                     std::shared_ptr<StagebindWebRequestFactory> requestFactory);
    // Null date-time provider or back-off: the device clock and a time-seeded source.
    WebRequestSender(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                     std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> httpLogger,
                     std::shared_ptr<IHttpTimeoutHandler> timeoutHandler,
                     std::shared_ptr<StagebindWebRequestFactory> requestFactory,
                     std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                     std::shared_ptr<Frameworks::Net::Http::ExponentialBackoffCalculator> backoff);
    virtual ~WebRequestSender() = default;

    // The routine of one request; the sender must be owned by a shared_ptr.
    Engine::Routine Send(std::shared_ptr<WebRequestContext> context, std::shared_ptr<IWebResponseSink> sink);
    template <class T>
    Engine::Routine Send(std::shared_ptr<WebRequestContext> context,
                         std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>> source) {
        return Send(std::move(context), std::make_shared<WebResponseSink<T>>(std::move(source)));
    }
    template <class T>
    Engine::Routine Send(std::shared_ptr<WebRequestContext> context,
                         Runtime::TaskCompletionSource<HttpResponse<T>> source) {
        return Send<T>(std::move(context),
                       std::shared_ptr<BraskTaskCompletionSource<HttpResponse<T>>>(
                           std::make_shared<Commons::Async::BraskTaskCompletionSourceAdapter<HttpResponse<T>>>(
                               std::move(source))));
    }

    bool ShouldRetry(int32_t retryCount, const Engine::WebRequest& request) const;
    Frameworks::Net::Http::CircuitBreaker& Breaker() noexcept { return m_circuitBreaker; }
    // Read once, at the first request (the master configuration is not there when the sender is made).
    int32_t MaxRetries() const;

private:
    static Engine::Routine SendRoutine(std::shared_ptr<WebRequestSender> self,
                                       std::shared_ptr<WebRequestContext> context,
                                       std::shared_ptr<IWebResponseSink> sink);
    static Engine::Routine SendWithRetries(std::shared_ptr<WebRequestSender> self,
                                           std::shared_ptr<WebRequestContext> context);

    std::shared_ptr<HttpConfigurationProvider> m_configurationProvider;
    mutable std::optional<int32_t> m_maxRetries;
    Frameworks::Net::Http::CircuitBreaker m_circuitBreaker;
    std::shared_ptr<Frameworks::Net::Http::ExponentialBackoffCalculator> m_exponentialBackoffCalculator;
    std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> m_httpLogger;
    std::shared_ptr<IHttpTimeoutHandler> m_httpTimeoutHandler;
    std::shared_ptr<StagebindWebRequestFactory> m_requestFactory;
};

}  // namespace Brask::Tezra::Online
