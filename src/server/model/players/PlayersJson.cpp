// JSON mapping of the player records.

#include "runtime/json/JsonRecord.h"
#include "server/model/players/BanInfo.h"
#include "server/model/players/LoginRequests.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/players/PlayerRecords.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/PlayerResponses.h"
#include "server/model/players/PrivatePlayerProfile.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/players/SearchPlayerRequest.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

// Each entry is the counterpart of a TEZRA_JSON_RECORD line beside the type: PublicPlayer.h,
// PrivatePlayerProfile.h and SearchPlayerRequest.h include just JsonFwd.h for JSON, while
// JsonRecord.h is included here. The keys come from each type's JsonFields, so a key is renamed
// there, not here. Player's list begins with PublicPlayer's, so a field added to PublicPlayer
// shows up in both records.
TEZRA_JSON_RECORD_IMPL(ClientSettings)
TEZRA_JSON_RECORD_IMPL(PublicPlayer)
TEZRA_JSON_RECORD_IMPL(Player)
TEZRA_JSON_RECORD_IMPL(PrivatePlayerProfile)
TEZRA_JSON_RECORD_IMPL(PlayerVisuals)
TEZRA_JSON_RECORD_IMPL(SearchPlayerResult)
TEZRA_JSON_RECORD_IMPL(PlayerProfileHistory)
TEZRA_JSON_RECORD_IMPL(Activity)
TEZRA_JSON_RECORD_IMPL(PlayerProfile)
TEZRA_JSON_RECORD_IMPL(PlayerLogin)
TEZRA_JSON_RECORD_IMPL(BanInfo)

}  // namespace Brask::Tezra::GameServer::Common::Models::Players

namespace Brask::Tezra::GameServer::Common::Http::Players {

// Entries name their types unqualified, so each has to stand in the namespace block of its type.
// SearchPlayerRequest has separate branches for reading and writing its text fields, and this one
// entry covers both.
TEZRA_JSON_RECORD_IMPL(PlayerRequestV3)
TEZRA_JSON_RECORD_IMPL(CreatePlayerRequestV3)
TEZRA_JSON_RECORD_IMPL(UpdatePlayerRequestV3)
TEZRA_JSON_RECORD_IMPL(UpdatePlayerFlockPowerRequest)
TEZRA_JSON_RECORD_IMPL(StoreChinesePlayerInformationRequest)
TEZRA_JSON_RECORD_IMPL(PlayerResponse)
TEZRA_JSON_RECORD_IMPL(PublicPlayerResponse)
TEZRA_JSON_RECORD_IMPL(QueryPlayersRequest)
TEZRA_JSON_RECORD_IMPL(QueryPlayersRequestV2)
TEZRA_JSON_RECORD_IMPL(QueryPlayersResponse)
TEZRA_JSON_RECORD_IMPL(PlayerPersonalDataResponse)
TEZRA_JSON_RECORD_IMPL(SearchPlayerRequest)
TEZRA_JSON_RECORD_IMPL(SearchPlayerResponse)
TEZRA_JSON_RECORD_IMPL(LoginRequest)
TEZRA_JSON_RECORD_IMPL(LoginResponse)
TEZRA_JSON_RECORD_IMPL(ProfileResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
