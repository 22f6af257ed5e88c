#pragma once
// The outermost handler of the gateway stack: every attempt gets its own
// time-out, a failed or timed-out attempt becomes a response, failed attempts
// are retried after an exponential back-off with jitter, an open circuit
// breaker stops the retries, and the outcome of each request goes to the
// shared timeout handler.
//
// One request, with the HttpConfiguration read once at its start:
//   1. attempt: the same request goes to the inner handler under a token that
//      runs out after GetGameServerTimeout() (30 s, or 5 s when the previous
//      request failed) or with the caller's token; any error of the attempt
//      (time-out, cancellation, transport, inner handler) becomes status 408;
//   2. a valid answer (200..299, or 503 while UseMaintenanceMode is on) resets
//      the breaker, is reported as succeeded and is returned;
//   3. a fault (408, 500..511) is counted; when the breaker is open, the
//      request ends here; it also ends after the second attempt when the
//      previous request had failed;
//   4. wait 2^n s plus 0..999 ms (n = attempts so far - 1); the caller's
//      cancellation during the wait ends the request cancelled
//      (TaskCanceledException) without a report;
//   5. after MaxRetries attempts (the wait after the last included) the last
//      failed response is returned and reported as failed; else back to 1.
// Every invalid status is retried (400, 404 and 429 too); only 408 and
// 500..511 count towards the breaker. With the defaults, a request whose attempts all
// fail takes 3 x 30 s of attempts and 7.0 to 9.997 s of waits.
//
// Clocks: attempt time-outs and waits run on the injected delay scheduler
// (the wall clock by default, so they run out while a blocking caller holds
// the main thread); the breaker reads the injected date-time provider.
//
// CircuitBreaker: counts faults across requests; with FaultsBeforeBreak 5
// the sixth consecutive fault opens it. While open (BreakDuration, 30 s, from
// the moment it opened) every request makes one attempt; the first check
// after that closes it. A disabled breaker never breaks but still counts. A
// negative FaultsBeforeBreak or BreakDuration in the configuration takes its
// default.
//
// Threads: any thread, several requests at once; the breaker and the random
// source are locked, the outcome flag of the timeout handler is atomic.

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>

#include "runtime/net/HttpMessageHandler.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/config/HttpConfiguration.h"

namespace Engine {
class WebRequest;
}
namespace Runtime {
class IDelayScheduler;
}
namespace Brask::Tezra::Commons::System {
class IDateTimeProvider;
}
namespace Brask::Tezra::Online {
class IHttpTimeoutHandler;
}

namespace Brask::Tezra::Frameworks::Net::Http {

class CircuitBreaker {
public:
    CircuitBreaker(std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                   std::shared_ptr<HttpConfigurationProvider> configProvider);

    // Whether a status counts as a fault: 408, or 500 to 511.
    static bool IsFault(int64_t status) noexcept { return status == 408 || (status >= 500 && status <= 511); }

    void HandleResponse(const Runtime::Net::HttpResponseMessage& response);
    void HandleResponse(const Engine::WebRequest& webRequest);
    void HandleStatusCode(int64_t status);
    bool ShouldBreak();
    void Reset();

    // The current configuration's breaker section, negative values replaced by their defaults.
    Configuration::CircuitBreakerConfiguration Configuration() const;
    int32_t ConsecutiveFaults() const;
    // The zero date-time while the breaker is not open.
    Runtime::DateTime CircuitOpenedAt() const;

private:
    std::shared_ptr<Commons::System::IDateTimeProvider> m_dateTimeProvider;
    std::shared_ptr<HttpConfigurationProvider> m_configProvider;
    mutable std::mutex m_mutex;
    int32_t m_consecutiveFaults = 0;
    Runtime::DateTime m_circuitOpenedAt;
};

class ExponentialBackoffCalculator {
public:
    // A time-seeded source.
    ExponentialBackoffCalculator();
    explicit ExponentialBackoffCalculator(uint32_t seed);

    // 2^retryCount seconds plus a uniform 0..999 ms (retryCount below 0 counts as 0, above 30 as 30).
    Runtime::TimeSpan CalculateDelay(int32_t retryCount);

private:
    std::mutex m_mutex;
    std::mt19937 m_random;
};

class RetryRequestHandler final : public Runtime::Net::DelegatingHandler {
public:
    // Over the wall clock, the device's clock and a time-seeded back-off.
    RetryRequestHandler(std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler,
                        std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                        std::shared_ptr<HttpConfigurationProvider> configurationProvider);
    // Null scheduler or provider: the defaults above.
    RetryRequestHandler(std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler,
                        std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                        std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                        std::shared_ptr<Runtime::IDelayScheduler> delayScheduler,
                        std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                        std::shared_ptr<ExponentialBackoffCalculator> backoff);

    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
        Runtime::CancellationToken cancellationToken) override;

    bool CheckForValidStatusCode(const Runtime::Net::HttpResponseMessage* response,
                                 const Online::HttpConfiguration& configuration) const;
    // Counts the response's fault, then asks the breaker.
    bool ShouldBreak(const Runtime::Net::HttpResponseMessage& response);

    CircuitBreaker& Breaker() noexcept { return m_circuitBreaker; }

private:
    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> AttemptAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request, Runtime::TimeSpan timeout,
        Runtime::CancellationToken cancellationToken);

    CircuitBreaker m_circuitBreaker;
    std::shared_ptr<ExponentialBackoffCalculator> m_exponentialBackoffCalculator;
    std::shared_ptr<HttpConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Online::IHttpTimeoutHandler> m_httpTimeoutHandler;
    std::shared_ptr<Runtime::IDelayScheduler> m_delayScheduler;
};

// Completes after `delay` on `scheduler`'s clock; cancelled (at once) with `cancellationToken`.
Runtime::Task<void> DelayOn(std::shared_ptr<Runtime::IDelayScheduler> scheduler, Runtime::TimeSpan delay,
                            Runtime::CancellationToken cancellationToken);

}  // namespace Brask::Tezra::Frameworks::Net::Http
