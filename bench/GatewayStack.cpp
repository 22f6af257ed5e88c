// One GET through the whole game-server gateway stack (authenticated client,
// JSON client, retry, maintenance, request-id and logging handlers) to a
// loopback server, against the same GET on the bare transport. The stack's
// benchmark reports its time per request as a ratio to the bare one
// ("ratio_to_bare"); run both together.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Guid.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/Uri.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/IAccessTokenSource.h"
#include "server/client/http/IHttpHeaderProvider.h"

namespace {

using Brask::Commons::System::Threading::Tasks::TaskHelper;
namespace Online = Brask::Tezra::Online;

// A loopback HTTP server on a thread of its own. The constructor returns once the server accepts
// requests or its listening call has ended; the destructor stops it before joining.
class Server {
public:
    Server() {
        // The pattern matches every path, so both benchmarks get the same two-byte JSON body and
        // the server's share of the time is alike on both sides.
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{}", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Throwing here, before the thread starts, leaves nothing to join.
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        // m_ended is set once listening returns. Without it, a listen that failed at once would
        // leave the constructor's wait loop spinning for good, as is_running() would not turn
        // true.
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_ended = true;
        });
        while (!m_server.is_running() && !m_ended) std::this_thread::yield();
    }
    ~Server() {
        // stop() makes listen_after_bind() return, which lets join() finish. Destroying a
        // std::thread that is still joinable would end the process.
        m_server.stop();
        m_thread.join();
    }
    // Ends in a slash, so a relative path such as "game/1/thing" can be appended as it is.
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

// Built on the first call and kept until the process exits. Both benchmarks call it before their
// timed loop, so binding and starting the thread are not in the figures.
Server& SharedServer() {
    static Server server;
    return server;
}

class Configuration final
    : public Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<Online::HttpConfiguration> {
public:
    Online::HttpConfiguration GetConfiguration() override { return {}; }
};

class OfflineMode final : public Brask::Tezra::Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    bool IsOfflineModeEnabled() override { return true; }
    Brask::Tezra::Backend::Vantor::OfflineModeConfiguration Get() override { return {}; }
};

class SdkTimeout final : public Online::IVantorHttpTimeoutSetter {
public:
    void SetHttpTimeout(Runtime::TimeSpan) override {}
};

// Drops every message, so the cost of writing log output stays out of the ratio, while the work
// HttpLogger does before calling it stays in.
class Silent final : public Brask::Tezra::Commons::Logging::IDebugLogger {
public:
    void Log(std::string_view) override {}
    void Log(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogWarning(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogError(std::string_view) override {}
    void LogException(const std::exception_ptr&) override {}
};

// Hands out one fixed token at once, so no login or refresh request is added to the GET being
// timed.
class Tokens final : public Online::IAccessTokenSource {
public:
    Online::AccessTokenState GetAccessToken() override { return {"bench-token", 0, false}; }
};

class Headers final : public Online::IHttpHeaderProvider {
public:
    Runtime::Task<Online::HttpHeaderSet> GetHeadersAsync() override {
        Online::HttpHeaderSet headers;
        headers[Online::HeaderConstants::ClientSecret] = "Bench0123456789a";
        headers[Online::HeaderConstants::AppEnv] = "env";
        headers[Online::HeaderConstants::AccessToken] = "bench-token";
        // A new id on each call, so making and formatting a Guid counts towards the stack's time.
        // The other headers are constants.
        headers[Online::HeaderConstants::RequestId] = Runtime::Guid::NewGuid().ToString();
        return Runtime::FromResult(std::move(headers));
    }
};

class NoErrors final : public Online::IDetailedErrorResponseHandler {
public:
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse, bool) override {
        return Runtime::CompletedTask();
    }
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse&) override { return false; }
};

// Mean seconds per bare GET, left by BM_BareTransportGet for BM_GatewayStackGet. The library may
// call a benchmark several times with growing iteration counts, and each call overwrites the
// value. It stays 0 when the bare benchmark has not run.
std::atomic<double> g_bareSeconds{0.0};

// Runs the benchmark loop with a clock of its own, because the ratio needs the mean as a number
// inside the process. Three sends of 200, 220 and 240 microseconds give 660 / 3 = 220, returned in
// seconds; with no iterations the result is 0.
template <class Send>
double TimedLoop(benchmark::State& state, Send send) {
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        send();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}

void BM_BareTransportGet(benchmark::State& state) {
    auto client = std::make_shared<Runtime::Net::HttpClient>(std::make_shared<Runtime::Net::HttpTransport>());
    const Runtime::Net::Uri address(SharedServer().BaseAddress() + "game/1/thing");
    g_bareSeconds = TimedLoop(state, [&] {
        auto response = TaskHelper::Sync([&] {
            // The request is built inside the timed part, as the WebRequest is on the stack's
            // side, so both means include making one request.
            auto request = std::make_shared<Runtime::Net::HttpRequestMessage>();
            request->SetRequestUri(address);
            return client->SendAsync(request);
        });
        benchmark::DoNotOptimize(response->StatusCodeValue());
    });
    client->Dispose();
}
// Real time, because the calling thread mostly waits for the server's thread, and its CPU time
// would leave that wait out. Registered ahead of the stack's benchmark so that, in the default
// order, g_bareSeconds is filled first.
BENCHMARK(BM_BareTransportGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GatewayStackGet(benchmark::State& state) {
    auto configuration = std::make_shared<Configuration>();
    auto timeouts =
        std::make_shared<Online::HttpTimeoutHandler>(std::make_shared<OfflineMode>(), std::make_shared<SdkTimeout>());
    auto logger = std::make_shared<Brask::Tezra::Frameworks::Net::Http::Logging::HttpLogger>(
        configuration, std::make_shared<Silent>());
    Brask::Tezra::Commons::ApiGateway::HttpClientFactory factory(logger, std::make_shared<Headers>(),
                                                                 std::make_shared<Tokens>(), configuration,
                                                                 std::make_shared<NoErrors>(), timeouts);
    // The whole handler chain is built once, outside the timed loop; only sending through it is
    // measured.
    auto client = factory.Create(SharedServer().BaseAddress());
    const double seconds = TimedLoop(state, [&] {
        // Send takes the request by move, so each iteration makes a fresh one. Its Uri is
        // relative, as the base address was given to Create.
        Brask::Commons::System::Net::Http::WebRequest request;
        request.Uri = "game/1/thing";
        auto response = client->Send(std::move(request));
        benchmark::DoNotOptimize(response->StatusCodeValue());
    });
    // Read once, so the test and the division use the same value. A bare mean of 200 microseconds
    // and a stack mean of 250 give 1.25; with no bare figure the counter is left out instead of
    // dividing by zero.
    const double bare = g_bareSeconds.load();
    if (bare > 0.0) state.counters["ratio_to_bare"] = seconds / bare;
    client->Dispose();
}
BENCHMARK(BM_GatewayStackGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
