/*
 * Sends a request repeatedly until an acceptable answer arrives or a stop rule applies. SendAsync
 * asks the time-out handler for each attempt's limit, AttemptAsync turns a missing answer into a
 * 408, and DelayOn waits between attempts for as long as the backoff calculator says. The circuit
 * breaker counts faults across all requests of one handler, so requests running at once influence
 * one another. The final outcome goes to the time-out handler, unless an exception, such as a
 * cancelled wait, leaves the loop first.
 */
#include "server/client/http/RetryRequestHandler.h"

#include <algorithm>
#include <chrono>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/DateTimeProvider.h"
#include "engine/net/WebRequest.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpTimeoutHandler.h"

namespace Brask::Tezra::Frameworks::Net::Http {

using Runtime::Net::HttpResponseMessage;
using ResponsePtr = std::shared_ptr<HttpResponseMessage>;

CircuitBreaker::CircuitBreaker(std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                               std::shared_ptr<HttpConfigurationProvider> configProvider)
    : m_dateTimeProvider(std::move(dateTimeProvider)), m_configProvider(std::move(configProvider)) {
    if (!m_dateTimeProvider) throw Runtime::ArgumentNullException("dateTimeProvider");
    if (!m_configProvider) throw Runtime::ArgumentNullException("configProvider");
}

void CircuitBreaker::HandleResponse(const HttpResponseMessage& response) {
    HandleStatusCode(response.StatusCodeValue());
}

void CircuitBreaker::HandleResponse(const Engine::WebRequest& webRequest) {
    HandleStatusCode(webRequest.ResponseCode());
}

void CircuitBreaker::HandleStatusCode(int64_t status) {
    // Other statuses leave the count as it is; only Reset or the end of a break clears it.
    if (!IsFault(status)) return;
    std::lock_guard lock(m_mutex);
    // Stops at the maximum, because overflowing a signed integer is undefined behaviour.
    if (m_consecutiveFaults < INT32_MAX) ++m_consecutiveFaults;
}

Configuration::CircuitBreakerConfiguration CircuitBreaker::Configuration() const {
    auto configuration = m_configProvider->GetConfiguration().CircuitBreakerConfiguration;
    using Defaults = Configuration::CircuitBreakerConfiguration;
    // Only negative settings are replaced. Zero is kept and has a meaning: zero faults before a
    // break opens the circuit at the first fault.
    if (configuration.FaultsBeforeBreak < 0) configuration.FaultsBeforeBreak = Defaults::DefaultFaultsBeforeBreak;
    if (configuration.BreakDuration < Runtime::TimeSpan())
        configuration.BreakDuration = Defaults::DefaultBreakDuration();
    return configuration;
}

bool CircuitBreaker::ShouldBreak() {
    // The configuration and the clock are read before the lock is taken, so no provider code runs
    // while the mutex is held.
    const auto configuration = Configuration();
    if (!configuration.IsEnabled) return false;
    const Runtime::DateTime now = m_dateTimeProvider->Now();
    std::lock_guard lock(m_mutex);
    // The limit itself is still tolerated: with FaultsBeforeBreak at 3, the third fault returns
    // false and the fourth opens the circuit.
    if (m_consecutiveFaults <= configuration.FaultsBeforeBreak) return false;
    // Zero ticks mark a closed circuit. The opening time is set once, so further faults during the
    // break do not prolong it.
    if (m_circuitOpenedAt.Ticks() == 0) m_circuitOpenedAt = now;
    // The end is inclusive: opened at 12:00:00 with a duration of 30 s, the circuit still breaks
    // at 12:00:30 exactly.
    if (now <= m_circuitOpenedAt + configuration.BreakDuration) return true;
    // The break is over. Clearing both values means a full new run of faults is needed to open the
    // circuit again.
    m_consecutiveFaults = 0;
    m_circuitOpenedAt = Runtime::DateTime();
    return false;
}

void CircuitBreaker::Reset() {
    std::lock_guard lock(m_mutex);
    m_consecutiveFaults = 0;
    m_circuitOpenedAt = Runtime::DateTime();
}

int32_t CircuitBreaker::ConsecutiveFaults() const {
    std::lock_guard lock(m_mutex);
    return m_consecutiveFaults;
}

Runtime::DateTime CircuitBreaker::CircuitOpenedAt() const {
    std::lock_guard lock(m_mutex);
    return m_circuitOpenedAt;
}

// The seed is the low 32 bits of the steady clock's count, so that different instances tend to
// draw different jitter.
ExponentialBackoffCalculator::ExponentialBackoffCalculator()
    : ExponentialBackoffCalculator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

ExponentialBackoffCalculator::ExponentialBackoffCalculator(uint32_t seed) : m_random(seed) {}

Runtime::TimeSpan ExponentialBackoffCalculator::CalculateDelay(int32_t retryCount) {
    // A negative count is treated as 0, and the cap of 30 keeps the shift and the multiplication
    // below within 64 bits.
    const int32_t exponent = std::clamp(retryCount, 0, 30);
    int64_t jitter;
    {
        // Each draw changes the generator's state, so concurrent requests must take turns.
        std::lock_guard lock(m_mutex);
        jitter = std::uniform_int_distribution<int64_t>(0, 999)(m_random);
    }
    // Doubles from one second and adds up to 999 ms, so that clients failing together do not retry
    // together. Count 0 gives 1000 to 1999 ms, count 3 gives 8000 to 8999 ms.
    const int64_t milliseconds = (int64_t{1} << exponent) * 1000 + jitter;
    return Runtime::TimeSpan(milliseconds * Runtime::TimeSpan::TicksPerMillisecond);
}

// Waits on the given scheduler, ending early as cancelled when the token fires. Timer and
// cancellation both use a Try call on the same source, so whichever comes first decides and the
// other has no effect.
Runtime::Task<void> DelayOn(std::shared_ptr<Runtime::IDelayScheduler> scheduler, Runtime::TimeSpan delay,
                            Runtime::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    Runtime::TaskCompletionSource<void> source;
    // Held in a local so that the registration lasts until the wait below has ended.
    auto registration =
        cancellationToken.Register([source, cancellationToken]() mutable { source.TrySetCanceled(cancellationToken); });
    if (delay.Ticks() <= 0) {
        source.TrySetResult();
    } else {
        scheduler->Schedule(
            delay.Ticks(), [source]() mutable { source.TrySetResult(); }, cancellationToken);
    }
    co_await source.Task();
}

RetryRequestHandler::RetryRequestHandler(std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler,
                                         std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                                         std::shared_ptr<HttpConfigurationProvider> configurationProvider)
    : RetryRequestHandler(std::move(timeoutHandler), std::move(innerHandler), std::move(configurationProvider), nullptr,
                          nullptr, nullptr) {}

// Null for the scheduler, clock or backoff selects the real one. The breaker gets a copy of
// configurationProvider and rejects null in its own constructor; it must be declared before
// m_configurationProvider, as the move into that member empties the parameter.
RetryRequestHandler::RetryRequestHandler(std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler,
                                         std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                                         std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                                         std::shared_ptr<Runtime::IDelayScheduler> delayScheduler,
                                         std::shared_ptr<Commons::System::IDateTimeProvider> dateTimeProvider,
                                         std::shared_ptr<ExponentialBackoffCalculator> backoff)
    : DelegatingHandler(std::move(innerHandler)),
      m_circuitBreaker(
          dateTimeProvider ? std::move(dateTimeProvider) : std::make_shared<Commons::System::DateTimeProvider>(),
          configurationProvider),
      m_exponentialBackoffCalculator(backoff ? std::move(backoff) : std::make_shared<ExponentialBackoffCalculator>()),
      m_configurationProvider(std::move(configurationProvider)),
      m_httpTimeoutHandler(std::move(timeoutHandler)),
      m_delayScheduler(delayScheduler ? std::move(delayScheduler) : Runtime::RealTimeDelayScheduler()) {
    if (!m_httpTimeoutHandler) throw Runtime::ArgumentNullException("httpTimeoutHandler");
}

bool RetryRequestHandler::CheckForValidStatusCode(const HttpResponseMessage* response,
                                                  const Online::HttpConfiguration& configuration) const {
    if (!response) return false;
    if (response->IsSuccessStatusCode()) return true;
    // During maintenance a 503 is the expected answer, so it ends the retries and is reported as a
    // success.
    return response->StatusCodeValue() == 503 && configuration.UseMaintenanceMode;
}

bool RetryRequestHandler::ShouldBreak(const HttpResponseMessage& response) {
    // Counted first, so that the current response can be the one that opens the circuit.
    m_circuitBreaker.HandleResponse(response);
    return m_circuitBreaker.ShouldBreak();
}

// Makes one attempt and always yields a response: an exception from the inner handler, be it a
// time-out, a network error or the caller's cancellation, becomes a 408 for the same request.
Runtime::Task<ResponsePtr> RetryRequestHandler::AttemptAsync(std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
                                                             Runtime::TimeSpan timeout,
                                                             Runtime::CancellationToken cancellationToken) {
    Runtime::CancellationTokenSource timeoutSource;
    // Cancelled when the attempt ends, so that the scheduler may drop the timer.
    Runtime::CancellationTokenSource attemptEnded;
    if (timeout.Ticks() > 0) {
        // The callback captures the source by value, so it does not refer to this coroutine's
        // frame if it runs after the attempt has ended.
        m_delayScheduler->Schedule(
            timeout.Ticks(), [timeoutSource]() mutable { timeoutSource.Cancel(); }, attemptEnded.Token());
    } else {
        // No time is allowed at all, so the attempt starts with its token already cancelled.
        timeoutSource.Cancel();
    }
    // Either the time-out or the caller can stop the attempt through this one token.
    auto linked = Runtime::CancellationTokenSource::CreateLinkedTokenSource(timeoutSource.Token(), cancellationToken);
    ResponsePtr response;
    try {
        response = co_await DelegatingHandler::SendAsync(request, linked.Token());
    } catch (...) {
        response = nullptr;
    }
    attemptEnded.Cancel();
    linked.Dispose();
    if (!response) {
        response = std::make_shared<HttpResponseMessage>(Runtime::Net::HttpStatusCode::RequestTimeout);
        response->SetRequestMessage(request);
    }
    co_return response;
}

Runtime::Task<ResponsePtr> RetryRequestHandler::SendAsync(std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
                                                          Runtime::CancellationToken cancellationToken) {
    // One snapshot serves the whole request, so MaxRetries and the maintenance switch cannot
    // change between its attempts.
    const Online::HttpConfiguration configuration = m_configurationProvider->GetConfiguration();
    int32_t retryCount = 0;
    ResponsePtr response;
    for (;;) {
        response.reset();
        // Asked again for each attempt, since another request may have reported a different
        // outcome meanwhile.
        const Runtime::TimeSpan timeout = m_httpTimeoutHandler->GetGameServerTimeout();
        response = co_await AttemptAsync(request, timeout, cancellationToken);
        if (CheckForValidStatusCode(response.get(), configuration)) {
            m_httpTimeoutHandler->ReportLastRequestSucceeded();
            m_circuitBreaker.Reset();
            co_return response;
        }
        // The breaker is asked only after a failed attempt, so an open circuit ends the retries
        // but does not hold back a request's first attempt.
        if (ShouldBreak(*response)) break;
        // If the last reported request also failed, two attempts are enough. This request has
        // reported nothing yet, so the flag comes from an earlier or concurrent one.
        if (retryCount == 1 && m_httpTimeoutHandler->LastRequestFailed()) break;
        const Runtime::TimeSpan wait = m_exponentialBackoffCalculator->CalculateDelay(retryCount);
        // Also where a caller's cancellation surfaces: AttemptAsync hid it behind a 408, and this
        // wait throws it, skipping the failure report below.
        co_await DelayOn(m_delayScheduler, wait, cancellationToken);
        ++retryCount;
        // MaxRetries bounds the attempts in total: 3 allows three sends, and 0 or 1 still allows
        // one.
        if (retryCount >= configuration.MaxRetries) break;
    }
    // Reported once per request, not per attempt. The caller receives the last failed response and
    // no exception.
    m_httpTimeoutHandler->ReportLastRequestFailed();
    co_return response;
}

}  // namespace Brask::Tezra::Frameworks::Net::Http
