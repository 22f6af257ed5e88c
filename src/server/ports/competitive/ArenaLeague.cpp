// League text and the JSON mapping of the league records.

#include "server/ports/competitive/ArenaLeague.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Competitive::Arena {

std::string ArenaLeague::ToString() const { return ::Runtime::EnumToString(Name) + "_" + std::to_string(Rank); }

TEZRA_JSON_RECORD_IMPL(ArenaLeague)
TEZRA_JSON_RECORD_IMPL(ArenaPositionRewards)
TEZRA_JSON_RECORD_IMPL(ArenaLeagueRewards)
TEZRA_JSON_RECORD_IMPL(ArenaSeasonalLeagueRewards)
TEZRA_JSON_RECORD_IMPL(ArenaLeagueResponse)

}  // namespace Brask::Tezra::Competitive::Arena
