// JSON mapping of the run settings and the shared model records.

#include "runtime/json/JsonRecord.h"
#include "server/model/runs/Color.h"
#include "server/model/runs/RoomEventConfig.h"
#include "server/model/runs/RunSettings.h"
#include "server/model/runs/ServerEventTerrainDefinition.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

// Each record declared with TEZRA_JSON_RECORD in the run model headers included above has its
// matching line here, so a new record needs both. RewardQuantity, which RunPickup holds, has its
// line with the reward records instead.
TEZRA_JSON_RECORD_IMPL(Position)
TEZRA_JSON_RECORD_IMPL(RoomEventConfig)
TEZRA_JSON_RECORD_IMPL(TowerSlot)
TEZRA_JSON_RECORD_IMPL(ServerEventTerrainDefinition)
TEZRA_JSON_RECORD_IMPL(RunPickup)
TEZRA_JSON_RECORD_IMPL(RunSettings)
TEZRA_JSON_RECORD_IMPL(Color)
TEZRA_JSON_RECORD_IMPL(ServerLocalNotification)
TEZRA_JSON_RECORD_IMPL(RunValidationEncodedData)

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
