/*
 * Runs real requests from the REST sender and services against a loopback server while the test
 * drives the frames. The members of RestStack are built in declaration order from those above
 * them: the server's address goes into the URLs, the factory and time-out handler go into the
 * sender, and both services share that one sender. A request advances as the test steps the loop,
 * so a test scripts the server, starts a request, steps until its task completes and then reads
 * what was recorded. Game time moves by stepped frames, while the server answers in wall time.
 */
#pragma once
// Fakes of the older REST stack's tests: a loopback server that records what
// it is sent and answers a scripted list, URL settings over its address, a
// web-request logger that notes the game time of each line, and a fixture
// that builds the sender, both HTTP services and their collaborators over an
// engine loop stepped frame by frame.

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/RetryRequestHandler.h"
#include "server/client/http/tests/GatewayTestSupport.h"
#include "server/client/rest/HttpService.h"
#include "server/client/rest/WebRequestSender.h"
#include "server/ports/player/RestUrls.h"
#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Online::Testing {

struct SentRequest {
    std::string Method;
    std::string Target;
    std::string Body;
    // Kept apart from the text, so that a missing header can be told from an empty one.
    bool HasContentType = false;
    std::string ContentType;
    std::string AppEnv;
};

// A scripted answer without a body is really empty, unlike the unscripted one, which is the JSON
// string "ok".
struct Answer {
    int Status = 200;
    std::string Body;
};

class RestServer {
public:
    RestServer() {
        // The handler captures this object, so the server has to stay where it was built. The lock
        // keeps Script from swapping the list between reading the front answer and removing it.
        m_http.SetFallback([this](const ::Brask::Tezra::Testing::Server::HttpRequest&) {
            std::lock_guard lock(m_mutex);
            const Answer answer = m_answers.empty() ? Answer{200, "\"ok\""} : m_answers.front();
            // The last entry stays in the list: a script of 500 then 200 answers 500, 200, 200 and
            // so on.
            if (m_answers.size() > 1) m_answers.pop_front();
            return ::Brask::Tezra::Testing::Server::HttpAnswer{answer.Status, answer.Body, "application/json"};
        });
    }

    std::string Base() const { return m_http.BaseAddress(); }
    // The last answer repeats.
    void Script(std::vector<Answer> answers) {
        // Replaces the old list, including an answer that was still repeating. An empty list
        // brings back the "ok" answer.
        std::lock_guard lock(m_mutex);
        m_answers.assign(answers.begin(), answers.end());
    }
    // Script does not clear this record, so a test that sends in several rounds has to subtract
    // the count it saw before.
    std::vector<SentRequest> Sent() {
        std::vector<SentRequest> sent;
        for (const auto& request : m_http.Requests()) {
            sent.push_back({request.Method, request.Target, request.Body, request.HasHeader("Content-Type"),
                            request.Header("Content-Type"), request.Header(HeaderConstants::AppEnv)});
        }
        return sent;
    }

private:
    // Guards the answers. Both are declared before the HTTP server and so are destroyed after it,
    // which keeps them valid for a handler that is still running.
    std::mutex m_mutex;
    std::deque<Answer> m_answers;
    ::Brask::Tezra::Testing::Server::LoopbackHttpServer m_http;
};

// The endpoints of the URL settings: the base, the server name and "/"; the
// parts joined with "/" and every "//" collapsed once before the endpoint.
class Urls final : public ::Brask::Tezra::Configuration::IRestUrlConfiguration {
public:
    explicit Urls(std::string base) : m_base(std::move(base)) {}
    std::string CreateGameUrl(const std::vector<std::string>& parts) const override { return Make("game/", parts); }
    std::string CreateChatUrl(const std::vector<std::string>& parts) const override { return Make("chat/", parts); }
    std::string CreatePrivateGameUrl(const std::vector<std::string>& parts) const override {
        return Make("private/game/", parts);
    }
    std::string CreateStorageGatewayUrl(const std::vector<std::string>& parts) const override {
        return Make("storage-gateway/", parts);
    }

private:
    // The base must end in "/", since none is added here. Parts {"1", "/things"} join to
    // "1//things" and give "game/1/things" after the base.
    std::string Make(const std::string& server, const std::vector<std::string>& parts) const {
        std::string path;
        for (size_t i = 0; i < parts.size(); ++i) path += (i ? "/" : "") + parts[i];
        std::string collapsed;
        for (size_t i = 0; i < path.size(); ++i) {
            // Each pair gives one slash and is then skipped, so "a///b" becomes "a//b", not "a/b".
            // A single slash at the end is kept.
            if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') {
                collapsed += '/';
                ++i;
            } else {
                collapsed += path[i];
            }
        }
        // The base is added after the collapsing, so the "//" of its scheme survives.
        return m_base + server + collapsed;
    }
    std::string m_base;
};

// Notes each web-request line with the game time it was written at.
class TimedWebLog final : public Frameworks::Net::Http::Logging::IHttpLogger {
public:
    struct Line {
        std::string Prefix;
        double GameTime;
        std::string Url;
        int32_t Timeout;
        std::vector<uint8_t> Body;
        std::string Method;
    };
    void Log(const Runtime::Net::HttpRequestMessage&, const std::string&) override {}
    void Log(const Runtime::Net::HttpResponseMessage&, const std::string&) override {}
    void Log(const Engine::WebRequest& request, const std::string& prefix) override {
        // The values are copied, so a line keeps what the request held when it was logged. A
        // request without upload data gets an empty body here.
        Lines.push_back({prefix, Engine::Time::ScaledTimeAsDouble(), request.Url(), request.Timeout(),
                         request.UploadData().value_or(std::vector<uint8_t>()), request.Method()});
    }
    // Lines with an empty prefix are those written for answers; they are left out here but stay in
    // Lines, in order, for measuring waits.
    std::vector<Line> Sends() const {
        std::vector<Line> sends;
        for (const Line& line : Lines)
            if (!line.Prefix.empty()) sends.push_back(line);
        return sends;
    }
    std::vector<Line> Lines;
};

class RecordingListener final : public IHttpServiceListener {
public:
    struct Event {
        bool Started;
        std::string Url;
        // Empty for a start and also for an end without an error, so Started has to be read first.
        std::optional<DetailedErrorResponse> Error;
        HttpRequestHandleFlags Flags;
    };
    void OnRequestStarted(const std::string& url, HttpRequestHandleFlags flags) override {
        Events.push_back({true, url, std::nullopt, flags});
    }
    void OnRequestEnded(const std::string& url, const std::optional<DetailedErrorResponse>& error,
                        HttpRequestHandleFlags flags) override {
        Events.push_back({false, url, error, flags});
    }
    std::vector<Event> Events;
};

class FailingHeaders final : public IHttpHeaderProvider {
public:
    Runtime::Task<HttpHeaderSet> GetHeadersAsync() override {
        // The failure comes inside the returned task; the call itself does not throw it.
        return Runtime::FromException<HttpHeaderSet>(
            std::make_exception_ptr(Runtime::InvalidOperationException("no access token")));
    }
};

struct RestStack {
    Engine::EngineLoop loop;
    RestServer server;
    std::shared_ptr<Urls> urls = std::make_shared<Urls>(server.Base());
    std::shared_ptr<Testing::FakeConfigurationDataProvider<HttpConfiguration>> configuration =
        std::make_shared<Testing::FakeConfigurationDataProvider<HttpConfiguration>>();
    // The time-out handler shares this object, so a test can still change offline mode after the
    // stack is built.
    std::shared_ptr<OfflineMode> offline = [] {
        auto mode = std::make_shared<OfflineMode>();
        mode->Value.OfflineModeEnabled = true;
        // The two values differ so that a request's time-out shows which of them was chosen.
        mode->Value.GameServerTimeout.LongTimeout = 30;
        mode->Value.GameServerTimeout.ShortTimeout = 5;
        return mode;
    }();
    std::shared_ptr<HttpTimeoutHandler> timeouts =
        std::make_shared<HttpTimeoutHandler>(offline, std::make_shared<RecordingSdkTimeout>());
    std::shared_ptr<CountingHeaders> headers = std::make_shared<CountingHeaders>(std::make_shared<TokenSource>());
    std::shared_ptr<TimedWebLog> log = std::make_shared<TimedWebLog>();
    std::shared_ptr<RecordingErrorHandler> errors = std::make_shared<RecordingErrorHandler>();
    std::shared_ptr<StagebindWebRequestFactory> factory =
        std::make_shared<StagebindWebRequestFactory>(headers, timeouts);
    std::shared_ptr<WebRequestSender> sender =
        std::make_shared<WebRequestSender>(configuration, log, timeouts, factory, nullptr,
                                           std::make_shared<Frameworks::Net::Http::ExponentialBackoffCalculator>(7u));
    std::shared_ptr<StagebindHttpServiceV2> v2 =
        std::make_shared<StagebindHttpServiceV2>(factory, sender, errors, configuration);
    StagebindHttpService* v1 = [this] {
        auto* service = Engine::GameObject::Create("Root")->AddComponent<StagebindHttpService>();
        // The collaborators are read from the members when the function is called, through a
        // captured pointer to this stack, which therefore must not be moved.
        service->SetCollaborators([this] { return HttpServiceCollaborators{factory, sender, errors, configuration}; });
        return service;
    }();
    // The component lives on its object; the services hold it without owning it.
    std::shared_ptr<IHttpService> v1Handle = std::shared_ptr<IHttpService>(std::shared_ptr<void>(), v1);

    // Steps 50 ms frames until `done` holds; false after 20 s of wall time.
    template <class F>
    bool StepUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so a finished task moves no game time.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            loop.Step(0.05);
            // The pause gives the server real time to answer. Game time runs far ahead of it: a 2
            // s wait is 40 frames, or about 40 ms of pauses.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    template <class T>
    bool Finish(const RestTask<T>& task) {
        // True says only that the task completed in time; its outcome has to be checked
        // separately.
        return StepUntil([&] { return task->IsCompleted(); });
    }
    template <class T>
    bool Finish(const Runtime::Task<T>& task) {
        return StepUntil([&] { return task.IsCompleted(); });
    }
};

}  // namespace Brask::Tezra::Online::Testing
