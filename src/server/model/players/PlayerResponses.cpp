/*
 * Wraps a full or a public player in the matching response body; the argument's type picks the
 * overload, and passing a temporary avoids copying the player.
 */
#include "server/model/players/PlayerResponses.h"

#include <utility>

namespace Brask::Tezra::GameServer::Common::Http::Players {

PlayerResponse ToResponse(Models::Players::Player player) {
    PlayerResponse response;
    response.Player = std::move(player);
    return response;
}

PublicPlayerResponse ToResponse(Models::Players::PublicPlayer player) {
    PublicPlayerResponse response;
    response.Player = std::move(player);
    return response;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
