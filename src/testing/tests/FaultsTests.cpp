// The faults a test puts on the tests' HTTP server: what a client receives under each, a held
// answer that holds up no other request, a fault that lets the endpoint answer after its count,
// and the server going away and coming back on its port.
#include "testing/server/Faults.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace Brask::Tezra::Testing::Server;
using Clock = std::chrono::steady_clock;

// The length matters: these are 26 characters, so the wire test looks for "Content-Length: 26",
// and the cut-off answers are expected to carry the first 13, "endpoint-answ".
constexpr const char* kBody = "endpoint-answer-0123456789";

struct Received {
    // The status, a space and the body, as in "200 b", or "no answer" when the client got no
    // complete response.
    std::string Text;
    std::string RetryAfter;
    double Seconds = 0;
};

// Sends one request through a fresh client, so no connection is carried over from an earlier call.
// The time covers the request alone, on a steady clock that changes to the system time cannot
// disturb.
Received Get(int port, const std::string& target, std::chrono::milliseconds readTimeout) {
    // The client takes its time-out as seconds plus microseconds: 300 ms becomes 0 and 300000,
    // 3000 ms becomes 3 and 0.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(readTimeout).count(),
                            (readTimeout.count() % 1000) * 1000);
    const auto start = Clock::now();
    auto result = client.Get(target);
    Received received;
    received.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The result is empty for a failure of the transport, so a time-out, a reset and a refused
    // connection all read "no answer"; a 500 is still an answer. An absent Retry-After header
    // reads as an empty string.
    received.Text = result ? std::to_string(result->status) + " " + result->body : "no answer";
    if (result) received.RetryAfter = result->get_header_value("Retry-After");
    return received;
}

// What a client reading on its own socket receives: the bytes, then how the connection ended.
struct Wire {
    std::string Bytes;
    // "closed" (an orderly end), "reset" (a TCP reset) or "still open" (nothing within the wait).
    std::string End;
};

// Works below the HTTP client, which would turn a reset and an orderly close alike into "no
// answer". A failed connect gives no bytes and "refused", an ending beside the three that Wire
// lists.
Wire RawGet(int port, const std::string& target, std::chrono::milliseconds wait) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Wire wire;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {"", "refused"};
    }
    // The wait bounds each recv, not the whole exchange, so it starts afresh whenever bytes
    // arrive. A wait of 1500 ms would split into 1 s and 500000 microseconds.
    const timeval timeout{static_cast<time_t>(wait.count() / 1000),
                          static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // "Connection: close" asks the server to end the connection after this answer; on a kept-alive
    // connection the loop below would sit out the wait and report "still open".
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            wire.Bytes.append(buffer, static_cast<size_t>(got));
            continue;
        }
        // Zero from recv is the peer's orderly end. On an error errno decides: ECONNRESET is a
        // reset, and anything else, such as the time-out's EAGAIN, counts as still open. Bytes
        // received earlier are kept in each case.
        wire.End = got == 0 ? "closed" : errno == ECONNRESET ? "reset" : "still open";
        break;
    }
    ::close(fd);
    return wire;
}

// Gives the server a working endpoint for the faults to stand in front of; getting kBody back
// shows that a request went through to it.
void AnswerA(LoopbackHttpServer& server) {
    server.Answer("GET /a", [](const HttpRequest&) { return HttpAnswer{200, kBody, "text/plain"}; });
}

TEST(FaultsTest, EachFaultReachesTheClientAsItsKindOfFailure) {
    using std::chrono::milliseconds;
    struct Case {
        Fault fault;
        milliseconds readTimeout;
        std::string text;
        std::string retryAfter;
        // The answer (or the failure) comes before this, or, when negative, not before its
        // negation (the client's time-out).
        double seconds;
    };
    // The slow answers show both signs of the last column: 150 ms of delay under a 3000 ms
    // time-out must deliver the body in less than 1 s, while 2000 ms under a 300 ms time-out must
    // fail, and not before 0.29 s. Answering(429, 0) sends a Retry-After of "0", Answering(429)
    // none. A truncated body passes for a whole 200, unlike a reset after the same 13 characters.
    const std::vector<Case> cases = {
        {Fault::NoAnswer(), milliseconds(300), "no answer", "", -0.29},
        {Fault::ResetMidAnswer(), milliseconds(3000), "no answer", "", 1.0},
        {Fault::SlowAnswer(milliseconds(150)), milliseconds(3000), std::string("200 ") + kBody, "", 1.0},
        {Fault::SlowAnswer(milliseconds(2000)), milliseconds(300), "no answer", "", -0.29},
        {Fault::Answering(500), milliseconds(3000), R"(500 {"message":"fault 500"})", "", 1.0},
        {Fault::Answering(502), milliseconds(3000), R"(502 {"message":"fault 502"})", "", 1.0},
        {Fault::Answering(503, 7), milliseconds(3000), R"(503 {"message":"fault 503"})", "7", 1.0},
        {Fault::Answering(429, 0), milliseconds(3000), R"(429 {"message":"fault 429"})", "0", 1.0},
        {Fault::Answering(429), milliseconds(3000), R"(429 {"message":"fault 429"})", "", 1.0},
        {Fault::TruncatedBody(), milliseconds(3000), "200 endpoint-answ", "", 1.0},
        {Fault::MalformedBody(), milliseconds(3000), "200 {\"Items\": [ <html>not a document", "", 1.0},
        {Fault::OtherBody("[1,2]"), milliseconds(3000), "200 [1,2]", "", 1.0},
    };
    // A new server for each case keeps one case's fault and hit count out of the next.
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        AnswerA(server);
        const FaultHits hits = FaultInjector::Inject(server, "GET /a", c.fault);
        const Received received = Get(server.Port(), "/a", c.readTimeout);
        EXPECT_EQ(received.Text, c.text) << c.fault.Name();
        EXPECT_EQ(received.RetryAfter, c.retryAfter) << c.fault.Name();
        if (c.seconds > 0) EXPECT_LT(received.Seconds, c.seconds) << c.fault.Name();
        else EXPECT_GE(received.Seconds, -c.seconds) << c.fault.Name();
        // One request is one hit, even where the client gave up first: the hit has to be counted
        // by the time the client's 300 ms run out, not when the delayed answer is finished.
        EXPECT_EQ(hits.Count(), 1) << c.fault.Name();
    }
}

// On the wire: a reset mid-answer sends the head and part of the body, then a TCP reset; a held
// answer let go by the server's stop or going away closes with not a byte sent.
TEST(FaultsTest, OnTheWireAResetIsATcpResetAndAHeldAnswerLetGoSendsNothing) {
    {
        LoopbackHttpServer server;
        AnswerA(server);
        FaultInjector::Inject(server, "GET /a", Fault::ResetMidAnswer());
        const Wire wire = RawGet(server.Port(), "/a", std::chrono::seconds(3));
        EXPECT_EQ(wire.End, "reset");
        // rfind from position 0 can only match at the very start, so this checks that the bytes
        // begin with the status line.
        EXPECT_EQ(wire.Bytes.rfind("HTTP/1.1 200", 0), 0u) << wire.Bytes;
        EXPECT_NE(wire.Bytes.find("Content-Length: 26"), std::string::npos) << wire.Bytes;
        // Adding 4 steps over the blank line that ends the head. What follows is 13 of the 26
        // bytes the head promised, so the client can tell that the answer was cut.
        EXPECT_EQ(wire.Bytes.substr(wire.Bytes.find("\r\n\r\n") + 4), "endpoint-answ");
    }
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "gone away");
        // Lives outside the server's scope because the stopped case needs the server destroyed
        // first. The destructor of a std::async future waits for its thread, so a future destroyed
        // before the server would wait out the 10 s read.
        std::future<Wire> held;
        {
            LoopbackHttpServer server;
            FaultInjector::Inject(server, "GET /held", Fault::NoAnswer());
            const int port = server.Port();
            // The thread gets a copy of the port and never touches the server object. The loop
            // after it waits until the request is on record; going away before that could meet a
            // client that has not connected yet.
            held = std::async(std::launch::async, [port] { return RawGet(port, "/held", std::chrono::seconds(10)); });
            while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!stop) {
                server.GoAway();
                const Wire wire = held.get();
                EXPECT_EQ(wire.End, "closed");
                EXPECT_EQ(wire.Bytes, "");
            }
        }
        // Here the server's destructor, at the end of the block above, is what let the held answer
        // go.
        if (stop) {
            const Wire wire = held.get();
            EXPECT_EQ(wire.End, "closed");
            EXPECT_EQ(wire.Bytes, "");
        }
    }
}

// Held answers each keep one of the server's worker threads: with one less held than there are
// workers another request is answered at once; with every worker held it waits for a hold to end.
TEST(FaultsTest, HeldAnswersLeaveTheOtherRequestsAWorkerUpToTheServersBound) {
    LoopbackHttpServer server;
    AnswerA(server);
    FaultInjector::Inject(server, "GET /held", Fault::NoAnswer());
    const int port = server.Port();
    std::vector<std::future<Wire>> held;
    // Starts more held requests and returns once the server has recorded all of them. The
    // comparison is with the running total in held, so the second call, with a count of 1, waits
    // for the last worker to be taken too.
    const auto holdMore = [&](int count) {
        for (int i = 0; i < count; ++i)
            held.push_back(
                std::async(std::launch::async, [port] { return RawGet(port, "/held", std::chrono::seconds(20)); }));
        const auto heldSeen = [&server] {
            const std::vector<std::string> lines = server.Lines();
            return static_cast<size_t>(std::count(lines.begin(), lines.end(), "GET /held"));
        };
        while (heldSeen() < held.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Leaves exactly one worker free, and the request for /a has to be answered by it.
    holdMore(LoopbackHttpServer::Workers - 1);
    const Received answered = Get(port, "/a", std::chrono::seconds(3));
    EXPECT_EQ(answered.Text, std::string("200 ") + kBody);
    EXPECT_LT(answered.Seconds, 1.0);

    holdMore(1);
    EXPECT_EQ(Get(port, "/a", std::chrono::milliseconds(300)).Text, "no answer") << "every worker is held";
    // Without this the get() calls below would wait out the clients' 20 s and find "still open".
    // Going away ends each held connection in an orderly way instead.
    server.GoAway();
    for (auto& wire : held) EXPECT_EQ(wire.get().End, "closed");
}

TEST(FaultsTest, AHeldAnswerHoldsUpNoOtherRequestAndEndsWhenTheServerStops) {
    Clock::time_point stopped;
    std::future<Received> held;
    {
        LoopbackHttpServer server;
        AnswerA(server);
        // The endpoint's "late" answer is a marker: "200 late" at the client would mean that the
        // held request had been passed on to the endpoint after all.
        server.Answer("GET /held", [](const HttpRequest&) { return HttpAnswer{200, "late"}; });
        FaultInjector::Inject(server, "GET /held", Fault::NoAnswer());
        const int port = server.Port();
        held = std::async(std::launch::async, [port] { return Get(port, "/held", std::chrono::seconds(20)); });
        while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 3; ++i) {
            const Received other = Get(port, "/a", std::chrono::seconds(3));
            EXPECT_EQ(other.Text, std::string("200 ") + kBody);
            EXPECT_LT(other.Seconds, 1.0);
        }
        // A wait of zero only polls the future, so this checks that the held request is unfinished
        // without blocking the test.
        EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "still held";
        // Taken just before the closing brace destroys the server, so the difference below is the
        // time the stop needed.
        stopped = Clock::now();
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - stopped).count(), 2.0) << "the stop waited for it";
    const Received received = held.get();
    EXPECT_NE(received.Text, "200 late");
    // The client itself would wait 20 s, so an end before 10 s came from the server's stop and not
    // from the client's time-out.
    EXPECT_LT(received.Seconds, 10.0);
}

TEST(FaultsTest, AFaultForACountLetsTheEndpointAnswerAfterwardsAndAnAllRequestsFaultMeetsEveryLine) {
    LoopbackHttpServer server;
    AnswerA(server);
    server.Answer("GET /b", [](const HttpRequest&) { return HttpAnswer{200, "b", "text/plain"}; });
    // For(2) uses the fault up after two requests: the three calls below see 503, 503 and then the
    // endpoint's 200, and the hit count stays at 2.
    const FaultHits hits = FaultInjector::Inject(server, "GET /a", Fault::Answering(503).For(2));
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Get(server.Port(), "/a", std::chrono::seconds(3)).Text);
    EXPECT_EQ(seen, (std::vector<std::string>{R"(503 {"message":"fault 503"})", R"(503 {"message":"fault 503"})",
                                              std::string("200 ") + kBody}));
    EXPECT_EQ(hits.Count(), 2);

    // "*" matches whatever the request line is, a query included, and counts its hits apart from
    // the fault on "GET /a". Once cleared it no longer answers, but its handle still reads 2.
    const FaultHits all = FaultInjector::Inject(server, "*", Fault::Answering(502));
    EXPECT_EQ(Get(server.Port(), "/b", std::chrono::seconds(3)).Text, R"(502 {"message":"fault 502"})");
    EXPECT_EQ(Get(server.Port(), "/a?x=1", std::chrono::seconds(3)).Text, R"(502 {"message":"fault 502"})");
    FaultInjector::Clear(server, "*");
    EXPECT_EQ(Get(server.Port(), "/b", std::chrono::seconds(3)).Text, "200 b");
    EXPECT_EQ(all.Count(), 2);
}

TEST(FaultsTest, TheServerGoesAwayThenComesBackOnItsPortAndGoingAwayLetsHeldAnswersGo) {
    LoopbackHttpServer server;
    AnswerA(server);
    server.Answer("GET /held", [](const HttpRequest&) { return HttpAnswer{200, "late"}; });
    FaultInjector::Inject(server, "GET /held", Fault::NoAnswer());
    const int port = server.Port();
    auto held = std::async(std::launch::async, [port] { return Get(port, "/held", std::chrono::seconds(20)); });
    while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    server.GoAway();
    const Received gone = Get(port, "/a", std::chrono::seconds(3));
    EXPECT_EQ(gone.Text, "no answer");
    EXPECT_LT(gone.Seconds, 1.0) << "a closed port refuses at once";
    // The held client has to finish as well, well inside its own 20 s, before the server is
    // brought back.
    const Received heldGone = held.get();
    EXPECT_NE(heldGone.Text, "200 late");
    EXPECT_LT(heldGone.Seconds, 10.0);

    // The port must be the same one, since clients keep using the number they were given. The
    // endpoint for /a answers again without being registered anew.
    server.ComeBack();
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(Get(port, "/a", std::chrono::seconds(3)).Text, std::string("200 ") + kBody);
}

}  // namespace
