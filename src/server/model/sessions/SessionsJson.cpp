// JSON mapping of the session bodies.

#include "runtime/json/JsonRecord.h"
#include "server/model/sessions/SessionRequests.h"

namespace Brask::Tezra::GameServer::Common::Http::Sessions {

// The records are named without qualification, so these lines stay inside the Sessions namespace
// opened above, where those names resolve.
TEZRA_JSON_RECORD_IMPL(SessionResponseBase)
TEZRA_JSON_RECORD_IMPL(LaunchSessionRequest)
TEZRA_JSON_RECORD_IMPL(LaunchSessionResponseV6)
TEZRA_JSON_RECORD_IMPL(RefreshSessionRequestV2)
TEZRA_JSON_RECORD_IMPL(RefreshSessionResponseV5)

}  // namespace Brask::Tezra::GameServer::Common::Http::Sessions
