// JSON mapping of the bracket-tournament records and bodies.

#include "runtime/json/JsonRecord.h"
#include "server/model/events/bracket_tournament/BracketTournamentCompleteContext.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/events/bracket_tournament/BracketTournamentRequests.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament {

// The names are unqualified, so these lines must stand in the namespace that declares the records.
// BracketMatch is no field of the progress: GetRoundMatches builds it from two score slots, and it
// has a mapping of its own.
TEZRA_JSON_RECORD_IMPL(PlayerBracketScore)
TEZRA_JSON_RECORD_IMPL(BracketMatch)
TEZRA_JSON_RECORD_IMPL(BracketTournamentProgress)
TEZRA_JSON_RECORD_IMPL(BracketTournamentCompleteContext)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament

namespace Brask::Tezra::GameServer::Common::Http::Events::BracketTournament {

// The complete request and the progress response each wrap a record from the first block in an
// optional.
TEZRA_JSON_RECORD_IMPL(BracketTournamentStartResponse)
TEZRA_JSON_RECORD_IMPL(BracketTournamentCompleteRequest)
TEZRA_JSON_RECORD_IMPL(BracketTournamentProgressResponse)
TEZRA_JSON_RECORD_IMPL(BracketTournamentClaimRewardsResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Events::BracketTournament
