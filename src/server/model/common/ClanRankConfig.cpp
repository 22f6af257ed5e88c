/*
 * Turns clan power into a rank, and a rank into a reward multiplier; the two lookups do not depend
 * on each other.
 */
#include "server/model/common/ClanRankConfig.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

ClanRank ClanRankConfig::GetClanRank(int32_t clanPower) const {
    // Pointers are sorted instead of the levels, so the configured list keeps its order and no
    // level is copied.
    std::vector<const ClanRankLevel*> levels;
    levels.reserve(ClanRankLevels.size());
    for (const ClanRankLevel& level : ClanRankLevels) levels.push_back(&level);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const ClanRankLevel* a, const ClanRankLevel* b) { return a->ClanRank > b->ClanRank; });
    // Ranks now run from highest to lowest, so the first threshold met wins: with Silver at 100
    // and Gold at 500, power 300 fails Gold and returns Silver.
    for (const ClanRankLevel* level : levels) {
        if (level->MinClanPower <= clanPower) return level->ClanRank;
    }
    return ClanRank::Bronze;
}

double StreakEventsConfig::GetRewardMultiplier(ClanRank clanRank) {
    switch (clanRank) {
        case ClanRank::Bronze:
            return 1.0;
        case ClanRank::Silver:
            return 1.2;
        case ClanRank::Gold:
            return 1.4;
        case ClanRank::Azure:
            return 1.6;
        case ClanRank::Emerald:
            return 1.8;
        case ClanRank::Amethyst:
            return 2.0;
        case ClanRank::Diamond:
            return 2.5;
    }
    // Reached only by a number outside the enumeration, such as 7 cast to ClanRank.
    throw Runtime::ArgumentOutOfRangeException("clanRank");
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
