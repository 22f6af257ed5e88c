/*
 * Carries leaderboard data between client and server, with boards identified by string keys. The
 * keys body lists such strings, and the two responses with entries repeat the key beside their
 * data, so a reply can be matched to its board. Both share RankedLeaderboardEntry as the form of
 * an entry.
 */
#pragma once
// The bodies of the leaderboard calls: the player's leaderboard keys, a score
// to post, the player's entry on one board, and a whole board.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"

namespace Brask::Tezra::GameServer::Common::Http::Leaderboards {

struct LeaderboardKeysResponse {
    std::vector<std::string> LeaderboardKeys;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeaderboardKeys", s.LeaderboardKeys);
    }
};
TEZRA_JSON_RECORD(LeaderboardKeysResponse);

struct LeaderboardScoreRequest {
    // The body holds the score alone; it names neither the player nor the board.
    int32_t Score = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Score", s.Score);
    }
};
TEZRA_JSON_RECORD(LeaderboardScoreRequest);

struct LeaderboardScoreResponse {
    std::string LeaderboardKey;
    // Absent is distinct from an entry with a score of 0, so test it before reading.
    std::optional<Models::Events::RankedLeaderboardEntry> LeaderboardEntry;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeaderboardKey", s.LeaderboardKey);
        v("LeaderboardEntry", s.LeaderboardEntry);
    }
};
TEZRA_JSON_RECORD(LeaderboardScoreResponse);

struct LeaderboardTableResponse {
    std::string LeaderboardKey;
    // A plain list, so a board without entries is an empty vector and needs no test for absence.
    std::vector<Models::Events::RankedLeaderboardEntry> LeaderboardEntries;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeaderboardKey", s.LeaderboardKey);
        v("LeaderboardEntries", s.LeaderboardEntries);
    }
};
TEZRA_JSON_RECORD(LeaderboardTableResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Leaderboards
