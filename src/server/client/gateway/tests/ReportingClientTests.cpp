// The reporting, banning and products clients and the player id against a
// loopback game server.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <unordered_set>
#include <vector>

#include "commons/net/NotFoundException.h"
#include "runtime/tasks/ThreadPool.h"
#include "server/client/gateway/ReportingClients.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "server/model/resources/PlayerId.h"

namespace Brask::Tezra::Gateway::Testing {
namespace {

using Clients::BanningClient;
using Clients::ReportingClient;

// The string has the form of the server's recorded request lines, method, space and path, so it
// serves both as the key for a canned answer and as the text Reports() compares.
constexpr const char* Report = "POST /game/1/report";

// GatewayFixture supplies the loopback server and the client. As a base it is built before the
// reporting member, whose initializer needs the client.
class ReportingTest : public ::testing::Test, public GatewayFixture {
protected:
    // Counts requests that reached the server, not calls on the client, so a report dropped before
    // sending adds nothing.
    size_t Reports() {
        size_t count = 0;
        for (const auto& line : server.Lines()) count += line == Report ? 1 : 0;
        return count;
    }

    ReportingClient reporting{client};
};

TEST_F(ReportingTest, AFailedReportIsNotCountedAndThe31stSendsNothing) {
    server.Set(Report, {404, "gone", "text/plain"});
    EXPECT_THROW(Finish(reporting.ReportErrorAsync(std::string("first"))),
                 ::Brask::Commons::System::Net::Http::NotFoundException);
    // One failed call may send more than one request, so the baseline is measured, not assumed to
    // be 1.
    const size_t attempts = Reports();
    ASSERT_GT(attempts, 0u);

    server.Set(Report, {200, "\"ok\""});
    // Thirty successes must still get through after the failure. Had the failure used up one of
    // the thirty, the count would stop at attempts + 29.
    for (int i = 0; i < 30; ++i) Finish(reporting.ReportErrorAsync("report " + std::to_string(i)));
    EXPECT_EQ(Reports(), attempts + 30);
    // Past the limit both the asynchronous and the blocking form finish without an error and
    // without a request, so a caller cannot tell that the report was dropped.
    Finish(reporting.ReportErrorAsync(std::string("31st")));
    reporting.ReportError(std::string("blocking 32nd"));
    EXPECT_EQ(Reports(), attempts + 30);
}

TEST_F(ReportingTest, OverlappingReportsFromPoolThreadsNeverPassThirty) {
    server.Set(Report, {200, "\"ok\""});
    // The first installs the session's headers; the rest overlap.
    Finish(reporting.ReportErrorAsync(std::string("first")));
    std::vector<Runtime::Task<void>> reports;
    // With the first report this makes 45 calls, of which 30 may be sent. The lambda copies i
    // because the loop moves on while pool threads run it.
    for (int i = 0; i < 44; ++i)
        reports.push_back(Runtime::Run([this, i] { return reporting.ReportErrorAsync("r" + std::to_string(i)); }));
    // Each task has to finish before the count is read, or late requests would be missed.
    for (auto& report : reports) Finish(report);
    EXPECT_EQ(Reports(), 30u);
}

TEST_F(ReportingTest, ReportTextsAreJsonStringsOfTheExceptionAndItsMetadata) {
    server.Set(Report, {200, "\"ok\""});
    // The crash diagnostics' call: message, stack trace, metadata.
    Server::Client::IReportingClient& port = reporting;
    // The metadata goes in with GameStateData first but is expected with AnalyticsData first, so
    // the text does not follow the caller's order.
    Finish(port.ReportErrorAsync("boom", "at Game.Finish()", {{"GameStateData", "g"}, {"AnalyticsData", "a"}}));
    Runtime::InvalidOperationException error("bad state");
    reporting.ReportError(error);
    Finish(reporting.ReportErrorAsync(std::string("plain \"quoted\" text")));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) EXPECT_EQ(request.ContentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse(requests[0].Body).get<std::string>(),
              R"(Exception:boom, StackTrace:at Game.Finish(), Metadata:{"AnalyticsData":"a","GameStateData":"g"})");
    // Without metadata the text ends after the stack trace. The trace is read from the same error
    // object, so the test does not depend on its content.
    EXPECT_EQ(nlohmann::json::parse(requests[1].Body).get<std::string>(),
              "Exception:bad state, StackTrace:" + error.StackTrace());
    EXPECT_EQ(nlohmann::json::parse(requests[2].Body).get<std::string>(), "plain \"quoted\" text");
}

TEST_F(ReportingTest, BanLookupAppendsTheIdAsOneEncodedSegment) {
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The fallback answers both lookups, whatever path they produce. The duration reads as
    // days.hours:minutes:seconds, so 2.00:00:00 is two days.
    server.SetFallback({200, R"({"Reason":"Cheating","Duration":"2.00:00:00"})"});
    BanningClient banning(client);
    const auto info = Finish(banning.GetPlayerBanInfoAsync(guid));
    EXPECT_EQ(info.Reason, GameServer::Common::Models::Players::ModReason::Cheating);
    EXPECT_EQ(info.Duration, Runtime::TimeSpan::FromDays(2));
    // Slashes become %2F, the question mark %3F and the equals sign %3D, while dots stay. The
    // whole id thus remains one path segment below baninfo and starts no query.
    banning.GetPlayerBanInfo("p1/../../admin?x=1");

    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"GET /game/1/moderator/baninfo/" + guid,
                                                        "GET /game/1/moderator/baninfo/p1%2F..%2F..%2Fadmin%3Fx%3D1"}));
}

TEST(PlayerIdTest, PrintsLowerCaseAndEqualsByItsGuid) {
    const auto guid = Runtime::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    const GameServer::PlayerId id{guid};
    const GameServer::PlayerId same{Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e")};
    EXPECT_EQ(id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(id, same);
    // Equal ids must hash equally, or the unordered set below could keep both and have size 2.
    EXPECT_EQ(std::hash<GameServer::PlayerId>()(id), std::hash<GameServer::PlayerId>()(same));
    EXPECT_EQ(id.GetHashCode(), guid.GetHashCode());
    EXPECT_NE(id, GameServer::PlayerId{});
    EXPECT_EQ(std::unordered_set<GameServer::PlayerId>({id, same}).size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Gateway::Testing
