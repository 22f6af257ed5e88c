// JSON mapping of the blueprint records the gateway keeps for their owners.

#include "runtime/json/JsonRecord.h"
#include "server/ports/rewards/SparkleBlueprint.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"

namespace Brask::Tezra::Sparkles {
TEZRA_JSON_RECORD_IMPL(SparkleBlueprint)
}
namespace Brask::Tezra::RezidEdUrereru {
TEZRA_JSON_RECORD_IMPL(TowerRewardConfig)
TEZRA_JSON_RECORD_IMPL(TowerCardConfig)
TEZRA_JSON_RECORD_IMPL(TowerFloorConfig)
TEZRA_JSON_RECORD_IMPL(TowerConfig)
}
