/*
 * Checks the leaderboard service against a scripted HTTP server, and its mock against the rules it
 * should follow for scores, ranks and filling a table. The HTTP tests script an answer, let the
 * task finish, and then compare both the parsed result and the recorded requests. The mock tests
 * need no server, but their answers come from another thread, so each result goes through a helper
 * that pumps the main thread. Both halves use the same fixed event id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/core/leaderboards/EventLeaderboardService.h"
#include "runtime/tasks/Task.h"
#include "runtime/tests/TaskTestSupport.h"
#include "server/client/rest/tests/RestTestSupport.h"

namespace Brask::Tezra::Events::Leaderboards {
namespace {

using Online::Testing::RestStack;

const Runtime::Guid kLeaderboardServiceEvent = Runtime::Guid::Parse("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");

// RestStack is a base class, so its members are constructed before the service that is built from
// them.
struct EventLeaderboardServiceHttp : ::testing::Test, RestStack {
    EventLeaderboardService service{urls, v1Handle, v2};
};

TEST_F(EventLeaderboardServiceHttp, EachOperationHasItsPathMethodAndBodyAndReadsTheAnswer) {
    const std::string base = "/game/1/events/" + kLeaderboardServiceEvent.ToString() + "/leaderboard";
    // This one scripted answer serves both the added score and the score request that follows.
    server.Script({{200, R"({"LeaderboardKey":"k","LeaderboardEntry":{"PlayerId":"me","Score":8,"Rank":2}})"}});
    auto added = service.AddScore(kLeaderboardServiceEvent, 8);
    ASSERT_TRUE(Finish(added));
    ASSERT_NE(added.Result(), nullptr);
    EXPECT_EQ(added.Result()->LeaderboardKey, "k");
    EXPECT_EQ(added.Result()->LeaderboardEntry->Rank(), 2);

    // The id asked for differs from the "me" in the answer, and the result is still expected: the
    // service does not compare the two.
    auto score = service.GetPlayerScore(kLeaderboardServiceEvent, "someone-else");
    ASSERT_TRUE(Finish(score));
    ASSERT_NE(score.Result(), nullptr);

    server.Script({{200, R"({"LeaderboardKey":"k","LeaderboardEntries":[{"PlayerId":"a","Score":3,"Rank":0}]})"}});
    auto table = service.GetLeaderboard(kLeaderboardServiceEvent);
    ASSERT_TRUE(Finish(table));
    ASSERT_NE(table.Result(), nullptr);
    ASSERT_EQ(table.Result()->LeaderboardEntries.size(), 1u);
    EXPECT_EQ(table.Result()->LeaderboardEntries[0].PlayerId(), "a");

    // Each request was finished before the next began, so the recorded order is the order of the
    // calls.
    const auto sent = server.Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(sent[0].Target, base + "/add_score");
    EXPECT_EQ(sent[0].Body, R"({"Score":8})");
    EXPECT_EQ(sent[1].Method, "GET");
    EXPECT_EQ(sent[1].Target, base + "/score") << "the player id is not sent";
    EXPECT_EQ(sent[2].Method, "GET");
    EXPECT_EQ(sent[2].Target, base);
}

// An error status reaches the caller as a null result rather than an exception, for all three
// operations. This is the null that the tracker's submission check reports as Fail.
TEST_F(EventLeaderboardServiceHttp, AFailedAnswerYieldsNone) {
    server.Script({{404, R"({"errorCode":4,"message":"no board"})"}});
    auto added = service.AddScore(kLeaderboardServiceEvent, 1);
    auto table = service.GetLeaderboard(kLeaderboardServiceEvent);
    auto score = service.GetPlayerScore(kLeaderboardServiceEvent, "me");
    ASSERT_TRUE(Finish(added));
    ASSERT_TRUE(Finish(table));
    ASSERT_TRUE(Finish(score));
    EXPECT_EQ(added.Result(), nullptr);
    EXPECT_EQ(table.Result(), nullptr);
    EXPECT_EQ(score.Result(), nullptr);
}

// The mock answers from the pool: the main thread pumps until the answer is there.
template <class T>
T EventLeaderboardMockResult(const Runtime::Task<T>& task) {
    // A non-fatal check, because the fatal gtest assertions work only in functions that return
    // void.
    EXPECT_TRUE(Runtime::Testing::PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

// Keeps the order of the table, so comparing the result checks the sorting as well as the values.
std::vector<int32_t> EventLeaderboardMockScores(const LeaderboardTableResponsePtr& table) {
    std::vector<int32_t> scores;
    for (const auto& entry : table->LeaderboardEntries) scores.push_back(entry.Score());
    return scores;
}

TEST(MockEventLeaderboardService, KeepsOneEntryPerLocalPlayerWithTheLastScoreAndRanksTies) {
    MockEventLeaderboardService mock;
    // AddScore takes no player id, so the mock has to be told whose entry it writes.
    mock.SetLocalPlayerId("me");
    EventLeaderboardMockResult(mock.AddScore(kLeaderboardServiceEvent, 3));
    auto second = EventLeaderboardMockResult(mock.AddScore(kLeaderboardServiceEvent, 7));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->LeaderboardKey, "leaderboard:" + kLeaderboardServiceEvent.ToString() + ":1");
    EXPECT_EQ(second->LeaderboardEntry->Score(), 7);

    auto table = EventLeaderboardMockResult(mock.GetLeaderboard(kLeaderboardServiceEvent));
    ASSERT_EQ(table->LeaderboardEntries.size(), 1u) << "the score replaces, it is not added";
    // The returned table is the mock's own object, so entries pushed here show up in its later
    // answers. They are given no rank, which leaves the ranking to the mock.
    for (int32_t score : {9, 7, 5}) {
        GameServer::Common::Models::Events::RankedLeaderboardEntry other;
        other.SetPlayerId("p" + std::to_string(score));
        other.SetScore(score);
        table->LeaderboardEntries.push_back(other);
    }
    // Fetching again is what brings the order and the ranks up to date. The local 7 joins 9, 7 and
    // 5, and a rank is the number of higher scores: 9 has none above it and gets 0, both 7s get 1,
    // and 5 has three above it and gets 3, so rank 2 is skipped.
    table = EventLeaderboardMockResult(mock.GetLeaderboard(kLeaderboardServiceEvent));
    EXPECT_EQ(EventLeaderboardMockScores(table), (std::vector<int32_t>{9, 7, 7, 5}));
    std::vector<int32_t> ranks;
    for (const auto& entry : table->LeaderboardEntries) ranks.push_back(entry.Rank());
    EXPECT_EQ(ranks, (std::vector<int32_t>{0, 1, 1, 3}));

    // A player without an entry gives a null response, not a response with an empty entry.
    EXPECT_EQ(EventLeaderboardMockResult(mock.GetPlayerScore(kLeaderboardServiceEvent, "nobody")), nullptr);
    EXPECT_EQ(EventLeaderboardMockResult(mock.GetPlayerScore(kLeaderboardServiceEvent, "p9"))->LeaderboardEntry->Rank(),
              0);
}

TEST(MockEventLeaderboardService, AutoPopulateFillsTheFreePlacesInEqualStepsAndLeavesAFullTable) {
    MockEventLeaderboardService mock;
    mock.SetLeaderboardSize(5);
    // All five places are free, so the step is (200 - 100) / 5 = 20. The scores run from 180 down
    // to 100: the lower bound is included and the upper one is not reached.
    auto table = EventLeaderboardMockResult(mock.AutoPopulateLeaderboard(kLeaderboardServiceEvent, 100, 200));
    EXPECT_EQ(EventLeaderboardMockScores(table), (std::vector<int32_t>{180, 160, 140, 120, 100}));
    // The table already holds five of five entries, so the number of free places, by which the
    // range is divided, would be zero here.
    table = EventLeaderboardMockResult(mock.AutoPopulateLeaderboard(kLeaderboardServiceEvent, 0, 1000));
    EXPECT_EQ(table->LeaderboardEntries.size(), 5u) << "a full table gets nothing (and no division by zero)";
}

}  // namespace
}  // namespace Brask::Tezra::Events::Leaderboards
