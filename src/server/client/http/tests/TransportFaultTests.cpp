// The gateway stack as the feature clients use it (the factory's client over the real transport and
// its network thread, the wall clock's attempt time-outs and back-off waits) against the tests'
// HTTP server failing at the transport: an answer held open, a connection reset mid-answer, an
// answer slower than the time-out, the server gone, and gone then back, a redirect to another host
// and an answer past the bound the game server's answers keep. Each row gives what the caller
// sees, how many attempts reached the server and the bound on the time it took; after the request
// ends no attempt is left running, nothing reached another host, and the same client is served
// again.
//
// The attempt time-out is the client's own configuration (1 s, 0.5 s after a failed request) so
// that a row takes seconds. The thread-sanitizer pass runs these rows.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commons/net/ServerException.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/GameServerTransferLimits.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/tests/GatewayTestSupport.h"
#include "testing/server/Faults.h"
#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Online::Testing {

struct TransportReply {
    std::string Id;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(TransportReply);
TEZRA_JSON_RECORD_IMPL(TransportReply)

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using ServerException = Brask::Commons::System::Net::ServerException;
using Tezra::Testing::Server::Fault;
using Tezra::Testing::Server::FaultInjector;
using Tezra::Testing::Server::HttpAnswer;
using Tezra::Testing::Server::LoopbackHttpServer;

constexpr const char* kTransportLine = "GET /game/1/thing";

enum class TransportShape { Fault, Gone, GoneThenBack };

struct TransportRow {
    const char* name;
    TransportShape shape;
    Fault fault;
    // The request ends with the endpoint's answer, else with the time-out's error (408).
    bool answered;
    // Attempts that reach the server.
    size_t reached;
    // The request ends within these bounds (wall time; the back-off waits are 1, 2 and 4 s plus
    // up to 1 s each). An attempt left to the default time-out (30 s) passes the upper one.
    std::chrono::milliseconds atLeast;
    std::chrono::milliseconds atMost;
};

void PrintTo(const TransportRow& row, std::ostream* out) { *out << row.name; }

std::vector<TransportRow> TransportRows() {
    return {
        // Three attempts of 1 s and three waits: the request gives up with the time-out's error.
        {"no answer", TransportShape::Fault, Fault::NoAnswer(), false, 3, 10s, 25s},
        {"answer slower than the time-out", TransportShape::Fault, Fault::SlowAnswer(3s), false, 3, 10s, 25s},
        {"reset mid-answer", TransportShape::Fault, Fault::ResetMidAnswer(), false, 3, 7s, 25s},
        // Refused at once: the waits alone.
        {"server gone", TransportShape::Gone, Fault{}, false, 0, 7s, 25s},
        // The first attempt fails, the retry after the first wait is answered.
        {"no answer once", TransportShape::Fault, Fault::NoAnswer().For(1), true, 2, 2s, 15s},
        {"slow answer once", TransportShape::Fault, Fault::SlowAnswer(3s).For(1), true, 2, 2s, 15s},
        {"reset mid-answer once", TransportShape::Fault, Fault::ResetMidAnswer().For(1), true, 2, 1s, 15s},
        // Gone for the first attempt, back before the retry.
        {"server gone then back", TransportShape::GoneThenBack, Fault{}, true, 1, 1s, 15s},
        // Failed at once, as the refused server: the waits alone. The redirect names the other host
        // (filled in by the fixture), which gets nothing, so neither the secret nor the token.
        {"302 to another host", TransportShape::Fault, Fault::Redirect(""), false, 3, 7s, 25s},
        {"307 to another host", TransportShape::Fault, Fault::Redirect("", 307), false, 3, 7s, 25s},
        {"body past the bound", TransportShape::Fault,
         Fault::OversizedBody(GameServerTransferLimits::MaxAnswerBytes + 1), false, 3, 7s, 25s},
    };
}

std::string TransportRowName(const testing::TestParamInfo<TransportRow>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class GatewayTransportFaults : public testing::TestWithParam<TransportRow>, protected RecordingGatewayStack {
protected:
    GatewayTransportFaults() {
        Runtime::MainThreadDispatcher::SetMainThread();
        offline->Value.GameServerTimeout = {1.0f, 0.5f};
        server.Answer(kTransportLine, [](const auto&) { return HttpAnswer{200, R"({"Id":"a"})"}; });
        elsewhere.SetFallback([](const auto&) { return HttpAnswer{200, R"({"Id":"a"})"}; });
        Build(server.BaseAddress());
    }
    ~GatewayTransportFaults() override { client->Dispose(); }

    size_t Reached() const {
        size_t count = 0;
        for (const std::string& line : server.Lines()) count += line == kTransportLine;
        return count;
    }

    LoopbackHttpServer server;
    // Another host, which answers everything.
    LoopbackHttpServer elsewhere;
};

TEST_P(GatewayTransportFaults, TheRequestEndsWithinItsTimeOutsWithTheRowsOutcomeAndLeavesNothingRunning) {
    const TransportRow& row = GetParam();
    Fault fault = row.fault;
    if (fault.Kind == Tezra::Testing::Server::FaultKind::Redirect)
        fault.Body = elsewhere.BaseAddress() + "game/1/thing";
    if (row.shape == TransportShape::Fault) FaultInjector::Inject(server, kTransportLine, fault);
    else server.GoAway();

    const SteadyClock::time_point start = SteadyClock::now();
    Runtime::Task<TransportReply> request = client->GetAsync<TransportReply>("game/1/thing");
    if (row.shape == TransportShape::GoneThenBack) {
        // Back in the first wait: the refused attempt fails at once, the retry comes after 1 s.
        std::this_thread::sleep_for(500ms);
        server.ComeBack();
    }
    ASSERT_TRUE(Pump([&] { return request.IsCompleted(); })) << "the request neither ended nor gave up";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
    EXPECT_GE(took, row.atLeast) << "the attempts and waits the row makes";
    EXPECT_LE(took, row.atMost) << "no attempt waits past its time-out";

    if (row.answered) {
        ASSERT_FALSE(request.IsFaulted());
        EXPECT_EQ(request.Result().Id, "a");
        EXPECT_FALSE(timeouts->LastRequestFailed());
    } else {
        ASSERT_TRUE(request.IsFaulted());
        try {
            request.Wait();
            ADD_FAILURE() << "the request's failure is raised to its caller";
        } catch (const Runtime::AggregateException& aggregate) {
            try {
                std::rethrow_exception(aggregate.InnerExceptions().front());
            } catch (const ServerException& error) {
                ASSERT_NE(error.HttpResponseMessage(), nullptr);
                EXPECT_EQ(error.HttpResponseMessage()->StatusCodeValue(), 408) << error.what();
            }
        }
        EXPECT_TRUE(timeouts->LastRequestFailed());
    }
    EXPECT_EQ(Reached(), row.reached) << "the attempts that reached the server";
    EXPECT_TRUE(elsewhere.Requests().empty()) << "nothing is sent to another host";
    EXPECT_TRUE(errors->Shown.empty()) << "no error popup for a transport fault";

    // Nothing of the request goes on: no attempt reaches the server later, and the same client is
    // served at once once the server is well again.
    std::this_thread::sleep_for(1500ms);
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_EQ(Reached(), row.reached) << "no attempt left running";
    FaultInjector::Clear(server, kTransportLine);
    if (row.shape == TransportShape::Gone) server.ComeBack();
    const SteadyClock::time_point again = SteadyClock::now();
    Runtime::Task<TransportReply> next = client->GetAsync<TransportReply>("game/1/thing");
    ASSERT_TRUE(Pump([&] { return next.IsCompleted(); }));
    ASSERT_FALSE(next.IsFaulted());
    EXPECT_EQ(next.Result().Id, "a");
    EXPECT_LT(SteadyClock::now() - again, 1s);
    EXPECT_EQ(Reached(), row.reached + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, GatewayTransportFaults, testing::ValuesIn(TransportRows()), TransportRowName);

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
