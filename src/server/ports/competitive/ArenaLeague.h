#pragma once
// Arena leagues as the game server sends them: the league names, a league
// with its skill-rating and flock-power bounds, and its reward tables.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Competitive::Arena {

// Ascending: Vanilla is the lowest league name, Master the highest.
enum class LeagueName {
    Vanilla = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Azure = 4,
    Emerald = 5,
    Amethyst = 6,
    Diamond = 7,
    Legendary = 8,
    Master = 9
};
TEZRA_ENUM(LeagueName, Vanilla, Bronze, Silver, Gold, Azure, Emerald, Amethyst, Diamond, Legendary, Master)

struct ArenaLeague {
    LeagueName Name = LeagueName::Vanilla;
    int32_t Rank = 0;
    // Lowest skill rating of the league.
    int32_t DemotionThreshold = 0;
    // Highest skill rating; absent for a league without promotion.
    std::optional<int32_t> PromotionThreshold;
    int32_t MinFlockPower = 0;
    std::optional<int32_t> MaxFlockPower;

    // "{Name}_{Rank}", e.g. "Gold_2".
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Rank", s.Rank);
        v("DemotionThreshold", s.DemotionThreshold);
        v("PromotionThreshold", s.PromotionThreshold);
        v("MinFlockPower", s.MinFlockPower);
        v("MaxFlockPower", s.MaxFlockPower);
    }
};
TEZRA_JSON_RECORD(ArenaLeague);

// The rewards of every final position from Min to Max, both included.
struct ArenaPositionRewards {
    int32_t MinPositionInclusive = 0;
    int32_t MaxPositionInclusive = 0;
    std::vector<GameServer::Common::Models::Rewards::Reward> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinPositionInclusive", s.MinPositionInclusive);
        v("MaxPositionInclusive", s.MaxPositionInclusive);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(ArenaPositionRewards);

struct ArenaLeagueRewards {
    Arena::LeagueName LeagueName = Arena::LeagueName::Vanilla;
    int32_t LeagueRank = 0;
    std::vector<std::vector<GameServer::Common::Models::Rewards::Reward>> StreakRewards;
    std::vector<std::vector<GameServer::Common::Models::Rewards::Reward>> WeeklyRewards;
    std::vector<GameServer::Common::Models::Rewards::Reward> SeasonRewards;
    std::vector<ArenaPositionRewards> PositionRewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeagueName", s.LeagueName);
        v("LeagueRank", s.LeagueRank);
        v("StreakRewards", s.StreakRewards);
        v("WeeklyRewards", s.WeeklyRewards);
        v("SeasonRewards", s.SeasonRewards);
        v("PositionRewards", s.PositionRewards);
    }
};
TEZRA_JSON_RECORD(ArenaLeagueRewards);

struct ArenaSeasonalLeagueRewards {
    int32_t ArenaSeasonId = 0;
    std::vector<ArenaLeagueRewards> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ArenaSeasonId", s.ArenaSeasonId);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(ArenaSeasonalLeagueRewards);

struct ArenaLeagueResponse {
    ArenaLeague League;
    ArenaLeagueRewards Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("League", s.League);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(ArenaLeagueResponse);

}  // namespace Brask::Tezra::Competitive::Arena
