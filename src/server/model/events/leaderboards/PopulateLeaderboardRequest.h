#pragma once
// Asks the game server to fill a leaderboard with scores in a range.

#include <cstdint>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

struct PopulateLeaderboardRequest {
    int32_t minScore = 0;
    int32_t maxScore = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("minScore", s.minScore);
        v("maxScore", s.maxScore);
    }
};
TEZRA_JSON_RECORD(PopulateLeaderboardRequest);

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards
