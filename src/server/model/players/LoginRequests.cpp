/*
 * Wraps a profile or a login in its response body; the argument's type picks the overload, and the
 * by-value parameter is moved into the optional member.
 */
#include "server/model/players/LoginRequests.h"

#include <utility>

namespace Brask::Tezra::GameServer::Common::Http::Players {

ProfileResponse ToResponse(Models::Players::PlayerProfile profile) {
    ProfileResponse response;
    response.Profile = std::move(profile);
    return response;
}

LoginResponse ToResponse(Models::Players::PlayerLogin login) {
    LoginResponse response;
    response.Login = std::move(login);
    return response;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
