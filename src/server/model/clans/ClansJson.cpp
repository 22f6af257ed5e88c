// JSON mapping of the clan records.

#include "runtime/json/JsonRecord.h"
#include "server/model/clans/ClanLeague.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

TEZRA_JSON_RECORD_IMPL(ClanLeague)

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
