/*
 * Tests web requests against real sockets on the loopback address. One helper is a small HTTP
 * server on its own thread, the other a listener that leaves its clients waiting, used for
 * time-outs and aborts. A test sends a request and then steps the engine loop until the request
 * reports that it is done, with a deadline in real time so that a lost answer fails the test
 * rather than hanging it. The tests also cover the count of requests in flight and a routine that
 * waits for a request.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/EngineLoop.h"
#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/tasks/Task.h"

namespace {

using Engine::WebRequest;
using Engine::WebRequestResult;

// Its routes send back what they received, so a test can check from the answer which headers and
// body really went out.
class Server {
public:
    Server() {
        m_server.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Test"));
            response.set_content("hello", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body + "|" + request.get_header_value("Content-Type"), "text/plain");
        });
        // One request per connection, so no server thread stays waiting on an idle connection.
        m_server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known by the time Url is called. The
        // system picks a free port, so servers do not collide.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The constructor returns only once the server is running, so a test can send at once and
        // the destructor has a running server to stop.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~Server() {
        // Stopping makes the listening call return, which lets the join finish. Destroying a
        // thread that is still joinable would end the program.
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Accepts connections and never answers.
class SilentListener {
public:
    // The system completes connections into the listen queue without a call to accept. A client
    // therefore connects and sends, then waits for an answer that nobody writes.
    SilentListener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 4);
        // The port was left at zero for the system to choose, so it has to be read back from the
        // socket, in network byte order.
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    // Steps frames until the request is done; false when it takes far too long.
    bool StepUntilDone(const std::shared_ptr<WebRequest>& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->IsDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The request finishes in real time while the loop runs on stepped time. Each pass
            // therefore steps a frame and then sleeps briefly, which gives the transfer time to
            // move on.
            m_loop.Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Engine::EngineLoop m_loop;
};

TEST_F(WebRequestTest, ResultKindsFollowTheAnswer) {
    Server server;
    struct Case {
        std::string url;
        std::string method;
        WebRequestResult result;
        int64_t code;
        std::string body;
    };
    // A 404 is a protocol error that still keeps its code and body, while an address that is not
    // http gives a connection error with code 0. HEAD succeeds with no body.
    const Case cases[] = {
        {server.Url("/hello"), "GET", WebRequestResult::Success, 200, "hello"},
        {server.Url("/hello"), "HEAD", WebRequestResult::Success, 200, ""},
        {server.Url("/missing"), "GET", WebRequestResult::ProtocolError, 404, "gone"},
        {"file:///etc/hostname", "HEAD", WebRequestResult::ConnectionError, 0, ""},
        {"/no/scheme/at/all", "HEAD", WebRequestResult::ConnectionError, 0, ""},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Create(c.url, c.method);
        auto operation = request->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(request)) << c.url;
        EXPECT_FALSE(operation->KeepWaiting());
        EXPECT_EQ(request->Result(), c.result) << c.method << " " << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_EQ(request->DownloadedText(), c.body) << c.url;
        // The error text is empty exactly when the result is a success.
        EXPECT_EQ(request->Error().empty(), c.result == WebRequestResult::Success) << c.url;
    }
}

TEST_F(WebRequestTest, SendsHeadersAndBodyAndReadsResponseHeaders) {
    Server server;
    auto get = WebRequest::Get(server.Url("/hello"));
    get->SetRequestHeader("X-Test", "first");
    // Header names ignore case and the later value replaces the earlier, so the server sees only
    // "second". The response header is looked up in another case as well.
    get->SetRequestHeader("x-test", "second");
    get->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(get));
    EXPECT_EQ(get->GetResponseHeader("x-echo"), "second");

    auto post = WebRequest::Create(server.Url("/echo"), "POST");
    post->SetUploadData({'{', '}'});
    post->SetRequestHeader("Content-Type", "application/json");
    post->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(post));
    EXPECT_EQ(post->Result(), WebRequestResult::Success);
    EXPECT_EQ(post->DownloadedText(), "{}|application/json");
    // A request is good for one send: sending it again or changing its headers afterwards throws.
    EXPECT_THROW(post->SendWebRequest(), Runtime::InvalidOperationException);
    EXPECT_THROW(post->SetRequestHeader("X", "y"), Runtime::InvalidOperationException);
}

TEST_F(WebRequestTest, WholeSecondTimeOutEndsAStalledRequestAsConnectionError) {
    SilentListener listener;
    auto request = WebRequest::Get(listener.Url());
    request->SetTimeout(1);
    const auto started = std::chrono::steady_clock::now();
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(request));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request timeout");
    // The lower bound leaves 50 ms of slack under the one-second time-out. The upper bound shows
    // that the time-out ended the request, not the helper's 20-second deadline.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndCompletesTheTask) {
    SilentListener listener;
    auto request = WebRequest::Get(listener.Url());
    request->SendWebRequest();
    auto completion = request->Completion();
    EXPECT_FALSE(completion.IsCompleted());
    request->Abort();
    // No frame is stepped between the abort and this check, so Abort itself must complete the task
    // and set the result.
    EXPECT_TRUE(completion.IsCompleted());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
}

TEST_F(WebRequestTest, ARequestIsInFlightFromItsSendUntilItsOutcomeIsIn) {
    // Steps frames until `count` requests are in flight (an aborted transfer ends on the transport's
    // thread soon after its abort, so an earlier test's may still be ending).
    const auto settlesAt = [this](int32_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Runtime::Net::RequestsInFlight() != count && std::chrono::steady_clock::now() < deadline) {
            m_loop.Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Compares once more, so running out of time gives false.
        return Runtime::Net::RequestsInFlight() == count;
    };
    // The count is shared by the whole process, so the exact numbers below hold only when it
    // starts from zero.
    ASSERT_TRUE(settlesAt(0));
    Server server;
    SilentListener listener;
    auto answered = WebRequest::Get(server.Url("/hello"));
    answered->SetTimeout(60);
    auto stalled = WebRequest::Get(listener.Url());
    stalled->SetTimeout(60);
    // One without a time-out could wait for good: it never counts.
    auto forever = WebRequest::Get(listener.Url());
    answered->SendWebRequest();
    stalled->SendWebRequest();
    forever->SendWebRequest();
    // The count rises within the send, before any frame is stepped. Three requests are out, but
    // only the two with a time-out are counted.
    EXPECT_EQ(Runtime::Net::RequestsInFlight(), 2);
    ASSERT_TRUE(StepUntilDone(answered));
    EXPECT_EQ(Runtime::Net::RequestsInFlight(), 1) << "the stalled one is still in flight";
    stalled->Abort();
    forever->Abort();
    EXPECT_TRUE(settlesAt(0)) << "the aborted one ends";
    // A request that is never sent (not an http address) is never in flight.
    WebRequest::Get("file:///tmp/x")->SendWebRequest();
    EXPECT_EQ(Runtime::Net::RequestsInFlight(), 0);
}

class Host final : public Engine::Behaviour {
public:
    // The address is taken by value so that the coroutine keeps its own copy. A reference could
    // outlive the temporary string that the caller passes.
    Engine::Routine Fetch(std::string url) {
        auto request = WebRequest::Get(url);
        auto operation = request->SendWebRequest();
        // The routine is suspended here until the operation no longer waits. The request is a
        // local of the coroutine, so it stays alive meanwhile.
        co_yield operation;
        body = request->DownloadedText();
        // Set last, so the body is in place once the test sees the flag.
        ended = true;
    }
    std::string body;
    bool ended = false;
};

TEST_F(WebRequestTest, RoutineResumesOnceTheRequestIsDone) {
    Server server;
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(host->Fetch(server.Url("/hello")));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!host->ended && std::chrono::steady_clock::now() < deadline) {
        m_loop.Step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(host->ended);
    EXPECT_EQ(host->body, "hello");
}

}  // namespace
