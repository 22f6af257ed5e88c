/*
 * Tests the HTTP stack from its parts up to the client: URIs, headers and content first, then the
 * transport and the client over real loopback sockets. In most network tests a request goes
 * through the client to the transport while the test pumps the main thread until the task ends,
 * and the server's log is then compared with what was sent. Held paths, listeners that do not
 * answer and an endless body keep requests in flight for the tests of cancellation, disposal,
 * time-outs and limits. The two exit tests run in child processes, because each ends its process.
 */
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpHeaders.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/Uri.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestServer.h"
#include "HttpTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tests/TaskTestSupport.h"
#include "runtime/time/TimeSpan.h"

// The exit tests' children keep what their halted transport held until the process ends (as an
// application at its exit does): under the leak checker they check for leaks at their start
// instead, which leaves the exit itself unchecked for leaks (and still checked for memory errors).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
// The call checks for leaks on the spot, and the sanitizer then skips its own check at the end of
// the process. It has to come before the child allocates what it means to keep.
#define TEZRA_NO_LEAK_CHECK_AT_EXIT() __lsan_do_leak_check()
#endif
#endif
#ifndef TEZRA_NO_LEAK_CHECK_AT_EXIT
// Without the sanitizer the macro is an empty expression, so a use followed by a semicolon is
// still a valid statement.
#define TEZRA_NO_LEAK_CHECK_AT_EXIT() ((void)0)
#endif

namespace Runtime::Net {
namespace {

using Brask::Commons::Testing::AwaitOnMain;
using Brask::Commons::Testing::LoopbackRequest;
using Brask::Commons::Testing::LoopbackResponse;
using Brask::Commons::Testing::LoopbackServer;
using ResponsePtr = std::shared_ptr<HttpResponseMessage>;

// Accepts full addresses as well as references such as "game/1/x", which the client resolves
// against its base address when it sends.
std::shared_ptr<HttpRequestMessage> Request(HttpMethod method, const std::string& address) {
    return std::make_shared<HttpRequestMessage>(std::move(method), Uri(address, UriKind::RelativeOrAbsolute));
}

// With no contentType the server leaves the Content-Type header out, so Answer(204) gives a bare
// status.
LoopbackResponse Answer(int status, std::string body = {}, std::string contentType = {}) {
    LoopbackResponse response;
    response.Status = status;
    response.Body = std::move(body);
    response.ContentType = std::move(contentType);
    return response;
}

TEST(HttpUriTests, RelativeReferencesResolveAsTheStandardSays) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    // Worked example: "../d?x=1" on /a/b/c first drops the last segment, giving /a/b/, then steps
    // up to /a/ and appends d, hence /a/d?x=1. A reference that is only a query replaces the query
    // and keeps the path, while an empty one keeps both. The last row shows that scheme and host
    // come out in lower case and that the default port 80 is dropped.
    const Case cases[] = {
        {"http://host:8080/api/v1/", "game/1/seasonpass/quests/claim",
         "http://host:8080/api/v1/game/1/seasonpass/quests/claim"},
        {"http://host:8080/api/v1/", "/ping", "http://host:8080/ping"},
        // Without the trailing slash the last segment of the base is replaced.
        {"http://host/api/v1", "game/1", "http://host/api/game/1"},
        {"http://host/a/b/c", "../d?x=1", "http://host/a/d?x=1"},
        {"http://host/a/b?q=1", "?r=2", "http://host/a/b?r=2"},
        {"http://host/a/b?q=1", "", "http://host/a/b?q=1"},
        {"http://host/a/", "//other:81/z", "http://other:81/z"},
        {"http://host/a/", "https://elsewhere/z#frag", "https://elsewhere/z#frag"},
        {"HTTP://Host.Example:80", "x", "http://host.example/x"},
    };
    for (const Case& c : cases) {
        const Uri resolved(Uri(c.base), Uri(c.reference, UriKind::RelativeOrAbsolute));
        EXPECT_EQ(resolved.ToString(), c.expected) << c.base << " + " << c.reference;
    }
}

TEST(HttpUriTests, KindsEscapesAndRefusals) {
    // When either kind is allowed, a text without a scheme parses as relative instead of failing.
    EXPECT_FALSE(Uri("game/1/x", UriKind::RelativeOrAbsolute).IsAbsoluteUri());
    EXPECT_TRUE(Uri("https://h/x", UriKind::RelativeOrAbsolute).IsAbsoluteUri());
    // An empty path counts as "/", because a request line needs a path.
    EXPECT_EQ(Uri("https://h").PathAndQuery(), "/");
    EXPECT_EQ(Uri("https://h:8443/p").Port(), 8443);
    // With no port in the text, the scheme's default is reported.
    EXPECT_EQ(Uri("https://h/p").Port(), 443);
    // Bytes that may not stand in a URI are escaped; escapes already there stay.
    EXPECT_EQ(Uri("a b/ü?q=%41", UriKind::Relative).ToString(), "a%20b/%C3%BC?q=%41");

    Uri result("http://placeholder");
    // The refused texts hold control characters, an empty host, a port above 65535, a relative
    // text where an absolute one is asked for, and a second colon after the host, once with user
    // information in front. The line break matters most: let through, it would end the request
    // line and start a header of its own.
    for (const char* bad : {"http://h/a\r\nX-Injected: 1", "http://h/\x01", "http:///nohost", "http://h:99999/",
                            "relative/only", "http://h:8080:/", "http://a:b@h:1:2/"}) {
        EXPECT_FALSE(Uri::TryCreate(bad, UriKind::Absolute, result)) << bad;
    }
    // A text of the wrong kind is a format error, whereas resolving against a base that is itself
    // relative is an invalid operation.
    EXPECT_THROW(Uri("http://h/x", UriKind::Relative), UriFormatException);
    EXPECT_THROW(Uri(Uri("x", UriKind::Relative), Uri("y", UriKind::Relative)), InvalidOperationException);
    // A resolution gives only what the parser accepts.
    EXPECT_THROW(Uri(Uri("https://host/a/b/c"), Uri("//", UriKind::Relative)), UriFormatException);
    // The colons inside the brackets belong to the IPv6 address; only the one after the closing
    // bracket starts the port.
    EXPECT_EQ(Uri("http://[::1]:8080/").Port(), 8080);
    // A colon with no digits after it is accepted, and the colon does not become part of the host.
    EXPECT_EQ(Uri("http://h:/").Host(), "h");
}

TEST(HttpHeadersTests, NamesIgnoreCaseAndNothingCanSplitALine) {
    HttpHeaders headers;
    headers.Add("Accept", "application/json");
    // Joins the entry that "Accept" opened, so three calls to Add leave a count of 2, and the
    // spelling used first is kept.
    headers.Add("accept", "text/plain");
    headers.Add("X-Id", "7");
    ASSERT_EQ(headers.Count(), 2u);
    EXPECT_EQ(headers.Entries()[0].Name, "Accept");
    // The values of one name are read back as one text, joined by a comma and a space in the order
    // they were added.
    EXPECT_EQ(*headers.GetValue("ACCEPT"), "application/json, text/plain");
    EXPECT_TRUE(headers.Remove("x-id"));
    EXPECT_FALSE(headers.Contains("X-Id"));

    // A line break inside a value would start a second header line on the wire, so the whole value
    // is refused and not trimmed.
    EXPECT_THROW(headers.Add("X-Token", "abc\r\nX-Injected: 1"), FormatException);
    // The explicit length keeps the NUL in the string. Built from the bare literal, it would end
    // after "a" and be a valid value.
    EXPECT_THROW(headers.Add("X-Token", std::string("a\0b", 3)), FormatException);
    EXPECT_THROW(headers.Add("Bad Name", "v"), FormatException);
    EXPECT_THROW(headers.Add("", "v"), FormatException);
    // X-Id was removed and the four refused calls left nothing behind, so only Accept remains.
    EXPECT_EQ(headers.Count(), 1u);
    // The method is the first word of the request line, so a space or a line break in it would
    // change what the server reads.
    EXPECT_THROW(HttpMethod("GET /x HTTP/1.1\r\n"), FormatException);
}

TEST(HttpContentTests, TextIsDecodedFromTheDeclaredCharacterSet) {
    struct Case {
        std::string bytes;
        const char* contentType;
        std::string expected;
    };
    // Without a declared set the bytes are read as UTF-8, unless a byte order mark says otherwise:
    // FF FE makes the six bytes little-endian UTF-16, and the mark itself is not part of "hi". A
    // byte that the set cannot hold is replaced and raises nothing: E9 turns into U+FFFD under
    // UTF-8 and into "?" under ASCII.
    const Case cases[] = {
        {"caf\xC3\xA9", nullptr, "caf\xC3\xA9"},
        {"\xEF\xBB\xBF{}", "application/json", "{}"},
        {"caf\xE9", "text/plain; charset=ISO-8859-1", "caf\xC3\xA9"},
        {"caf\xE9", "text/plain; charset=\"utf-8\"", "caf\xEF\xBF\xBD"},
        {std::string("\xFF\xFEh\0i\0", 6), nullptr, "hi"},
        {std::string("\0h\0i", 4), "text/plain; charset=utf-16be", "hi"},
        {"a\xE9", "text/plain; charset=us-ascii", "a?"},
    };
    for (const Case& c : cases) {
        // The bytes are copied by range and not as a C string, so the NULs of the UTF-16 rows stay
        // in.
        HttpContent content(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        if (c.contentType != nullptr) content.Headers().Add("Content-Type", c.contentType);
        EXPECT_EQ(content.ReadAsString(), c.expected) << (c.contentType ? c.contentType : "(none)");
    }
    // An unknown character set fails only when text is asked for; the media type and the length
    // can still be read.
    HttpContent unknown(std::vector<uint8_t>{'x'});
    unknown.Headers().Add("Content-Type", "text/plain; charset=klingon");
    EXPECT_THROW(unknown.ReadAsString(), InvalidOperationException);
    EXPECT_EQ(*unknown.MediaType(), "text/plain");
    EXPECT_EQ(unknown.ContentLength(), 1);
}

TEST(HttpContentTests, DiagnosticTextsNeverShowCredentials) {
    HttpRequestMessage request(HttpMethod::Post(), Uri("https://h/x"));
    request.Headers().Add("Authorization", "Bearer secret-token");
    request.Headers().Add("Brask-Access-Token", "secret-access");
    request.Headers().Add("Request-Id", "r-1");
    // Authorization is masked without being named. Other headers that carry secrets are masked
    // when the caller lists them, as with Brask-Access-Token here.
    const std::string text = request.ToString({"Brask-Access-Token"});
    // Both values begin with "secret", so one search covers the two of them.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_NE(text.find("Request-Id: r-1"), std::string::npos) << text;
    EXPECT_NE(text.find("Authorization: ***"), std::string::npos) << text;
}

TEST(HttpTransportTests, SendsExactlyWhatTheRequestSaysAndReadsTheWholeAnswer) {
    LoopbackServer server([](const LoopbackRequest&) {
        LoopbackResponse response = Answer(201, "{\"id\":7}", "application/json");
        response.Headers.emplace_back("X-Answer", "yes");
        return response;
    });
    HttpClient client;
    // The escape in the query has to arrive as it was written, neither decoded to a space nor
    // escaped again to %2520.
    auto request = Request(HttpMethod::Post(), server.BaseUrl() + "/items?kind=a%20b");
    request->Headers().Add("X-Token", "t1");
    request->Headers().Add("X-Multi", std::vector<std::string>{"a", "b"});
    auto body = HttpContent::FromText("{\"name\":\"Korrin\"}", "application/json");
    request->SetContent(body);

    const ResponsePtr response = AwaitOnMain(client.SendAsync(request));

    // Asserted before front() is called, which needs a log that is not empty.
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackRequest received = server.Requests().front();
    EXPECT_EQ(received.Method, "POST");
    EXPECT_EQ(received.Target, "/items?kind=a%20b");
    EXPECT_EQ(received.Body, "{\"name\":\"Korrin\"}");
    EXPECT_EQ(received.Header("X-Token"), "t1");
    // Two values given under one name arrive as a single header line.
    EXPECT_EQ(received.Header("X-Multi"), "a, b");
    // FromText was given the bare media type; the character set is its addition.
    EXPECT_EQ(received.Header("Content-Type"), "application/json; charset=utf-8");
    // The length in bytes of {"name":"Korrin"}: 6 for the quoted name, 8 for the quoted value, and
    // 3 for the braces and the colon.
    EXPECT_EQ(received.Header("Content-Length"), "17");
    // Nothing the request did not ask for.
    EXPECT_TRUE(received.HeaderValues("Accept").empty());
    EXPECT_TRUE(received.HeaderValues("Expect").empty());

    EXPECT_EQ(response->StatusCode(), HttpStatusCode::Created);
    EXPECT_EQ(response->ReasonPhrase(), "Created");
    EXPECT_EQ(response->Version(), "1.1");
    EXPECT_EQ(*response->Headers().GetValue("X-Answer"), "yes");
    EXPECT_FALSE(response->Headers().Contains("Content-Type")) << "a body header belongs to the content";
    EXPECT_EQ(*response->Content()->MediaType(), "application/json");
    EXPECT_EQ(response->Content()->ReadAsString(), "{\"id\":7}");
    // The response points to the very object that was sent, not to a copy, and sending leaves that
    // object's address as it was.
    EXPECT_EQ(response->RequestMessage(), request);
    EXPECT_EQ(request->RequestUri()->ToString(), server.BaseUrl() + "/items?kind=a%20b");
}

TEST(HttpTransportTests, MethodsWithoutABodySendNone) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(204); });
    HttpClient client;
    // Each send is awaited before the next one starts, so the server's log has the order of this
    // list.
    for (const HttpMethod& method : {HttpMethod::Get(), HttpMethod::Delete(), HttpMethod::Put()}) {
        const ResponsePtr response = AwaitOnMain(client.SendAsync(Request(method, server.BaseUrl() + "/r")));
        EXPECT_EQ(response->StatusCode(), HttpStatusCode::NoContent);
        EXPECT_TRUE(response->Content()->ReadAsByteArray().empty());
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[1].Method, "DELETE");
    EXPECT_EQ(requests[2].Method, "PUT");
    // A PUT without content still declares a length of 0, which tells the server that no body
    // follows.
    EXPECT_EQ(requests[2].Header("Content-Length"), "0");
    EXPECT_TRUE(requests[2].HeaderValues("Content-Type").empty());
}

TEST(HttpTransportTests, TheSendDoesNotBlockAndResumesTheAwaiterOnItsOwnThread) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200, "ok", "text/plain"); });
    server.Hold("/slow");
    HttpClient client;
    Task<ResponsePtr> sending = client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/slow"));
    // Proves that the request has arrived, so the check after it cannot pass merely because
    // sending had not begun yet.
    ASSERT_TRUE(server.WaitUntilHeld());
    EXPECT_FALSE(sending.IsCompleted()) << "the request is held by the server, yet the caller runs on";

    // The task comes in as a parameter and not as a capture: a coroutine copies its parameters
    // into its frame, while captures stay in the lambda object.
    auto awaiting = [](Task<ResponsePtr> task) -> Task<std::pair<std::string, bool>> {
        ResponsePtr response = co_await task;
        co_return std::make_pair(response->Content()->ReadAsString(), MainThreadDispatcher::IsMainThread());
    };
    // Started before the release, so that co_await meets an unfinished task and really suspends.
    Task<std::pair<std::string, bool>> body = awaiting(sending);
    server.Release();
    // The continuation is posted to the main thread, so this thread has to keep running posted
    // work. Simply blocking here would keep the coroutine from resuming.
    const auto [text, resumedOnMain] = AwaitOnMain(body);
    EXPECT_EQ(text, "ok");
    EXPECT_TRUE(resumedOnMain);
}

TEST(HttpTransportTests, CancellingAbortsATransferInFlight) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    server.Hold("/held");
    HttpClient client;
    CancellationTokenSource source;
    Task<ResponsePtr> sending =
        client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/held"), source.Token());
    ASSERT_TRUE(server.WaitUntilHeld());
    // The request is known to be in flight at this point, so the cancel has to break off a running
    // transfer and not just stop one from starting.
    source.Cancel();
    EXPECT_THROW(AwaitOnMain(sending), TaskCanceledException);
    // The task has to end in the cancelled state, not as a failed one that happens to carry a
    // cancellation error.
    EXPECT_TRUE(sending.IsCanceled());

    // A token cancelled beforehand sends nothing.
    Task<ResponsePtr> never = client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/other"), source.Token());
    EXPECT_THROW(AwaitOnMain(never), TaskCanceledException);
    // The one logged request is the held one; "/other" did not reach the server.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A loopback port that takes connections into its backlog and never answers:
// a request to it stays in flight, with no server thread of ours involved.
class SilentListener {
public:
    // The zeroed port asks the system for a free one, and getsockname reads back which it gave.
    // There is no call to accept: the kernel completes connections into the backlog by itself, so
    // a client can connect and send its request, then waits for an answer.
    SilentListener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 64) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() {
        if (m_socket >= 0) ::close(m_socket);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    // Stays below zero when no socket could be made, which is what the destructor checks before
    // closing.
    int m_socket = -1;
    int m_port = 0;
};

TEST(HttpTransportTests, DisposalsAtOnceFromSeveralThreadsEachReturnOnce) {
    SilentListener silent;
    for (int round = 0; round < 20; ++round) {
        // Each round needs a transport of its own, since the previous one has been disposed.
        // Repeating the round lets the four threads meet in different orders.
        auto transport = std::make_shared<HttpTransport>();
        HttpClient client(transport);
        Task<ResponsePtr> sending = client.SendAsync(Request(HttpMethod::Get(), silent.BaseUrl() + "/held"));
        std::vector<std::thread> disposers;
        // Each thread holds its own reference to the transport. That the joins below return shows
        // that every Dispose came back, including those that found another one under way.
        for (int i = 0; i < 4; ++i) disposers.emplace_back([transport] { transport->Dispose(); });
        for (auto& disposer : disposers) disposer.join();
        // Whatever stage the send had reached when the first Dispose ran, its task must still
        // complete, and as cancelled.
        EXPECT_THROW(AwaitOnMain(sending), TaskCanceledException);
    }
}

TEST(HttpTransportTests, TheClientTimeOutRunsOnTheWallClockAndEndsTheRequestWithATimeoutCause) {
    // The engine clock stands still (as while the main thread blocks on a
    // request): the time-out must run out all the same.
    Runtime::Testing::ScopedDelayScheduler frozenEngineClock;
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    server.Hold("/held");
    HttpClient client;
    client.SetTimeout(TimeSpan::FromMilliseconds(250));
    Task<ResponsePtr> sending = client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/held"));
    ASSERT_TRUE(server.WaitUntilHeld());
    try {
        AwaitOnMain(sending);
        ADD_FAILURE() << "no time-out";
    } catch (const TaskCanceledException& error) {
        // The 250 milliseconds set above appear in the text as 0.25 seconds.
        EXPECT_EQ(error.Message(),
                  "The request was canceled due to the configured HttpClient.Timeout of 0.25 seconds elapsing.");
        // The inner exception is what sets a time-out apart from a caller's own cancel, since both
        // surface as TaskCanceledException.
        Runtime::Testing::ExpectErrorOf<TimeoutException>(error.InnerException(), [](const TimeoutException&) {});
    }
}

TEST(HttpTransportTests, NetworkFailuresAreRequestErrors) {
    int closedPort = 0;
    {
        LoopbackServer gone([](const LoopbackRequest&) { return Answer(200); });
        // Read while the server is alive and used after it has gone, so nothing listens on the
        // port when the client connects.
        closedPort = gone.Port();
    }
    HttpClient client;
    auto refused = client.SendAsync(Request(HttpMethod::Get(), "http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_THROW(AwaitOnMain(refused), HttpRequestException);

    // A scheme that the transport does not speak is reported as unsupported and not as a network
    // failure. This call itself returns normally; the error comes out of the task.
    auto unsupported = client.SendAsync(Request(HttpMethod::Get(), "ftp://127.0.0.1/file"));
    EXPECT_THROW(AwaitOnMain(unsupported), NotSupportedException);
}

// A loopback port that answers its first request with a chunked 200 whose chunks never end (no
// declared length), until the client closes the connection; it counts the bytes it got sent.
class HttpTransportTestsEndlessAnswer {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns. If the set-up fails no thread is started, which is why the destructor
    // asks whether it is joinable.
    HttpTransportTestsEndlessAnswer() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 4) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~HttpTransportTestsEndlessAnswer() {
        // The order matters. The flag ends the send loop, and the shutdowns wake a thread that is
        // blocked in accept, recv or send; only then can the join return. The connection is shut
        // down but not closed here, because Serve closes it, and the listening socket is closed
        // once the thread no longer uses it.
        m_stop = true;
        if (m_client >= 0) ::shutdown(m_client, SHUT_RDWR);
        if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        if (m_socket >= 0) ::close(m_socket);
    }
    HttpTransportTestsEndlessAnswer(const HttpTransportTestsEndlessAnswer&) = delete;
    HttpTransportTestsEndlessAnswer& operator=(const HttpTransportTestsEndlessAnswer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    size_t Sent() const { return m_sent; }
    // Whether the client closed the connection within `seconds`.
    bool ClosedWithin(int seconds) const {
        // Polls every 10 milliseconds, 100 times to the second, so ClosedWithin(10) looks up to
        // 1000 times and stops early once the flag is set.
        for (int i = 0; i < seconds * 100 && !m_closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_closed;
    }

private:
    void Serve() {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0) return;
        // Published so that the destructor can shut the connection down while this thread is
        // blocked on it.
        m_client = client;
        std::string head;
        char buffer[4096];
        // Reads up to the blank line that ends the request's head. The search covers all bytes so
        // far, since the four-byte mark may be split over two reads.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<size_t>(got));
        }
        std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
        // Chunk sizes are written in hexadecimal, so "10000" announces 65536 bytes, the same
        // number as 0x10000. The body would end with a chunk of size zero, which is not sent.
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        while (!m_stop) {
            // MSG_NOSIGNAL makes a send on a closed connection return an error; otherwise the
            // SIGPIPE signal would end the whole test process.
            const ssize_t sent = ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
            if (sent <= 0) break;
            // Counts what the kernel took, including bytes that still sit in socket buffers and
            // that the client may not read.
            m_sent += static_cast<size_t>(sent);
            out = chunk;
        }
        // Reached when the client has closed the connection, and also through m_stop. The latter
        // is set only in the destructor, when ClosedWithin is no longer being called.
        m_closed = true;
        m_client = -1;
        ::close(client);
    }

    int m_socket = -1;
    int m_port = 0;
    // The server thread and the test thread both use this and the next three fields, without a
    // lock, hence the atomics.
    std::atomic<int> m_client{-1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closed{false};
    std::atomic<size_t> m_sent{0};
    std::thread m_thread;
};

TEST(HttpTransportTests, ARequestsTransferLimitsRefuseALongerAnswerAndARedirect) {
    // This is 1048576, the number that the error text quotes further down. The long body is twice
    // as large, so it is well past the bound.
    constexpr size_t kBound = size_t{1} << 20;
    const std::string longBody(2 * kBound, 'x');
    LoopbackServer server([&longBody](const LoopbackRequest& request) {
        if (request.Path == "/moved") {
            LoopbackResponse moved = Answer(302);
            moved.Headers.emplace_back("Location", "/long");
            return moved;
        }
        return Answer(200, request.Path == "/long" ? longBody : std::string("short"), "text/plain");
    });
    HttpClient client;
    client.SetTimeout(TimeSpan::FromSeconds(30));
    // The first of the two limits says whether redirects are followed, and the second bounds the
    // length of the body in bytes. Empty braces leave both at their defaults.
    const auto send = [&client, &server](const std::string& path, HttpTransferLimits limits) {
        auto request = Request(HttpMethod::Get(), server.BaseUrl() + path);
        request->SetTransferLimits(limits);
        return client.SendAsync(request);
    };
    // By default a redirect is followed and a body of any length taken.
    EXPECT_EQ(AwaitOnMain(send("/moved", {}))->Content()->ReadAsByteArray().size(), 2 * kBound);
    // An answer shorter than the bound passes unchanged, and a request that refuses redirects is
    // not disturbed when none comes.
    EXPECT_EQ(AwaitOnMain(send("/short", {false, kBound}))->Content()->ReadAsString(), "short");
    // A declared length past the bound, and a redirect the request does not follow, fail the send.
    EXPECT_THROW(AwaitOnMain(send("/long", {true, kBound})), HttpRequestException);
    EXPECT_THROW(AwaitOnMain(send("/moved", {false, 0})), HttpRequestException);
    // The followed redirect makes two requests, "/moved" and "/long", and the three sends after it
    // make one each. Following the refused redirect would have made a sixth.
    EXPECT_EQ(server.Requests().size(), 5u) << "the refused redirect was not followed";

    // A body without a declared length that never ends: the transfer stops reading at the bound
    // and closes the connection, instead of holding all it is sent.
    HttpTransportTestsEndlessAnswer endless;
    // With no length declared there is nothing to refuse up front, so the bound can act only on
    // the bytes as they come in.
    auto streamed = Request(HttpMethod::Get(), endless.BaseUrl() + "/");
    streamed->SetTransferLimits({true, kBound});
    try {
        AwaitOnMain(client.SendAsync(streamed));
        ADD_FAILURE() << "an endless answer was taken";
    } catch (const HttpRequestException& error) {
        EXPECT_NE(std::string(error.what()).find("longer than the 1048576 bytes"), std::string::npos) << error.what();
    }
    // Also waits for the server thread to finish sending, so the count read afterwards no longer
    // changes.
    EXPECT_TRUE(endless.ClosedWithin(10)) << "the transport closes the connection";
    std::printf("tezra: transport, an endless answer under a bound of %zu bytes: %zu bytes sent in all\n", kBound,
                endless.Sent());
    // What the sockets' buffers took beyond the bound, at most some megabytes on the loopback host.
    EXPECT_LT(endless.Sent(), 32 * kBound) << endless.Sent() << " bytes sent";
}

TEST(HttpTransportTests, AnUntrustedCertificateIsRefused) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200, "secret", "text/plain"); },
                          LoopbackServer::Security::SelfSignedTls);
    HttpClient client;
    auto sending = client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/"));
    try {
        AwaitOnMain(sending);
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const HttpRequestException& error) {
        // The message has to mention the certificate, so that some other connection failure cannot
        // pass for the refusal.
        EXPECT_NE(error.Message().find("certificate"), std::string::npos) << error.Message();
    }
    // The handshake fails before the request is written, so the server has nothing to log and its
    // answer is not sent.
    EXPECT_TRUE(server.Requests().empty());
}

// A process that exits while its transport's handshakes run (the transport held for good, as an
// application's services are at its exit) exits as it asked: the network thread ends before the
// crypto library's exit clean-up, which would pull the handshakes' trusted authorities away.
TEST(HttpTransportTests, TheProcessExitsCleanlyWhileHandshakesAreInFlight) {
    // In this style the child starts the test program afresh and runs only this test, so threads
    // of the parent cannot leave a lock held in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The transport is allocated and not deleted, and std::exit does not destroy locals, so
    // nothing disposes of it before the exit handlers run. Exit code 7 shows that the child got
    // through its clean-up: a crash there would end it by a signal instead.
    EXPECT_EXIT(
        {
            TEZRA_NO_LEAK_CHECK_AT_EXIT();
            auto* server = new LoopbackServer([](const LoopbackRequest&) { return Answer(200); },
                                              LoopbackServer::Security::SelfSignedTls);
            auto* transport = new std::shared_ptr<HttpTransport>(std::make_shared<HttpTransport>());
            std::vector<Task<ResponsePtr>> sends;
            for (int round = 0; round < 20; ++round) {
                // Eight sends in each of 20 rounds make 160, and none is awaited. The short pause
                // after each round spreads them out, so the handshakes stand at different stages
                // when the exit comes.
                for (int i = 0; i < 8; ++i)
                    sends.push_back(
                        (*transport)
                            ->SendAsync(Request(HttpMethod::Get(), server->BaseUrl() + "/"), CancellationToken()));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The server's own handshakes end first: they would meet the same clean-up.
            delete server;
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

// A process that exits while its transport's requests wait for their answers completes none of
// them: no continuation runs while the process exits (a thread pool's worker would run one while
// the static objects are being destroyed).
TEST(HttpTransportTests, NoContinuationRunsWhileTheProcessExits) {
    // As in the test above, the child must not inherit the state of threads it does not have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit codes tell the outcomes apart: 7 is the exit asked for, 3 means that a continuation
    // ran, and 2 that the listener could not be set up. The continuation calls std::_Exit, which
    // ends the process at once without running handlers, so even one that runs late in the exit
    // changes the code.
    EXPECT_EXIT(
        {
            TEZRA_NO_LEAK_CHECK_AT_EXIT();
            // Exit handlers run last registered first: this one runs after the transport's, and
            // gives a continuation that the exit started the time to run.
            std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
            // A server that takes connections and never answers.
            const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                ::listen(listener, 16) != 0 ||
                ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                std::_Exit(2);
            const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
            auto* transport = new std::shared_ptr<HttpTransport>(std::make_shared<HttpTransport>());
            auto* continued = new std::vector<Task<void>>();
            // Sent from a thread without a context of its own: the continuations go to the pool.
            std::thread([&] {
                // The listener does not answer, so these four sends have nothing to complete them
                // before the exit. A continuation that runs could only have been set off by the
                // exit itself.
                for (int i = 0; i < 4; ++i)
                    continued->push_back((*transport)
                                             ->SendAsync(Request(HttpMethod::Get(), url), CancellationToken())
                                             .ContinueWith([](const Task<ResponsePtr>&) { std::_Exit(3); }));
            }).join();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(HttpClientTests, BaseAddressAndDefaultHeadersApplyToEachRequest) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    HttpClient client;
    // The trailing slash matters: "game/1/x" is appended to /api/v1/, while "/ping" starts at the
    // root and replaces the whole path.
    client.SetBaseAddress(Uri(server.BaseUrl() + "/api/v1/"));
    client.AddDefaultRequestHeader("Accept", "application/json");
    client.SetDefaultRequestHeader("X-Env", {"dev"});
    // Setting a default replaces the earlier value and does not add to it, so "dev" is not sent.
    client.SetDefaultRequestHeader("X-Env", {"prod"});
    // A refused value leaves the default as it was: the second request below still carries "prod".
    EXPECT_THROW(client.SetDefaultRequestHeader("X-Env", {"a\nb"}), FormatException);

    auto own = Request(HttpMethod::Get(), "game/1/x");
    // A header on the request itself wins over the default of the same name, and the two are not
    // merged.
    own->Headers().Add("X-Env", "mine");
    AwaitOnMain(client.SendAsync(own));
    AwaitOnMain(client.SendAsync(Request(HttpMethod::Get(), "/ping")));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Target, "/api/v1/game/1/x");
    EXPECT_EQ(requests[0].HeaderValues("X-Env"), std::vector<std::string>{"mine"});
    EXPECT_EQ(requests[0].Header("Accept"), "application/json");
    EXPECT_EQ(requests[1].Target, "/ping");
    EXPECT_EQ(requests[1].HeaderValues("X-Env"), std::vector<std::string>{"prod"});
}

TEST(HttpClientTests, MisuseFailsTheSend) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    HttpClient client;
    // With no base address set, a relative address has nothing to be resolved against.
    EXPECT_THROW(AwaitOnMain(client.SendAsync(Request(HttpMethod::Get(), "relative"))), InvalidOperationException);

    auto once = Request(HttpMethod::Get(), server.BaseUrl() + "/");
    AwaitOnMain(client.SendAsync(once));
    // A request object can be sent once, even if the first send has completed; a repeat needs a
    // new object.
    EXPECT_THROW(AwaitOnMain(client.SendAsync(once)), InvalidOperationException);
    // The setters refuse a bad value at the call, so it does not wait to surface in a later send.
    // A time-out of zero is out of range and does not mean "no limit".
    EXPECT_THROW(client.SetBaseAddress(Uri("x", UriKind::Relative)), ArgumentException);
    EXPECT_THROW(client.SetTimeout(TimeSpan::Zero()), ArgumentOutOfRangeException);
}

TEST(HttpClientTests, DisposeCancelsWhatIsInFlightAndRefusesMore) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    server.Hold("/held");
    HttpClient client;
    Task<ResponsePtr> sending = client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/held"));
    ASSERT_TRUE(server.WaitUntilHeld());
    // The path is still held, so only the disposal can end the send.
    client.Dispose();
    EXPECT_THROW(AwaitOnMain(sending), TaskCanceledException);
    // A send begun after the disposal fails with an error of its own, which tells misuse apart
    // from a request that was cut off.
    EXPECT_THROW(AwaitOnMain(client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/"))),
                 ObjectDisposedException);
}

// A handler of the chain sees each request before the transport and each
// response after it.
class StampingHandler final : public DelegatingHandler {
public:
    using DelegatingHandler::DelegatingHandler;
    // The request and the token are taken by value: a coroutine copies its parameters into its
    // frame, so both outlive the suspension.
    Task<ResponsePtr> SendAsync(std::shared_ptr<HttpRequestMessage> request, CancellationToken token) override {
        // Add joins values under one name, so without this step a Request-Id already on the
        // request would go out together with the new one.
        request->Headers().Remove("Request-Id");
        request->Headers().Add("Request-Id", "stamped");
        Task<ResponsePtr> inner = DelegatingHandler::SendAsync(request, token);
        // Suspends until the inner handler has its response. If the inner send fails, the error is
        // raised here, the stamp below is skipped, and the failure passes on to the caller.
        ResponsePtr response = co_await inner;
        response->Headers().Add("X-Seen", "yes");
        co_return response;
    }
};

TEST(HttpClientTests, RequestsTravelThroughTheHandlerChain) {
    LoopbackServer server([](const LoopbackRequest&) { return Answer(200); });
    // The client hands its requests to the outermost handler, which owns the next one, so the
    // transport sits at the end of the chain.
    HttpClient client(std::make_shared<StampingHandler>(std::make_shared<HttpTransport>()));
    client.SetDefaultRequestHeader("Request-Id", {"default"});
    const ResponsePtr response = AwaitOnMain(client.SendAsync(Request(HttpMethod::Get(), server.BaseUrl() + "/")));
    EXPECT_EQ(*response->Headers().GetValue("X-Seen"), "yes");
    ASSERT_EQ(server.Requests().size(), 1u);
    // One value arrives and not two: the handler's stamp stands in place of the client's default.
    EXPECT_EQ(server.Requests()[0].HeaderValues("Request-Id"), std::vector<std::string>{"stamped"});
}

}  // namespace
}  // namespace Runtime::Net
