// JSON mapping of the jetpack-run records and bodies.

#include "runtime/json/JsonRecord.h"
#include "server/model/events/jetpack/JetpackRunRecords.h"
#include "server/model/events/jetpack/JetpackRunRequests.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::JetpackRun {

// JetpackRunLeaderboardEntry keeps its id in a private member, which its own JsonFields writes
// under the key PlayerId. The entries and the attempt state are also nested in JetpackRunProgress.
TEZRA_JSON_RECORD_IMPL(JetpackRunAttemptState)
TEZRA_JSON_RECORD_IMPL(JetpackRunCompleteContext)
TEZRA_JSON_RECORD_IMPL(JetpackRunRespawnContext)
TEZRA_JSON_RECORD_IMPL(JetpackRunStartContext)
TEZRA_JSON_RECORD_IMPL(JetpackRunLeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(JetpackRunProgress)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::JetpackRun

namespace Brask::Tezra::GameServer::Common::Http::Events::JetpackRun {

// Five of these bodies wrap a record of the first block in an optional; the respawn and reset
// responses carry a bare number instead.
TEZRA_JSON_RECORD_IMPL(JetpackRunStartResponse)
TEZRA_JSON_RECORD_IMPL(JetpackRunCompleteRequest)
TEZRA_JSON_RECORD_IMPL(JetpackRunCompleteResponse)
TEZRA_JSON_RECORD_IMPL(JetpackRunRespawnRequest)
TEZRA_JSON_RECORD_IMPL(JetpackRunRespawnResponse)
TEZRA_JSON_RECORD_IMPL(JetpackRunResetRetriesResponse)
TEZRA_JSON_RECORD_IMPL(JetpackRunProgressResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Events::JetpackRun
