// JSON mapping of the matchmaking records.

#include "competitive/arena/ArenaMatchmakingRecords.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Competitive::Arena {

TEZRA_JSON_RECORD_IMPL(GetMatchRequest)
TEZRA_JSON_RECORD_IMPL(GetMatchResult)
TEZRA_JSON_RECORD_IMPL(GetMatchTicketRequest)
TEZRA_JSON_RECORD_IMPL(GetMatchTicketResult)

}  // namespace Brask::Tezra::Competitive::Arena
