/*
 * Checks how the sender retries, waits, reports errors, reads bodies and logs, mostly by counting
 * what reached the loopback server. The Send helper builds a request through the factory, runs the
 * sender's routine on the stepped loop and returns the completed result, while its callbacks
 * record the start and the end. Tests that need no callbacks, another address or another logger do
 * those steps themselves. Offline mode changes the number of attempts: a failing request that may
 * be retried goes out twice with it on and three times with it off. Each test gets a new stack, so
 * breaker faults and recorded requests do not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/net/WebForm.h"
#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "server/client/rest/HttpService.h"
#include "server/client/rest/WebRequestSender.h"
#include "server/client/rest/tests/RestTestSupport.h"

namespace {

using namespace Brask::Tezra::Online;
using Brask::Tezra::Online::Testing::Answer;
using Brask::Tezra::Online::Testing::RestStack;
namespace Testing = Brask::Tezra::Online::Testing;

struct Sender : ::testing::Test, RestStack {
    // Sends `method` to `path` through the sender alone and gives its result.
    template <class T>
    HttpResponse<T> Send(const std::string& path, const std::string& method,
                         HttpRequestHandleFlags flags = HttpRequestHandleFlags::Default,
                         std::optional<std::string> body = std::nullopt) {
        // The path has no leading slash because the base address already ends in one.
        auto built = factory->CreateAsync(server.Base() + path, method);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // result, so a wait that fails is recorded here and the code goes on.
        EXPECT_TRUE(Finish(built));
        auto request = built.Result();
        // The body is added after the factory has built the request, so a retry has to carry it
        // over from the first request.
        if (body) request->SetUploadData(std::vector<uint8_t>(body->begin(), body->end()));
        auto source = std::make_shared<BraskTaskCompletionSource<HttpResponse<T>>>();
        auto context = WebRequestContextFactory().Create(
            request, flags, [this](WebRequestContext&) { ++started; },
            [this, source](WebRequestContext&, const std::optional<DetailedErrorResponse>& error) {
                EXPECT_TRUE(source->Task()->IsCompleted()) << "the result is set before the end is told";
                ++ended;
                endedWith = error;
            });
        // The routine completes the source, and it advances only while Finish steps the loop.
        RoutineHelper::RunRoutine(sender->Send<T>(context, source));
        EXPECT_TRUE(Finish(source->Task()));
        return source->Task()->Result();
    }
    // The counters add up over all sends of one test, while endedWith holds the outcome of the
    // latest end and is emptied by an end without an error.
    int started = 0;
    int ended = 0;
    std::optional<DetailedErrorResponse> endedWith;
};

TEST_F(Sender, ThreeFailuresOfflineAreSentTwiceWithOneGameTimeWaitAndEndAsTheServersError) {
    // The single answer repeats, so every attempt fails. Two requests are expected here, against
    // three in the next test, where offline mode is off.
    server.Script({{500, R"({"errorCode":7,"message":"boom"})"}});
    auto response = Send<std::string>("game/1/things", "POST", HttpRequestHandleFlags::Default, std::string("[1,2]"));

    const auto sent = server.Sent();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_FALSE(response.IsSuccessful());
    // The code comes from the body, where errorCode 7 reads as InternalServerError.
    EXPECT_EQ(response.Error->errorCode, ErrorCode::InternalServerError);
    EXPECT_EQ(response.Error->message, "boom");
    EXPECT_EQ(response.Error->httpResponseCode, 0) << "the status is not copied";
    EXPECT_TRUE(timeouts->LastRequestFailed());
    // The start and the end are told once for the whole request, not once for each attempt.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(endedWith.has_value());

    const auto sends = log->Sends();
    ASSERT_EQ(sends.size(), 2u);
    // The prefix counts retries, not attempts, so the first send carries 0.
    EXPECT_EQ(sends[0].Prefix, "retries: 0");
    EXPECT_EQ(sends[1].Prefix, "retries: 1");
    // The wait runs from the failed answer to the retry: the answer itself takes real time to come
    // back, over which the test's frames move game time on.
    const auto answered = std::find_if(log->Lines.begin(), log->Lines.end(),
                                       [](const Testing::TimedWebLog::Line& line) { return line.Prefix.empty(); });
    ASSERT_NE(answered, log->Lines.end());
    const double wait = sends[1].GameTime - answered->GameTime;
    EXPECT_GE(wait, 2.0);
    // The longest wait is 2.999 s, so the bound leaves about two 50 ms frames for the steps in
    // which the answer and the retry are noticed.
    EXPECT_LT(wait, 3.0 + 0.1) << "2 s plus at most 999 ms, counted in 50 ms frames";
    // The clone: same URL, method and body, headers fetched again, the short time-out.
    EXPECT_EQ(sends[1].Url, sends[0].Url);
    EXPECT_EQ(sends[1].Method, "POST");
    EXPECT_EQ(sends[1].Body, sends[0].Body);
    // The first failure is what selects the short time-out; the factory gives 30 while the last
    // request did not fail.
    EXPECT_EQ(sends[1].Timeout, 5);
    EXPECT_EQ(sent[1].Body, "[1,2]");
    // One fetch is for the first request and one for its clone.
    EXPECT_EQ(headers->Calls, 2);
}

TEST_F(Sender, OnlineEveryAllowedRetryIsMadeUntilMaxRetries) {
    offline->Enabled = false;  // the outcome flag never changes: no early stop
    server.Script({{500, ""}});
    auto response = Send<std::string>("game/1/things", "GET");
    // The first send and two retries.
    EXPECT_EQ(server.Sent().size(), 3u);
    ASSERT_FALSE(response.IsSuccessful());
    EXPECT_EQ(response.Error->errorCode, ErrorCode::ServerUnreachable) << "an empty error body";
}

TEST_F(Sender, NeverRetriedRequestsAreSentOnce) {
    struct Case {
        std::string path;
        Answer answer;
        ErrorCode code;
    };
    // The first four cases answer 503 on an ordinary path; the others answer 500 or 502 on session
    // and login paths. Under 503 an empty body gives ServerUnreachable, while any text gives
    // ServerMaintenance, even a record with its own errorCode 17.
    const Case cases[] = {
        {"game/1/x", {503, ""}, ErrorCode::ServerUnreachable},
        {"game/1/x", {503, "<html>down</html>"}, ErrorCode::ServerMaintenance},
        {"game/1/x", {503, R"({"errorCode":17})"}, ErrorCode::ServerMaintenance},
        {"game/1/x", {503, "null"}, ErrorCode::ServerMaintenance},  // no error record: by the status
        {"game/6/sessions/refresh", {500, " null "}, ErrorCode::ServerUnreachable},
        {"game/6/sessions/refresh", {500, "not json"}, ErrorCode::ServerUnreachable},
        {"game/2/profile/login", {502, ""}, ErrorCode::ServerUnreachable},
        {"game/6/sessions/startup", {500, ""}, ErrorCode::ServerUnreachable},
    };
    // The server's record grows over all cases, so each one is judged by its increase: in the
    // third case 3 - 2 = 1.
    size_t before = 0;
    for (const Case& c : cases) {
        server.Script({c.answer});
        auto response = Send<std::string>(c.path, "GET");
        const auto sent = server.Sent();
        EXPECT_EQ(sent.size() - before, 1u) << c.path << " " << c.answer.Status << " " << c.answer.Body;
        before = sent.size();
        ASSERT_FALSE(response.IsSuccessful());
        EXPECT_EQ(response.Error->errorCode, c.code) << c.path << " " << c.answer.Body;
    }
}

TEST_F(Sender, ARequestToSendOnceIsNotSentAgainAfterAFailure) {
    // With offline mode off a plain request would go out three times, so the single one counted
    // below is due to the flag.
    offline->Enabled = false;  // every allowed retry is made
    server.Script({{500, ""}});
    auto response = Send<std::string>("chat/1/things", "POST", HttpRequestHandleFlags::SendOnce, std::string("{}"));
    EXPECT_EQ(server.Sent().size(), 1u);
    ASSERT_FALSE(response.IsSuccessful());
    EXPECT_EQ(response.Error->errorCode, ErrorCode::ServerUnreachable);
    EXPECT_EQ(ended, 1);
}

// Sent once, a failed request still takes part in the breaker: the failure past the limit opens it.
TEST_F(Sender, FailedRequestsSentOnceOpenTheBreakerPastItsLimit) {
    offline->Enabled = false;
    server.Script({{500, ""}});
    // The limit is read from the breaker, so the test holds for whatever value is configured.
    const int32_t limit = sender->Breaker().Configuration().FaultsBeforeBreak;
    // The loop includes the limit and so makes one request more: a limit of 3 would mean 4 sends.
    // As each send is a single attempt, faults and sends stay equal.
    for (int32_t sent = 0; sent <= limit; ++sent)
        Send<std::string>("chat/1/things", "POST", HttpRequestHandleFlags::SendOnce, std::string("{}"));
    EXPECT_EQ(sender->Breaker().ConsecutiveFaults(), limit + 1);
    // Zero ticks stand for a breaker that has not opened.
    EXPECT_NE(sender->Breaker().CircuitOpenedAt().Ticks(), 0) << "the breaker is open";
}

// The first path has a slash at the end and the second a capital S. Each is sent twice, which
// makes four and shows that the match is exact and minds case.
TEST_F(Sender, PathsThatOnlyResembleTheNeverRetriedOnesAreRetried) {
    server.Script({{500, ""}});
    Send<std::string>("game/6/sessions/refresh/", "GET");
    Send<std::string>("game/6/Sessions/refresh", "GET");
    EXPECT_EQ(server.Sent().size(), 4u);
}

TEST_F(Sender, BodiesReadAsTheAskedType) {
    server.Script({{200, "42"}});
    // With RawResponse the text itself is converted; without the flag the body is read as JSON.
    auto raw = Send<int32_t>("game/ping", "GET", HttpRequestHandleFlags::RawResponse);
    ASSERT_TRUE(raw.IsSuccessful());
    EXPECT_EQ(raw.Response, 42);

    // The standard conversion of a number text: white space around it and a sign are part of it.
    for (const auto& [body, value] :
         std::vector<std::pair<std::string, int32_t>>{{" 42\r\n", 42}, {"+7", 7}, {"-3", -3}}) {
        server.Script({{200, body}});
        auto lenient = Send<int32_t>("game/ping", "GET", HttpRequestHandleFlags::RawResponse);
        ASSERT_TRUE(lenient.IsSuccessful()) << body;
        EXPECT_EQ(lenient.Response, value) << body;
    }

    // Bare pong is not valid JSON, so this body can be read only through the raw path.
    server.Script({{200, "pong"}});
    auto text = Send<std::string>("game/ping", "GET", HttpRequestHandleFlags::RawResponse);
    EXPECT_EQ(text.Response, "pong");

    server.Script({{200, "\"quoted\""}});
    EXPECT_EQ(Send<std::string>("game/x", "GET").Response, "quoted") << "text read as a JSON string";

    // The status is 200, so the failure comes from reading the body and not from the request.
    server.Script({{200, "not a number"}});
    auto bad = Send<int32_t>("game/x", "GET");
    ASSERT_FALSE(bad.IsSuccessful());
    EXPECT_EQ(bad.Error->errorCode, ErrorCode::BadResponse);
    EXPECT_FALSE(bad.Error->message.empty());
    EXPECT_FALSE(endedWith.has_value()) << "the transport answered: the end carries no error";

    // The whole text has to be a number: the leading 4 is not taken on its own.
    server.Script({{200, "4x"}});
    auto badRaw = Send<int32_t>("game/x", "GET", HttpRequestHandleFlags::RawResponse);
    ASSERT_FALSE(badRaw.IsSuccessful());
    EXPECT_EQ(badRaw.Error->errorCode, ErrorCode::BadResponse);
}

TEST_F(Sender, AConnectionErrorIsServerUnreachable) {
    // Built by hand because Send puts the loopback server's address before the path. The target is
    // a local port where no listener is expected, so no HTTP answer comes back.
    auto built = factory->CreateAsync("http://127.0.0.1:1/game/x", "GET");
    ASSERT_TRUE(Finish(built));
    auto source = std::make_shared<BraskTaskCompletionSource<HttpResponse<std::string>>>();
    // Both callbacks are null, and the sender has to finish the result without them.
    auto context = WebRequestContextFactory().Create(built.Result(), HttpRequestHandleFlags::Default, nullptr, nullptr);
    RoutineHelper::RunRoutine(sender->Send<std::string>(context, source));
    ASSERT_TRUE(Finish(source->Task()));
    ASSERT_FALSE(source->Task()->Result().IsSuccessful());
    EXPECT_EQ(source->Task()->Result().Error->errorCode, ErrorCode::ServerUnreachable);
    EXPECT_EQ(log->Sends().size(), 2u) << "retried once while offline mode is on";
}

// Nothing is sent here: the requests are inspected as the factory hands them over.
TEST_F(Sender, TheFactorySetsHeadersTimeoutAndTheJsonTypeExceptOnDelete) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
        auto built = factory->CreateAsync(server.Base() + "game/x", method);
        ASSERT_TRUE(Finish(built));
        auto request = built.Result();
        EXPECT_EQ(request->Timeout(), 30) << "the long time-out while the last request did not fail";
        // The right side is true for every method but DELETE, so the header must be present for
        // three of them and absent for that one.
        EXPECT_EQ(request->GetRequestHeader("Content-Type").has_value(), std::string(method) != "DELETE") << method;
        EXPECT_EQ(request->GetRequestHeader(HeaderConstants::AppEnv).value_or(""), "env");
    }
}

TEST_F(Sender, ARetriedFormKeepsItsContentType) {
    // The first attempt fails and the retry succeeds, so both the original and its clone are
    // recorded.
    server.Script({{500, ""}, {200, "\"ok\""}});
    Engine::WebForm form;
    // The space and the "&" show the form encoding: they arrive as "+" and "%26". Left as it is,
    // the "&" would start a second field.
    form.AddField("a b", "c&d");
    auto task = v2->Post<std::string>(server.Base() + "game/form", form, HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.Result().IsSuccessful());
    const auto sent = server.Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The factory gives a POST the JSON type, so the form's own type has to replace it on the
    // retry as well as on the first send.
    for (const auto& request : sent) {
        EXPECT_EQ(request.ContentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(request.Body, "a+b=c%26d");
    }
}

TEST_F(Sender, FullLogLinesOfARequestShowOnlyTheEnvironmentAndRequestIdHeaders) {
    auto lines = std::make_shared<Testing::FakeDebugLogger>();
    // A second sender shares the stack's factory and time-outs but writes through the real logger,
    // so the text of the lines can be checked.
    auto logged = std::make_shared<WebRequestSender>(
        configuration, std::make_shared<Brask::Tezra::Frameworks::Net::Http::Logging::HttpLogger>(configuration, lines),
        timeouts, factory);
    auto built = factory->CreateAsync(server.Base() + "game/x", "GET");
    ASSERT_TRUE(Finish(built));
    auto source = std::make_shared<BraskTaskCompletionSource<HttpResponse<std::string>>>();
    auto context = WebRequestContextFactory().Create(built.Result(), HttpRequestHandleFlags::Default, nullptr, nullptr);
    RoutineHelper::RunRoutine(logged->Send<std::string>(context, source));
    ASSERT_TRUE(Finish(source->Task()));

    // No answer is scripted, so the server gives 200 at once and there is one attempt, hence one
    // line each way.
    const auto written = lines->Infos();
    ASSERT_EQ(written.size(), 2u) << "the request line and the response line";
    EXPECT_NE(written[0].find("retries: 0"), std::string::npos) << written[0];
    EXPECT_NE(written[0].find("Brask-App-Env: env"), std::string::npos) << written[0];
    EXPECT_NE(written[0].find("Request-Id: "), std::string::npos) << written[0];
    // Both lines are searched, so neither text may turn up in the request line or in the response
    // line.
    for (const std::string& line : written) {
        EXPECT_EQ(line.find("secret-0123456789"), std::string::npos) << line;
        EXPECT_EQ(line.find("token-1"), std::string::npos) << line;
    }
}

}  // namespace
