#pragma once
// A player together with its clan: the profile others open, and what the
// owner receives on login.

#include <optional>

#include "runtime/json/JsonFwd.h"
#include "server/model/clans/Clan.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

struct PlayerProfile {
    std::optional<PublicPlayer> Player;
    std::optional<Clans::Clan> Clan;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
        v("Clan", s.Clan);
    }
};
TEZRA_JSON_RECORD(PlayerProfile);

struct PlayerLogin {
    std::optional<Players::Player> Player;
    // The clan the player belongs to.
    std::optional<Clans::Clan> Clan;
    // A clan the player asked to join.
    std::optional<Clans::Clan> RequestedClan;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
        v("Clan", s.Clan);
        v("RequestedClan", s.RequestedClan);
    }
};
TEZRA_JSON_RECORD(PlayerLogin);

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
