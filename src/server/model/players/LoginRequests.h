#pragma once
// The login exchange and the profile lookup.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/tournaments/ScoreTournament.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

struct LoginRequest {
    // Absent (and then left out) for a player without a linked social account.
    std::optional<std::string> FacebookId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FacebookId", s.FacebookId);
    }
};
TEZRA_JSON_RECORD(LoginRequest);

struct LoginResponse {
    std::optional<Models::Players::PlayerLogin> Login;
    std::optional<Models::Tournaments::ScoreTournamentSeason> CurrentSeason;
    std::optional<Models::Tournaments::ScoreTournamentSeasonReward> PreviousSeasonReward;
    int32_t LastTransactionId = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Login", s.Login);
        v("CurrentSeason", s.CurrentSeason);
        v("PreviousSeasonReward", s.PreviousSeasonReward);
        v("LastTransactionId", s.LastTransactionId);
    }
};
TEZRA_JSON_RECORD(LoginResponse);

struct ProfileResponse {
    std::optional<Models::Players::PlayerProfile> Profile;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Profile", s.Profile);
    }
};
TEZRA_JSON_RECORD(ProfileResponse);

// A response body holding only the given model; the other members keep
// their defaults.
ProfileResponse ToResponse(Models::Players::PlayerProfile profile);
LoginResponse ToResponse(Models::Players::PlayerLogin login);

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
