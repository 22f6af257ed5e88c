// JSON mapping of the arena records.

#include "runtime/json/JsonRecord.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Competitive::Arena {

int32_t WeeklyLeaderboardKeyspace::GetHashCode() const {
    // Added as unsigned values because overflow of signed integers is undefined, while unsigned
    // sums wrap. A negative rank or week also wraps: 5 plus -1 gives 4.
    return static_cast<int32_t>(static_cast<uint32_t>(m_leagueName) + static_cast<uint32_t>(m_rank) +
                                static_cast<uint32_t>(m_weekId));
}

int32_t WeeklyLeaderboardKey::GetHashCode() const {
    // Unsigned, so the shift below brings in zeros for a negative id too.
    const auto id = static_cast<uint64_t>(m_id);
    // Folding lets both halves count. For id 4294967301 the low half is 5 and the high half 1, so
    // the result is 4; with a keyspace hash of 32 the key hashes to 36.
    const auto folded = static_cast<uint32_t>(id) ^ static_cast<uint32_t>(id >> 32);
    return static_cast<int32_t>(folded + static_cast<uint32_t>(m_keyspace.GetHashCode()));
}

// One line for each TEZRA_JSON_RECORD in ArenaRecords.h.
TEZRA_JSON_RECORD_IMPL(WeeklyLeaderboardKeyspace)
TEZRA_JSON_RECORD_IMPL(WeeklyLeaderboardKey)
TEZRA_JSON_RECORD_IMPL(ArenaPlayer)
TEZRA_JSON_RECORD_IMPL(AggregatedArenaPlayerInfo)
TEZRA_JSON_RECORD_IMPL(ArenaLeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(ArenaSeason)
TEZRA_JSON_RECORD_IMPL(ArenaWeeklyTraining)
TEZRA_JSON_RECORD_IMPL(SeasonInfoResponse)
TEZRA_JSON_RECORD_IMPL(ClaimSeasonResponse)
TEZRA_JSON_RECORD_IMPL(PlayerSeasonResult)
TEZRA_JSON_RECORD_IMPL(WeeklyTrainingInfoResponse)
TEZRA_JSON_RECORD_IMPL(PlayerWeeklyTrainingResult)
TEZRA_JSON_RECORD_IMPL(ArenaStartupData)
TEZRA_JSON_RECORD_IMPL(ArenaCalibrationRequest)
TEZRA_JSON_RECORD_IMPL(SetMatchScoreRequest)
TEZRA_JSON_RECORD_IMPL(MatchResult)
TEZRA_JSON_RECORD_IMPL(ClaimedStreakRequest)
TEZRA_JSON_RECORD_IMPL(ClaimedStreakResponse)
TEZRA_JSON_RECORD_IMPL(StreakStatusResponse)
TEZRA_JSON_RECORD_IMPL(ArenaCoinBoostActivation)
TEZRA_JSON_RECORD_IMPL(ArenaCoinBoostActivateRequest)
TEZRA_JSON_RECORD_IMPL(PlayerArenaCoinBoost)

}  // namespace Brask::Tezra::Competitive::Arena
