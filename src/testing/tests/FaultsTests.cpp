// The faults a test puts on the tests' HTTP server: what a client receives under each, a held
// answer that holds up no other request, a fault that lets the endpoint answer after its count,
// and the server going away and coming back on its port.
#include "testing/server/Faults.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace Brask::Tezra::Testing::Server;
using Clock = std::chrono::steady_clock;

constexpr const char* kBody = "endpoint-answer-0123456789";

struct Received {
    std::string Text;
    std::string RetryAfter;
    double Seconds = 0;
};

Received Get(int port, const std::string& target, std::chrono::milliseconds readTimeout) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(readTimeout).count(),
                            (readTimeout.count() % 1000) * 1000);
    const auto start = Clock::now();
    auto result = client.Get(target);
    Received received;
    received.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    received.Text = result ? std::to_string(result->status) + " " + result->body : "no answer";
    if (result) received.RetryAfter = result->get_header_value("Retry-After");
    return received;
}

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
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        AnswerA(server);
        const FaultHits hits = FaultInjector::Inject(server, "GET /a", c.fault);
        const Received received = Get(server.Port(), "/a", c.readTimeout);
        EXPECT_EQ(received.Text, c.text) << c.fault.Name();
        EXPECT_EQ(received.RetryAfter, c.retryAfter) << c.fault.Name();
        if (c.seconds > 0) EXPECT_LT(received.Seconds, c.seconds) << c.fault.Name();
        else EXPECT_GE(received.Seconds, -c.seconds) << c.fault.Name();
        EXPECT_EQ(hits.Count(), 1) << c.fault.Name();
    }
}

TEST(FaultsTest, AHeldAnswerHoldsUpNoOtherRequestAndEndsWhenTheServerStops) {
    Clock::time_point stopped;
    std::future<Received> held;
    {
        LoopbackHttpServer server;
        AnswerA(server);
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
        EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "still held";
        stopped = Clock::now();
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - stopped).count(), 2.0) << "the stop waited for it";
    const Received received = held.get();
    EXPECT_NE(received.Text, "200 late");
    EXPECT_LT(received.Seconds, 10.0);
}

TEST(FaultsTest, AFaultForACountLetsTheEndpointAnswerAfterwardsAndAnAllRequestsFaultMeetsEveryLine) {
    LoopbackHttpServer server;
    AnswerA(server);
    server.Answer("GET /b", [](const HttpRequest&) { return HttpAnswer{200, "b", "text/plain"}; });
    const FaultHits hits = FaultInjector::Inject(server, "GET /a", Fault::Answering(503).For(2));
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Get(server.Port(), "/a", std::chrono::seconds(3)).Text);
    EXPECT_EQ(seen, (std::vector<std::string>{R"(503 {"message":"fault 503"})", R"(503 {"message":"fault 503"})",
                                              std::string("200 ") + kBody}));
    EXPECT_EQ(hits.Count(), 2);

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
    const Received heldGone = held.get();
    EXPECT_NE(heldGone.Text, "200 late");
    EXPECT_LT(heldGone.Seconds, 10.0);

    server.ComeBack();
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(Get(port, "/a", std::chrono::seconds(3)).Text, std::string("200 ") + kBody);
}

}  // namespace
