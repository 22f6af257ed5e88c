// JSON mapping of the clan event records, and the progress copies.

#include "runtime/json/JsonRecord.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/clans/events/ClanEventProgress.h"
#include "server/model/clans/events/ClanEventResponses.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// The headers include only JsonFwd.h and declare their records with TEZRA_JSON_RECORD; the
// matching lines stand here, where JsonRecord.h is included. Each of the 15 records declared in
// ClanEvent.h and ClanEventProgress.h has one line, and a new record needs its own.
TEZRA_JSON_RECORD_IMPL(EventSettings)
TEZRA_JSON_RECORD_IMPL(ClanEvent)
TEZRA_JSON_RECORD_IMPL(ClanStreakEventRewardSettings)
TEZRA_JSON_RECORD_IMPL(StreakSettings)
TEZRA_JSON_RECORD_IMPL(PlacementRewardSettings)
TEZRA_JSON_RECORD_IMPL(RewardSettings)
TEZRA_JSON_RECORD_IMPL(ClanStreakEvent)
TEZRA_JSON_RECORD_IMPL(ClanBattleEvent)

TEZRA_JSON_RECORD_IMPL(LeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(ClanClimbLeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(ClanBattleEventProgress)
TEZRA_JSON_RECORD_IMPL(ClanStreakEventProgress)
TEZRA_JSON_RECORD_IMPL(ClanBattleHistory)
TEZRA_JSON_RECORD_IMPL(EventAttempt)
TEZRA_JSON_RECORD_IMPL(ClanEventCompletionContext)

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans

namespace Brask::Tezra::GameServer::Common::Http::Clans {

// The names are unqualified, so these lines have to stay in Http::Clans, where
// ClanEventResponses.h declares the records.
TEZRA_JSON_RECORD_IMPL(ClanEventResponse)
TEZRA_JSON_RECORD_IMPL(ClanBattleEventResponse)
TEZRA_JSON_RECORD_IMPL(ClanStreakEventResponse)
TEZRA_JSON_RECORD_IMPL(ClanEventsResponse)
TEZRA_JSON_RECORD_IMPL(ClanBattleEventRewardResponse)
TEZRA_JSON_RECORD_IMPL(ClanStreakEventRewardResponse)
TEZRA_JSON_RECORD_IMPL(ClanBattleEventProgressResponse)
TEZRA_JSON_RECORD_IMPL(ClanStreakEventProgressResponse)
TEZRA_JSON_RECORD_IMPL(ClanClimbEventProgressResponse)
TEZRA_JSON_RECORD_IMPL(StartRunResponse)
TEZRA_JSON_RECORD_IMPL(RunCompletionContext)
TEZRA_JSON_RECORD_IMPL(CompleteRunRequest)

ClanBattleEventProgressResponse ClanBattleEventProgressResponse::FromEventProgress(
    const Models::Clans::ClanBattleEventProgress& progress) {
    // Starts from the defaults and copies field by field, so a forgotten assignment still compiles
    // and sends the default, for example 0 for a missing Cost.
    ClanBattleEventProgressResponse response;
    response.EventId = progress.EventId;
    response.IsRegistered = progress.IsRegistered;
    // An empty optional stays empty, so having no opponent carries over to the response.
    response.Opponent = progress.Opponent;
    response.Cost = progress.Cost;
    response.Attempts = progress.Attempts;
    response.RewardRank = progress.RewardRank;
    response.RewardsReady = progress.RewardsReady;
    // The one pair whose names differ: RewardsGiven becomes RewardGiven.
    response.RewardGiven = progress.RewardsGiven;
    // Copies the whole list, both clans' members together; IsOpponent still tells them apart.
    response.Leaderboard = progress.Leaderboard;
    response.TotalClanEggs = progress.TotalClanEggs;
    response.TotalOpponentClanEggs = progress.TotalOpponentClanEggs;
    response.PlayerHighScore = progress.PlayerHighScore;
    response.NextFreeAttemptUtc = progress.NextFreeAttemptUtc;
    return response;
}

// Works like the battle version, but all names match. The progress is only read, and the response
// owns its own Leaderboard, so later changes to either do not reach the other.
ClanStreakEventProgressResponse ClanStreakEventProgressResponse::FromEventProgress(
    const Models::Clans::ClanStreakEventProgress& progress) {
    ClanStreakEventProgressResponse response;
    response.EventId = progress.EventId;
    response.Cost = progress.Cost;
    response.Streak = progress.Streak;
    response.Attempts = progress.Attempts;
    response.RewardGiven = progress.RewardGiven;
    response.Leaderboard = progress.Leaderboard;
    response.TotalLeaderboardScore = progress.TotalLeaderboardScore;
    return response;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
