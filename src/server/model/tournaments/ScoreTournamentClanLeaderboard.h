/*
 * Carries the clans' season standing as JSON: a response holds a list of top entries and,
 * separately, an optional single one, both of the same entry type. Each struct lists its fields
 * once in JsonFields, and the template takes a const or a mutable object, so one list can serve
 * both directions.
 */
#pragma once
// The clans' season board of the score tournament and its body.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/clans/Clan.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments {

struct ScoreTournamentClanLeaderboardEntry {
    Runtime::Guid ClanId;
    int32_t SeasonXp = 0;
    int32_t SeasonId = 0;
    // Optional, unlike ClanId: an entry can identify its clan without carrying the clan's data.
    std::optional<Clans::Clan> Clan;
    int32_t Position = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("SeasonXp", s.SeasonXp);
        v("SeasonId", s.SeasonId);
        v("Clan", s.Clan);
        v("Position", s.Position);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentClanLeaderboardEntry);

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments

namespace Brask::Tezra::GameServer::Common::Http::Tournaments {

struct ScoreTournamentClanLeaderboardResponse {
    std::vector<Models::Tournaments::ScoreTournamentClanLeaderboardEntry> TopClans;
    // The player's clan.
    std::optional<Models::Tournaments::ScoreTournamentClanLeaderboardEntry> ClanEntry;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TopClans", s.TopClans);
        v("ClanEntry", s.ClanEntry);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentClanLeaderboardResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Tournaments
