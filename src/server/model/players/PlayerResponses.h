#pragma once
// Bodies of the player queries and their answers.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

struct PlayerResponse {
    std::optional<Models::Players::Player> Player;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
    }
};
TEZRA_JSON_RECORD(PlayerResponse);

struct PublicPlayerResponse {
    std::optional<Models::Players::PublicPlayer> Player;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Player", s.Player);
    }
};
TEZRA_JSON_RECORD(PublicPlayerResponse);

struct QueryPlayersRequest {
    std::vector<std::string> PlayerIds;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerIds", s.PlayerIds);
    }
};
TEZRA_JSON_RECORD(QueryPlayersRequest);

struct QueryPlayersRequestV2 {
    std::vector<std::string> PlayerIds;
    // The server makes up players for the ids it does not know.
    bool GenerateMissingPlayers = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerIds", s.PlayerIds);
        v("GenerateMissingPlayers", s.GenerateMissingPlayers);
    }
};
TEZRA_JSON_RECORD(QueryPlayersRequestV2);

struct QueryPlayersResponse {
    std::vector<Models::Players::PublicPlayer> Players;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Players", s.Players);
    }
};
TEZRA_JSON_RECORD(QueryPlayersResponse);

// The player's personal data as the server holds it, member by member. It is
// shown to its owner only and never logged.
struct PlayerPersonalDataResponse {
    std::unordered_map<std::string, Runtime::Json::JsonValue> Data;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(PlayerPersonalDataResponse);

// A response body holding only the given model.
PlayerResponse ToResponse(Models::Players::Player player);
PublicPlayerResponse ToResponse(Models::Players::PublicPlayer player);

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
