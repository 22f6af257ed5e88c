/*
 * Sends HTTP requests through the assembled client stack to a loopback server and checks what the
 * server received, which delays were scheduled, what was logged and how each request ended. The
 * manual clock is moved over time-outs and waits, so 30 s cost no real time. That clock also
 * drives the breaker, and the last outcome stays in the shared timeout handler, so earlier
 * requests in a test shape later ones. A request that will retry has to go through RunThroughWaits
 * before Settle, because Settle never advances the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/net/ServerException.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/Uri.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/tests/GatewayTestSupport.h"

namespace Brask::Tezra::Online::Testing {

struct Reply {
    std::string Id;
    // Self is deduced, so one field list serves both a const and a mutable Reply.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(Reply);
TEZRA_JSON_RECORD_IMPL(Reply)

namespace {

using Frameworks::Net::Http::Logging::LogLevel;
using ServerException = Brask::Commons::System::Net::ServerException;

// Waits for the task and raises its error itself (not the aggregate around it).
template <class T>
void Settle(const Runtime::Task<T>& task) {
    // When the task is not done within 20 s, ASSERT_TRUE returns from Settle alone and the calling
    // test goes on.
    ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& aggregate) {
        // The first inner error is raised with its own type, which lets EXPECT_THROW name
        // ServerException instead of the aggregate.
        std::rethrow_exception(aggregate.InnerExceptions().front());
    }
}

// The whole stack over a loopback stand-in of the game server, on a manual clock.
class GatewayStack : public ::testing::Test, protected RecordingGatewayStack {
protected:
    // Build needs the port that the server member picks during its construction, so it runs in the
    // constructor body and not in the base class.
    GatewayStack() { Build(server.BaseAddress(), Commons::ApiGateway::HttpStackOptions{clock, clock, nullptr}); }
    // The body runs before the members are destroyed, so the client is disposed while the server
    // still exists.
    ~GatewayStack() override { client->Dispose(); }

    Runtime::Task<Reply> Get() { return client->GetAsync<Reply>("game/1/thing"); }
    // For SendAsync, which hands back a failing status as a response, where Get raises
    // ServerException.
    Brask::Commons::System::Net::Http::WebRequest RawGet() {
        Brask::Commons::System::Net::Http::WebRequest request;
        request.Uri = "game/1/thing";
        return request;
    }
    // Seconds of every attempt time-out asked for so far.
    std::vector<int64_t> AttemptTimeouts() {
        // Scheduled also keeps entries that fired or were cancelled, so finished attempts count.
        // The 5 s limit drops the back-off waits, at most 4.999 s with three attempts.
        std::vector<int64_t> seconds;
        for (int64_t delay : clock->Scheduled())
            if (delay >= 5 * Second) seconds.push_back(delay / Second);
        return seconds;
    }

    GameServerStandIn server;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(GatewayStack, ThreeFailedAttemptsWaitAfterEachThenTheNextRequestIsShortAndAtMostTwice) {
    server.Script({500});
    auto first = Get();
    const auto waits = RunThroughWaits(first, *clock);
    EXPECT_THROW(Settle(first), ServerException);

    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 3u);
    // One id per request shows that a retry replaces the header rather than adding a second value
    // to it.
    for (const auto& request : seen) ASSERT_EQ(request.RequestIds.size(), 1u);
    EXPECT_NE(seen[0].RequestIds[0], seen[1].RequestIds[0]);
    EXPECT_NE(seen[1].RequestIds[0], seen[2].RequestIds[0]);
    EXPECT_NE(seen[0].RequestIds[0], seen[2].RequestIds[0]);
    ASSERT_EQ(waits.size(), 3u);
    // Wait i lies in [2^i, 2^i + 1) s: from 1, 2 and 4 s, the last one after the final attempt.
    // The jitter is random, so only the range is checked.
    for (size_t i = 0; i < waits.size(); ++i) {
        const int64_t low = (int64_t{1} << i) * Second;
        EXPECT_GE(waits[i], low) << i;
        EXPECT_LT(waits[i], low + Second) << i;
    }
    EXPECT_TRUE(timeouts->LastRequestFailed());

    // The previous failure cuts this request to two attempts of 5 s with one wait between them.
    // They are faults four and five, one short of opening the breaker, so the limit of two is what
    // ends the request.
    auto second = Get();
    const auto secondWaits = RunThroughWaits(second, *clock);
    EXPECT_THROW(Settle(second), ServerException);
    EXPECT_EQ(server.SeenCount(), 5u);
    ASSERT_EQ(secondWaits.size(), 1u);
    EXPECT_EQ(AttemptTimeouts(), (std::vector<int64_t>{30, 30, 30, 5, 5}));
}

TEST_F(GatewayStack, MaintenanceAnswerIsShownOnceNotRetriedAndRaised) {
    server.Script({503});
    auto request = Get();
    const auto waits = RunThroughWaits(request, *clock);
    // The retry handler takes this 503 as a valid answer, hence no wait and no failed outcome, yet
    // the caller of GetAsync still gets an error.
    EXPECT_THROW(Settle(request), ServerException);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(server.SeenCount(), 1u);
    ASSERT_EQ(errors->Shown.size(), 1u);
    EXPECT_EQ(errors->Shown[0].first.errorCode, ErrorCode::ServerMaintenance);
    EXPECT_TRUE(errors->Shown[0].second);
    EXPECT_FALSE(timeouts->LastRequestFailed());
}

TEST_F(GatewayStack, WithoutMaintenanceModeA503IsARetriedFault) {
    configuration->Set([](HttpConfiguration& c) { c.UseMaintenanceMode = false; });
    server.Script({503, 200});
    auto request = Get();
    const auto waits = RunThroughWaits(request, *clock);
    Settle(request);
    EXPECT_EQ(request.Result().Id, "a");
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_EQ(server.SeenCount(), 2u);
    EXPECT_TRUE(errors->Shown.empty());
}

TEST_F(GatewayStack, AnAttemptThatStallsPastItsTimeoutBecomes408) {
    // Even a single attempt is followed by a wait, so the request ends only after another 1 to 2
    // s.
    configuration->Set([](HttpConfiguration& c) { c.MaxRetries = 1; });
    server.Script({0});
    auto request = client->SendAsync(RawGet());
    // The clock stands still until the server holds the request, so the time-out is counted from
    // zero: still pending at 29 s, due at 30 s.
    ASSERT_TRUE(Pump([&] { return server.SeenCount() == 1; }));
    clock->Advance(29 * Second);
    EXPECT_FALSE(request.IsCompleted());
    clock->Advance(1 * Second);
    const auto waits = RunThroughWaits(request, *clock);
    Settle(request);
    EXPECT_EQ(request.Result()->StatusCodeValue(), 408);
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_TRUE(timeouts->LastRequestFailed());
}

TEST_F(GatewayStack, LogLevelsWriteTheirLinesWithTheAttemptsRequestId) {
    struct Case {
        LogLevel Level;
        std::vector<std::string> Prefixes;
    };
    // Simple writes one line per request, Full one for the request and one for the response. A 204
    // has no body, hence size 0b.
    const std::vector<Case> cases{
        {LogLevel::None, {}},
        {LogLevel::Simple,
         {"<color=red>[HttpClient] GET " + server.BaseAddress() + "game/1/thing, status: 204, size: 0b, id: "}},
        {LogLevel::Full, {"<color=cyan>HttpRequestMessage -  - ", "<color=green>HttpResponseMessage -  - "}},
    };
    server.Script({204});
    for (const auto& c : cases) {
        configuration->Set([&](HttpConfiguration& config) { config.LogLevel = c.Level; });
        log->Clear();
        auto request = client->SendAsync(RawGet());
        Settle(request);
        const std::string id = server.Seen().back().RequestIds.at(0);
        const auto lines = log->Infos();
        ASSERT_EQ(lines.size(), c.Prefixes.size()) << static_cast<int>(c.Level);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(c.Prefixes[i], 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(id), std::string::npos) << lines[i];
            // Neither the client secret nor the access token that CountingHeaders supplies may
            // reach the log.
            EXPECT_EQ(lines[i].find("secret-0123456789"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find("token-1"), std::string::npos) << lines[i];
        }
        if (c.Level == LogLevel::Simple) {
            EXPECT_EQ(lines[0], c.Prefixes[0] + id + "</color>");
        }
    }
}

TEST_F(GatewayStack, AnUnknownLogLevelLogsAsFullAndSaysSoOnce) {
    configuration->Set([](HttpConfiguration& c) { c.LogLevel = static_cast<LogLevel>(7); });
    for (int i = 0; i < 2; ++i) {
        auto request = client->SendAsync(RawGet());
        Settle(request);
        EXPECT_EQ(request.Result()->StatusCodeValue(), 200);
    }
    // Two requests at two lines each give four infos, while the unknown level is reported once for
    // both.
    EXPECT_EQ(log->Infos().size(), 4u);
    EXPECT_EQ(log->ErrorsAndExceptions().size(), 1u);
    EXPECT_EQ(server.SeenCount(), 2u);
}

TEST_F(GatewayStack, HeadersAreInstalledFirstThenOnlyWhenTheTokenChanges) {
    auto send = [&] {
        auto request = client->SendAsync(RawGet());
        Settle(request);
    };
    send();
    EXPECT_EQ(headers->Calls.load(), 1);
    send();
    EXPECT_EQ(headers->Calls.load(), 1);
    tokens->SetToken("token-2");
    send();
    EXPECT_EQ(headers->Calls.load(), 2);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].AccessToken, "token-1");
    EXPECT_EQ(seen[1].AccessToken, "token-1");
    EXPECT_EQ(seen[2].AccessToken, "token-2");
    // The second request reuses the installed header set, yet each request still carries exactly
    // one id.
    for (const auto& request : seen) EXPECT_EQ(request.RequestIds.size(), 1u);
}

TEST_F(GatewayStack, TheBlockingFormsRefreshAndSendFromTheCallingThread) {
    // There is no Pump here: the blocking calls have to finish without the test running the posted
    // main-thread work.
    Reply reply = client->Get<Reply>("game/1/thing");
    EXPECT_EQ(reply.Id, "a");
    EXPECT_TRUE(client->IsHealthy());
    EXPECT_EQ(headers->Calls.load(), 1);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Target, "/ping");
}

TEST_F(GatewayStack, EachStackHasItsOwnBreaker) {
    server.Script({500});
    auto attempts = [&](const std::shared_ptr<Commons::Vantor::HttpClientAdapter>& stack) {
        const size_t before = server.SeenCount();
        auto request = stack->SendAsync(RawGet());
        RunThroughWaits(request, *clock);
        Settle(request);
        return server.SeenCount() - before;
    };
    // Faults add up over requests: 3, then 5 after the two attempts allowed following a failure.
    // The next attempt is the sixth fault, which opens the breaker and ends the request at once.
    EXPECT_EQ(attempts(client), 3u);
    EXPECT_EQ(attempts(client), 2u);
    EXPECT_EQ(attempts(client), 1u) << "the sixth fault opened this stack's breaker";
    auto other = factory->Create(server.BaseAddress());
    EXPECT_EQ(attempts(other), 2u) << "a new stack's breaker is closed; the shared outcome still limits it to two";
    // Since the breaker opened, the clock has moved only over the other stack's single wait, less
    // than 2 s of the 30 s break.
    EXPECT_EQ(attempts(client), 1u);
    other->Dispose();
}

TEST_F(GatewayStack, CreateTakesHttpsOrPlainHttpOnlyOnLoopback) {
    EXPECT_NO_THROW(factory->Create("https://gateway.example/api/")->Dispose());
    EXPECT_NO_THROW(factory->Create("http://localhost:8080/")->Dispose());
    EXPECT_THROW(factory->Create("http://gateway.example/"), Runtime::ArgumentException);
    EXPECT_THROW(factory->Create("ftp://gateway.example/"), Runtime::ArgumentException);
    EXPECT_THROW(factory->Create("game/1/"), Runtime::Net::UriFormatException);
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
