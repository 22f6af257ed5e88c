/*
 * Lets a test run the real client stack against real sockets while it controls time itself. The
 * server answers on its own threads and records each request; the stack schedules its delays on
 * the manual clock, where they stay until the test advances it. Pump runs posted main-thread work
 * until a condition holds, and RunThroughWaits alternates it with clock steps to bring a retried
 * request to its end. RecordingGatewayStack wires the fakes into a factory and a client; Build has
 * to run before either is used.
 */
#pragma once
// Fakes of the gateway stack's tests: a loopback game server answering a
// scripted list of statuses, a manual clock for the attempt time-outs,
// back-off waits and breaker, and recording stand-ins of the services the
// stack takes.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bootstrap/commons/time/IDateTimeProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/config/HttpConfiguration.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/IAccessTokenSource.h"
#include "server/client/http/IHttpHeaderProvider.h"

namespace Brask::Tezra::Online::Testing {

using Commons::Configuration::Testing::FakeConfigurationDataProvider;
using Commons::Logging::Testing::FakeDebugLogger;

// Delays are tick counts, so a 30 s time-out is scheduled as 30 * Second.
constexpr int64_t Second = Runtime::TimeSpan::TicksPerSecond;

// One request as the server saw it.
struct SeenRequest {
    std::string Target;
    // Every value of the header is kept, so a test can tell a replaced id (one value) from an
    // appended one (two).
    std::vector<std::string> RequestIds;
    std::string AccessToken;
};

// Answers each request with the next scripted status (the last one repeats;
// 200 when none). Status 0 holds the request until the server goes.
class GameServerStandIn {
public:
    GameServerStandIn() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            int status;
            {
                // Handlers run on server threads while the test reads the records. It is a
                // unique_lock because the wait below must release it, or a held request would
                // block SeenCount and the other handlers.
                std::unique_lock lock(m_mutex);
                SeenRequest seen{request.target, {}, request.get_header_value(HeaderConstants::AccessToken)};
                for (size_t i = 0; i < request.get_header_value_count(HeaderConstants::RequestId); ++i)
                    seen.RequestIds.push_back(request.get_header_value(HeaderConstants::RequestId, i));
                // Recorded before the answer, so a test can wait until a held request has arrived.
                m_seen.push_back(std::move(seen));
                status = m_statuses.empty() ? 200 : m_statuses.front();
                // The last status is never removed: {503, 200} answers 503, 200, 200 and so on.
                if (m_statuses.size() > 1) m_statuses.pop_front();
                m_changed.notify_all();
                if (status == 0) {
                    // Arrivals notify this condition too, so the predicate looks at m_stopping
                    // alone. After 20 s, or when the server goes, the held request is answered
                    // with 503.
                    m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_stopping; });
                    status = 503;
                }
            }
            response.status = status;
            // Other statuses go out without a body.
            if (status == 200) response.set_content("{\"Id\":\"a\"}", "application/json");
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        // Each connection closes after one answer, so no idle connection keeps a server thread
        // busy.
        m_server.set_keep_alive_max_count(1);
        // The system picks a free port. Binding before the thread starts makes BaseAddress valid
        // as soon as the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            // Without this flag the loop below would spin for ever if listening ended before
            // is_running was seen true.
            m_listenEnded = true;
        });
        while (!m_server.is_running() && !m_listenEnded) std::this_thread::yield();
    }
    ~GameServerStandIn() {
        {
            std::lock_guard lock(m_mutex);
            // Set before stop and join, so that held handlers wake up; otherwise the join could
            // wait for them for up to 20 s.
            m_stopping = true;
            m_changed.notify_all();
        }
        m_server.stop();
        m_thread.join();
    }

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // Replaces what is left of the old script but keeps the recorded requests, so counts go on
    // over a whole test. An empty list means 200.
    void Script(std::vector<int> statuses) {
        std::lock_guard lock(m_mutex);
        m_statuses.assign(statuses.begin(), statuses.end());
    }
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    size_t SeenCount() {
        std::lock_guard lock(m_mutex);
        return m_seen.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_statuses;
    std::vector<SeenRequest> m_seen;
    bool m_stopping = false;
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

// A clock that moves only when the test says so, for the delay scheduler
// (time-outs and waits) and for the breaker's date-time provider together.
class ManualClock final : public Runtime::IDelayScheduler, public Commons::System::IDateTimeProvider {
public:
    // Due is a point on the clock, Delay the span that was asked for; the span tells a back-off
    // wait from an attempt time-out.
    struct Entry {
        int64_t Due;
        int64_t Delay;
        std::function<void()> Callback;
        Runtime::CancellationToken Token;
    };

    // Nothing fires here: even a zero delay stays until the next Advance.
    void Schedule(int64_t delayTicks, std::function<void()> callback, Runtime::CancellationToken token) override {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(Entry{m_now + delayTicks, delayTicks, std::move(callback), std::move(token)});
        m_scheduled.push_back(delayTicks);
    }
    Runtime::DateTime Now() const override {
        std::lock_guard lock(m_mutex);
        // The date-time is a fixed start plus the same m_now, so advancing over a wait also uses
        // up the breaker's break.
        return Runtime::DateTime(Runtime::DateTime(2025, 1, 1).Ticks() + m_now);
    }

    // Moves the clock and fires what fell due (and is still wanted), earliest first.
    void Advance(int64_t ticks) {
        // Due entries are moved out and called after the lock is released, because a callback that
        // calls Schedule or Now would otherwise deadlock on the mutex.
        std::vector<Entry> due;
        {
            std::lock_guard lock(m_mutex);
            m_now += ticks;
            // Entries still to come stay in front in their order. One due exactly now counts as
            // due: a 30 s entry survives Advance(29 s) and fires on one more second.
            auto split = std::stable_partition(m_entries.begin(), m_entries.end(),
                                               [this](const Entry& e) { return e.Due > m_now; });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(m_entries.end()));
            m_entries.erase(split, m_entries.end());
        }
        // Entries due at the same moment fire in the order they were scheduled.
        std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.Due < b.Due; });
        // The token is read just before each call, since an earlier callback may have cancelled a
        // later entry. Whatever a callback schedules counts from the new time and waits for the
        // next Advance.
        for (auto& entry : due)
            if (!entry.Token.IsCancellationRequested()) entry.Callback();
    }

    // The delay of a pending back-off wait (any live entry shorter than 5 s), or 0.
    int64_t PendingWait() {
        // Cancelled entries stay in the list until their time passes, hence the token check. The 5
        // s limit holds for up to three attempts, with waits below 5 s; a fourth would wait 8 s or
        // more and look like a time-out.
        std::lock_guard lock(m_mutex);
        for (const auto& entry : m_entries)
            if (!entry.Token.IsCancellationRequested() && entry.Delay < 5 * Second) return entry.Delay;
        return 0;
    }
    // The delays of every live entry of at least 5 s (attempt time-outs).
    std::vector<int64_t> LiveTimeouts() {
        std::lock_guard lock(m_mutex);
        std::vector<int64_t> delays;
        for (const auto& entry : m_entries)
            if (!entry.Token.IsCancellationRequested() && entry.Delay >= 5 * Second) delays.push_back(entry.Delay);
        return delays;
    }
    std::vector<int64_t> Scheduled() {
        // Unlike LiveTimeouts, this is the full history, with fired and cancelled entries
        // included.
        std::lock_guard lock(m_mutex);
        return m_scheduled;
    }

private:
    mutable std::mutex m_mutex;
    int64_t m_now = 0;
    std::vector<Entry> m_entries;
    std::vector<int64_t> m_scheduled;
};

// Runs the main thread's posted work until `done` holds (false after 20 s).
inline bool Pump(const std::function<bool()>& done) {
    // The limit is real time, so a request stuck on the manual clock fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        Runtime::MainThreadDispatcher::RunPending();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Drives `task` to its end, moving the clock over every back-off wait; gives the waits in order.
template <class T>
std::vector<int64_t> RunThroughWaits(const Runtime::Task<T>& task, ManualClock& clock) {
    std::vector<int64_t> waits;
    for (;;) {
        // Completion is tested first, so wait is set only while the task is still running.
        int64_t wait = 0;
        if (!Pump([&] { return task.IsCompleted() || (wait = clock.PendingWait()) != 0; }))
            throw std::runtime_error("the request neither ended nor waited");
        if (task.IsCompleted()) return waits;
        waits.push_back(wait);
        // Moves exactly to the end of the wait, which fires its entry and takes it off the clock,
        // so the next round cannot report it again.
        clock.Advance(wait);
    }
}

class OfflineMode final : public Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    bool Enabled = true;
    Backend::Vantor::OfflineModeConfiguration Value;
    bool IsOfflineModeEnabled() override { return Enabled; }
    Backend::Vantor::OfflineModeConfiguration Get() override { return Value; }
};

class RecordingSdkTimeout final : public IVantorHttpTimeoutSetter {
public:
    std::vector<double> Seconds;
    void SetHttpTimeout(Runtime::TimeSpan timeout) override { Seconds.push_back(timeout.TotalSeconds()); }
};

class RecordingErrorHandler final : public IDetailedErrorResponseHandler {
public:
    Runtime::Task<void> ShowErrorAsync(DetailedErrorResponse response, bool toStartScreen) override {
        std::lock_guard lock(m_mutex);
        Shown.push_back({response, toStartScreen});
        // The handling ends at once, as if the player had closed the popup immediately.
        return Runtime::CompletedTask();
    }
    bool IsServerMaintenanceError(const DetailedErrorResponse& response) override {
        return response.errorCode == ErrorCode::ServerMaintenance;
    }
    // The lock covers writing only, so read this once the request has settled.
    std::vector<std::pair<DetailedErrorResponse, bool>> Shown;

private:
    std::mutex m_mutex;
};

class TokenSource final : public IAccessTokenSource {
public:
    AccessTokenState GetAccessToken() override {
        std::lock_guard lock(m_mutex);
        return State;
    }
    // Replaces the token text alone; the other fields of the state stay as they are.
    void SetToken(std::string token) {
        std::lock_guard lock(m_mutex);
        State.Token = std::move(token);
    }

private:
    std::mutex m_mutex;
    AccessTokenState State{"token-1", 0, false};
};

// The header set of the current token; counts the calls.
class CountingHeaders final : public IHttpHeaderProvider {
public:
    explicit CountingHeaders(std::shared_ptr<TokenSource> tokens) : m_tokens(std::move(tokens)) {}
    Runtime::Task<HttpHeaderSet> GetHeadersAsync() override {
        ++Calls;
        HttpHeaderSet headers;
        headers[HeaderConstants::ClientSecret] = "secret-0123456789";
        headers[HeaderConstants::AppEnv] = "env";
        // Read at call time, so a set fetched after SetToken carries the new token.
        headers[HeaderConstants::AccessToken] = m_tokens->GetAccessToken().Token;
        headers[HeaderConstants::RequestId] = Runtime::Guid::NewGuid().ToString();
        return Runtime::FromResult(std::move(headers));
    }
    std::atomic<int> Calls{0};

private:
    std::shared_ptr<TokenSource> m_tokens;
};

// The gateway's HTTP stack as the feature clients get it, over collaborators that record what it
// does with them: Build makes the factory and its client for a base address.
struct RecordingGatewayStack {
    // Creates the parts in the order they depend on each other. The factory gets the same objects
    // the test holds, so what the stack does shows up in these members. A second call makes a new
    // factory and client over the same recorders.
    void Build(const std::string& baseAddress, Commons::ApiGateway::HttpStackOptions options = {}) {
        timeouts = std::make_shared<HttpTimeoutHandler>(offline, sdk);
        httpLogger = std::make_shared<Frameworks::Net::Http::Logging::HttpLogger>(configuration, log);
        factory = std::make_unique<Commons::ApiGateway::HttpClientFactory>(httpLogger, headers, tokens, configuration,
                                                                           errors, timeouts, std::move(options));
        client = factory->Create(baseAddress);
    }

    std::shared_ptr<FakeConfigurationDataProvider<HttpConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<HttpConfiguration>>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<RecordingSdkTimeout> sdk = std::make_shared<RecordingSdkTimeout>();
    std::shared_ptr<RecordingErrorHandler> errors = std::make_shared<RecordingErrorHandler>();
    std::shared_ptr<TokenSource> tokens = std::make_shared<TokenSource>();
    // Has to be declared after tokens: members are initialised in declaration order, and this one
    // takes a copy of that pointer.
    std::shared_ptr<CountingHeaders> headers = std::make_shared<CountingHeaders>(tokens);
    std::shared_ptr<FakeDebugLogger> log = std::make_shared<FakeDebugLogger>();
    // This and the three members below are null until Build has run.
    std::shared_ptr<HttpTimeoutHandler> timeouts;
    std::shared_ptr<Frameworks::Net::Http::Logging::HttpLogger> httpLogger;
    std::unique_ptr<Commons::ApiGateway::HttpClientFactory> factory;
    std::shared_ptr<Commons::Vantor::HttpClientAdapter> client;
};

}  // namespace Brask::Tezra::Online::Testing
