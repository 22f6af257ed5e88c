#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/Cancellation.h"
#include "server/client/http/RetryRequestHandler.h"
#include "server/client/http/tests/GatewayTestSupport.h"

namespace Brask::Tezra::Online::Testing {
namespace {

using Frameworks::Net::Http::ExponentialBackoffCalculator;
using Frameworks::Net::Http::RetryRequestHandler;
using Runtime::Net::HttpRequestMessage;
using Runtime::Net::HttpResponseMessage;

// Answers every request at once with the status of the moment; counts them.
class ScriptedHandler final : public Runtime::Net::HttpMessageHandler {
public:
    int Status = 500;
    int Calls = 0;
    Runtime::Task<std::shared_ptr<HttpResponseMessage>> SendAsync(std::shared_ptr<HttpRequestMessage>,
                                                                  Runtime::CancellationToken) override {
        ++Calls;
        return Runtime::FromResult(
            std::make_shared<HttpResponseMessage>(static_cast<Runtime::Net::HttpStatusCode>(Status)));
    }
};

class RetryHandler : public ::testing::Test {
protected:
    RetryHandler() {
        timeouts = std::make_shared<HttpTimeoutHandler>(offline, sdk);
        handler = std::make_unique<RetryRequestHandler>(timeouts, inner, configuration, clock, clock,
                                                        std::make_shared<ExponentialBackoffCalculator>(7u));
    }

    // Sends one request to its end; the number of attempts it made.
    int Send(Runtime::CancellationToken token = {}) {
        const int before = inner->Calls;
        auto task = handler->SendAsync(std::make_shared<HttpRequestMessage>(), token);
        RunThroughWaits(task, *clock);
        last = task;
        return inner->Calls - before;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<FakeConfigurationDataProvider<HttpConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<HttpConfiguration>>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<RecordingSdkTimeout> sdk = std::make_shared<RecordingSdkTimeout>();
    std::shared_ptr<ScriptedHandler> inner = std::make_shared<ScriptedHandler>();
    std::shared_ptr<HttpTimeoutHandler> timeouts;
    std::unique_ptr<RetryRequestHandler> handler;
    Runtime::Task<std::shared_ptr<HttpResponseMessage>> last;
};

TEST_F(RetryHandler, TheSixthFaultOpensTheBreakerForItsDurationThenRetriesResume) {
    EXPECT_EQ(Send(), 3);  // faults 1..3
    EXPECT_EQ(Send(), 2);  // 4, 5: the second-attempt rule after a failed request
    EXPECT_EQ(Send(), 1);  // 6 opens the breaker
    const Runtime::DateTime openedAt = handler->Breaker().CircuitOpenedAt();
    ASSERT_NE(openedAt.Ticks(), 0);
    EXPECT_EQ(Send(), 1);
    clock->Advance((openedAt + Runtime::TimeSpan(30 * Second)).Ticks() - clock->Now().Ticks());
    EXPECT_EQ(Send(), 1);  // the last moment of the break
    clock->Advance(1);
    EXPECT_EQ(Send(), 2);  // closed again: retries resume
    EXPECT_EQ(last.Result()->StatusCodeValue(), 500);

    inner->Status = 200;
    EXPECT_EQ(Send(), 1);
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 0);
    EXPECT_FALSE(timeouts->LastRequestFailed());
}

// A server refusing for too many requests is retried but never opens the breaker: each request
// after a failed one makes its two attempts, however many refusals came before.
TEST_F(RetryHandler, TooManyRequestsAreRetriedWithoutOpeningTheBreaker) {
    inner->Status = 429;
    EXPECT_EQ(Send(), 3);
    for (int request = 0; request < 4; ++request) EXPECT_EQ(Send(), 2) << request;
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 0);
    EXPECT_EQ(handler->Breaker().CircuitOpenedAt().Ticks(), 0);
    EXPECT_EQ(last.Result()->StatusCodeValue(), 429);
    EXPECT_TRUE(timeouts->LastRequestFailed());
}

TEST_F(RetryHandler, StatusesOutsideTheFaultSetAreRetriedWithoutCounting) {
    for (int status : {400, 401, 404}) {
        inner->Status = status;
        timeouts->ReportLastRequestSucceeded();
        EXPECT_EQ(Send(), 3) << status;
        EXPECT_EQ(last.Result()->StatusCodeValue(), status);
        EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 0) << status;
    }
}

TEST_F(RetryHandler, AMaintenanceAnswerIsValidAndResetsTheBreaker) {
    EXPECT_EQ(Send(), 3);
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 3);
    inner->Status = 503;
    EXPECT_EQ(Send(), 1);
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 0);
    EXPECT_FALSE(timeouts->LastRequestFailed());

    configuration->Set([](HttpConfiguration& c) { c.UseMaintenanceMode = false; });
    EXPECT_EQ(Send(), 3);
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 3);
}

TEST_F(RetryHandler, ADisabledBreakerCountsButNeverBreaks) {
    configuration->Set([](HttpConfiguration& c) { c.CircuitBreakerConfiguration.IsEnabled = false; });
    EXPECT_EQ(Send(), 3);
    EXPECT_EQ(Send(), 2);
    EXPECT_EQ(Send(), 2);
    EXPECT_EQ(handler->Breaker().ConsecutiveFaults(), 7);
}

TEST_F(RetryHandler, NegativeBreakerSettingsTakeTheirDefaults) {
    configuration->Set([](HttpConfiguration& c) {
        c.CircuitBreakerConfiguration.FaultsBeforeBreak = -3;
        c.CircuitBreakerConfiguration.BreakDuration = Runtime::TimeSpan(-Second);
    });
    const auto breaker = handler->Breaker().Configuration();
    EXPECT_EQ(breaker.FaultsBeforeBreak, 5);
    EXPECT_EQ(breaker.BreakDuration.Ticks(), 30 * Second);
    EXPECT_EQ(Send(), 3);
    EXPECT_EQ(Send(), 2);
    EXPECT_EQ(Send(), 1);
}

TEST_F(RetryHandler, OneAllowedAttemptStillWaitsOnce) {
    configuration->Set([](HttpConfiguration& c) { c.MaxRetries = 0; });
    auto task = handler->SendAsync(std::make_shared<HttpRequestMessage>(), {});
    const auto waits = RunThroughWaits(task, *clock);
    EXPECT_EQ(inner->Calls, 1);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GE(waits[0], Second);
    EXPECT_LT(waits[0], 2 * Second);
}

TEST_F(RetryHandler, CancellingDuringAWaitEndsCancelledWithoutAFailureReport) {
    Runtime::CancellationTokenSource caller;
    auto task = handler->SendAsync(std::make_shared<HttpRequestMessage>(), caller.Token());
    ASSERT_NE(clock->PendingWait(), 0);
    caller.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(inner->Calls, 1);
    EXPECT_FALSE(timeouts->LastRequestFailed());
}

TEST(ExponentialBackoff, DelaysStayWithinTheirSecond) {
    ExponentialBackoffCalculator calculator;
    for (int32_t n = 0; n < 4; ++n) {
        for (int draw = 0; draw < 500; ++draw) {
            const int64_t ms = calculator.CalculateDelay(n).Ticks() / Runtime::TimeSpan::TicksPerMillisecond;
            ASSERT_GE(ms, (int64_t{1} << n) * 1000) << n;
            ASSERT_LE(ms, (int64_t{1} << n) * 1000 + 999) << n;
        }
    }
}

TEST(HttpConfigurationRecord, MissingMembersKeepTheirDefaults) {
    for (const char* text : {"{}", R"({"MaxRetries":1})"}) {
        const auto configuration = Runtime::Json::Deserialize<HttpConfiguration>(text);
        EXPECT_EQ(configuration.LogLevel, Frameworks::Net::Http::Logging::LogLevel::Full) << text;
        EXPECT_TRUE(configuration.UseMaintenanceMode) << text;
        EXPECT_TRUE(configuration.CircuitBreakerConfiguration.IsEnabled) << text;
        EXPECT_EQ(configuration.CircuitBreakerConfiguration.FaultsBeforeBreak, 5) << text;
        EXPECT_EQ(configuration.CircuitBreakerConfiguration.BreakDuration.Ticks(), 30 * Second) << text;
    }
    EXPECT_EQ(Runtime::Json::Deserialize<HttpConfiguration>("{}").MaxRetries, 3);
    EXPECT_EQ(Runtime::Json::Deserialize<HttpConfiguration>(R"({"MaxRetries":1})").MaxRetries, 1);
}

class TimeoutHandler : public ::testing::Test {
protected:
    TimeoutHandler() {
        offline->Value.VantorLoginTimeout = {40.0f, 8.0f};
        offline->Value.VantorAssetsTimeout = {25.0f, 4.0f};
    }
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<RecordingSdkTimeout> sdk = std::make_shared<RecordingSdkTimeout>();
};

TEST_F(TimeoutHandler, TheOutcomeChoosesTheGameServerAndSdkTimeouts) {
    HttpTimeoutHandler handler(offline, sdk);
    EXPECT_EQ(handler.GetGameServerTimeout().Ticks(), 30 * Second);
    handler.ReportLastRequestFailed();
    EXPECT_EQ(handler.GetGameServerTimeout().Ticks(), 5 * Second);
    handler.SetVantorTimeoutToLoginTimeout();
    handler.ReportLastRequestSucceeded();
    EXPECT_EQ(handler.GetGameServerTimeout().Ticks(), 30 * Second);
    handler.SetVantorTimeoutToLoginTimeout();
    handler.SetVantorTimeoutToAssetsTimeout();
    EXPECT_EQ(sdk->Seconds, (std::vector<double>{4.0, 8.0, 25.0, 40.0, 25.0}));
}

TEST_F(TimeoutHandler, WithoutOfflineModeNothingChanges) {
    offline->Enabled = false;
    HttpTimeoutHandler handler(offline, sdk);
    handler.ReportLastRequestFailed();
    handler.SetVantorTimeoutToLoginTimeout();
    EXPECT_FALSE(handler.LastRequestFailed());
    EXPECT_EQ(handler.GetGameServerTimeout().Ticks(), 30 * Second);
    EXPECT_TRUE(sdk->Seconds.empty());
}

TEST_F(TimeoutHandler, AMissingSdkSetterIsLoggedAndSkipped) {
    std::vector<std::string> errors;
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, std::string_view message, std::string_view) {
        if (type == Engine::LogType::Error) errors.emplace_back(message);
    });
    {
        HttpTimeoutHandler handler(offline, nullptr);
        handler.ReportLastRequestFailed();
        EXPECT_TRUE(handler.LastRequestFailed());
    }
    Engine::Debug::SetSink(previous);
    EXPECT_EQ(errors,
              (std::vector<std::string>{HttpTimeoutHandler::MissingSetterText, HttpTimeoutHandler::SetFailedText}));
}

TEST(HttpResponseFactoryTests, AFailedTaskBecomesAnErrorRecordWithItsMessage) {
    HttpResponseFactory factory;
    auto failed = factory.CreateFromTaskResultAsync(
        Runtime::FromException<int>(std::make_exception_ptr(Runtime::InvalidOperationException("broken pipe"))));
    ASSERT_TRUE(failed.IsCompleted());
    const auto response = failed.Result();
    EXPECT_FALSE(response.IsSuccessful());
    EXPECT_EQ(response.Error->message, "broken pipe");
    EXPECT_EQ(response.Error->errorCode, ErrorCode::BadArgument);
    EXPECT_EQ(response.Error->httpResponseCode, 0);

    auto succeeded = factory.CreateFromTaskResultAsync(Runtime::FromResult(42));
    EXPECT_TRUE(succeeded.Result().IsSuccessful());
    EXPECT_EQ(succeeded.Result().Response, 42);
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
