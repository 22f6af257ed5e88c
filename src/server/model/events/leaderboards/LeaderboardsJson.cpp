// JSON mapping of the leaderboard records.

#include "runtime/json/JsonRecord.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/events/leaderboards/PopulateLeaderboardRequest.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// These two records are declared in Models::Events, not in Models::Leaderboards like the request
// below, hence the separate blocks.
TEZRA_JSON_RECORD_IMPL(RankedLeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(LocalLeaderboardConfiguration)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

// Its keys, minScore and maxScore, begin in lower case, unlike those of the other leaderboard
// records.
TEZRA_JSON_RECORD_IMPL(PopulateLeaderboardRequest)

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards

namespace Brask::Tezra::GameServer::Common::Http::Leaderboards {

// The score and table responses nest RankedLeaderboardEntry from the first block, so a change to
// that record's keys alters both bodies.
TEZRA_JSON_RECORD_IMPL(LeaderboardKeysResponse)
TEZRA_JSON_RECORD_IMPL(LeaderboardScoreRequest)
TEZRA_JSON_RECORD_IMPL(LeaderboardScoreResponse)
TEZRA_JSON_RECORD_IMPL(LeaderboardTableResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Leaderboards
