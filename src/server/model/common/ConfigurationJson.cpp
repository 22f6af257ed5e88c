// JSON mapping of the configuration records.

#include "runtime/json/JsonRecord.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/ConfigResponse.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/HatchlingConfiguration.h"
#include "server/model/common/Notification.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

// Each record is named inside its own namespace, and its field list stays in its JsonFields
// template, so a new field needs no change here, whereas a new record needs its own line. A base
// and the type derived from it are separate records: Region and RegionConfig both appear, because
// the second also maps CreatedAt and ModifiedAt.
TEZRA_JSON_RECORD_IMPL(EventConfig)
TEZRA_JSON_RECORD_IMPL(ClanBattleEventConfig)
TEZRA_JSON_RECORD_IMPL(PlayerActivityConfig)
TEZRA_JSON_RECORD_IMPL(ClanRankLevel)
TEZRA_JSON_RECORD_IMPL(ClanRankConfig)
TEZRA_JSON_RECORD_IMPL(ClanRankLevelConfig)
TEZRA_JSON_RECORD_IMPL(Region)
TEZRA_JSON_RECORD_IMPL(RegionConfig)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentRewardSlot)
TEZRA_JSON_RECORD_IMPL(SeasonPositionRewardSlot)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentFrameTier)
TEZRA_JSON_RECORD_IMPL(MatchmakingFlockpowerRange)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentConfiguration)
TEZRA_JSON_RECORD_IMPL(HatchlingLevel)
TEZRA_JSON_RECORD_IMPL(HatchlingConfiguration)
TEZRA_JSON_RECORD_IMPL(HatchlingFoodAmount)
TEZRA_JSON_RECORD_IMPL(HatchlingLevelDailyFoodConfig)
TEZRA_JSON_RECORD_IMPL(HatchlingDailyFoodConfig)
TEZRA_JSON_RECORD_IMPL(Notification)

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs

namespace Brask::Tezra::GameServer::Common::Http::Configs {

// ConfigResponse lives in Http::Configs, so it needs this second namespace block; the records it
// holds are covered by the block above.
TEZRA_JSON_RECORD_IMPL(ConfigResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Configs
