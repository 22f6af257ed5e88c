// JSON mapping of the arena records.

#include "runtime/json/JsonRecord.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Competitive::Arena {

TEZRA_JSON_RECORD_IMPL(SetMatchScoreRequest)
TEZRA_JSON_RECORD_IMPL(MatchResult)
TEZRA_JSON_RECORD_IMPL(ClaimedStreakRequest)
TEZRA_JSON_RECORD_IMPL(ClaimedStreakResponse)
TEZRA_JSON_RECORD_IMPL(StreakStatusResponse)
TEZRA_JSON_RECORD_IMPL(ArenaCoinBoostActivateRequest)
TEZRA_JSON_RECORD_IMPL(PlayerArenaCoinBoost)

}  // namespace Brask::Tezra::Competitive::Arena
