// JSON mapping of the clan records.

#include "runtime/json/JsonRecord.h"
#include "server/model/clans/AggregatedClanData.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/clans/ClanRequests.h"
#include "server/model/clans/HubMessages.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// Each name here pairs with a TEZRA_JSON_RECORD line in its header, in the same namespace, so a
// new record needs both. The fields themselves come from the record's JsonFields.
TEZRA_JSON_RECORD_IMPL(ClanLeague)
TEZRA_JSON_RECORD_IMPL(ClanPlayer)
TEZRA_JSON_RECORD_IMPL(Clan)

TEZRA_JSON_RECORD_IMPL(ClanChestProduct)
TEZRA_JSON_RECORD_IMPL(ClanChestRewardItem)
TEZRA_JSON_RECORD_IMPL(ClanChestClaimedRewards)
TEZRA_JSON_RECORD_IMPL(PurchasedChestResponse)
TEZRA_JSON_RECORD_IMPL(ClanChestReward)
TEZRA_JSON_RECORD_IMPL(ClanChestRewardData)

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans

namespace Brask::Tezra::GameServer::Common::Http::Clans {

// These bodies sit in the Http namespace and so need a block of their own. Several nest records
// from the block above: ClanResponse holds a Clan, and AggregatedClanData also holds
// PurchasedChestResponse entries.
TEZRA_JSON_RECORD_IMPL(ClanResponse)
TEZRA_JSON_RECORD_IMPL(CreateClanRequest)
TEZRA_JSON_RECORD_IMPL(UpdateClanRequest)
TEZRA_JSON_RECORD_IMPL(JoinClanResponse)
TEZRA_JSON_RECORD_IMPL(SearchClansRequest)
TEZRA_JSON_RECORD_IMPL(SearchClanResponse)
TEZRA_JSON_RECORD_IMPL(AggregatedClanData)
TEZRA_JSON_RECORD_IMPL(HubMessageRequest)
TEZRA_JSON_RECORD_IMPL(HubMessageResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
