/*
 * Bundles separately defined configuration records into one JSON object. Five of them sit behind
 * shared pointers that start out null, while the regions are held by value, so a response without
 * regions has an empty list, not a null one. JsonFields names the members, and the nested records
 * bring their own field lists.
 */
#pragma once
// The client configurations that accompany the launch session; the gateway
// can also assemble it from the blueprint repositories. Absent records are
// null.

#include <memory>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Http::Configs {

struct ConfigResponse {
    std::shared_ptr<Models::Configs::EventConfig> EventConfig;
    // Holds plain Region values, so the timestamps that RegionConfig adds are not part of the
    // response.
    std::vector<Models::Configs::Region> RegionList;
    std::shared_ptr<Models::Configs::ClanRankConfig> ClanRankConfig;
    std::shared_ptr<Models::Configs::ClanBattleEventConfig> ClanBattleEventConfig;
    std::shared_ptr<Models::Configs::ScoreTournamentConfiguration> ScoreTournamentConfig;
    std::shared_ptr<Models::Configs::PlayerActivityConfig> PlayerActivityConfig;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventConfig", s.EventConfig);
        v("RegionList", s.RegionList);
        v("ClanRankConfig", s.ClanRankConfig);
        v("ClanBattleEventConfig", s.ClanBattleEventConfig);
        // The key follows the field name, not the longer name of the type.
        v("ScoreTournamentConfig", s.ScoreTournamentConfig);
        v("PlayerActivityConfig", s.PlayerActivityConfig);
    }
};
TEZRA_JSON_RECORD(ConfigResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Configs
