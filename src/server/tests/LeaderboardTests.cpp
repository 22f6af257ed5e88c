// Finding a player on a leaderboard, and the leaderboard bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/leaderboards/LeaderboardPlayerEntryExtensions.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"
#include "server/model/events/leaderboards/PopulateLeaderboardRequest.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using Models::Events::RankedLeaderboardEntry;
using Models::Leaderboards::LeaderboardPlayerEntryExtensions;

std::vector<RankedLeaderboardEntry> Board(const std::vector<std::string>& players) {
    std::vector<RankedLeaderboardEntry> entries(players.size());
    for (size_t i = 0; i < players.size(); ++i) entries[i].SetPlayerId(players[i]);
    return entries;
}

TEST(LeaderboardPlayerEntryTest, PositionOfAPlayer) {
    struct Case {
        std::vector<std::string> players;
        const char* player;
        bool found;
        int32_t position;
    };
    const Case cases[] = {
        {{}, "p", false, 1},
        {{"a", "p", "c"}, "p", true, 2},
        {{"a", "b", "c"}, "p", false, 4},
        {{"P", "p"}, "p", true, 2},
    };
    for (const Case& c : cases) {
        int32_t position = -1;
        EXPECT_EQ(LeaderboardPlayerEntryExtensions::TryGetPlayerPositionInEntries(Board(c.players), c.player, position),
                  c.found);
        EXPECT_EQ(position, c.position);
    }
}

TEST(LeaderboardBodiesTest, KeysAsDeclared) {
    EXPECT_EQ(Runtime::Json::Serialize(Models::Leaderboards::PopulateLeaderboardRequest{10, 20}, WireJsonSettings),
              R"({"minScore":10,"maxScore":20})");
    const auto response = Runtime::Json::Deserialize<Http::Leaderboards::LeaderboardTableResponse>(
        R"({"LeaderboardKey":"k","LeaderboardEntries":[{"PlayerId":"a","Score":9,"Rank":1}]})", WireJsonSettings);
    ASSERT_EQ(response.LeaderboardEntries.size(), 1u);
    EXPECT_EQ(response.LeaderboardEntries[0].PlayerId(), "a");
    EXPECT_EQ(response.LeaderboardEntries[0].Score(), 9);
    EXPECT_EQ(
        Runtime::Json::Serialize(Http::Leaderboards::LeaderboardScoreResponse{"k", std::nullopt}, WireJsonSettings),
        R"({"LeaderboardKey":"k"})");
}

}  // namespace
