/*
 * Lets gateway tests send real HTTP requests without a real backend or real waiting. A test
 * derives from the fixture, scripts answers on its server, passes the client to the class under
 * test and runs the returned task through Finish, which also unwraps errors. It then reads back
 * the recorded requests. Scripted lines take precedence over the fallback, which can be replaced
 * between calls. The order of members matters, both for building the client stack and for taking
 * it down.
 */
#pragma once
// A loopback game server that answers by method and target and records every
// request, and the gateway stack over it on a manual clock.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Exception.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/tests/GatewayTestSupport.h"
#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Gateway::Testing {

using namespace Online::Testing;
namespace TestServer = ::Brask::Tezra::Testing::Server;

// An aggregate, so tests fill it by position as status, body and content type. The defaults let a
// call that was not scripted succeed with an empty JSON object.
struct Answer {
    int Status = 200;
    std::string Body = "{}";
    std::string ContentType = "application/json";
};

// A copy of the parts of a request that tests compare, independent of the server's own record.
// ContentType is empty for a request sent without a body.
struct Seen {
    std::string Method;
    std::string Target;
    std::string Body;
    std::string ContentType;
    std::vector<std::string> Accept;

    // The same form that Set takes as its key, query included, such as "GET /a?since=0".
    std::string Line() const { return Method + " " + Target; }
};

// Answers "METHOD /target" with what was set for it, else with Fallback.
class ScriptedServer {
public:
    ScriptedServer() {
        // The handler reads m_fallback when a request arrives, so a later SetFallback takes effect
        // without registering again. It captures this, so the object must stay where it was built.
        m_http.SetFallback([this](const TestServer::HttpRequest&) {
            std::lock_guard lock(m_mutex);
            return Reply(m_fallback);
        });
    }

    std::string BaseAddress() const { return m_http.BaseAddress(); }
    void Set(const std::string& line, Answer answer) {
        // The answer is copied into the handler; changing the caller's object afterwards has no
        // effect.
        m_http.Answer(line, [answer](const TestServer::HttpRequest&) { return Reply(answer); });
    }
    // Answers "METHOD /target" with what `responder` makes of the request.
    void SetResponder(const std::string& line, std::function<Answer(const Seen&)> responder) {
        // The responder is stored and runs for each matching request, so whatever it captures by
        // reference must outlive its use by the server.
        m_http.Answer(line,
                      [responder](const TestServer::HttpRequest& request) { return Reply(responder(Of(request))); });
    }
    void SetFallback(Answer answer) {
        // A request may be handled while the test replaces the answer, so this takes the same lock
        // as the fallback handler.
        std::lock_guard lock(m_mutex);
        m_fallback = std::move(answer);
    }
    std::vector<Seen> Requests() {
        std::vector<Seen> seen;
        for (const auto& request : m_http.Requests()) seen.push_back(Of(request));
        return seen;
    }
    std::vector<std::string> Lines() { return m_http.Lines(); }
    void Clear() { m_http.ClearRequests(); }

private:
    static Seen Of(const TestServer::HttpRequest& request) {
        return Seen{request.Method, request.Target, request.Body, request.Header("Content-Type"),
                    request.HeaderValues("Accept")};
    }
    static TestServer::HttpAnswer Reply(const Answer& answer) {
        return {answer.Status, answer.Body, answer.ContentType};
    }

    std::mutex m_mutex;
    Answer m_fallback;
    // Declared last and therefore destroyed first, so the mutex and fallback outlive the server
    // whose handler uses them.
    TestServer::LoopbackHttpServer m_http;
};

// The gateway HTTP client over the scripted server.
class GatewayFixture {
public:
    // The empty string stands for the fixture's own scripted server.
    GatewayFixture() : GatewayFixture(std::string()) {}
    // Over the server at `baseAddress` instead (the scripted server stays unasked).
    explicit GatewayFixture(std::string baseAddress) {
        // The timeout handler and logger must exist before the factory, which receives copies of
        // both pointers, and the factory before the client.
        timeouts = std::make_shared<Online::HttpTimeoutHandler>(offline, sdk);
        httpLogger = std::make_shared<Frameworks::Net::Http::Logging::HttpLogger>(configuration, log);
        factory = std::make_unique<Commons::ApiGateway::HttpClientFactory>(
            httpLogger, headers, tokens, configuration, errors, timeouts,
            Commons::ApiGateway::HttpStackOptions{clock, clock, nullptr});
        client = factory->Create(baseAddress.empty() ? server.BaseAddress() : baseAddress);
    }
    // The destructor body runs before any member is destroyed, so the client is disposed while the
    // server and clock still exist.
    ~GatewayFixture() { client->Dispose(); }

    // Drives `task` to its end over any back-off waits; raises its error itself.
    template <class T>
    T Finish(Runtime::Task<T> task) {
        RunThroughWaits(task, *clock);
        try {
            if constexpr (std::is_void_v<T>) task.Wait();
            else return task.Result();
        } catch (const Runtime::AggregateException& aggregate) {
            // The task wraps its failure in an AggregateException. Rethrowing the first inner
            // error lets tests catch the concrete type, such as FormatException; further inner
            // errors are dropped.
            std::rethrow_exception(aggregate.InnerExceptions().front());
        }
    }

    // The first member, so it is destroyed after all the others, including the client that talks
    // to it.
    ScriptedServer server;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Online::Testing::FakeConfigurationDataProvider<Online::HttpConfiguration>> configuration =
        std::make_shared<Online::Testing::FakeConfigurationDataProvider<Online::HttpConfiguration>>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<RecordingSdkTimeout> sdk = std::make_shared<RecordingSdkTimeout>();
    std::shared_ptr<RecordingErrorHandler> errors = std::make_shared<RecordingErrorHandler>();
    std::shared_ptr<TokenSource> tokens = std::make_shared<TokenSource>();
    // Built from tokens, which must stay declared above: members are initialized in declaration
    // order.
    std::shared_ptr<CountingHeaders> headers = std::make_shared<CountingHeaders>(tokens);
    std::shared_ptr<FakeDebugLogger> log = std::make_shared<FakeDebugLogger>();
    // This member and the three after it stay null until the constructor body fills them.
    std::shared_ptr<Online::HttpTimeoutHandler> timeouts;
    std::shared_ptr<Frameworks::Net::Http::Logging::HttpLogger> httpLogger;
    std::unique_ptr<Commons::ApiGateway::HttpClientFactory> factory;
    std::shared_ptr<Commons::Vantor::HttpClientAdapter> client;
};

}  // namespace Brask::Tezra::Gateway::Testing
