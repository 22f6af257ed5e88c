#pragma once
// A loopback game server that answers by method and target and records every
// request, and the gateway stack over it on a manual clock.

#include <httplib.h>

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

namespace Brask::Tezra::Gateway::Testing {

using namespace Online::Testing;

struct Answer {
    int Status = 200;
    std::string Body = "{}";
    std::string ContentType = "application/json";
};

struct Seen {
    std::string Method;
    std::string Target;
    std::string Body;
    std::string ContentType;
    std::vector<std::string> Accept;

    std::string Line() const { return Method + " " + Target; }
};

// Answers "METHOD /target" with what was set for it, else with Fallback.
class ScriptedServer {
public:
    ScriptedServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                Seen seen{request.method, request.target, request.body, request.get_header_value("Content-Type"), {}};
                for (size_t i = 0; i < request.get_header_value_count("Accept"); ++i)
                    seen.Accept.push_back(request.get_header_value("Accept", i));
                auto found = m_answers.find(seen.Line());
                auto responder = m_responders.find(seen.Line());
                if (responder != m_responders.end()) answer = responder->second(seen);
                else answer = found != m_answers.end() ? found->second : m_fallback;
                m_seen.push_back(std::move(seen));
            }
            response.status = answer.Status;
            response.set_content(answer.Body, answer.ContentType);
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        // A connection per request: no idle connection holds a server thread.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_listenEnded = true;
        });
        while (!m_server.is_running() && !m_listenEnded) std::this_thread::yield();
    }
    ~ScriptedServer() {
        m_server.stop();
        m_thread.join();
    }

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void Set(const std::string& line, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[line] = std::move(answer);
    }
    // Answers "METHOD /target" with what `responder` makes of the request.
    void SetResponder(const std::string& line, std::function<Answer(const Seen&)> responder) {
        std::lock_guard lock(m_mutex);
        m_responders[line] = std::move(responder);
    }
    void SetFallback(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_fallback = std::move(answer);
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& seen : Requests()) lines.push_back(seen.Line());
        return lines;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_seen.clear();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, std::function<Answer(const Seen&)>> m_responders;
    Answer m_fallback;
    std::vector<Seen> m_seen;
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

// The gateway HTTP client over the scripted server.
class GatewayFixture {
public:
    GatewayFixture() {
        timeouts = std::make_shared<Online::HttpTimeoutHandler>(offline, sdk);
        httpLogger = std::make_shared<Frameworks::Net::Http::Logging::HttpLogger>(configuration, log);
        factory = std::make_unique<Commons::ApiGateway::HttpClientFactory>(
            httpLogger, headers, tokens, configuration, errors, timeouts,
            Commons::ApiGateway::HttpStackOptions{clock, clock, nullptr});
        client = factory->Create(server.BaseAddress());
    }
    ~GatewayFixture() { client->Dispose(); }

    // Drives `task` to its end over any back-off waits; raises its error itself.
    template <class T>
    T Finish(Runtime::Task<T> task) {
        RunThroughWaits(task, *clock);
        try {
            if constexpr (std::is_void_v<T>) task.Wait();
            else return task.Result();
        } catch (const Runtime::AggregateException& aggregate) {
            std::rethrow_exception(aggregate.InnerExceptions().front());
        }
    }

    ScriptedServer server;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Online::Testing::Configuration> configuration = std::make_shared<Online::Testing::Configuration>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<RecordingSdkTimeout> sdk = std::make_shared<RecordingSdkTimeout>();
    std::shared_ptr<RecordingErrorHandler> errors = std::make_shared<RecordingErrorHandler>();
    std::shared_ptr<TokenSource> tokens = std::make_shared<TokenSource>();
    std::shared_ptr<CountingHeaders> headers = std::make_shared<CountingHeaders>(tokens);
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<Online::HttpTimeoutHandler> timeouts;
    std::shared_ptr<Frameworks::Net::Http::Logging::HttpLogger> httpLogger;
    std::unique_ptr<Commons::ApiGateway::HttpClientFactory> factory;
    std::shared_ptr<Commons::Vantor::HttpClientAdapter> client;
};

}  // namespace Brask::Tezra::Gateway::Testing
